/*
 * Places characters, covers, walls and grenades in a level and checks what the sensing expressions
 * answer for a given character. Each test builds its scene, runs one frame, fills in an
 * expression's inputs as values and evaluates it directly against that character's state. The Bool
 * helper also requires the answer to be of Boolean type. Evaluations share one node id, so an
 * expression that keeps storage finds it again when the same character asks twice.
 */
#include <gtest/gtest.h>

#include "ai/scene/ActorExpressions.h"
#include "ai/scene/AnyAtExpressions.h"
#include "ai/scene/GrenadeExpressions.h"
#include "ai/scene/SightExpressions.h"
#include "platform/shooter/Grenade.h"
#include "tests/ai/scene/SenseScene.h"

namespace qorvan::ai::test {
namespace {

namespace shooter = platform::shooter;
using SensingExpressions = SenseScene;

TEST_F(SensingExpressions, ActorsAtAPointAreCountedBySide) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  MakeAi("enemy", {0, 0, 6}, 1, 0, false);
  Frames(1);
  // The enemy stands at z 6 and the asking character at z 0. A point at z 5 is 1 from the enemy
  // and 5 from the character, so radius 2 reaches only the enemy and radius 0.5 nobody. A point at
  // z 1 turns this round. A team value of 7 matches no one, even with the character in range and
  // included.
  struct Case {
    Vec3 at;
    float radius;
    ActorTeam team;
    bool includeSelf;
    bool expected;
  } cases[] = {
      {{0, 0, 5}, 2, ActorTeam::Enemy, false, true},
      {{0, 0, 5}, 2, ActorTeam::Friendly, false, false},
      {{0, 0, 5}, 2, ActorTeam::All, false, true},
      {{0, 0, 5}, 0.5f, ActorTeam::All, false, false},
      // The character itself counts only when asked to.
      {{0, 0, 1}, 2, ActorTeam::Friendly, false, false},
      {{0, 0, 1}, 2, ActorTeam::Friendly, true, true},
      {{0, 0, 1}, 2, ActorTeam::Enemy, true, false},
      {{0, 0, 1}, 2, static_cast<ActorTeam>(7), true, false},
  };
  for (const Case& c : cases) {
    AnyActorsAt any;
    any.Position = V3(c.at.x, c.at.y, c.at.z);
    any.Radius = Value(c.radius);
    any.Team = Value(c.team);
    any.IncludeSelf = Value(c.includeSelf);
    EXPECT_EQ(Bool(any, self), c.expected)
        << "at z " << c.at.z << " radius " << c.radius << " team " << static_cast<int>(c.team);
  }
}

TEST_F(SensingExpressions, CoversNearAPointAndWhetherTheyHideTheCharacter) {
  MakeCover("crate", {0, 0, 5}, 0, 2, 1);  // shields whoever stands on its -z side
  AIController& behind = MakeAi("behind", {0, 0, 4}, 0);
  AIController& before = MakeAi("before", {0, 0, 8}, 0, 180);
  Frames(1);
  AnyCoverAt cover;
  cover.Position = V3(0, 0, 4);
  EXPECT_TRUE(Bool(cover, behind));
  // Ten units to the side no cover is near any more, so the answer turns false although the asking
  // character has not moved.
  cover.Position = V3(10, 0, 4);
  EXPECT_FALSE(Bool(cover, behind));
  // Both characters ask about the same point and get different answers. The one at z 4 stands on
  // the shielded side of the crate and gets false; the one at z 8 is across from that side and
  // gets true.
  AnyInvisibleCoverAt invisible;
  invisible.Position = V3(0, 0, 5);
  EXPECT_FALSE(Bool(invisible, behind));
  EXPECT_TRUE(Bool(invisible, before));
  invisible.Position = V3(10, 0, 5);
  EXPECT_FALSE(Bool(invisible, before));
}

TEST_F(SensingExpressions, GrenadesAreFoundStrictlyInsideTheirBlast) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  platform::engine::GameObject& object = Thing("grenade", {0, 0, 0});
  shooter::Grenade& grenade = object.AddComponent<shooter::Grenade>();
  grenade.ExplosionRadius = 3;
  Frames(1);
  AnyGrenadesAt any;
  any.Position = V3(0, 0, 10);
  EXPECT_FALSE(Bool(any, self));  // not thrown: not live
  // The first argument is where the flight starts: the checks below measure from z 10, not from
  // the target at z 12.
  ASSERT_TRUE(grenade.Throw({0, 0, 10}, {0, 0, 12}, nullptr));
  EXPECT_TRUE(Bool(any, self));
  any.Position = V3(0, 0, 13);  // exactly the blast radius away
  EXPECT_FALSE(Bool(any, self));
  // 2.99 away from the grenade, just inside the radius of 3, so the edge is the only thing that
  // separates this check from the one before.
  any.Position = V3(0, 0, 12.99f);
  EXPECT_TRUE(Bool(any, self));

