/*
 * Reads the sound records and groans from JSON and checks them before they reach the sound
 * manager. A record's position in the list is its SoundName value, so the count and the order of
 * names are both enforced. Reading stops at the first failure, and the caller gets either that
 * error or a complete design.
 */
#include "scenes/SoundDesign.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/data/JsonReader.h"

namespace qorvan {

platform::data::DataResult<SoundDesign> LoadSoundDesign(const std::string& file,
                                                        const platform::audio::ClipLibrary* clips) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  SoundDesign d;
  // Without a library the clip check is skipped, so the file can be loaded where no sounds are at
  // hand.
  auto checkClip = [&](const platform::data::JsonReader& at, const char* key,
                       const std::string& clip) {
    if (clips && !clips->Find(clip)) at.Fail(key, "no sound file " + clip + ".wav");
  };
  platform::data::JsonReader list = root.Field("sounds");
  // An exact count also keeps the cast from index to SoundName below within the named values.
  if (root.ok() && list.Size() != static_cast<size_t>(SoundManager::kSoundNameCount))
    root.Fail("sounds", "needs one record per sound name (" +
                            std::to_string(SoundManager::kSoundNameCount) + "), has " +
                            std::to_string(list.Size()));
  for (size_t i = 0; root.ok() && i < list.Size(); ++i) {
    platform::data::JsonReader r = list.At(i);
    SoundManager::Sound s;
    s.nameOfSound = static_cast<SoundManager::SoundName>(i);
    s.name = r.String("name");
    // The gun progression screen reaches its record by position, so position is the value.
    if (root.ok() && s.name != SoundManager::NameOf(s.nameOfSound))
      r.Fail("name", std::string("record ") + std::to_string(i) + " must be " +
                         SoundManager::NameOf(s.nameOfSound));
    // A record without a clip plays the file named after the sound itself.
    s.clip = r.String("clip", s.name);
    s.volume = r.Float("volume", 1);
    s.pitch = r.Float("pitch", 1);
    s.isLoop = r.Bool("loop", false);
    s.plaOnAwake = r.Bool("playOnAwake", false);
    if (root.ok() && (s.volume < 0 || s.volume > 1)) r.Fail("volume", "must lie in 0..1");
    // Zero is refused for pitch though volume allows it; exactly 3 still passes.
    if (root.ok() && !(s.pitch > 0 && s.pitch <= 3)) r.Fail("pitch", "must lie in (0, 3]");
    if (root.ok()) checkClip(r, "clip", s.clip);
    d.sounds.push_back(std::move(s));
  }
  platform::data::JsonReader groans = root.Field("groans");
  for (size_t i = 0; root.ok() && i < groans.Size(); ++i) {
    platform::data::JsonReader g = groans.At(i);
    d.groans.push_back(g.String("clip"));
    if (root.ok()) checkClip(g, "clip", d.groans.back());
  }
  // An empty list passes the loop without an error, so it has to be refused here.
  if (root.ok() && d.groans.empty()) root.Fail("groans", "needs at least one groan");
  if (!root.ok()) return root.error();
  return d;
}

}  // namespace qorvan
