#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/window/Model.h"

namespace qorvan::platform::window {

// The models the scene can draw, read once at start and kept on the GPU, found by name.
class ModelLibrary {
 public:
  struct Entry {
    Model model;
    // Each clip name with its alternatives "<name>_2", "<name>_3", ...: one is chosen per
    // character so that not every body falls the same way.
    std::unordered_map<std::string, std::vector<int>> clipChoices;
    unsigned vao = 0, vbo = 0, ibo = 0;
  };

  ModelLibrary() = default;
  ~ModelLibrary();
  ModelLibrary(const ModelLibrary&) = delete;
  ModelLibrary& operator=(const ModelLibrary&) = delete;

  // Reads every .glb in `folder` (none is fine) and uploads it; needs the GL context. False at
  // the first file that cannot be used, with "<file>: <why>".
  bool LoadFolder(const std::filesystem::path& folder, std::string& error);
  // Uploads one read model under its name, replacing one of the same name.
  void Add(Model model);
  // Null when there is no model of that name.
  const Entry* Find(std::string_view name) const;
  size_t size() const { return entries_.size(); }

 private:
  std::vector<std::unique_ptr<Entry>> entries_;
};

// The clip that draws `clip` for the character with `seed`: one of its alternatives, or -1.
int ChooseClip(const ModelLibrary::Entry& entry, const std::string& clip, uint32_t seed);

}  // namespace qorvan::platform::window
