/*
 * Checks how a value context turns ids, references and typed values into concrete results:
 * built-in readings, variables, expressions, positions, directions, facings and reusable arrays.
 * The tests write the public fields of a fake context, which stand for the character's state, and
 * then ask for a value, so whatever was set before a call decides the answer. Ids are signed:
 * positive ones are looked up in the runtime, expression and variable tables, while negative ones
 * name built-ins. Scene objects come from the fixture's engine, and the tests keep only references
 * and pointers to them.
 */
#include "ai/value/ValueContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/ai/value/FakeValueContext.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec3;
using test::FakeValueContext;

// Compares each component with an absolute tolerance of 1e-5, because a diagonal built from
// sqrt(0.5) or a normalised vector need not come out bit for bit equal.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// GoogleTest builds a new fixture for each test, so fields set on state and objects created in
// engine do not leak into the next one.
class AiValueContext : public ::testing::Test {
 protected:
  // Sets only the object's transform. When the object stands for the character, state.position has
  // to be assigned as well, since the fake keeps it separately.
  platform::engine::GameObject& Make(const char* name, Vec3 position) {
    auto& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    return object;
  }

  // Declared before state and therefore destroyed after it, so handles stored in state go away
  // while the engine still exists.
  platform::engine::Engine engine;
  FakeValueContext state;
};

TEST_F(AiValueContext, BuiltinKindsFollowTheFixedTable) {
  // Index i holds the kind of built-in i + 1, because ids start at 1. Built-in 16, the equipped
  // weapon type, sits at index 15 and reads Weapon. An entry inserted in the middle would shift
  // the expectation for the ids behind it.
  const std::vector<ValueType> expected = {
      ValueType::Object,  ValueType::Vector3, ValueType::Float,   ValueType::Float,
      ValueType::Float,   ValueType::Object,  ValueType::Vector3, ValueType::Vector3,
      ValueType::Boolean, ValueType::Boolean, ValueType::Boolean, ValueType::Float,
      ValueType::Float,   ValueType::Float,   ValueType::Boolean, ValueType::Weapon,
      ValueType::Float,   ValueType::Float,   ValueType::Boolean, ValueType::Boolean,
      ValueType::Boolean};
  for (int32_t id = 1; id <= 21; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(ValueContext::GetBuiltinValueType(id), expected[static_cast<size_t>(id - 1)]);
    // What GetBuiltin hands out has the kind the table promises.
    EXPECT_EQ(state.GetBuiltin(id).Type, expected[static_cast<size_t>(id - 1)]);
  }
  // 0 and 22 lie just outside the range 1 to 21. GetBuiltin takes the positive number, so -1 is
  // unknown here even though Evaluate accepts negative ids for built-ins.
  for (int32_t id : {0, 22, -1, 1000}) {
    EXPECT_EQ(ValueContext::GetBuiltinValueType(id), ValueType::Unknown);
    EXPECT_EQ(state.GetBuiltin(id).Type, ValueType::Unknown);
  }
}

