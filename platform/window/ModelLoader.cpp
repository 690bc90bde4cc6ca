/*
 * Turns a glTF file into a Model: tinygltf parses it, then Reader checks and converts what it
 * holds. Nodes come first, reordered so that parents precede children, because skins, meshes and
 * clips all refer to them through the new numbering. Each mesh is then appended to one shared
 * vertex and index list, and the animations become clips. ReadFloats is the one way from the
 * file's buffers to numbers, whatever type they are stored as. The first problem found stops the
 * work, with its reason in the caller's error string.
 */
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/window/Model.h"

namespace qorvan::platform::window {
namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;

// Reads accessor `index` as `width` floats per element, turning normalized integers into [0, 1]
// (or [-1, 1]) and plain integers into their values. False when the accessor is missing, of
// another width, or reaches past its buffer.
bool ReadFloats(const tinygltf::Model& m, int index, int width, std::vector<float>& out,
                std::string& error) {
  // Tested as signed numbers before the cast, since -1 would become a huge index. The comma
  // operator in these returns stores the message and then yields false.
  if (index < 0 || index >= static_cast<int>(m.accessors.size()))
    return error = "accessor " + std::to_string(index) + " does not exist", false;
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
  const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  if (components != width || size <= 0)
    return error = "accessor " + std::to_string(index) + " has " + std::to_string(components) +
                   " components, expected " + std::to_string(width),
           false;
  out.assign(a.count * static_cast<size_t>(width), 0.0f);
  if (a.bufferView < 0) return true;  // all zeros, as the format says
  if (a.bufferView >= static_cast<int>(m.bufferViews.size()))
    return error = "accessor " + std::to_string(index) + " names a missing buffer view", false;
  const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
  if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size()))
    return error = "buffer view " + std::to_string(a.bufferView) + " names a missing buffer", false;
  const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
  const size_t element = static_cast<size_t>(components * size);
  // A stride of 0 means the elements are tightly packed; otherwise other attributes may lie
  // between them.
  const size_t stride = v.byteStride ? v.byteStride : element;
  const size_t start = v.byteOffset + a.byteOffset;
  // The last element needs its own bytes but not a whole stride: 3 elements of 12 bytes at stride
  // 24 end at start + 60, not start + 72. The test for zero keeps a.count - 1 from wrapping round.
  const size_t end = a.count ? start + stride * (a.count - 1) + element : start;
  // Checked against the view as well as the buffer, so that an accessor cannot run on into a
  // neighbouring view's data.
  if (end > data.size() || end > v.byteOffset + v.byteLength)
    return error = "accessor " + std::to_string(index) + " reaches past the end of its buffer",
           false;
  for (size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < width; ++c) {
      const unsigned char* p = data.data() + start + i * stride + static_cast<size_t>(c * size);
      float value = 0;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
          // Copied rather than read through a cast pointer, because the bytes need not be aligned
          // for the type.
          std::memcpy(&value, p, 4);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          value = a.normalized ? *p / 255.0f : *p;
          break;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
          const auto s = static_cast<signed char>(*p);
          // Signed types have one more negative value than positive: -128 / 127 is about -1.008,
          // which is held at -1.
          value = a.normalized ? std::max(s / 127.0f, -1.0f) : s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t u;
          std::memcpy(&u, p, 2);
          value = a.normalized ? u / 65535.0f : u;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          int16_t s;
          std::memcpy(&s, p, 2);
          value = a.normalized ? std::max(s / 32767.0f, -1.0f) : s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t u;
          std::memcpy(&u, p, 4);
          value = static_cast<float>(u);
          break;
        }
        default:
          return error = "accessor " + std::to_string(index) + " has an unknown component type",
                 false;
      }
      // Floats can hold NaN or infinity, and NaN would slip through later range tests such as i >=
      // count, as every such comparison with it is false.
      if (!std::isfinite(value))
        return error = "accessor " + std::to_string(index) + " holds a value that is not a number",
               false;
      out[i * static_cast<size_t>(width) + static_cast<size_t>(c)] = value;
    }
  return true;
}

