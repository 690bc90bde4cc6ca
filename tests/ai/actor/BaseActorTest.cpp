/*
 * Checks how a BaseActor reports life, health and height, joins the world's list of actors, and
 * signs up with covers. The fixture plugs fakes into the ActorWorld hooks before a test makes its
 * actors, so a cover search runs over the nearby list and height comes from a FakeCollider.
 * Finding and registering are separate steps: updatePotentialFutureCover picks a cover,
 * updateRegisteredCover signs the actor up with it. FakeCover records its users, which shows the
 * registration from the cover's side.
 */
#include "ai/actor/BaseActor.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ai/actor/ActorWorld.h"
#include "platform/engine/Engine.h"

namespace qorvan::ai {
namespace {

namespace engine = platform::engine;
using engine::Vec3;

class FakeCover final : public ActorCover {
 public:
  // Keyed by actor, so registering again overwrites the stored position instead of adding a second
  // user.
  std::map<const BaseActor*, Vec3> users;
  bool inFront = true;

  void RegisterUser(BaseActor& actor, const Vec3& position) override { users[&actor] = position; }
  void UnregisterUser(BaseActor& actor) override { users.erase(&actor); }
  bool IsInFront(const Vec3&, bool) const override { return inFront; }
};

class FakeHealth final : public ActorHealth {
 public:
  float health = 30;
  float maximum = 120;
  float Health() const override { return health; }
  float MaxHealth() const override { return maximum; }
};

// Stands in for the character package's collider: the actor measures its height from it.
class FakeCollider final : public engine::Component {
 public:
  float height = 1.8f;
};

class AiBaseActor : public ::testing::Test {
 protected:
  void SetUp() override {
    world.FindCollider = [](engine::GameObject& object) -> engine::Component* {
      return object.GetComponent<FakeCollider>();
    };
    // The static_cast holds only because FindCollider above returns nothing but FakeCollider
    // components; change the two hooks together.
    world.ColliderHeight = [](const engine::Component& collider) {
      return static_cast<const FakeCollider&>(collider).height;
    };
    // Stands in for the physics query. It checks the exact arguments the actor passes, then
    // matches object centres within 2 m instead of the 0.5 m radius, since the fake covers have no
    // shape to overlap. Results keep the order of nearby, which decides which cover is met first.
    world.OverlapSphere = [this](const Vec3& center, float radius, uint32_t mask, bool triggers,
                                 std::span<engine::GameObject*> found) {
      ++searches;
      EXPECT_EQ(radius, 0.5f);
      EXPECT_EQ(mask, 256u);
      EXPECT_TRUE(triggers);
      int count = 0;
      for (engine::GameObject* object : nearby)
        if (glm::distance(object->transform().position(), center) < 2.0f)
          found[static_cast<size_t>(count++)] = object;
      return count;
    };
  }

  // The collider goes on before the BaseActor so that it is there when the actor first measures
  // itself: the height tests read 1.8 before a frame has run.
  BaseActor& MakeActor(Vec3 position = Vec3(0)) {
    auto& object = engine.CreateObject("character");
    object.transform().SetPosition(position);
    object.AddComponent<FakeCollider>();
    return object.AddComponent<BaseActor>();
  }
  FakeCover& MakeCover(Vec3 position) {
    auto& object = engine.CreateObject("cover");
    object.transform().SetPosition(position);
    nearby.push_back(&object);
    return object.AddComponent<FakeCover>();
  }

