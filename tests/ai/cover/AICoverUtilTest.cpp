#include "ai/cover/AICoverUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/platform/shooter/ShooterScene.h"

namespace qorvan::ai {
namespace {

namespace shooter = platform::shooter;
using platform::engine::Vec3;

// Covers at the origin protect against +z; their users stand on the line 0.75 m behind them.
class AICoverUtilTest : public shooter::test::ShooterScene {
 protected:
  void SetUp() override { Ground(); }
  shooter::Actor& Occupy(shooter::Cover& cover, const Vec3& position) {
    shooter::Actor& user = MakeCharacter("user", position);
    cover.RegisterUser(user, position);
    return user;
  }
  shooter::Actor& newcomer = MakeCharacter("newcomer", {0, 0, -6});
};

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(AICoverUtilTest, GoodAngleIsMeasuredFromTheFacing) {
  const shooter::Cover& cover = MakeCover("cover", {0, 0, 0}, 0, 2, 1);
  const Vec3 a(0, 0, -1);
  const struct {
    Vec3 b;
    bool good;
  } cases[] = {{{0, 0, 10}, true},
               {{10, 0, 9}, true},
               {{10, 0, 2}, false},
               {{0, 0, -10}, false},
               {{0, 0, -1}, false}};  // the same point: no way at all
  for (const auto& c : cases)
    EXPECT_EQ(AICoverUtil::IsGoodAngle(60, 60, cover, a, c.b, false), c.good) << c.b.x << c.b.z;
  EXPECT_TRUE(AICoverUtil::IsGoodAngle(60, 90, cover, a, {10, 0, 2}, false));
  EXPECT_FALSE(AICoverUtil::IsGoodAngle(60, 90, cover, a, {10, 0, 2}, true));
}

TEST_F(AICoverUtilTest, AUserOfAnAdjacentCoverTakesTheSpot) {
  shooter::Cover& cover = MakeCover("cover", {0, 0, 0}, 0, 2, 1);
  shooter::Cover& next = MakeCover("next", {2, 0, 0}, 0, 2, 1);
  cover.RightAdjacent = &next;
  const Vec3 spot(0.9f, 0, -0.75f);
  Occupy(next, {1.4f, 0, -0.75f});
  EXPECT_TRUE(AICoverUtil::IsJustThisCoverPositionFree(cover, spot, 1, &newcomer));
  EXPECT_FALSE(AICoverUtil::IsCoverPositionFree(cover, spot, 1, &newcomer));
  EXPECT_TRUE(AICoverUtil::IsCoverPositionFree(cover, spot, 0.4f, &newcomer));
  // The newcomer's own place does not count against it.
  cover.RegisterUser(newcomer, spot);
  EXPECT_TRUE(AICoverUtil::IsJustThisCoverPositionFree(cover, spot, 1, &newcomer));
  EXPECT_FALSE(AICoverUtil::IsJustThisCoverPositionFree(cover, spot, 1, nullptr));
}

TEST_F(AICoverUtilTest, LowCoverSpotSlidesAlongUntilFree) {
  shooter::Cover& cover = MakeCover("cover", {0, 0, 0}, 0, 4, 1);
  const Vec3 observer(-3, 0, -5);  // past the left end: the nearest spot is 0.3 m in from it
  Vec3 spot;
  ASSERT_TRUE(AICoverUtil::Consider(cover, spot, observer, 30, 1, &newcomer));
  ExpectNear(spot, {-1.7f, 0, -0.75f});
  Occupy(cover, {-1.7f, 0, -0.75f});
  ASSERT_TRUE(AICoverUtil::Consider(cover, spot, observer, 30, 1, &newcomer));
  ExpectNear(spot, {-0.2f, 0, -0.75f});  // 0.5 m at a time, away from the observer's side
  // A cover full up to its end offers nothing.
  EXPECT_FALSE(AICoverUtil::Consider(cover, spot, observer, 30, 10, &newcomer));
  EXPECT_FALSE(AICoverUtil::Consider(cover, spot, observer, 3, 1, &newcomer));  // too far
  EXPECT_FALSE(AICoverUtil::Consider(cover, spot, {std::nanf(""), 0, 0}, 30, 1, &newcomer));
}

struct CornerCase {
  const char* name;
  float observerX;
  bool openLeft;
  bool takenRight;
  bool found;
  float spotX;
};

class AICoverCorners : public AICoverUtilTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(AICoverCorners, TallCoverOffersTheNearerFreeOpenCorner) {
  const CornerCase& c = GetParam();
  shooter::Cover& cover = MakeCover("wall", {0, 0, 0}, 0, 2, 2);
  cover.OpenLeft = c.openLeft;
  if (c.takenRight) Occupy(cover, {0.7f, 0, -0.75f});
  Vec3 spot(99);
  EXPECT_EQ(AICoverUtil::Consider(cover, spot, {c.observerX, 0, -5}, 30, 1, &newcomer), c.found);
  if (c.found) ExpectNear(spot, {c.spotX, 0, -0.75f});
}

INSTANTIATE_TEST_SUITE_P(Cases, AICoverCorners,
                         ::testing::Values(CornerCase{"LeftIsNearer", -2, true, false, true, -0.7f},
                                           CornerCase{"EqualGoesRight", 0, true, false, true, 0.7f},
                                           CornerCase{"RightIsNearer", 2, true, false, true, 0.7f},
                                           CornerCase{"LeftClosed", -2, false, false, true, 0.7f},
                                           CornerCase{"RightTaken", 2, true, true, true, -0.7f},
                                           CornerCase{"NoneLeft", 2, false, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AICoverUtilTest, CloseEnemiesAreFoughtWithoutTheLineOfFireTest) {
  MakeCover("wall", {0, 0, 0}, 0, 2, 2);
  const shooter::Cover& cover = *registry.Covers.All()[0];
  const Vec3 ground = cover.RightCorner(0, 0);  // (1, 0, -0.75)
  // A post in the way, just past the corner, towards the front right.
  StaticBox("post", {1.9f, 1.5f, 0.0f}, {0.3f, 3, 0.3f});
  Frames(1);
  const Vec3 way = glm::normalize(Vec3(0.6f, 0, 1));
  EXPECT_TRUE(AICoverUtil::IsValidCoverAgainst(cover, ground, ground + way * 1.5f));
  EXPECT_FALSE(AICoverUtil::IsValidCoverAgainst(cover, ground, ground + way * 6.0f));
  // Past the left end from the right corner: the cover is in the way.
  EXPECT_FALSE(AICoverUtil::IsValidCoverAgainst(cover, ground, ground + Vec3(-3, 0, 3)));
  // Away from both corners a tall cover cannot be fired around.
  EXPECT_FALSE(AICoverUtil::IsValidCoverAgainst(cover, {0, 0, -0.75f}, {0, 0, 1}));
  EXPECT_TRUE(AICoverUtil::IsValidCoverFrom(cover, {0, 0, -0.75f}, {0, 0, 10}));
}

TEST_F(AICoverUtilTest, TallCoverOnARaisedFloorStillHasUsableCorners) {
  StaticBox("roof", {20, 4.5f, 0}, {10, 1, 10});
  const shooter::Cover& cover = MakeCover("parapet", {20, 5, 0}, 0, 2, 2);
  Frames(1);
  const Vec3 ground = cover.RightCorner(cover.BottomHeight(), 0);
  EXPECT_TRUE(AICoverUtil::IsValidCoverAgainst(cover, ground, ground + Vec3(2, 0, 10)));
  // A low cover up there is fired over as anywhere else.
  const shooter::Cover& low = MakeCover("sill", {20, 5, 3}, 0, 2, 1);
  Frames(1);
  EXPECT_TRUE(
      AICoverUtil::IsValidCoverAgainst(low, low.ClosestPoint({20, 5, 0}, 0, 0), Vec3(20, 5, 20)));
}

}  // namespace
}  // namespace qorvan::ai
