/*
 * Checks the shipped model files against what the game expects of them, and that damaged or
 * missing files are refused with a reason. Models are read from the data directory by LoadModel,
 * then inspected directly or posed through Pose, whose joint positions show whether a clip puts
 * the body where it should be. The damage tests take the bytes of a good model, spoil a copy in
 * the temporary directory and load that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/window/Model.h"

namespace qorvan::platform::window {
namespace {

namespace fs = std::filesystem;
using engine::Mat4;
using engine::Vec3;

// An unset or empty variable falls back to a path relative to the working directory.
fs::path Data() {
  const char* env = std::getenv("QORVAN_DATA");
  return env && *env ? env : "data";
}

// A file that cannot be opened gives an empty vector, not an error, so callers check the size.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

fs::path Write(const std::string& name, const std::vector<char>& bytes) {
  const fs::path file = fs::temp_directory_path() / ("qorvan_model_" + name + ".glb");
  // The stream is a temporary and closes at the end of this statement, so the bytes are on file
  // before the path is handed out.
  std::ofstream(file, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

Model Load(const std::string& name) {
  Model m;
  std::string error;
  // EXPECT and not ASSERT, because ASSERT can return only from a void function. After a failure
  // the caller still gets a model, possibly an empty one.
  EXPECT_TRUE(LoadModel(Data() / "models" / (name + ".glb"), m, error)) << name << ": " << error;
  return m;
}

// The first node of that name wins. A missing name fails the test and still returns index 0, so a
// model with no nodes must not get here.
int Node(const Model& m, const std::string& name) {
  for (size_t i = 0; i < m.nodes.size(); ++i)
    if (m.nodes[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << "no node " << name;
  return 0;
}

// Where a bone's origin is in model space in `pose`.
Vec3 Joint(const Model& m, const Pose& pose, const std::string& name) {
  std::vector<Mat4> nodes, joints;
  pose.JointMatrices(m, nodes, joints);
  // Element 3 of a node's matrix is its translation, which is where the node's origin lands.
  return Vec3(nodes[static_cast<size_t>(Node(m, name))][3]);
}

TEST(ShippedModels, CharactersHaveTheRigAndAClipForEveryStateTheirControllersPlay) {
  const char* controllers[] = {"agent", "enemy", "boss", "sniperboss", "victim", "walker"};
  for (const char* name : {"agent", "soldier_a", "soldier_b", "soldier_c", "boss", "sniperboss",
                           "hostage", "walker", "walker_b"}) {
    const Model m = Load(name);
    EXPECT_GE(m.joints.size(), 15u) << name;
    EXPECT_LE(m.joints.size(), 25u) << name;
    // Every character is held against every controller, so a clip used by one controller has to be
    // in all the character models.
    for (const char* c : controllers) {
      std::vector<std::string> errors;
      const auto controller = animation::AnimatorController::LoadFile(
          Data() / "animation" / (std::string(c) + ".json"), errors);
      // Checked before the states are read, as a controller that failed to load might have none
      // and the loop below would then pass without testing anything.
      ASSERT_TRUE(errors.empty()) << errors.front();
      for (const auto& state : controller.states())
        EXPECT_GE(m.FindClip(state.clip), 0)
            << name << " lacks clip " << state.clip << " for " << c << " state " << state.name;
    }
  }
}

TEST(ShippedModels, ScenerySitsOnTheGroundAndGunsPointForward) {
  for (const char* name :
       {"crate", "barrel", "container", "sandbags", "wall_window", "rooftop", "market_stall"}) {
    const Model m = Load(name);
    EXPECT_FALSE(m.skinned()) << name;
    // The origin has to be at the model's foot, within 0.05, so that placing it at ground height
    // neither sinks nor floats it.
    EXPECT_NEAR(m.boundsMin.y, 0, 0.05f) << name;
  }
  for (const char* name : {"sniper_bolt", "sniper_heavy", "pistol"}) {
    const Model m = Load(name);
    const Vec3 size = m.boundsMax - m.boundsMin;
    EXPECT_GT(size.z, size.x) << name;
    EXPECT_GT(size.z, size.y) << name;
  }
}

TEST(ShippedModels, PosesPutTheHeadUpStandingAndBelowTheKneesDead) {
  const Model m = Load("soldier_a");
  // The knee height is taken from the rest pose. Rest changes a Pose in place, so a lambda called
  // on the spot makes the finished one to pass on.
  const float knee = Joint(
                         m,
                         [&] {
                           Pose p;
                           p.Rest(m);
                           return p;
                         }(),
                         "LowerLeg.L")
                         .y;
  for (const char* clip : {"Idle", "Walk", "Aim"}) {
    Pose p;
    p.Rest(m);
    // FindClip gives a negative number for an unknown clip, and the cast would make that a huge
    // index, so the clips named here must exist in the model.
    p.Sample(m.clips[static_cast<size_t>(m.FindClip(clip))], 0.5f);
    EXPECT_GT(Joint(m, p, "Head").y, 1.4f) << clip;
  }
  for (const char* clip : {"Dead", "Dead_2"}) {
    const ModelClip& c = m.clips[static_cast<size_t>(m.FindClip(clip))];
    Pose p;
    p.Rest(m);
    // One second past the end must give the last frame; a clip that looped would give an early
    // one, with the body not yet down.
    p.Sample(c, c.duration + 1);  // held at its end
    EXPECT_LT(Joint(m, p, "Head").y, knee) << clip;
  }
}

// The name is used for both the test and its temporary file, so it must be unique and fit both. A
// plain function pointer accepts the lambdas below because they capture nothing.
struct Damage {
  const char* name;
  // Turns the good file's bytes into the damaged ones.
  void (*spoil)(std::vector<char>&);
};

class DamagedModel : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedModel, IsRefusedWithAReason) {
  std::vector<char> bytes = Bytes(Data() / "models" / "soldier_a.glb");
  // Shows that the good file was found, so a refusal below comes from the damage and not from an
  // absent source.
  ASSERT_GT(bytes.size(), 1000u);
  GetParam().spoil(bytes);
  const fs::path file = Write(GetParam().name, bytes);
  Model m;
  std::string error;
  EXPECT_FALSE(LoadModel(file, m, error));
  EXPECT_FALSE(error.empty());
  fs::remove(file);
}

// A GLB file starts with a 12-byte header, and the first chunk has 8 more bytes of its own before
// its data. So header_only keeps exactly the header, and byte 20 is the first character of the
// JSON.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedModel,
    ::testing::Values(Damage{"empty", [](std::vector<char>& b) { b.clear(); }},
                      Damage{"truncated", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
                      Damage{"header_only", [](std::vector<char>& b) { b.resize(12); }},
                      Damage{"garbage",
                             [](std::vector<char>& b) {
                               for (char& c : b) c = 'x';
                             }},
                      // The JSON chunk no longer opens its object.
                      Damage{"broken_json", [](std::vector<char>& b) { b[20] = ']'; }},
                      // The binary chunk cut short while the JSON still points into all of it.
                      Damage{"short_binary",
                             [](std::vector<char>& b) {
                               b.resize(b.size() - 4000);
                               // The header stores the total length at bytes 8 to 11, lowest byte
                               // first, so 0x00012345 is written as 45 23 01 00. Without the new
                               // length the file could be refused for the mismatch, before the cut
                               // binary chunk is looked at.
                               const auto n = static_cast<uint32_t>(b.size());
                               for (int i = 0; i < 4; ++i)
                                 b[8 + static_cast<size_t>(i)] = static_cast<char>(n >> (8 * i));
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadModel, AMissingFileIsRefused) {
  Model m;
  std::string error;
  EXPECT_FALSE(LoadModel(Data() / "models" / "no_such_model.glb", m, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qorvan::platform::window