  engine::Engine engine;
  // Must stay below engine, because members are initialised in declaration order and this
  // reference is obtained from it.
  ActorWorld& world = engine.System<ActorWorld>();
  std::vector<engine::GameObject*> nearby;
  int searches = 0;
};

TEST_F(AiBaseActor, StartsAliveAggressiveAndCalm) {
  BaseActor& actor = MakeActor();
  EXPECT_TRUE(actor.IsAlive());
  EXPECT_TRUE(actor.IsAggressive);
  EXPECT_FALSE(actor.IsAlerted());
  EXPECT_EQ(actor.Side, 0);
  actor.OnDead();
  EXPECT_FALSE(actor.IsAlive());
  actor.OnResurrect();
  EXPECT_TRUE(actor.IsAlive());
  actor.OnAlerted();
  // The repeat shows that a second alert leaves the actor alerted and does not toggle it back.
  actor.OnAlerted();
  EXPECT_TRUE(actor.IsAlerted());
}

TEST_F(AiBaseActor, HealthWithAndWithoutAHealthComponent) {
  BaseActor& bare = MakeActor();
  EXPECT_EQ(bare.HealthFraction(), 1.0f);
  EXPECT_EQ(bare.Health(), 1000000000.0f);

  auto& object = engine.CreateObject("wounded");
  FakeHealth& health = object.AddComponent<FakeHealth>();
  BaseActor& wounded = object.AddComponent<BaseActor>();
  EXPECT_EQ(wounded.Health(), 30.0f);
  // 30 of 120 is exactly 0.25 in binary, so comparing the floats for equality is sound.
  EXPECT_EQ(wounded.HealthFraction(), 0.25f);
  health.maximum = 0;  // a broken maximum reads as nothing left, not as infinity
  EXPECT_EQ(wounded.HealthFraction(), 0.0f);
}

TEST_F(AiBaseActor, TopsFollowTheMeasuredAndTheStandingHeight) {
  BaseActor& actor = MakeActor(Vec3(2, 1, 3));
  EXPECT_EQ(actor.RelativeTopPosition(), Vec3(0, 1.8f, 0));
  // The relative top is measured from the actor's origin, so the world position adds its height
  // above ground: 1 + 1.8 = 2.8.
  EXPECT_EQ(actor.TopPosition(), Vec3(2, 2.8f, 3));
  EXPECT_EQ(actor.StandingTopPosition(), actor.TopPosition());  // no standing height told yet
  EXPECT_NE(actor.Collider().get(), nullptr);

  // Crouching: the collider shrinks and the next frame measures it.
  actor.gameObject().GetComponent<FakeCollider>()->height = 1.1f;
  actor.OnCurrentHeight(1.1f);  // told, but the measurement is what counts
  EXPECT_EQ(actor.RelativeTopPosition(), Vec3(0, 1.8f, 0));
  engine.Step(0.1f);
  EXPECT_EQ(actor.RelativeTopPosition(), Vec3(0, 1.1f, 0));
  // Until a standing height is told, the standing top falls back to the measured one, so it
  // shrinks with the crouch as well.
  EXPECT_EQ(actor.RelativeStandingTopPosition(), Vec3(0, 1.1f, 0));
  actor.OnStandingHeight(1.9f);
  EXPECT_EQ(actor.RelativeStandingTopPosition(), Vec3(0, 1.9f, 0));
  EXPECT_EQ(actor.StandingTopPosition(), Vec3(2, 2.9f, 3));
}

TEST_F(AiBaseActor, RegistryFollowsEnabling) {
  BaseActor& actor = MakeActor();
  EXPECT_EQ(world.Actors(), std::vector<BaseActor*>{&actor});
  actor.SetEnabled(false);
  EXPECT_TRUE(world.Actors().empty());
  actor.SetEnabled(true);
  // One entry, not two: switching the actor off took out the old entry before this one was added.
  EXPECT_EQ(world.Actors().size(), 1u);
  engine.Destroy(actor.gameObject());
  EXPECT_TRUE(world.Actors().empty());
}

TEST_F(AiBaseActor, CoverRegistrationFollowsTakenAndHeadedForCovers) {
  FakeCover& wall = MakeCover(Vec3(10, 0, 0));
  FakeCover& crate = MakeCover(Vec3(20, 0, 0));
  BaseActor& actor = MakeActor(Vec3(0, 0, 0));

  // Heading for the crate: registered with it at the current position.
  actor.updatePotentialFutureCover(Vec3(20, 0, 0), true);
  EXPECT_EQ(actor.PotentialFutureCover().get(), &crate);
  // This call, not the search before it, is what the test relies on to sign the actor up and to
  // refresh its stored position.
  actor.updateRegisteredCover(Vec3(1, 0, 0));
  EXPECT_EQ(crate.users.at(&actor), Vec3(1, 0, 0));
  actor.updateRegisteredCover(Vec3(2, 0, 0));  // refreshes the position
  EXPECT_EQ(crate.users.at(&actor), Vec3(2, 0, 0));

  // Taking the wall moves the registration there.
  actor.OnEnterCover(&wall);
  EXPECT_EQ(actor.Cover().get(), &wall);
  EXPECT_TRUE(wall.users.count(&actor));
  EXPECT_FALSE(crate.users.count(&actor));

  // Leaving it falls back to the cover headed for...
  actor.OnLeaveCover();
  EXPECT_FALSE(actor.Cover());
  EXPECT_FALSE(wall.users.count(&actor));
  EXPECT_TRUE(crate.users.count(&actor));

  // ...and with none, the character is nobody's user.
  actor.updatePotentialFutureCover(Vec3(50, 0, 0), true);
  actor.OnEnterCover(&wall);
  actor.OnLeaveCover();
  EXPECT_FALSE(actor.RegisteredCover());
  EXPECT_TRUE(wall.users.empty());
  EXPECT_TRUE(crate.users.empty());
}

// An unforced search runs only if the point has moved far enough from the last one searched. Here
// 0.9 m, from 5 to 5.9, is too little and 1.5 m, from 6.0 to 7.5, is enough; forced calls search
// regardless. At 7.5 the cover at 5 is 2.5 m away, outside the fake's 2 m, so the earlier find is
// dropped.
TEST_F(AiBaseActor, CoverSearchesAreThrottledByDistanceUnlessForced) {
  MakeCover(Vec3(5, 0, 0));
  BaseActor& actor = MakeActor();
  actor.updatePotentialFutureCover(Vec3(5, 0, 0), false);
  actor.updatePotentialFutureCover(Vec3(5.9f, 0, 0), false);
  EXPECT_EQ(searches, 1);
  actor.updatePotentialFutureCover(Vec3(5.9f, 0, 0), true);
  actor.updatePotentialFutureCover(Vec3(6.0f, 0, 0), true);
  EXPECT_EQ(searches, 3);
  EXPECT_TRUE(actor.PotentialFutureCover());
  actor.updatePotentialFutureCover(Vec3(7.5f, 0, 0), false);  // a metre and a half on
  EXPECT_EQ(searches, 4);
  EXPECT_FALSE(actor.PotentialFutureCover());  // each search starts from nothing
  // Next to where the search started (the origin): nothing is looked for.
  BaseActor& other = MakeActor();
  other.updatePotentialFutureCover(Vec3(0.5f, 0, 0), false);
  EXPECT_EQ(searches, 4);
}

// The rock is at the very point searched and first in the list, yet it is passed over for lack of
// an ActorCover. Of the two covers behind it, the earlier one is taken.
TEST_F(AiBaseActor, TheFirstObjectWithACoverWins) {
  auto& rock = engine.CreateObject("rock");  // no cover on it
  rock.transform().SetPosition(Vec3(3, 0, 0));
  nearby.push_back(&rock);
  FakeCover& first = MakeCover(Vec3(3, 0, 0.5f));
  MakeCover(Vec3(3, 0, 1));
  BaseActor& actor = MakeActor();
  actor.updatePotentialFutureCover(Vec3(3, 0, 0), true);
  EXPECT_EQ(actor.PotentialFutureCover().get(), &first);
}

TEST_F(AiBaseActor, ADisabledOrDestroyedCharacterLeavesItsCover) {
  FakeCover& wall = MakeCover(Vec3(10, 0, 0));
  BaseActor& disabled = MakeActor();
  disabled.OnEnterCover(&wall);
  BaseActor& destroyed = MakeActor();
  destroyed.OnEnterCover(&wall);
  ASSERT_EQ(wall.users.size(), 2u);

  disabled.SetEnabled(false);
  EXPECT_EQ(wall.users.size(), 1u);
  engine.Destroy(destroyed.gameObject());
  EXPECT_TRUE(wall.users.empty());

  // Switched on again, it takes its place back with the next cover update.
  disabled.SetEnabled(true);
  // No new OnEnterCover is needed: disabling dropped the registration but not the cover the actor
  // had taken.
  disabled.updateRegisteredCover(Vec3(10, 0, 1));
  EXPECT_EQ(wall.users.size(), 1u);
}

// Both hooks may be empty. The actor has a FakeCollider, but without FindCollider it cannot be
// found, so the height stays 0.
TEST_F(AiBaseActor, WithoutPhysicsWiredNothingIsFound) {
  world.OverlapSphere = nullptr;
  world.FindCollider = nullptr;
  BaseActor& actor = MakeActor();
  actor.updatePotentialFutureCover(Vec3(5, 0, 0), true);
  EXPECT_FALSE(actor.PotentialFutureCover());
  EXPECT_EQ(actor.RelativeTopPosition(), Vec3(0));
}

}  // namespace
}  // namespace qorvan::ai
