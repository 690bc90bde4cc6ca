#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace qorvan::platform::window {

// A model as read from a glTF 2.0 file, ready for the GPU: every mesh of the file's scene in one
// vertex list, drawn by material; a skin of at most kMaxJoints joints; the animation clips.
struct ModelVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  float joints[4];  // skin joint indices as floats: GLES 3.0 and GL 3.3 both read them so
  float weights[4];
};

struct ModelPrimitive {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  engine::Vec4 colour{1};  // the material's base colour
  bool tinted = false;     // a material named "Tint..." takes the drawing's tint
};

struct ModelNode {
  std::string name;
  int parent = -1;  // an earlier node: parents always come before their children
  engine::Vec3 translation{0};
  engine::Quat rotation{1, 0, 0, 0};
  engine::Vec3 scale{1};
};

struct ClipChannel {
  enum class Path { Translation, Rotation, Scale };
  int node = 0;
  Path path = Path::Rotation;
  bool step = false;  // held until the next key rather than interpolated
  std::vector<float> times;
  std::vector<engine::Vec4> values;  // xyz, or a quaternion's xyzw
};

struct ModelClip {
  std::string name;
  float duration = 0;
  std::vector<ClipChannel> channels;
};

struct Model {
  static constexpr int kMaxJoints = 32;

  std::string name;
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<ModelPrimitive> primitives;
  std::vector<ModelNode> nodes;
  std::vector<int> joints;                // node of each skin joint; empty without a skin
  std::vector<engine::Mat4> inverseBind;  // per joint
  std::vector<ModelClip> clips;
  engine::Vec3 boundsMin{0}, boundsMax{0};  // of the rest pose

  bool skinned() const { return !joints.empty(); }
  // -1 when there is no clip of that name.
  int FindClip(std::string_view clip) const;
};

// Reads a binary (.glb) or text (.gltf) glTF 2.0 file. False with a reason for a file that cannot
// be read, is damaged or truncated, or asks for what the game does not draw (more than one skin,
// more joints than kMaxJoints, lines or points).
bool LoadModel(const std::filesystem::path& file, Model& out, std::string& error);

// Node transforms of a model at one moment.
struct Pose {
  std::vector<engine::Vec3> translations;
  std::vector<engine::Quat> rotations;
  std::vector<engine::Vec3> scales;

  void Rest(const Model& model);
  // Overwrites what the clip animates with its value at `seconds`, held at the clip's ends.
  void Sample(const ModelClip& clip, float seconds);
  // Moves towards `other` by `weight` in [0, 1].
  void Blend(const Pose& other, float weight);
  // Each joint's skinning matrix, from model space at rest to model space in this pose;
  // `scratch` holds the nodes' model-space transforms.
  void JointMatrices(const Model& model, std::vector<engine::Mat4>& scratch,
                     std::vector<engine::Mat4>& out) const;
};

}  // namespace qorvan::platform::window