// Scales first, then rotates, then translates. Pose::JointMatrices composes its matrices in the
// same order; the two must agree, or a model at rest would not match its loaded geometry.
Mat4 LocalMatrix(const ModelNode& n) {
  return glm::translate(Mat4(1), n.translation) * glm::mat4_cast(n.rotation) *
         glm::scale(Mat4(1), n.scale);
}

// Keeps references to the parsed file, the model and the error string, so all three must outlive
// it. LoadModel makes a new one for each file, as slot_ and skin_ carry what has been read so far.
class Reader {
 public:
  Reader(const tinygltf::Model& gltf, Model& out, std::string& error)
      : m_(gltf), out_(out), error_(error) {}

  bool Read() {
    // Must run first: Global, Skin and Clip all look nodes up in the tables it fills.
    if (!Nodes()) return false;
    for (size_t n = 0; n < m_.nodes.size(); ++n) {
      const tinygltf::Node& node = m_.nodes[n];
      if (node.mesh < 0) continue;
      if (node.mesh >= static_cast<int>(m_.meshes.size()))
        return Fail("node " + std::to_string(n) + " names a missing mesh");
      // Skin goes before Mesh, which checks the vertices' joint numbers against out_.joints. A
      // mesh named by two nodes is added twice, each copy placed by its own node.
      if (!Skin(node.skin) ||
          !Mesh(m_.meshes[static_cast<size_t>(node.mesh)], Global(n), node.skin >= 0))
        return false;
    }
    if (out_.primitives.empty()) return Fail("holds no triangles to draw");
    for (size_t i = 0; i < m_.animations.size(); ++i)
      if (!Clip(m_.animations[i], i)) return false;
    return true;
  }

 private:
  // Returns false so that callers can write "return Fail(...)" or put it after ||.
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  // Nodes in an order with parents first, so one pass computes every model-space transform.
  bool Nodes() {
    const size_t count = m_.nodes.size();
    std::vector<int> parent(count, -1);
    for (size_t n = 0; n < count; ++n)
      for (const int c : m_.nodes[n].children) {
        // A node may have one parent at most; a second one, or a node that is its own child, is
        // refused, because ModelNode has room for a single parent.
        if (c < 0 || c >= static_cast<int>(count) || parent[static_cast<size_t>(c)] >= 0 ||
            c == static_cast<int>(n))
          return Fail("node " + std::to_string(n) + " has a wrong child " + std::to_string(c));
        parent[static_cast<size_t>(c)] = static_cast<int>(n);
      }
    slot_.assign(count, -1);
    const std::function<bool(size_t, int)> visit = [&](size_t n, int depth) {
      // A root has depth 0, so a chain of 65 nodes passes and one more fails, which bounds the
      // recursion.
      if (depth > 64) return Fail("its node tree is deeper than 64 or loops");
      const tinygltf::Node& g = m_.nodes[n];
      ModelNode node;
      node.name = g.name;
      // The parent's slot is already set, because visit stores a node before it goes on to the
      // children. If file node 1 is the parent of node 0, node 1 gets slot 0 and node 0 gets slot
      // 1 with parent 0.
      node.parent = parent[n] >= 0 ? slot_[static_cast<size_t>(parent[n])] : -1;
      // A clip replaces translation, rotation or scale separately, so a matrix is taken apart into
      // them. Both sides store it by columns: column 3 is the translation and the lengths of the
      // others are the scale. A column 0 of (0, 2, 0) gives scale 2 and direction (0, 1, 0).
      if (g.matrix.size() == 16) {
        Mat4 mat;
        for (int i = 0; i < 16; ++i)
          glm::value_ptr(mat)[i] = static_cast<float>(g.matrix[static_cast<size_t>(i)]);
        node.translation = Vec3(mat[3]);
        node.scale = {glm::length(Vec3(mat[0])), glm::length(Vec3(mat[1])),
                      glm::length(Vec3(mat[2]))};
        const glm::mat3 r(Vec3(mat[0]) / node.scale.x, Vec3(mat[1]) / node.scale.y,
                          Vec3(mat[2]) / node.scale.z);
        node.rotation = glm::quat_cast(r);
      } else {
        if (g.translation.size() == 3)
          node.translation = {g.translation[0], g.translation[1], g.translation[2]};
        // The file stores x, y, z, w while Quat takes w first, hence index 3 leads: [0, 0, 0, 1]
        // becomes Quat(1, 0, 0, 0), no rotation.
        if (g.rotation.size() == 4)
          node.rotation = glm::normalize(
              Quat(static_cast<float>(g.rotation[3]), static_cast<float>(g.rotation[0]),
                   static_cast<float>(g.rotation[1]), static_cast<float>(g.rotation[2])));
        if (g.scale.size() == 3) node.scale = {g.scale[0], g.scale[1], g.scale[2]};
      }
      slot_[n] = static_cast<int>(out_.nodes.size());
      out_.nodes.push_back(std::move(node));
      for (const int c : g.children)
        if (!visit(static_cast<size_t>(c), depth + 1)) return false;
      return true;
    };
    // Starts from the nodes without a parent; visit reaches their descendants.
    for (size_t n = 0; n < count; ++n)
      if (parent[n] < 0 && !visit(n, 0)) return false;
    global_.resize(out_.nodes.size());
    for (size_t i = 0; i < out_.nodes.size(); ++i) {
      const ModelNode& n = out_.nodes[i];
      global_[i] =
          n.parent >= 0 ? global_[static_cast<size_t>(n.parent)] * LocalMatrix(n) : LocalMatrix(n);
    }
    return true;
  }

