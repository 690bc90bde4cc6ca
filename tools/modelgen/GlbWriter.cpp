/*
 * Turns materials, mesh parts, bones and clips into the bytes of a .glb file. Raw arrays go into
 * one binary buffer through View, Accessor describes how to read them, and the JSON refers to both
 * by index. Write goes from meshes to nodes, skin and animations, then puts the two chunks behind
 * a 12-byte header. The buffer and its two JSON lists are members that Write resets on entry, so a
 * writer can be used again, but not by two threads at once.
 */
#include "tools/modelgen/GlbWriter.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

namespace qorvan::tools {
namespace {

using nlohmann::json;

constexpr int kFloat = 5126;
constexpr int kUnsignedByte = 5121;
constexpr int kUnsignedShort = 5123;
constexpr int kArrayBuffer = 34962;
constexpr int kElementBuffer = 34963;

// Lowest byte first on any machine, as the binary container requires: 0x46546C67 comes out as 67
// 6C 54 46.
void Append32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// glTF wants chunks on 4-byte boundaries: JSON padded with spaces, binary with zeros.
void Pad(std::vector<uint8_t>& bytes, uint8_t fill) {
  while (bytes.size() % 4) bytes.push_back(fill);
}

// Rounded so the text is short and the same on every machine.
float Round(float v) {
  // Adds half a step away from zero and truncates: 0.12346 becomes 1235.1, then 1235, then 0.1235.
  // The trip through int limits the input to about 214000 either way.
  return static_cast<float>(static_cast<int>(v * 1e4f + (v < 0 ? -0.5f : 0.5f))) / 1e4f;
}

}  // namespace

// Appends raw bytes and returns the index of the view that records them. Padding comes first so
// that the offset is a multiple of 4: after three 2-byte indices the buffer holds 6 bytes and the
// next view starts at 8. The recorded length leaves the padding out. A target of 0, used for
// matrices and animation keys, is not written.
int GlbWriter::View(const void* data, size_t bytes, int target) {
  Pad(bin_, 0);
  json view = {{"buffer", 0}, {"byteOffset", bin_.size()}, {"byteLength", bytes}};
  if (target) view["target"] = target;
  const auto* p = static_cast<const uint8_t*>(data);
  bin_.insert(bin_.end(), p, p + bytes);
  views_.push_back(view);
  return static_cast<int>(views_.size()) - 1;
}

// Null bounds are left out. glTF demands them for positions and for animation times, so those
// calls pass them.
int GlbWriter::Accessor(int view, int componentType, size_t count, const char* type,
                        const json& min, const json& max) {
  json a = {
      {"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}};
  if (!min.is_null()) a["min"] = min;
  if (!max.is_null()) a["max"] = max;
  accessors_.push_back(a);
  return static_cast<int>(accessors_.size()) - 1;
}

std::vector<uint8_t> GlbWriter::Write(const std::vector<Material>& materials,
                                      const std::vector<MeshPart>& parts,
                                      const std::vector<Bone>& bones,
                                      const std::vector<Clip>& clips) {
  bin_.clear();
  views_ = json::array();
  accessors_ = json::array();
  const bool skinned = !bones.empty();

  json jsonMaterials = json::array();
  for (const Material& m : materials)
    jsonMaterials.push_back(
        {{"name", m.name},
         {"pbrMetallicRoughness",
          {{"baseColorFactor",
            {Round(m.colour.r), Round(m.colour.g), Round(m.colour.b), Round(m.colour.a)}},
           {"metallicFactor", 0.0},
           {"roughnessFactor", 0.9}}}});

  json primitives = json::array();
  // A part's place in the list is also its material's index, so both lists must have the same
  // order. Skipping an empty part doesn't renumber the others: if part 2 is empty, part 3 still
  // names material 3.
  for (size_t i = 0; i < parts.size(); ++i) {
    const MeshPart& p = parts[i];
    if (p.indices.empty()) continue;
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& v : p.positions) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    json attributes;
    attributes["POSITION"] =
        Accessor(View(p.positions.data(), p.positions.size() * 12, kArrayBuffer), kFloat,
                 p.positions.size(), "VEC3", {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
    attributes["NORMAL"] = Accessor(View(p.normals.data(), p.normals.size() * 12, kArrayBuffer),
                                    kFloat, p.normals.size(), "VEC3");
    if (skinned) {
      // Joint numbers index the skin's joint list below, which is in bone order, so a bone's own
      // index is stored as it is.
      attributes["JOINTS_0"] = Accessor(View(p.joints.data(), p.joints.size() * 4, kArrayBuffer),
                                        kUnsignedByte, p.joints.size(), "VEC4");
      // Rigid parts: each corner follows one bone whole.
      const std::vector<glm::vec4> weights(p.joints.size(), glm::vec4(1, 0, 0, 0));
      attributes["WEIGHTS_0"] = Accessor(View(weights.data(), weights.size() * 16, kArrayBuffer),
                                         kFloat, weights.size(), "VEC4");
    }
    const int indices = Accessor(View(p.indices.data(), p.indices.size() * 2, kElementBuffer),
                                 kUnsignedShort, p.indices.size(), "SCALAR");
    primitives.push_back(
        {{"attributes", attributes}, {"indices", indices}, {"material", i}, {"mode", 4}});
  }

  json nodes = json::array();
  json root = {{"name", "Model"}, {"mesh", 0}};
  json j;
  j["asset"] = {{"version", "2.0"}, {"generator", "qorvan modelgen"}};
  if (skinned) {
    // Node 0 holds the mesh and the skin; the bones follow as nodes 1..n.
    root["skin"] = 0;
    json children = json::array();
    std::vector<json> boneNodes;
    // Rest positions are in model space but a node's translation is relative to its parent, so the
    // parent's position is subtracted: a forearm at y 1.19 under an upper arm at 1.47 gets -0.28.
    // Subtraction is enough because bones have no rest rotation.
    for (size_t b = 0; b < bones.size(); ++b) {
      const glm::vec3 parentAt = bones[b].parent >= 0
                                     ? bones[static_cast<size_t>(bones[b].parent)].restPosition
                                     : glm::vec3(0);
      const glm::vec3 t = bones[b].restPosition - parentAt;
      boneNodes.push_back(
          {{"name", bones[b].name}, {"translation", {Round(t.x), Round(t.y), Round(t.z)}}});
    }
    // A separate pass, so that all bone nodes exist before children are attached and a parent may
    // come later in the list than its child.
    for (size_t b = 0; b < bones.size(); ++b) {
      const int parent = bones[b].parent;
      if (parent < 0)
        children.push_back(b + 1);
      else
        boneNodes[static_cast<size_t>(parent)]["children"].push_back(b + 1);
    }
    nodes.push_back(root);
    for (json& n : boneNodes) nodes.push_back(n);
    std::vector<glm::mat4> inverseBinds;
    json joints = json::array();
    for (size_t b = 0; b < bones.size(); ++b) {
      // Takes a vertex from model space into the bone's own space. At rest this cancels the node
      // tree's offsets, apart from their rounding, so the mesh stays where it was built.
      inverseBinds.push_back(glm::translate(glm::mat4(1), -bones[b].restPosition));
      joints.push_back(b + 1);
    }
    const int ibm = Accessor(View(inverseBinds.data(), inverseBinds.size() * 64, 0), kFloat,
                             inverseBinds.size(), "MAT4");
    j["skins"] = json::array({{{"joints", joints}, {"inverseBindMatrices", ibm}}});
    json scene = json::array({0});
    for (const json& c : children) scene.push_back(c);
    j["scenes"] = json::array({{{"nodes", scene}}});

    json animations = json::array();
    for (const Clip& clip : clips) {
      json samplers = json::array(), channels = json::array();
      for (const Track& track : clip.tracks) {
        // The first and last times serve as the range, so a track needs at least one key and its
        // times must ascend.
        const int input =
            Accessor(View(track.times.data(), track.times.size() * 4, 0), kFloat,
                     track.times.size(), "SCALAR", {track.times.front()}, {track.times.back()});
        std::vector<glm::vec4> q;
        // glTF wants x, y, z, w; naming the components avoids relying on glm's memory order.
        for (const glm::quat& r : track.rotations) q.emplace_back(r.x, r.y, r.z, r.w);
        const int output = Accessor(View(q.data(), q.size() * 16, 0), kFloat, q.size(), "VEC4");
        samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
        channels.push_back({{"sampler", samplers.size() - 1},
                            {"target", {{"node", track.bone + 1}, {"path", "rotation"}}}});
        // Both channels of a bone share the time accessor, so translations need one entry per key
        // time.
        if (track.translations.empty()) continue;
        const int moved =
            Accessor(View(track.translations.data(), track.translations.size() * 12, 0), kFloat,
                     track.translations.size(), "VEC3");
        samplers.push_back({{"input", input}, {"output", moved}, {"interpolation", "LINEAR"}});
        channels.push_back({{"sampler", samplers.size() - 1},
                            {"target", {{"node", track.bone + 1}, {"path", "translation"}}}});
      }
      animations.push_back({{"name", clip.name}, {"samplers", samplers}, {"channels", channels}});
    }
    // glTF doesn't allow an empty animations array, so the key is left out.
    if (!animations.empty()) j["animations"] = animations;
  } else {
    // Without bones the mesh node stands alone and the clips are ignored.
    nodes.push_back(root);
    j["scenes"] = json::array({{{"nodes", {0}}}});
  }
  j["scene"] = 0;
  j["nodes"] = nodes;
  j["meshes"] = json::array({{{"primitives", primitives}}});
  j["materials"] = jsonMaterials;
  j["accessors"] = accessors_;
  j["bufferViews"] = views_;
  // Padded before the length is taken, so the declared buffer length and the binary chunk's length
  // agree.
  Pad(bin_, 0);
  j["buffers"] = json::array({{{"byteLength", bin_.size()}}});

  const std::string text = j.dump();
  std::vector<uint8_t> jsonChunk(text.begin(), text.end());
  Pad(jsonChunk, ' ');
  std::vector<uint8_t> out;
  Append32(out, 0x46546C67);  // "glTF"
  Append32(out, 2);
  // The header's 12 bytes, then each chunk with 8 bytes for its length and type: 100 bytes of JSON
  // and 40 of binary give 168.
  Append32(out, static_cast<uint32_t>(12 + 8 + jsonChunk.size() + 8 + bin_.size()));
  Append32(out, static_cast<uint32_t>(jsonChunk.size()));
  Append32(out, 0x4E4F534A);  // "JSON"
  out.insert(out.end(), jsonChunk.begin(), jsonChunk.end());
  Append32(out, static_cast<uint32_t>(bin_.size()));
  Append32(out, 0x004E4942);  // "BIN\0"
  out.insert(out.end(), bin_.begin(), bin_.end());
  return out;
}

}  // namespace qorvan::tools
