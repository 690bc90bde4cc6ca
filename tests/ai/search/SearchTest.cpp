#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "ai/graph/BrainAsset.h"
#include "ai/nodes/NodeRegistry.h"
#include "ai/runtime/CharacterLink.h"
#include "ai/search/SearchNodes.h"
#include "tests/ai/search/SearchScene.h"

namespace qorvan::ai::test {
namespace {

namespace shooter = platform::shooter;
using platform::engine::Vec3;

bool Near(const Vec3& a, const Vec3& b) {
  return glm::distance(a, b) < 1e-3f;
}

bool WasInvestigated(const AISearchState& search, const Vec3& position) {
  const auto& seen = search.Investigated();
  return std::any_of(seen.begin(), seen.end(),
                     [&](const InvestigatedPoint& p) { return Near(p.Position, position); });
}

class SearchTest : public SearchScene {
 protected:
  // Sight for characters that are no characters of the package: they see their current point and
  // nothing else, so a search finishes one point per frame, in the order it chooses them.
  void SeeOnlyTheCurrentPoint() {
    engine.System<CharacterLink>().CanSee = [](const BaseActor& actor, const Vec3& point, float,
                                               float, float) {
      const AISearchState* search = actor.gameObject().GetComponent<AISearchState>();
      return search && search->HasPoint() &&
             Near(point, search->CurrentPoint().Position + Vec3(0, searchHeight, 0));
    };
  }
  static constexpr float searchHeight = 0.7f;
};

struct OpenGroundCase {
  const char* name;
  Vec3 start;
  Vec3 place;
  int frameLimit;
};

class SearchOnOpenGround : public SearchTest,
                           public ::testing::WithParamInterface<OpenGroundCase> {};

// With no search points in the level, a search looks at the one place it was given and is done.
TEST_P(SearchOnOpenGround, VisitsThePlaceGivenAndIsDone) {
  const OpenGroundCase& c = GetParam();
  searchAction->InitialPosition = V3(c.place);
  AIController& searcher = MakeSearcher("searcher", c.start);
  const int frames = FramesUntilDone(searcher, c.frameLimit);
  ASSERT_GT(frames, 0) << "not done in " << c.frameLimit << " frames";
  const AISearchState* search = SearchOf(searcher);
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(WasInvestigated(*search, c.place));
  // A far place is walked towards until it lies within seeing distance.
  const Vec3 end = searcher.transform().position();
  EXPECT_LT(glm::distance(end, c.place), AISearchState::VerifyDistance);
  if (glm::distance(c.start, c.place) > AISearchState::VerifyDistance) {
    EXPECT_LT(glm::distance(end, c.place), glm::distance(c.start, c.place) - 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchOnOpenGround,
                         ::testing::Values(
                             // Where it stands: seen in the first update, done in the next.
                             OpenGroundCase{"WhereItStands", {0, 0, -10}, {0, 0, -10}, 200},
                             OpenGroundCase{"InSight", {0, 0, -10}, {0, 0, 0}, 100},
                             OpenGroundCase{"FarAhead", {0, 0, -25}, {0, 0, 20}, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

// A broken place to search is searched where the character stands, and no broken order reaches
// its walk.
TEST_F(SearchTest, ABrokenPlaceIsSearchedWhereTheCharacterStands) {
  const float broken = std::numeric_limits<float>::quiet_NaN();
  searchAction->InitialPosition = V3({broken, 0, broken});
  AIController& searcher = MakeSearcher("searcher", {0, 0, -10});
  ASSERT_GT(FramesUntilDone(searcher, 3), 0);
  EXPECT_TRUE(WasInvestigated(*SearchOf(searcher), searcher.transform().position()));
  EXPECT_TRUE(platform::engine::IsFinite(searcher.transform().position()));
}

struct SightCase {
  const char* name;
  Vec3 point;
  bool requiresReaching;
  bool investigated;
};

class SearchSight : public SearchTest, public ::testing::WithParamInterface<SightCase> {};

// The searcher stands at the origin facing +z; a wall stands across z = 8.
TEST_P(SearchSight, APlaceIsSeenInTheConeUnlessItMustBeReached) {
  const SightCase& c = GetParam();
  Wall("wall", {0, 0, 8}, {6, 3, 0.4f});
  AIController& searcher = MakeSearcher("searcher", {0, 0, 0});
  Frames(1);
  ASSERT_NE(SearchOf(searcher), nullptr);
  AISearchState& search = *SearchOf(searcher);
  shooter::SearchPoint point;
  point.Position = c.point;
  point.Visibility = AISearchState::VerifyDistance;
  point.RequiresReaching = c.requiresReaching;
  EXPECT_EQ(search.canBeInvestigated(ActorOf(searcher), point, AISearchState::VerifyDistance,
                                     searchHeight, 90),
            c.investigated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchSight,
    ::testing::Values(SightCase{"InSight", {0, 0, 5}, false, true},
                      SightCase{"InSightButToBeReached", {0, 0, 5}, true, false},
                      SightCase{"NextToItToBeReached", {0, 0, 0.3f}, true, true},
                      SightCase{"CloseButNotReached", {0, 0, 1}, true, false},
                      SightCase{"CloseBehindTheBack", {0, 0, -1}, false, true},
                      SightCase{"BehindTheBack", {0, 0, -5}, false, false},
                      SightCase{"BehindTheWall", {0, 0, 12}, false, false},
                      SightCase{"BeyondSeeingDistance", {10, 0, 17}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
  const char* name;
  int32_t left;
  int32_t right;
  int32_t best;
};

class SearchChoice : public SearchTest, public ::testing::WithParamInterface<ChoiceCase> {};

// From the origin the search went to S (0, 0, 10); A lies short of it, B beyond it, C aside.
TEST_P(SearchChoice, NeighboursOfTheLastPointComeFirstThenTheNearSide) {
  const ChoiceCase& c = GetParam();
  AIController& stander = MakeStander("stander", {0, 0, 0});
  AISearchState& search = stander.gameObject().AddComponent<AISearchState>();
  search.startSearch();
  ASSERT_TRUE(search.Points().empty());
  const Vec3 places[] = {{0, 0, 10}, {0, 0, 7}, {0, 0, 12}, {5, 0, 10}};
  for (const Vec3& place : places) {
    shooter::SearchPoint point;
    point.Position = place;
    if (place == places[0]) {
      point.Left = c.left;
      point.Right = c.right;
    }
    search.addPoint(point);
  }
  search.setPoint(0, 8);
  shooter::SearchBlock block;
  block.Store = &search.Points();
  for (int32_t index = 1; index <= 3; ++index) block.Add(index);
  int32_t best = -1;
  float value = 0;
  ASSERT_TRUE(search.findBestPoint(ActorOf(stander), block, best, value));
  EXPECT_EQ(block.Indices[static_cast<size_t>(best)], c.best);
  block.Clear();
  EXPECT_FALSE(search.findBestPoint(ActorOf(stander), block, best, value));
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchChoice,
                         ::testing::Values(ChoiceCase{"NearSide", -1, -1, 1},
                                           ChoiceCase{"Neighbour", 3, -1, 3},
                                           ChoiceCase{"NearerNeighbour", 3, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Blocks of covers at x = 10, 60, -45 and 80: the search stays in the region of the first block
// it took while blocks lie within reach of it, so the one at -45 comes before the nearer one at
// 80, which then starts a region of its own. Every point of every block is visited, the last
// block's too.
TEST_F(SearchTest, BlocksOfTheRegionComeFirstAndEveryBlockIsSearchedToTheEnd) {
  for (const float x : {10.0f, 60.0f, -45.0f, 80.0f})
    MakeCover("cover " + std::to_string(static_cast<int>(x)), {x, 0, 10}, 0, 2, 1);
  SeeOnlyTheCurrentPoint();
  searchAction->InitialPosition = V3({0, 0, 0});
  AIController& stander = MakeStander("stander", {0, 0, 0});
  std::vector<int32_t> order;
  for (int frame = 0; frame < 200 && !IsDone(stander); ++frame) {
    Frames(1);
    const AISearchState* search = SearchOf(stander);
    ASSERT_NE(search, nullptr);
    const int32_t block = search->CurrentBlock().Index;
    if (block >= 0 && (order.empty() || order.back() != block)) order.push_back(block);
  }
  ASSERT_TRUE(IsDone(stander));
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3}));
  const AISearchState& search = *SearchOf(stander);
  ASSERT_EQ(search.Points().size(), 13u);  // three a cover, and the place to start from
  for (const shooter::SearchPoint& point : search.Points())
    EXPECT_TRUE(WasInvestigated(search, point.Position)) << point.Position.x;
}

// Points nearer to the searcher than to the place to search count as seen from the start.
TEST_F(SearchTest, PlacesOnTheWayFromTheSearcherCountAsSeen) {
  MakeCover("behind", {0, 0, -5}, 0, 2, 1);
  MakeCover("beyond", {0, 0, 30}, 0, 2, 1);
  searchAction->InitialPosition = V3({0, 0, 20});
  AIController& stander = MakeStander("stander", {0, 0, 0});
  Frames(1);
  const AISearchState& search = *SearchOf(stander);
  std::vector<int32_t> left;
  for (const auto& block : search.Blocks())
    if (block->Index >= 0) left.push_back(block->Index);
  EXPECT_EQ(left, std::vector<int32_t>{1});
}

// What is left over a period counts towards the next: a flag that dropped its remainder would
// miss the third sample.
TEST(SustainedFlagTest, TakesItsInputOncePerPeriod) {
  SustainedFlag flag;
  const struct {
    bool input;
    bool value;
  } frames[] = {{true, false}, {true, true}, {false, false}, {true, true}, {false, true}};
  for (const auto& frame : frames) {
    flag.Set(frame.input, 0.375f, 0.5f);
    EXPECT_EQ(flag.Value, frame.value);
  }
  EXPECT_FLOAT_EQ(flag.Timer, 0.375f);
}

TEST(SearchAssetTest, ABrainWithASearchSavesLoadsAndSavesTheSame) {
  NodeRegistry registry;
  RegisterSearchNodes(registry);
  Brain brain;
  const int32_t layer = brain.AddLayer("Search");
  auto search = std::make_unique<Search>();
  search->InitialPosition = Value(Vec3(1, 2, 3), ValueType::Vector3);
  search->WalkDistance = Value(5.5f);
  const int32_t node = brain.AddAction(layer, 0, std::move(search), {0, 0});
  brain.GetNodeTrigger(brain.GetEntry(layer, 0)->Init)->Target = node;
  const std::string first = BrainAsset::Write(brain);
  std::string error;
  const auto loaded = BrainAsset::Parse(first, "search.json", registry, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(BrainAsset::Write(*loaded), first);
  const auto* read = dynamic_cast<const Search*>(loaded->GetAction(node)->Action());
  ASSERT_NE(read, nullptr);
  EXPECT_FLOAT_EQ(read->WalkDistance.Float(), 5.5f);
  EXPECT_FLOAT_EQ(read->VerifyHeight.Float(), 0.7f);
  EXPECT_EQ(brain.GetNodeTrigger(brain.GetAction(node)->SuccessTrigger)->Name, "Done");
}

}  // namespace
}  // namespace qorvan::ai::test
