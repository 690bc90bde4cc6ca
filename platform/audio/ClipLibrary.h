#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/WavFile.h"

namespace qorvan::platform::audio {

// The game's sounds by clip name: each <name>.wav of the sound folder is the clip <name>.
// Loading a folder reads only the files' headers: the simulation needs the clips' lengths, and
// only a back end that plays needs their samples (LoadSamples), so a headless run decodes none.
class ClipLibrary {
 public:
  struct Entry {
    std::string name;
    std::filesystem::path file;  // empty for a clip added from memory
    float seconds = 0;
    PcmClip clip;  // no samples until LoadSamples, for a clip from a file
  };

  // Reads the length of every .wav file of the folder, in name order. A damaged file is left out
  // and named in `errors`; a missing folder is one error.
  void LoadFolder(const std::filesystem::path& folder, std::vector<std::string>& errors);
  // Decodes the samples of every clip read from a file. One that no longer reads keeps no
  // samples (it plays as silence) and is named in `errors`.
  void LoadSamples(std::vector<std::string>& errors);
  // Adds a clip or replaces the one of that name.
  void Add(std::string name, PcmClip clip);

  // The clip of that name (its samples may not be loaded), or null.
  const PcmClip* Find(std::string_view name) const;
  // The clip's length in seconds, loaded or not; 0 for a clip it does not hold.
  float Length(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  Entry& Slot(std::string name);
  const Entry* FindEntry(std::string_view name) const;

  std::vector<Entry> entries_;  // sorted by name
};

}  // namespace qorvan::platform::audio
