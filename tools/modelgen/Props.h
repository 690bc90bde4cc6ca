#pragma once

#include <string>
#include <vector>

namespace qorvan::tools {

struct StaticModel {
  std::string name;
  std::vector<uint8_t> glb;
};

// Scenery that dresses the levels; the guns of the catalogue's families with the bullet camera's
// bullet.
std::vector<StaticModel> Props();
std::vector<StaticModel> Guns();

}  // namespace qorvan::tools