TEST_F(AiValueContext, BuiltinsReadTheCharacterAndItsTarget) {
  auto& self = Make("self", Vec3(1, 0, 2));
  auto& enemy = Make("enemy", Vec3(5, 0, 5));
  state.self = &self;
  state.position = Vec3(1, 0, 2);
  state.aliveTime = 12;
  state.viewDistance = 30;
  state.fieldOfView = 90;
  state.target = &enemy;
  state.targetPosition = Vec3(5, 0, 5);
  state.targetVisible = true;
  state.targetVisibleTime = 1.5f;
  state.targetInvisibleTime = 0.25f;
  state.health = 0.75f;
  state.armed = true;
  state.hasGun = true;
  // The second number is read back as TotalBulletsLeft and the third as LoadedBulletsLeft. They
  // differ (24 and 6) so that swapping them would fail the test.
  state.gun = {WeaponType::Shotgun, 24, 6};
  state.melee = true;
  state.inCover = true;

  using B = BuiltinValue;
  // Captures state by reference, so the later changes to target and hasGun show up in the next
  // call.
  auto get = [&](B b) { return state.GetBuiltin(static_cast<int32_t>(b)); };
  EXPECT_EQ(get(B::Self).SceneObject().get(), &self);
  EXPECT_EQ(get(B::SelfPosition).Vector, Vec3(1, 0, 2));
  EXPECT_EQ(get(B::AliveTime).Float(), 12);
  EXPECT_EQ(get(B::ViewDistance).Float(), 30);
  EXPECT_EQ(get(B::FieldOfView).Float(), 90);
  EXPECT_EQ(get(B::Target).SceneObject().get(), &enemy);
  EXPECT_EQ(get(B::TargetPosition).Vector, Vec3(5, 0, 5));
  EXPECT_TRUE(get(B::IsTargetVisible).Bool());
  EXPECT_TRUE(get(B::HasTarget).Bool());
  EXPECT_FALSE(get(B::HasNoTarget).Bool());
  EXPECT_EQ(get(B::TargetVisibleTime).Float(), 1.5f);
  EXPECT_EQ(get(B::TargetInvisibleTime).Float(), 0.25f);
  EXPECT_EQ(get(B::HealthFraction).Float(), 0.75f);
  EXPECT_TRUE(get(B::IsArmed).Bool());
  EXPECT_EQ(get(B::EquipppedWeaponType).Weapon(), WeaponType::Shotgun);
  EXPECT_EQ(get(B::TotalBulletsLeft).Float(), 24);
  EXPECT_EQ(get(B::LoadedBulletsLeft).Float(), 6);
  // alive was not assigned above, so this also relies on the fake starting out alive.
  EXPECT_TRUE(get(B::IsAlive).Bool());
  EXPECT_TRUE(get(B::HasMelee).Bool());
  EXPECT_TRUE(get(B::IsInCover).Bool());

  // A visibility flag left over from a cleared target does not count.
  state.target = {};
  // targetVisible is still true from the setup, so the false result comes from the empty target
  // alone.
  EXPECT_FALSE(get(B::IsTargetVisible).Bool());
  EXPECT_TRUE(get(B::HasNoTarget).Bool());

  // No gun in hand (melee weapon or nothing): fists and no bullets.
  state.hasGun = false;
  // state.gun still holds the shotgun with 24 and 6 bullets. Clearing hasGun is enough to switch
  // all three readings.
  EXPECT_EQ(get(B::EquipppedWeaponType).Weapon(), WeaponType::Fist);
  EXPECT_EQ(get(B::TotalBulletsLeft).Float(), 0);
  EXPECT_EQ(get(B::LoadedBulletsLeft).Float(), 0);
}

TEST_F(AiValueContext, WithoutACharacterTheCharacterBuiltinsAreSafeDefaults) {
  state.character = false;
  // Raises the flags so that the false readings below can only come from the missing character.
  state.alive = state.armed = state.melee = state.inCover = state.hasGun = true;
  using B = BuiltinValue;
  auto get = [&](B b) { return state.GetBuiltin(static_cast<int32_t>(b)); };
  EXPECT_FALSE(get(B::Self).SceneObject());
  EXPECT_EQ(get(B::SelfPosition).Vector, Vec3(0));
  EXPECT_FALSE(get(B::IsAlive).Bool());
  EXPECT_FALSE(get(B::HasMelee).Bool());
  EXPECT_FALSE(get(B::IsInCover).Bool());
  EXPECT_FALSE(get(B::IsArmed).Bool());
  EXPECT_EQ(get(B::EquipppedWeaponType).Weapon(), WeaponType::Fist);
}