  // With no inputs set, the search is centred on the asking character at z 0, and the grenade at z
  // 10 lies outside it. The answer is then an empty array rather than an empty value.
  FindGrenades find;
  EXPECT_EQ(find.GetReturnType(brain), ValueType::Array);
  Value found = Evaluate(find, self);  // around the character itself: too far
  EXPECT_EQ(found.Type, ValueType::Array);
  EXPECT_EQ(found.Count(), 0);
  find.Position = V3(0, 0, 8);
  // The grenade at z 10 is exactly 2 away from z 8 and is still found, so the edge counts here,
  // unlike in the blast check above.
  find.Radius = Value(2.0f);
  found = Evaluate(find, self);
  ASSERT_EQ(found.Count(), 1);
  EXPECT_EQ(found.SubType, ValueType::Object);
  EXPECT_EQ(found.ElementAt(0).SceneObject().get(), &object);

  // More grenades than the storage held at first: the grown storage is kept for next time.
  for (float z : {8.5f, 9.0f}) {
    platform::engine::GameObject& more = Thing("more", {0, 0, 0});
    ASSERT_TRUE(more.AddComponent<shooter::Grenade>().Throw({0, 0, z}, {0, 0, z}, nullptr));
  }
  // The grenades at z 8.5, 9 and 10 are 0.5, 1 and 2 away from the search point, so a radius of 5
  // takes in all three.
  find.Radius = Value(5.0f);
  const Value three = Evaluate(find, self);
  ASSERT_EQ(three.Count(), 3);
  // The first result still holds its array here, so equal addresses mean that the storage was
  // really reused and not freed and allocated again at the same place.
  EXPECT_EQ(Evaluate(find, self).Array.get(), three.Array.get());
}

TEST_F(SensingExpressions, GrenadeThrowsLandNearTheTargetOnlyWithAClearArc) {
  AIController& thrower = MakeAi("thrower", {0, 0, 0}, 0);
  AIController& unarmed = MakeAi("unarmed", {5, 0, 0}, 0);
  platform::engine::GameObject& object = Thing("grenade", {0, 0, 0});
  // The grenade is given to the actor of the shooter package that stands behind the AI character.
  // The other character gets none, which is the only reason for its answer below.
  ShooterCharacter::PackageActor(*thrower.Actor())->Grenade =
      &object.AddComponent<shooter::Grenade>();
  // The grenade to be thrown is switched off in the scene, and the character must still count as
  // able to throw it.
  object.SetActive(false);
  Wall("wall", {0, 0, 4}, {3, 3, 0.5f});
  Frames(1);
  CanThrowAt canThrow;
  // The wall covers x from -1.5 to 1.5 around z 4. A throw to (6, 0, 2) has passed x 1.5 by z 0.5
  // and misses it, while one to (0, 0, 8) has to cross it.
  canThrow.Target = V3(6, 0, 2);
  EXPECT_TRUE(Bool(canThrow, thrower));
  EXPECT_FALSE(Bool(canThrow, unarmed));  // nothing to throw
  canThrow.Target = V3(0, 0, 8);          // the wall stops the flight short
  EXPECT_FALSE(Bool(canThrow, thrower));
  EXPECT_EQ(canThrow.GetText(brain), "CanThrowAt(" + canThrow.Target.GetText(&brain) + ")");
}

