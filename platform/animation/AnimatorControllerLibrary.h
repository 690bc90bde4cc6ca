#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/EngineSystem.h"

namespace qorvan::platform::animation {

// The controllers of this run, read from <folder>/<name>.json once each and shared by every
// animator that plays them. The folder is $QORVAN_DATA/animation when that variable is set, else
// data/animation under the working folder. A file with mistakes is reported once (each mistake
// names the file and the JSON path) and its controller keeps what could be read.
class AnimatorControllerLibrary : public engine::EngineSystem {
 public:
  AnimatorControllerLibrary();

  // Forgets the controllers read so far; animators keep the ones they have.
  void SetFolder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }

  // Never null: an unreadable file gives an empty controller of that name.
  std::shared_ptr<const AnimatorController> Get(std::string_view name);
  // Whether <name> was read without mistakes (reads it if needed).
  bool LoadedCleanly(std::string_view name);
  // Makes a controller built in code available under its name.
  void Add(std::shared_ptr<const AnimatorController> controller);

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<const AnimatorController> controller;
    bool clean = true;
  };
  Entry& Load(std::string_view name);

  std::filesystem::path folder_;
  std::vector<Entry> entries_;
};

}  // namespace qorvan::platform::animation