// Without a body the aim point is the target position raised by 1.5. If the target is also out of
// sight and was not lost near cover, the point moves 4 units along +X, the character's forward.
// With a body the height is a share of its top: 0.75 with a gun and 0.5 without. An exposed body
// uses the current top, 0.75 * 1.2 = 0.9, and one behind cover the standing top, 0.75 * 1.8 =
// 1.35.
TEST_F(AiValueContext, AimTargetLeadsALostTargetAndAimsAtItsBody) {
  struct Case {
    const char* name;
    bool visible;
    bool nearCover;
    bool actor;
    bool gun;
    bool exposed;
    Vec3 expected;
  };
  // Target last seen at (0, 0, 10); the character looks along +X; tops 1.2 crouched, 1.8 standing.
  const std::vector<Case> cases = {
      {"no body, visible", true, false, false, true, true, Vec3(0, 1.5f, 10)},
      {"no body, lost in the open", false, false, false, true, true, Vec3(4, 1.5f, 10)},
      {"no body, lost near cover", false, true, false, true, true, Vec3(0, 1.5f, 10)},
      {"body, gun, exposed", true, false, true, true, true, Vec3(0, 0.75f * 1.2f, 10)},
      {"body, no gun, exposed", true, false, true, false, true, Vec3(0, 0.5f * 1.2f, 10)},
      {"body behind its cover", true, false, true, true, false, Vec3(0, 0.75f * 1.8f, 10)},
  };
  state.position = Vec3(0, 0, 3);
  state.forward = Vec3(1, 0, 0);
  state.targetPosition = Vec3(0, 0, 10);
  // Only the heights of these two vectors reach the expected points, whose x and z match
  // targetPosition.
  state.targetTop = Vec3(0, 1.2f, 0);
  state.targetStandingTop = Vec3(0, 1.8f, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case assigns all five switches, so no row depends on the one before it.
    state.targetVisible = c.visible;
    state.lastSeenNearCover = c.nearCover;
    state.targetActor = c.actor;
    state.hasGun = c.gun;
    state.targetExposed = c.exposed;
    ExpectNear(state.GetBuiltin(static_cast<int32_t>(BuiltinValue::AimTarget)).Vector, c.expected);
  }
  // The observer recorded by the fake must be the character's own position, which differs from the
  // target's.
  EXPECT_EQ(state.lastObserver, Vec3(0, 0, 3));
}

TEST_F(AiValueContext, EvaluateLooksUpInItsOrder) {
  state.variables[5] = Value(1.0f);  // a variable
  state.variables[6] = Value(2.0f);  // a variable this character has overwritten
  state.runtime[6] = Value(20.0f);
  state.runtime[7] = Value::Variable(ValueType::Float, 5);  // a stored reference stays as it is
  // Id 6 has both a variable (2) and a runtime value (20). Resolving the returned reference must
  // give 20, so references follow the same order as direct lookups.
  state.expressions[8] = [](FakeValueContext&) { return Value::Variable(ValueType::Float, 6); };
  // Value::Builtin(4) carries the id -4, so resolving it leads to the view distance, 33.
  state.expressions[9] = [](FakeValueContext&) { return Value::Builtin(4); };
  state.viewDistance = 33;

  EXPECT_EQ(state.Evaluate(5).Float(), 1.0f);
  EXPECT_EQ(state.Evaluate(6).Float(), 20.0f);
  // Reads the ID instead of a number: the runtime value comes back unresolved, still pointing at
  // variable 5 and not at its 1.0.
  EXPECT_EQ(state.Evaluate(7).ID, 5);
  EXPECT_EQ(state.Evaluate(8).Float(), 20.0f);  // the expression's reference is resolved
  EXPECT_EQ(state.Evaluate(9).Float(), 33.0f);
  EXPECT_EQ(state.Evaluate(-4).Float(), 33.0f);
  EXPECT_EQ(state.Evaluate(99).Type, ValueType::Unknown);
  EXPECT_EQ(state.Evaluate(-99).Type, ValueType::Unknown);
  // INT32_MIN has no positive counterpart in 32 bits, so simply negating it to get a built-in
  // number would overflow.
  EXPECT_EQ(state.Evaluate(INT32_MIN).Type, ValueType::Unknown);
  EXPECT_EQ(state.GetValue(6).Float(), 20.0f);
  // GetValue consults only the runtime values. Id 5 exists as a variable but was not overwritten,
  // so it reads Unknown here although Evaluate(5) finds it.
  EXPECT_EQ(state.GetValue(5).Type, ValueType::Unknown);
}

TEST_F(AiValueContext, DereferenceKeepsConstantsAndResolvesReferences) {
  state.variables[3] = Value("three");
  const Value empty;
  EXPECT_TRUE(state.Dereference(empty).IsEqual(empty));
  EXPECT_EQ(state.Dereference(Value(4.0f)).Float(), 4.0f);
  EXPECT_EQ(state.Dereference(Value::Variable(ValueType::Text, 3)).TextView(), "three");
}