TEST_F(SensingExpressions, WeaponsInHandOrInTheInventoryCanBeEquipped) {
  AIController& soldier = MakeAi("soldier", {0, 0, 0}, 0);
  AIController& bare = MakeAi("bare", {3, 0, 0}, 0);
  shooter::Actor& package = *ShooterCharacter::PackageActor(*soldier.Actor());
  // The character owns two guns and can equip either, so the answer does not depend on which of
  // them is in hand. No sniper rifle was given, so that case is false.
  GiveGun(package).Kind = shooter::WeaponKind::Pistol;
  GiveGun(package).Kind = shooter::WeaponKind::Rifle;
  Frames(1);
  const struct {
    WeaponType weapon;
    bool expected;
  } cases[] = {{WeaponType::Pistol, true},
               {WeaponType::Rifle, true},
               {WeaponType::Sniper, false},
               {WeaponType::Fist, false}};
  for (const auto& c : cases) {
    CanEquip canEquip;
    canEquip.Weapon = Value(c.weapon);
    EXPECT_EQ(Bool(canEquip, soldier), c.expected) << static_cast<int>(c.weapon);
    EXPECT_FALSE(Bool(canEquip, bare));
  }
}

TEST_F(SensingExpressions, TopsOfCharactersAndPositionsOfOtherObjects) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  AIController& other = MakeAi("other", {4, 0, 2}, 1, 0, false);
  platform::engine::GameObject& crate = Thing("crate", {1, 2, 3});
  Frames(1);
  const Vec3 top = other.Actor()->TopPosition();
  // Makes sure that the expected top lies well above the feet; otherwise an expression that
  // returned the plain position could pass the table below.
  EXPECT_GT(top.y, 1.0f);
  struct Case {
    Value object;
    Vec3 top;
    bool isActor;
  } cases[] = {{Of(other), top, true},
               {Of(crate), {1, 2, 3}, false},
               {Value(), {0, 0, 0}, false},
               {V3(1, 1, 1), {0, 0, 0}, false}};
  // A character gives its top and another object its own position. An empty value and a bare
  // position both give the zero vector, so (1, 1, 1) is not handed back as its own top. The
  // standing variant has to agree in all four cases.
  for (const Case& c : cases) {
    GetTopPosition get;
    get.Object = c.object;
    GetStandingTopPosition standing;
    standing.Object = c.object;
    IsActor isActor;
    isActor.Object = c.object;
    const Value result = Evaluate(get, self);
    EXPECT_EQ(result.Type, ValueType::Vector3);
    EXPECT_NEAR(glm::distance(result.Vector, c.top), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(Evaluate(standing, self).Vector, c.top), 0, 1e-5f);
    EXPECT_EQ(Bool(isActor, self), c.isActor);
  }
}

TEST_F(SensingExpressions, GroundIsFoundUnderAPoint) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  Frames(1);
  GroundPositionAt ground;
  ground.Position = V3(2, 1.5f, -3);
  const Value result = Evaluate(ground, self);
  EXPECT_EQ(result.Type, ValueType::Vector3);
  // The answer may be off by up to 0.3 on each axis. The point asked about is 1.5 above the
  // ground, so handing it back unchanged would fail the check on y.
  EXPECT_NEAR(result.Vector.x, 2, 0.3f);
  EXPECT_NEAR(result.Vector.y, 0, 0.3f);
  EXPECT_NEAR(result.Vector.z, -3, 0.3f);
}

