#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/GlbWriter.h"

namespace qorvan::tools {

// How one character of the shared rig is dressed.
struct Outfit {
  std::string name;
  float scale = 1;  // the whole body, about the feet
  float bulk = 1;   // torso and limb thickness
  glm::vec4 skin{0.8f, 0.62f, 0.5f, 1};
  glm::vec4 top{1};  // the material "TintOutfit": tinted by the level's enemy colour
  glm::vec4 trousers{0.2f, 0.22f, 0.2f, 1};
  glm::vec4 boots{0.1f, 0.09f, 0.08f, 1};
  glm::vec4 gear{0.25f, 0.28f, 0.2f, 1};
  bool helmet = false, cap = false, beret = false, hood = false, hair = false;
  bool vest = false, backpack = false, coat = false, glasses = false;
};

// The characters of the game, one .glb each.
std::vector<Outfit> Outfits();
std::vector<uint8_t> HumanoidGlb(const Outfit& outfit);

}  // namespace qorvan::tools
