/*
 * Evaluates the library's function nodes for one character in a sense scene: the search for
 * actors, the cover check, the two line-of-fire tests and the relative directions. The tests
 * mostly run through a local table of cases, setting a node's inputs from each row and comparing
 * the value or truth it returns. Results depend on the scene and on the character asking, so the
 * scene is placed and one frame is run before a node is evaluated.
 */
#include <gtest/gtest.h>

#include "ai/library/functions/FindActors.h"
#include "ai/library/functions/FunctionNodes.h"
#include "ai/library/functions/IsCoverValidAgainst.h"
#include "ai/library/functions/RaycastFunctions.h"
#include "ai/library/functions/RelativeDirection.h"
#include "tests/ai/scene/SenseScene.h"

namespace qorvan::ai::test {
namespace {

namespace shooter = platform::shooter;
using LibraryFunctions = SenseScene;

TEST_F(LibraryFunctions, ActorSearchFiltersBySideLifeAndSelf) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  AIController& mate = MakeAi("mate", {2, 0, 0}, 0, 0, false);
  AIController& enemy = MakeAi("enemy", {0, 0, 20}, 1, 0, false);
  AIController& fallen = MakeAi("fallen", {0, 0, 25}, 1, 0, false);
  Frames(1);
  // Dead but still in the scene, so that IncludeDead alone decides whether it is found.
  fallen.Actor()->OnDead();
  // The distances are 2 for mate, 20 for enemy and 25 for fallen, so a radius of 10 leaves out
  // both enemies and 30 takes in all. The expected lists are in the order the characters were
  // made, and they are compared entry by entry.
  struct Case {
    float radius;
    ActorTeam team;
    bool includeDead;
    bool includeSelf;
    std::vector<AIController*> expected;
  } cases[] = {
      {10, ActorTeam::Enemy, false, false, {}},
      {10, ActorTeam::All, false, false, {&mate}},
      {10, ActorTeam::Friendly, false, true, {&self, &mate}},
      {30, ActorTeam::Enemy, false, false, {&enemy}},
      {30, ActorTeam::Enemy, true, false, {&enemy, &fallen}},
      {30, ActorTeam::All, true, true, {&self, &mate, &enemy, &fallen}},
  };
  for (const Case& c : cases) {
    FindActors find;
    find.Radius = Value(c.radius);
    find.Team = Value(c.team);
    find.IncludeDead = Value(c.includeDead);
    find.IncludeSelf = Value(c.includeSelf);
    const Value found = Evaluate(find, self);
    ASSERT_EQ(found.Type, ValueType::Array);
    EXPECT_EQ(found.SubType, ValueType::Object);
    // Stops the test on a wrong count, so the loop below does not read elements that are not
    // there. The radius tells which case failed.
    ASSERT_EQ(found.Count(), static_cast<int32_t>(c.expected.size())) << c.radius;
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(found.ElementAt(static_cast<int32_t>(i)).SceneObject().get(),
                &c.expected[i]->gameObject());
  }
}

TEST_F(LibraryFunctions, ActorSearchReusesTheCharactersStorage) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  MakeAi("near", {2, 0, 0}, 1, 0, false);
  MakeAi("far", {8, 0, 0}, 1, 0, false);
  Frames(1);
  FindActors find;
  find.Radius = Value(10.0f);
  const Value wide = Evaluate(find, self);
  ASSERT_EQ(wide.Count(), 2);
  find.Radius = Value(5.0f);
  // Writes into the same array that wide refers to. A search result is therefore good only until
  // the same character searches again, and the elements of wide should not be read from here on.
  const Value narrow = Evaluate(find, self);
  // The character at 8 is outside the radius of 5.
  EXPECT_EQ(narrow.Count(), 1);
  EXPECT_EQ(narrow.Array.get(), wide.Array.get());
  EXPECT_EQ(find.GetText(brain), "FindActors(" + find.Position.GetText(&brain) + ")");
}

