#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>
#include <nlohmann/json.hpp>

namespace qorvan::tools {

// A triangle soup of one material: flat-shaded, so every face owns its corners.
struct MeshPart {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::u8vec4> joints;  // empty for a mesh without a skin
  std::vector<uint16_t> indices;
};

struct Material {
  std::string name;
  glm::vec4 colour{1};
};

struct Bone {
  std::string name;
  int parent = -1;
  glm::vec3 restPosition{0};  // in model space
};

// Keys of one bone, linear between them: rotations always, the root's translation optional.
struct Track {
  int bone = 0;
  std::vector<float> times;
  std::vector<glm::quat> rotations;
  std::vector<glm::vec3> translations;  // empty: the rest position
};

struct Clip {
  std::string name;
  std::vector<Track> tracks;
};

// Writes one model as a binary glTF 2.0 file: one mesh with a primitive per material, and when
// bones are given, a skin whose joints are the scene's node tree plus the animation clips. The
// same input gives the same bytes.
class GlbWriter {
 public:
  std::vector<uint8_t> Write(const std::vector<Material>& materials,
                             const std::vector<MeshPart>& parts, const std::vector<Bone>& bones,
                             const std::vector<Clip>& clips);

 private:
  int View(const void* data, size_t bytes, int target);
  int Accessor(int view, int componentType, size_t count, const char* type,
               const nlohmann::json& min = nullptr, const nlohmann::json& max = nullptr);

  std::vector<uint8_t> bin_;
  nlohmann::json views_;
  nlohmann::json accessors_;
};

}  // namespace qorvan::tools
