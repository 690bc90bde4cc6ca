#pragma once

// Private to the navigation folder: baked meshes kept on disk, one file per level geometry and
// build settings, so a level design is baked once instead of at every start.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace qorvan::platform::navigation {

class NavMeshCache {
 public:
  // Names the bake of this geometry with these (sanitized) settings by the build's own rules:
  // a change to any of them, or to how the game bakes, names another bake.
  static uint64_t Key(const std::vector<float>& vertices, const std::vector<int>& triangles,
                      const NavMeshSettings& settings);

  explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The bake stored under `key`; false when there is none or the file is damaged (its header,
  // size or checksum do not match), so a damaged file is never trusted.
  bool Read(uint64_t key, NavMesh::Baked& out) const;
  // Stores the bake under `key`, replacing the file whole (written aside, then renamed), so a
  // run stopped halfway leaves no torn file; false with the reason when it could not be written.
  bool Write(uint64_t key, const NavMesh::Baked& baked, std::string& error) const;

  std::filesystem::path PathOf(uint64_t key) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace qorvan::platform::navigation