TEST_F(LibraryFunctions, CoverValidityChecksDistanceFreedomAndShelter) {
  shooter::Cover& crate = MakeCover("crate", {0, 0, 5}, 0, 4, 1);  // shields against +z
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  AIController& other = MakeAi("other", {1.5f, 0, 4}, 0, 0, false);
  platform::engine::GameObject& box = Thing("box", {0, 0, 5});
  Frames(1);
  // Occupies the spot at x = 1.5 in the cover's own list of users. The other cases use x = 0,
  // which is far enough away to be free, while 1.2 is only 0.3 off.
  crate.RegisterUser(*ShooterCharacter::PackageActor(*other.Actor()), {1.5f, 0, 4.25f});
  // Distances run from the spot to the enemy: 34.75 - 4.25 = 30.5 is still allowed, 34.76 is just
  // over, and 7.5 - 4.25 = 3.25 is too near. The enemy at z = -20 is 24.25 away, a valid distance,
  // so that case fails only because the crate gives no shelter on that side. The box is an object
  // without a cover component.
  struct Case {
    const char* name;
    Value cover;
    Vec3 spot;
    Vec3 enemy;
    bool expected;
  } cases[] = {
      {"at the farthest reach", Of(crate.gameObject()), {0, 0, 4.25f}, {0, 0, 34.75f}, true},
      {"just beyond it", Of(crate.gameObject()), {0, 0, 4.25f}, {0, 0, 34.76f}, false},
      {"too close", Of(crate.gameObject()), {0, 0, 4.25f}, {0, 0, 7.5f}, false},
      {"spot taken", Of(crate.gameObject()), {1.2f, 0, 4.25f}, {0, 0, 20}, false},
      {"enemy behind", Of(crate.gameObject()), {0, 0, 4.25f}, {0, 0, -20}, false},
      {"no cover", Of(box), {0, 0, 4.25f}, {0, 0, 20}, false},
  };
  for (const Case& c : cases) {
    IsCoverValidAgainst valid;
    valid.Cover = c.cover;
    valid.PositionInCover = V3(c.spot.x, c.spot.y, c.spot.z);
    valid.Enemy = V3(c.enemy.x, c.enemy.y, c.enemy.z);
    EXPECT_EQ(Bool(valid, self), c.expected) << c.name;
  }
  // An enemy given as an object is judged where it stands, not at the world's origin.
  IsCoverValidAgainst byObject;
  byObject.Cover = Of(crate.gameObject());
  byObject.PositionInCover = V3(0, 0, 4.25f);
  platform::engine::GameObject& enemy = Thing("enemy", {0, 0, 20});
  byObject.Enemy = Of(enemy);
  // The world's origin lies on the unsheltered side, only 4.25 from the spot, so a true answer
  // shows that the object's own position was used.
  EXPECT_TRUE(Bool(byObject, self));
  // The same node is asked again after the move, so the position must be read at each evaluation.
  enemy.transform().SetPosition({0, 0, -20});
  EXPECT_FALSE(Bool(byObject, self));
  EXPECT_EQ(byObject.GetText(brain), "IsCoverValidAgainst(" + byObject.Cover.GetText(&brain) +
                                         ", " + byObject.Enemy.GetText(&brain) + ")");
}

TEST_F(LibraryFunctions, LineOfFireIsBlockedOnlyByGeometryShortOfTheTarget) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  Wall("wall", {0, 0, 5}, {3, 3, 0.5f});
  Frames(1);
  // The first line runs straight through the wall. The one to (6, 1, 10) is already at x = 3 when
  // it gets to the wall's depth of z = 5 and passes beside it.
  const struct {
    Vec3 target;
    bool obstructed;
  } cases[] = {{{0, 1, 10}, true},
               {{6, 1, 10}, false},
               // A target leaning on the wall's near face is still in the line of fire.
               {{0, 1, 4.6f}, false}};
  for (const auto& c : cases) {
    IsRaycastObstructed blocked;
    blocked.Origin = V3(0, 1, 0);
    blocked.Target = V3(c.target.x, c.target.y, c.target.z);
    // Given the same two ends, this node must answer the exact opposite in each case.
    IsRaycastNotObstructed clear;
    clear.Origin = blocked.Origin;
    clear.Target = blocked.Target;
    EXPECT_EQ(Bool(blocked, self), c.obstructed) << c.target.z;
    EXPECT_EQ(Bool(clear, self), !c.obstructed) << c.target.z;
  }
}

TEST_F(LibraryFunctions, DirectionsTurnWithTheBody) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0, 90);  // looks along +x
  Frames(1);
  // The component of a diagonal of length 1, about 0.707.
  const float d = std::sqrt(0.5f);
  // With the body turned to +x, right is -z and left is +z. The last row passes a number outside
  // the eight directions, which is treated as Forward.
  const struct {
    Direction direction;
    Vec3 expected;
  } cases[] = {{Direction::Forward, {1, 0, 0}},        {Direction::ForwardRight, {d, 0, -d}},
               {Direction::Right, {0, 0, -1}},         {Direction::BackwardRight, {-d, 0, -d}},
               {Direction::Backward, {-1, 0, 0}},      {Direction::BackwardLeft, {-d, 0, d}},
               {Direction::Left, {0, 0, 1}},           {Direction::ForwardLeft, {d, 0, d}},
               {static_cast<Direction>(12), {1, 0, 0}}};
  for (const auto& c : cases) {
    RelativeDirection relative;
    relative.Direction = Value(c.direction);
    const Value result = Evaluate(relative, self);
    EXPECT_EQ(result.Type, ValueType::Vector3);
    EXPECT_NEAR(glm::distance(result.Vector, c.expected), 0, 1e-4f)
        << static_cast<int>(c.direction);
  }
  // A state with no character behind it: the direction is then taken in world axes, where backward
  // is -z.
  State bare;
  RelativeDirection backward;
  backward.Direction = Value(Direction::Backward);
  EXPECT_NEAR(glm::distance(backward.Evaluate(kNode, bare).Vector, Vec3(0, 0, -1)), 0, 1e-6f);
  EXPECT_EQ(backward.GetText(brain), "RelativeDirection(Backward)");
}

TEST_F(LibraryFunctions, BrainsWithLibraryFunctionsSaveByteForByte) {
  NodeRegistry registry;
  // Covers the nodes registered by this call, so a new function is tested once it is added there.
  RegisterFunctionNodes(registry);
  ExpectByteStable(registry);
}

}  // namespace
}  // namespace qorvan::ai::test