  // Takes the file's node number and goes through slot_, as global_ is in the new order.
  const Mat4& Global(size_t gltfNode) const {
    return global_[static_cast<size_t>(slot_[gltfNode])];
  }

  // Reads the first skin it is given and accepts that one again without adding its joints twice. A
  // negative index means the node has no skin and passes.
  bool Skin(int index) {
    if (index < 0) return true;
    if (index >= static_cast<int>(m_.skins.size()))
      return Fail("a node names a missing skin " + std::to_string(index));
    if (skin_ >= 0) return index == skin_ || Fail("has more than one skin");
    skin_ = index;
    const tinygltf::Skin& s = m_.skins[static_cast<size_t>(index)];
    if (s.joints.empty() || s.joints.size() > Model::kMaxJoints)
      return Fail("its skin has " + std::to_string(s.joints.size()) + " joints; 1 to " +
                  std::to_string(Model::kMaxJoints) + " are drawn");
    for (const int j : s.joints) {
      if (j < 0 || j >= static_cast<int>(m_.nodes.size()))
        return Fail("its skin names a missing joint node " + std::to_string(j));
      // Kept in the skin's own order, since the vertices' joint numbers are positions in this
      // list, not node numbers.
      out_.joints.push_back(slot_[static_cast<size_t>(j)]);
    }
    // Identity stands when the file gives no matrices, as glTF prescribes.
    out_.inverseBind.assign(s.joints.size(), Mat4(1));
    if (s.inverseBindMatrices >= 0) {
      std::vector<float> f;
      if (!ReadFloats(m_, s.inverseBindMatrices, 16, f, error_)) return false;
      // Extra matrices are tolerated and ignored.
      if (f.size() < s.joints.size() * 16)
        return Fail("its skin has fewer inverse bind matrices than joints");
      // 64 bytes are 16 floats, stored by columns in the file as in glm.
      for (size_t j = 0; j < s.joints.size(); ++j)
        std::memcpy(glm::value_ptr(out_.inverseBind[j]), f.data() + 16 * j, 64);
    }
    return true;
  }

