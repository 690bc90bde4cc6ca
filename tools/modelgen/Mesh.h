#pragma once

#include <vector>

#include "tools/modelgen/GlbWriter.h"

namespace qorvan::tools {

// Builds a model's parts from simple solids, one part per material.
class MeshBuilder {
 public:
  explicit MeshBuilder(size_t materials, bool skinned) : parts_(materials), skinned_(skinned) {}

  // A box from `bottom` to `top` whose cross-section goes from `bottomHalf` to `topHalf` (half
  // widths across and in depth): limbs, torsos, planks, walls.
  void Block(int material, int joint, glm::vec3 bottom, glm::vec3 top, glm::vec2 bottomHalf,
             glm::vec2 topHalf);
  void Block(int material, int joint, glm::vec3 bottom, glm::vec3 top, glm::vec2 half) {
    Block(material, joint, bottom, top, half, half);
  }
  // An axis-aligned box by its centre and full size.
  void Cube(int material, glm::vec3 centre, glm::vec3 size, int joint = 0);
  // A closed, faceted cylinder or cone from `bottom` to `top`.
  void Tube(int material, int joint, glm::vec3 bottom, glm::vec3 top, float bottomRadius,
            float topRadius, int sides);

  std::vector<MeshPart> Take() { return std::move(parts_); }

 private:
  void Face(int material, int joint, const glm::vec3* corners, int count);

  std::vector<MeshPart> parts_;
  bool skinned_;
};

}  // namespace qorvan::tools