TEST_F(AiValueContext, ExpressionsFeedingEachOtherInALoopReadEmpty) {
  // Has to exist before the first Evaluate, because the loop is reported only once.
  platform::engine::LogCapture log;
  // The loop closes in two ways: expression 1 evaluates 2 directly, while expression 2 returns a
  // reference to 1 that is resolved after the expression has finished. The guard must cover that
  // resolving step too, or the recursion would not end.
  state.expressions[1] = [](FakeValueContext& s) { return s.Evaluate(2); };
  state.expressions[2] = [](FakeValueContext&) { return Value::Variable(ValueType::Float, 1); };
  EXPECT_EQ(state.Evaluate(1).Type, ValueType::Unknown);
  EXPECT_EQ(state.Evaluate(2).Type, ValueType::Unknown);
  EXPECT_EQ(log.Lines().size(), 1u);  // told once, not on every frame
  EXPECT_TRUE(log.AnyContaining("loop"));
  // The guard unwinds fully: ordinary evaluations still work afterwards.
  state.variables[3] = Value(3.0f);
  EXPECT_EQ(state.Evaluate(3).Float(), 3.0f);
}

TEST_F(AiValueContext, PositionsOfObjectsVectorsAndEmptyObjects) {
  auto& crate = Make("crate", Vec3(3, 1, 4));
  // Differs from the crate's position so that the fallback to the character can be told from a
  // real object position.
  state.position = Vec3(9, 0, 9);
  EXPECT_EQ(state.GetPosition(Value(&crate)), Vec3(3, 1, 4));
  EXPECT_EQ(state.GetPosition(Value(static_cast<platform::engine::GameObject*>(nullptr))),
            Vec3(9, 0, 9));
  EXPECT_EQ(state.GetPosition(Value(Vec3(1, 2, 3), ValueType::Vector3)), Vec3(1, 2, 3));
  state.variables[2] = Value(&crate);
  EXPECT_EQ(state.GetPosition(Value::Variable(ValueType::Object, 2)), Vec3(3, 1, 4));
  // Once destroyed, the crate's handle reads empty and the character's own position is used.
  engine.Destroy(crate);
  // Variable 2 still holds its value, so the fallback comes from the empty handle and not from a
  // missing variable.
  EXPECT_EQ(state.GetPosition(Value::Variable(ValueType::Object, 2)), Vec3(9, 0, 9));
}