  bool Mesh(const tinygltf::Mesh& mesh, const Mat4& place, bool skinned) {
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2,
    // 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the edge (1, -1, 0),
    // now (2, -1, 0).
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
    for (const tinygltf::Primitive& p : mesh.primitives) {
      if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
        return Fail("mesh \"" + mesh.name + "\" draws lines or points, not triangles");
      const auto position = p.attributes.find("POSITION");
      if (position == p.attributes.end())
        return Fail("mesh \"" + mesh.name + "\" has a primitive without positions");
      std::vector<float> pos, nor, joints, weights, idx;
      if (!ReadFloats(m_, position->second, 3, pos, error_)) return false;
      const size_t count = pos.size() / 3;
      // An absent attribute is no error: the vector stays empty and the vertex loop falls back to
      // a default. One that is present must have an entry for every position.
      const auto attribute = [&](const char* name, int width, std::vector<float>& into) {
        const auto it = p.attributes.find(name);
        if (it == p.attributes.end()) return true;
        if (!ReadFloats(m_, it->second, width, into, error_)) return false;
        return into.size() == count * static_cast<size_t>(width) ||
               Fail(std::string(name) + " of mesh \"" + mesh.name +
                    "\" does not match its positions");
      };
      if (!attribute("NORMAL", 3, nor)) return false;
      if (skinned && (!attribute("JOINTS_0", 4, joints) || !attribute("WEIGHTS_0", 4, weights)))
        return false;
      // The file's indices count from the primitive's own first vertex. If 100 vertices are
      // already stored, index 5 becomes 105.
      const auto base = static_cast<uint32_t>(out_.vertices.size());
      for (size_t i = 0; i < count; ++i) {
        ModelVertex v{};
        const Vec3 at(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]);
        const Vec3 n =
            nor.empty() ? Vec3(0, 1, 0) : Vec3(nor[3 * i], nor[3 * i + 1], nor[3 * i + 2]);
        // A skinned mesh lives in its skeleton's space; any other is placed by its node.
        v.position = skinned ? at : Vec3(place * Vec4(at, 1));
        v.normal = glm::normalize(skinned ? n : turn * n);
        // Normalizing a zero-length normal gives NaN, which is replaced by straight up.
        if (!std::isfinite(v.normal.x)) v.normal = Vec3(0, 1, 0);
        if (skinned && !joints.empty()) {
          for (int k = 0; k < 4; ++k) {
            v.joints[k] = joints[4 * i + static_cast<size_t>(k)];
            // Joints without weights put the whole weight on the first of the four.
            v.weights[k] = weights.empty() ? (k == 0) : weights[4 * i + static_cast<size_t>(k)];
            // Joint numbers with zero weight are not checked, as they add nothing to the vertex.
            if (v.weights[k] > 0 && v.joints[k] >= static_cast<float>(out_.joints.size()))
              return Fail("mesh \"" + mesh.name + "\" names skin joint " +
                          std::to_string(static_cast<int>(v.joints[k])) + " of " +
                          std::to_string(out_.joints.size()));
          }
        } else if (skinned) {
          // With no joint numbers, the vertex follows joint 0 completely, because v starts zeroed.
          v.weights[0] = 1;
        }
        out_.vertices.push_back(v);
      }
      ModelPrimitive prim;
      prim.firstIndex = static_cast<uint32_t>(out_.indices.size());
      if (p.indices >= 0) {
        if (!ReadFloats(m_, p.indices, 1, idx, error_)) return false;
        for (const float i : idx) {
          // Compared before base is added, so that a wrong index cannot land in another
          // primitive's vertices.
          if (i >= static_cast<float>(count))
            return Fail("mesh \"" + mesh.name + "\" has an index past its vertices");
          out_.indices.push_back(base + static_cast<uint32_t>(i));
        }
      } else {
        // Without indices, each three vertices in turn form a triangle.
        for (uint32_t i = 0; i < count; ++i) out_.indices.push_back(base + i);
      }
      prim.indexCount = static_cast<uint32_t>(out_.indices.size()) - prim.firstIndex;
      // Drops an unfinished last triangle: 8 indices are drawn as 6. The spare two stay in the
      // list, but no primitive covers them.
      prim.indexCount -= prim.indexCount % 3;
      if (p.material >= static_cast<int>(m_.materials.size()))
        return Fail("mesh \"" + mesh.name + "\" names a missing material");
      // A negative index means no material, leaving the default colour of 1 in each channel and no
      // tint.
      if (p.material >= 0) {
        const tinygltf::Material& mat = m_.materials[static_cast<size_t>(p.material)];
        const std::vector<double>& c = mat.pbrMetallicRoughness.baseColorFactor;
        if (c.size() == 4) prim.colour = Vec4(c[0], c[1], c[2], c[3]);
        // True when the name begins with "Tint": "TintCloth" counts, "ClothTint" does not.
        prim.tinted = mat.name.rfind("Tint", 0) == 0;
      }
      // Leaving out empty primitives lets Read recognise a file with nothing to draw.
      if (prim.indexCount) out_.primitives.push_back(prim);
    }
    return true;
  }

  bool Clip(const tinygltf::Animation& a, size_t index) {
    ModelClip clip;
    // An unnamed clip is called after its position, counted from 0, so the third becomes "clip2".
    clip.name = a.name.empty() ? "clip" + std::to_string(index) : a.name;
    for (const tinygltf::AnimationChannel& ch : a.channels) {
      if (ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size()))
        return Fail("clip \"" + clip.name + "\" names a missing sampler");
      if (ch.target_node < 0 || ch.target_node >= static_cast<int>(m_.nodes.size()))
        return Fail("clip \"" + clip.name + "\" moves a missing node");
      const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(ch.sampler)];
      ClipChannel c;
      c.node = slot_[static_cast<size_t>(ch.target_node)];
      int width = 3;
      if (ch.target_path == "translation") {
        c.path = ClipChannel::Path::Translation;
      } else if (ch.target_path == "rotation") {
        c.path = ClipChannel::Path::Rotation;
        width = 4;
      } else if (ch.target_path == "scale") {
        c.path = ClipChannel::Path::Scale;
      } else {
        continue;  // morph weights: not drawn
      }
      if (s.interpolation == "CUBICSPLINE")
        return Fail("clip \"" + clip.name + "\" uses cubic-spline keys, which are not played");
      c.step = s.interpolation == "STEP";
      std::vector<float> values;
      if (!ReadFloats(m_, s.input, 1, c.times, error_) ||
          !ReadFloats(m_, s.output, width, values, error_))
        return false;
      // There must be one value per key: 3 rotation keys need exactly 12 floats. Pose::Sample
      // relies on this and on there being at least one key.
      if (c.times.empty() || values.size() != c.times.size() * static_cast<size_t>(width))
        return Fail("clip \"" + clip.name + "\" has keys without values");
      // Pose::Sample searches the times by halving, which needs them sorted. Equal neighbours
      // pass.
      if (!std::is_sorted(c.times.begin(), c.times.end()))
        return Fail("clip \"" + clip.name + "\" has keys out of time order");
      for (size_t k = 0; k < c.times.size(); ++k)
        c.values.emplace_back(values[k * width], values[k * width + 1], values[k * width + 2],
                              width == 4 ? values[k * width + 3] : 0.0f);
      // The clip lasts until the latest final key of its channels.
      clip.duration = std::max(clip.duration, c.times.back());
      clip.channels.push_back(std::move(c));
    }
    out_.clips.push_back(std::move(clip));
    return true;
  }

  const tinygltf::Model& m_;
  Model& out_;
  std::string& error_;
  std::vector<int> slot_;  // our node index of each file node
  // Model-space transform at rest, by our node index.
  std::vector<Mat4> global_;
  int skin_ = -1;
};

}  // namespace

