#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/WavFile.h"

namespace qorvan::platform::audio {

// The game's sounds by clip name: each <name>.wav of the sound folder is the clip <name>.
class ClipLibrary {
 public:
  struct Entry {
    std::string name;
    PcmClip clip;
  };

  // Reads every .wav file of the folder, in name order. A damaged file is left out and named in
  // `errors`; a missing folder is one error.
  void LoadFolder(const std::filesystem::path& folder, std::vector<std::string>& errors);
  // Adds a clip or replaces the one of that name.
  void Add(std::string name, PcmClip clip);

  const PcmClip* Find(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;  // sorted by name
};

}  // namespace qorvan::platform::audio
