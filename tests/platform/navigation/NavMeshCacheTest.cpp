/*
 * Builds the same small level repeatedly and checks when the navigation mesh comes from a bake
 * kept on disk and when it is made anew. lastBuildCached() tells which way the latest Build()
 * went, the files in the folder show what was kept, and a path around the wall shows that both
 * ways answer alike.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "NavTestLevel.h"

namespace qorvan::platform::navigation {
namespace {

namespace fs = std::filesystem;

// A level with a wall, built with its bakes kept in a scratch folder.
class NavMeshCacheTest : public NavTestLevel {
 protected:
  void SetUp() override {
    // The test name and process id keep tests that run side by side out of one another's folders;
    // the removal below clears what an earlier process with the same id left.
    folder = fs::path(::testing::TempDir()) /
             ("qorvan-navmesh-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    fs::remove_all(folder);
    Ground();
    Wall();
    nav.SetCacheFolder(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    // Iterating a folder that does not exist would throw, and nothing in the fixture creates it.
    if (fs::exists(folder))
      for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    return files;
  }
  // The corners of a path around the wall: the same mesh gives the same corners.
  std::vector<Vec3> Around() {
    NavPath path;
    // The wall spans x = -10 to 10 between these points, so the path has to bend round one of its
    // ends.
    EXPECT_TRUE(nav.CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    return path.corners;
  }

  fs::path folder;
};

TEST_F(NavMeshCacheTest, SecondBuildReadsTheBakeAndAnswersAlike) {
  ASSERT_TRUE(nav.Build());
  EXPECT_FALSE(nav.lastBuildCached());
  ASSERT_EQ(Files().size(), 1u);
  const int polygons = nav.polygonCount();
  const std::vector<Vec3> corners = Around();

  ASSERT_TRUE(nav.Build());
  EXPECT_TRUE(nav.lastBuildCached());
  EXPECT_EQ(nav.polygonCount(), polygons);
  EXPECT_EQ(Around(), corners);
}

TEST_F(NavMeshCacheTest, GeometryOrSettingsChangedMeansANewBake) {
  ASSERT_TRUE(nav.Build());
  nav.settings().agentRadius = 0.8f;
  ASSERT_TRUE(nav.Build());
  EXPECT_FALSE(nav.lastBuildCached());
  StaticBox("pillar", {5, 1, 5}, {2, 2, 2});
  ASSERT_TRUE(nav.Build());
  EXPECT_FALSE(nav.lastBuildCached());
  // One bake per input: the first level, the larger radius, and the larger radius with the pillar.
  // Older bakes are kept.
  EXPECT_EQ(Files().size(), 3u);
  NavHit hit;
  // The pillar covers x and z from 4 to 6, and the agent radius of 0.8 widens the gap, so no
  // walkable ground lies within 0.5 of its middle.
  EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, 0.5f, hit)) << "the new pillar is in the mesh";
}

TEST_F(NavMeshCacheTest, DamagedBakeIsRebuiltAndReplaced) {
  ASSERT_TRUE(nav.Build());
  const fs::path file = Files().at(0);
  const std::vector<Vec3> corners = Around();
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::function<std::string(std::string)> damages[] = {
      [](std::string b) { return b.substr(0, b.size() / 2); },  // cut short
      [](std::string b) {                                       // one byte of the mesh flipped
        // The length stays right, so a size check alone would not notice this damage.
        b[b.size() - 7] ^= 0x40;
        return b;
      },
      [](std::string b) { return b + "tail"; },                           // longer than it says
      [](std::string b) { return "QNAV" + std::string(b.size(), 'x'); },  // a header of junk
      [](std::string) { return std::string(); },                          // empty
  };
  for (const auto& damage : damages) {
    // Damage starts from the intact bytes read above, not from the previous case. The temporary
    // stream closes at the end of the statement, so the file is complete before Build() reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damage(bytes);
    ASSERT_TRUE(nav.Build());
    EXPECT_FALSE(nav.lastBuildCached()) << "a damaged bake is never used";
    EXPECT_EQ(Around(), corners);
    ASSERT_TRUE(nav.Build());
    EXPECT_TRUE(nav.lastBuildCached()) << "the rebuilt bake replaced the damaged one";
  }
  EXPECT_EQ(Files().size(), 1u) << "no files left aside";
}

TEST_F(NavMeshCacheTest, UnwritableFolderStillGivesAMesh) {
  std::ofstream(folder) << "a file where the folder should be";
  engine::LogCapture log;
  ASSERT_TRUE(nav.Build());
  EXPECT_GT(nav.polygonCount(), 0);
  EXPECT_TRUE(log.AnyContaining("Navigation mesh not kept"));
  // The path names a plain file here, not a folder.
  fs::remove(folder);
}

}  // namespace
}  // namespace qorvan::platform::navigation