// Exact match; the first wins if two clips share a name.
int Model::FindClip(std::string_view clip) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clip) return static_cast<int>(i);
  return -1;
}

bool LoadModel(const std::filesystem::path& file, Model& out, std::string& error) {
  // Clears whatever the caller's model held. After a failure it may be partly filled, so it should
  // not be used.
  out = Model{};
  // The file name without folder or extension is the model's name: "guard.glb" becomes "guard".
  out.name = file.stem().string();
  tinygltf::TinyGLTF loader;
  tinygltf::Model gltf;
  std::string warning;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "cannot be read";
    return false;
  }
  const bool binary = file.extension() == ".glb";
  const bool read = binary ? loader.LoadBinaryFromFile(&gltf, &error, &warning, file.string())
                           : loader.LoadASCIIFromFile(&gltf, &error, &warning, file.string());
  if (!read) {
    if (error.empty()) error = "is not a readable glTF file";
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    return false;
  }
  if (!Reader(gltf, out, error).Read()) return false;
  // Starts inside out so that the first vertex replaces both corners. Read has succeeded, so there
  // is at least one triangle and the bounds are real.
  out.boundsMin = Vec3(1e30f);
  out.boundsMax = Vec3(-1e30f);
  for (const ModelVertex& v : out.vertices) {
    out.boundsMin = glm::min(out.boundsMin, v.position);
    out.boundsMax = glm::max(out.boundsMax, v.position);
  }
  return true;
}

}  // namespace qorvan::platform::window
