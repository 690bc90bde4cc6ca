/*
 * Stands in for a mixer by keeping two lists: a log of starts and the voices not yet stopped.
 * Start adds to the voices and, while recording, to the log; the setters and Stop touch only the
 * voices, so a logged sound keeps the values it began with. No voice ends by itself: it stays
 * active until Stop is called with its id. Calls with an unknown id change nothing.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace qorvan::platform::audio {

VoiceId NullAudioBackend::Start(const VoiceStart& start) {
  const double now = engine::Engine::Exists() ? engine::Time::unscaledTime() : 0.0;
  if (record)
    played_.push_back(
        {std::string(start.clip), start.volume, masterVolume_, start.pitch, start.loop, now});
  if (trace) engine::Log::Info("sound " + std::string(start.clip));
  // Ids count up from 1, leaving 0 for "none".
  const VoiceId id = next_++;
  voices_.push_back({id, start.volume, start.pitch, false});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

// The cast lets both overloads share one search, which modifies nothing.
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  return const_cast<NullAudioBackend*>(this)->Find(voice);
}

float NullAudioBackend::VoiceVolume(VoiceId voice) const {
  const Voice* v = Find(voice);
  // -1 tells an unknown voice from a muted one at 0.
  return v ? v->volume : -1.0f;
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->paused;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (Voice* v = Find(voice)) v->paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Find(voice)) v->pitch = pitch;
}

int NullAudioBackend::CountPlayed(std::string_view clip) const {
  // Starts made while record was off, or before ClearPlayed, are not counted.
  return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                        [&](const PlayedSound& p) { return p.clip == clip; }));
}

bool NullAudioBackend::IsActive(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [voice](const Voice& v) { return v.id == voice; });
}

}  // namespace qorvan::platform::audio