TEST_F(AiValueContext, DirectionsTurnWithTheCharacter) {
  // About 0.7071, which gives the diagonals unit length: h * h + h * h = 1.
  const float h = std::sqrt(0.5f);
  struct Case {
    Direction direction;
    Vec3 expected;
  };
  // The rows go clockwise seen from above in steps of 45 degrees, starting at +Z. The last row,
  // 11, names no direction.
  const std::vector<Case> cases = {
      {Direction::Forward, Vec3(0, 0, 1)},         {Direction::ForwardRight, Vec3(h, 0, h)},
      {Direction::Right, Vec3(1, 0, 0)},           {Direction::BackwardRight, Vec3(h, 0, -h)},
      {Direction::Backward, Vec3(0, 0, -1)},       {Direction::BackwardLeft, Vec3(-h, 0, -h)},
      {Direction::Left, Vec3(-1, 0, 0)},           {Direction::ForwardLeft, Vec3(-h, 0, h)},
      {static_cast<Direction>(11), Vec3(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    ExpectNear(state.GetDirection(Value(c.direction)), c.expected);
    Vec3 facing;
    const bool known = state.GetFacing(Value(c.direction), Vec3(0, 0, 1), facing);
    // An unknown direction separates the two methods: GetDirection falls back to forward, while
    // GetFacing returns false and leaves a zero vector.
    EXPECT_EQ(known, static_cast<int>(c.direction) < 8);
    ExpectNear(facing, known ? c.expected : Vec3(0));
  }
  // Turned character: Right of a character looking along +X is -Z.
  state.forward = Vec3(1, 0, 0);
  ExpectNear(state.GetDirection(Value(Direction::Right)), Vec3(0, 0, -1));
  // Without a character the world's forward is used.
  state.character = false;
  // state.forward is still +X. If it were used without a character, the result would again be (0,
  // 0, -1).
  ExpectNear(state.GetDirection(Value(Direction::Right)), Vec3(1, 0, 0));
}

TEST_F(AiValueContext, DirectionsTowardObjectsAndPlainVectors) {
  auto& here = Make("here", Vec3(2, 0, 2));
  auto& there = Make("there", Vec3(2, 0, 7));
  state.position = Vec3(2, 0, 2);
  // The offset (2, 0, 7) - (2, 0, 2) = (0, 0, 5) is normalised to length 1.
  ExpectNear(state.GetDirection(Value(&there)), Vec3(0, 0, 1));
  EXPECT_EQ(state.GetDirection(Value(&here)), Vec3(0));  // standing on it: no direction
  // A plain vector already counts as a direction: it is neither measured from the character's
  // position nor normalised, so its length stays 5.
  EXPECT_EQ(state.GetDirection(Value(Vec3(0, 5, 0), ValueType::Vector3)), Vec3(0, 5, 0));
}

TEST_F(AiValueContext, FacingByKind) {
  auto& post = Make("post", Vec3(0, 0, 4));
  state.position = Vec3(0, 0, 0);
  const Vec3 forward(0, 0, 1);
  struct Case {
    const char* name;
    Value value;
    bool found;
    Vec3 expected;
  };
  // Relative to forward +Z, facing Left is +X and Right is -X, the reverse of Direction::Left and
  // Direction::Right, so the two mappings cannot be merged. A Vector3 is a position to face here,
  // unlike in GetDirection: (3, 0, 0) seen from the origin gives (1, 0, 0).
  const std::vector<Case> cases = {
      {"front", Value(CharacterFacing::Front), true, Vec3(0, 0, 1)},
      {"back", Value(CharacterFacing::Back), true, Vec3(0, 0, -1)},
      {"left", Value(CharacterFacing::Left), true, Vec3(1, 0, 0)},
      {"right", Value(CharacterFacing::Right), true, Vec3(-1, 0, 0)},
      {"none", Value(CharacterFacing::None), false, Vec3(0)},
      {"position", Value(Vec3(3, 0, 0), ValueType::Vector3), true, Vec3(1, 0, 0)},
      {"object", Value(&post), true, Vec3(0, 0, 1)},
      {"float", Value(1.0f), false, Vec3(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at 9 in each component so that a failing call that left the output untouched would be
    // noticed. Failure must write zero.
    Vec3 result(9.0f);
    EXPECT_EQ(state.GetFacing(c.value, forward, result), c.found);
    ExpectNear(result, c.expected);
  }
  state.character = false;
  Vec3 result(9.0f);
  // The same position succeeds in the table. Without a character there is no point to measure the
  // direction from.
  EXPECT_FALSE(state.GetFacing(Value(Vec3(3, 0, 0), ValueType::Vector3), forward, result));
  EXPECT_EQ(result, Vec3(0));
}

TEST_F(AiValueContext, ArraysAreReusedOnceLongEnough) {
  // Comparing two ValueStorage handles compares which storage they point to, not the elements.
  const ValueStorage four = state.GetArray(1, 4);
  ASSERT_EQ(four->size(), 4u);
  (*four)[0] = Value(5.0f);
  EXPECT_EQ(state.GetArray(1, 4), four);
  // The storage returned for 2 still has 4 elements, so the size may exceed the request and a
  // caller has to keep its own count.
  EXPECT_EQ(state.GetArray(1, 2), four);
  // four stays alive in this test, so the longer storage cannot happen to reuse its address.
  const ValueStorage eight = state.GetArray(1, 8);
  EXPECT_NE(eight, four);
  EXPECT_EQ(eight->size(), 8u);
  EXPECT_EQ(state.GetArray(1, 4), eight);
  EXPECT_NE(state.GetArray(2, 4), eight);  // one storage per id
  // A negative length counts as 0 and gives an empty storage, not a null handle.
  EXPECT_EQ(state.GetArray(3, -1)->size(), 0u);
}

}  // namespace
}  // namespace qorvan::ai