TEST_F(SensingExpressions, ACoverSpotIsFreeUnlessSomeoneElseHoldsIt) {
  shooter::Cover& crate = MakeCover("crate", {0, 0, 5}, 0, 4, 1);
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  AIController& other = MakeAi("other", {1, 0, 4}, 0, 0, false);
  platform::engine::GameObject& box = Thing("box", {0, 0, 5});
  Frames(1);
  // The other character holds x 1 and the asking one x -1. With a threshold of 1, the spot at x
  // 1.5 is 0.5 from the other user and taken. The spots at x -1 and -1.5 are 2 or more away from
  // it and free, since the character's own registration does not count against it.
  crate.RegisterUser(*ShooterCharacter::PackageActor(*other.Actor()), {1, 0, 4.25f});
  crate.RegisterUser(*ShooterCharacter::PackageActor(*self.Actor()), {-1, 0, 4.25f});
  struct Case {
    Value cover;
    Vec3 spot;
    bool expected;
  } cases[] = {{Of(crate.gameObject()), {1.5f, 0, 4.25f}, false},
               {Of(crate.gameObject()), {-1, 0, 4.25f}, true},  // its own spot
               {Of(crate.gameObject()), {-1.5f, 0, 4.25f}, true},
               {Of(box), {-1.5f, 0, 4.25f}, false},
               {Value(), {-1.5f, 0, 4.25f}, false}};
  // The box stands at the crate's position but has no cover on it, so it is answered like an empty
  // value: not free.
  for (const Case& c : cases) {
    IsCoverFree free;
    free.Cover = c.cover;
    free.PositionInCover = V3(c.spot.x, c.spot.y, c.spot.z);
    free.Threshold = Value(1.0f);
    EXPECT_EQ(Bool(free, self), c.expected) << c.spot.x;
  }
}

TEST_F(SensingExpressions, SightAndObstructionOfPointsAlwaysDisagree) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  AIController& hidden = MakeAi("hidden", {0, 0, 10}, 1, 0, false);
  AIController& open = MakeAi("open", {4, 0, 6}, 1, 0, false);
  Wall("wall", {0, 0, 5}, {3, 3, 0.5f});
  Frames(1);
  // The point at (30, 1, 30) is about 42 away and so beyond this limit, while the one at (4, 1, 6)
  // is about 7 away and passes to the side of the wall.
  self.State.ViewDistance = 20;
  const Vec3 points[] = {{0, 1, 10}, {4, 1, 6}, {0, 1, -6}, {30, 1, 30}};
  const bool visible[] = {false, true, false, false};  // behind the wall, open, behind, far
  for (int i = 0; i < 4; ++i) {
    IsPositionVisible sees;
    sees.Target = V3(points[i].x, points[i].y, points[i].z);
    IsPositionObstructed blocked;
    blocked.Target = sees.Target;
    EXPECT_EQ(Bool(sees, self), visible[i]) << i;
    // Obstructed is the plain opposite of visible for points: it is also true for the point behind
    // the character and for the one too far away, where no wall is involved.
    EXPECT_NE(Bool(blocked, self), Bool(sees, self)) << i;
  }
  IsObjectVisible seesObject;
  IsObjectObstructed objectBlocked;
  // For objects the opposite holds only while there is a target. An empty one is neither visible
  // nor obstructed, so both answers have to be checked separately.
  const struct {
    Value target;
    bool visible;
    bool obstructed;
  } objects[] = {{Of(open), true, false}, {Of(hidden), false, true}, {Value(), false, false}};
  for (const auto& c : objects) {
    seesObject.Target = c.target;
    objectBlocked.Target = c.target;
    EXPECT_EQ(Bool(seesObject, self), c.visible);
    EXPECT_EQ(Bool(objectBlocked, self), c.obstructed);
  }
}

TEST_F(SensingExpressions, RaycastsStopAtLevelGeometry) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  Wall("wall", {0, 0, 5}, {3, 3, 0.5f});
  Frames(1);
  Raycast ray;
  ray.Origin = V3(0, 1, 0);
  ray.Target = V3(0, 1, 10);
  Value hit = Evaluate(ray, self);
  EXPECT_EQ(hit.Type, ValueType::Vector3);
  // The wall is centred at z 5 and 0.5 deep, so its near face lies at 5 - 0.25 = 4.75, and the ray
  // has to stop there.
  EXPECT_NEAR(hit.Vector.z, 4.75f, 1e-3f);
  ray.Target = V3(6, 1, 0);  // nothing in the way: the target itself
  hit = Evaluate(ray, self);
  EXPECT_NEAR(glm::distance(hit.Vector, Vec3(6, 1, 0)), 0, 1e-5f);
  // The text stays the same although both ends of the ray are set: the inputs are not part of it.
  EXPECT_EQ(ray.GetText(brain), "Raycast()");
}

}  // namespace
}  // namespace qorvan::ai::test
