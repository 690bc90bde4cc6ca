/*
 * Builds flat-shaded solids from polygons and sorts them by material. Block and Tube work out
 * their corners in a frame around the bottom-to-top axis and hand them to Face, which appends them
 * to the material's part; Cube is an upright Block. The two ends must differ, or there is no axis
 * to normalise.
 */
#include "tools/modelgen/Mesh.h"

#include <cmath>

namespace qorvan::tools {

// Adds a convex polygon as a fan: four corners give the triangles 0 1 2 and 0 2 3. The normal
// comes from the first, second and last corners, which must not lie on one line. Indices are
// 16-bit, so one material can hold at most 65536 corners.
void MeshBuilder::Face(int material, int joint, const glm::vec3* corners, int count) {
  MeshPart& p = parts_[static_cast<size_t>(material)];
  const glm::vec3 n =
      glm::normalize(glm::cross(corners[1] - corners[0], corners[count - 1] - corners[0]));
  const auto base = static_cast<uint16_t>(p.positions.size());
  for (int i = 0; i < count; ++i) {
    p.positions.push_back(corners[i]);
    p.normals.push_back(n);
    if (skinned_) p.joints.emplace_back(joint, 0, 0, 0);
  }
  for (int i = 1; i + 1 < count; ++i)
    for (const int k : {0, i, i + 1}) p.indices.push_back(static_cast<uint16_t>(base + k));
}

void MeshBuilder::Block(int material, int joint, glm::vec3 bottom, glm::vec3 top,
                        glm::vec2 bottomHalf, glm::vec2 topHalf) {
  const glm::vec3 axis = glm::normalize(top - bottom);
  // Upright blocks keep the model's own x and z as their width and depth.
  const glm::vec3 ref = std::abs(axis.z) > 0.9f ? glm::vec3(0, -1, 0) : glm::vec3(0, 0, 1);
  // The reference above switches for axes near z because a parallel pair would make this cross
  // product zero.
  const glm::vec3 x = glm::normalize(glm::cross(axis, ref));
  const glm::vec3 z = glm::cross(x, axis);
  glm::vec3 c[8];
  // The bits of i pick the corner: 1 for +x, 2 for +z, 4 for the top, so corner 5 is top, +x, -z.
  for (int i = 0; i < 8; ++i) {
    const bool up = i >= 4;
    const glm::vec2 h = up ? topHalf : bottomHalf;
    const float sx = (i & 1) ? 1.f : -1.f;
    const float sz = (i & 2) ? 1.f : -1.f;
    c[i] = (up ? top : bottom) + x * (sx * h.x) + z * (sz * h.y);
  }
  // Corners counter-clockwise seen from outside.
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    const glm::vec3 quad[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
    Face(material, joint, quad, 4);
  }
}

void MeshBuilder::Cube(int material, glm::vec3 centre, glm::vec3 size, int joint) {
  const glm::vec3 h = size * 0.5f;
  Block(material, joint, centre - glm::vec3(0, h.y, 0), centre + glm::vec3(0, h.y, 0),
        glm::vec2(h.x, h.z));
}

// Needs at least three sides and radii above zero, or a cap has no normal.
void MeshBuilder::Tube(int material, int joint, glm::vec3 bottom, glm::vec3 top, float bottomRadius,
                       float topRadius, int sides) {
  const glm::vec3 axis = glm::normalize(top - bottom);
  const glm::vec3 ref = std::abs(axis.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 u = glm::normalize(glm::cross(ref, axis));
  const glm::vec3 v = glm::cross(axis, u);
  std::vector<glm::vec3> low, high;
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    const glm::vec3 d = u * std::cos(a) + v * std::sin(a);
    low.push_back(bottom + d * bottomRadius);
    high.push_back(top + d * topRadius);
  }
  for (int i = 0; i < sides; ++i) {
    // Wraps to 0 so that the last side closes the ring.
    const int k = (i + 1) % sides;
    const glm::vec3 quad[4] = {low[static_cast<size_t>(i)], low[static_cast<size_t>(k)],
                               high[static_cast<size_t>(k)], high[static_cast<size_t>(i)]};
    Face(material, joint, quad, 4);
  }
  std::vector<glm::vec3> cap(high.begin(), high.end());
  Face(material, joint, cap.data(), sides);
  // Reversed so that the bottom cap faces away from the tube.
  cap.assign(low.rbegin(), low.rend());
  Face(material, joint, cap.data(), sides);
}

}  // namespace qorvan::tools
