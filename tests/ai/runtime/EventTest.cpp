/*
 * Follows events from State::Feed to the transitions they cause: how they wait, match, turn into
 * self, friend or enemy forms, and set or clear the target. A typical test builds a brain with the
 * fixture, calls Run to set up the state, feeds events and advances it with Frames. Target changes
 * show as soon as Feed returns, but a node changes only in an update, so Current() is read after
 * Frames. The probe nodes have no script here and never finish by themselves, so a move away from
 * one comes from an event.
 */
#include <gtest/gtest.h>

#include "tests/ai/runtime/RuntimeFixture.h"

namespace qorvan::ai::test {
namespace {

using AiEvents = RuntimeFixture;

// Layers update from the last added to the first. The top layer raises the event while the bottom
// one is still to come, so bottom reacts in the same frame and top only in the next.
TEST_F(AiEvents, EventRaisedDuringALayersUpdateWaitsForItsNextUpdate) {
  const int32_t bottom = AddLayer();
  const int32_t top = AddLayer();
  const int32_t raiser = Raiser(top, "r", AIEvent::NewTarget);
  Start(top, raiser);
  const int32_t b = Node(bottom, "b");
  const int32_t c = Node(top, "c");
  OnEvent(bottom, 0, AIEvent::NewTarget, b);
  OnEvent(top, 0, AIEvent::NewTarget, c);
  Run();
  Frames(1);
  EXPECT_EQ(Current(bottom), b);  // not yet updated this frame when the event came
  EXPECT_EQ(Current(top), raiser);
  Frames(1);
  EXPECT_EQ(Current(top), c);
}

TEST_F(AiEvents, UnmatchedEventsAreDroppedAtTheEndOfTheUpdate) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  const int32_t b = Node(layer, "b");
  Start(layer, a);
  Run();
  state.Feed(AIEvent::NoTarget, false);
  Frames(1);
  // The transition is added after the update that could have matched the event. Were the event
  // still waiting, the next frame would move the layer to b.
  OnEvent(layer, a, AIEvent::NoTarget, b);
  Frames(1);
  EXPECT_EQ(Current(), a);
}

struct CustomCase {
  const char* name;
  int32_t id;  // 1: the trigger waited for, 2: another one
  // Counts only when the event has no id: "Alarm" together with the id of the other trigger does
  // not fire.
  const char* text;
  bool fires;
};

class AiCustomEvents : public RuntimeFixture, public ::testing::WithParamInterface<CustomCase> {};

TEST_P(AiCustomEvents, MatchByIdOrByName) {
  const int32_t layer = AddLayer();
  const int32_t alarm = brain.AddTrigger("Alarm");
  const int32_t other = brain.AddTrigger("Other");
  const int32_t b = Node(layer, "b");
  const int32_t trigger = brain.AddNodeCustomTrigger("on alarm", alarm);
  // Receives the event's Value0 when the trigger fires.
  const int32_t output = brain.AddVariable(ValueType::Float, "level", VariableClass::Parameter);
  brain.GetNodeTrigger(trigger)->Values.push_back(output);
  Connect(trigger, b);
  // Attached by hand because the fixture's OnEvent creates triggers for an event type, not for a
  // custom trigger's id.
  brain.Layers[0].Any.Triggers.push_back(trigger);
  Run();
  EventDesc desc;
  desc.Type = AIEvent::Trigger;
  // Anything but 1 and 2 gives 0, which means no id and leaves the match to the name.
  desc.ID = GetParam().id == 1 ? alarm : GetParam().id == 2 ? other : 0;
  desc.Name = GetParam().text;
  desc.Value0 = Value(3.0f);
  state.Feed(desc, false);
  Frames(1);
  EXPECT_EQ(Current() == b, GetParam().fires);
  // A match writes the 3 from Value0 into the variable; without one it keeps its 0.
  EXPECT_EQ(state.GetValue(output).Float(), GetParam().fires ? 3.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Custom, AiCustomEvents,
                         ::testing::Values(CustomCase{"ById", 1, "", true},
                                           CustomCase{"ByName", 0, "Alarm", true},
                                           CustomCase{"OtherName", 0, "Other", false},
                                           CustomCase{"OtherIdSameName", 2, "Alarm", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DerivedCase {
  const char* name;
  AIEvent raised;
  int who;  // 0: the character itself, 1: a friend, 2: an enemy
  AIEvent derived;
};

class AiDerivedEvents : public RuntimeFixture, public ::testing::WithParamInterface<DerivedCase> {};

TEST_P(AiDerivedEvents, NameWhoseDeathResurrectionOrSpawnItWas) {
  BaseActor& self = MakeActor("self", Vec3(0), 0);
  // Only an enemy gets side 1. In the self cases the other character still exists, but is not the
  // subject of the event.
  BaseActor& other = MakeActor("other", Vec3(3, 0, 0), GetParam().who == 2 ? 1 : 0);
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  Start(layer, a);
  const int32_t b = Node(layer, "b");
  const int32_t trigger = OnEvent(layer, 0, GetParam().derived, b);
  Run(&self);
  // Brings the layer to a first, so that reaching b can only be the work of the event.
  Frames(1);
  const BaseActor& subject = GetParam().who == 0 ? self : other;
  const ObjectRef object(&subject.gameObject());
  state.Feed(GetParam().raised, Value(object), false);
  Frames(1);
  EXPECT_EQ(Current(), b);
  const auto& outputs = brain.GetNodeTrigger(trigger)->Values;
  // Among the cases below only SelfDead has no output; SelfSpawned carries the character's own
  // object, and the friend and enemy cases carry the other one.
  const bool carriesObject = GetParam().who != 0 || GetParam().derived == AIEvent::SelfSpawned;
  // Stops the test on a wrong count, which keeps outputs[0] below within bounds.
  ASSERT_EQ(outputs.size(), carriesObject ? 1u : 0u);
  if (carriesObject) {
    EXPECT_EQ(state.GetValue(outputs[0]).SceneObject(), object);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Derived, AiDerivedEvents,
    ::testing::Values(DerivedCase{"SelfDead", AIEvent::Dead, 0, AIEvent::SelfDead},
                      DerivedCase{"FriendDead", AIEvent::Dead, 1, AIEvent::FriendDead},
                      DerivedCase{"EnemyDead", AIEvent::Dead, 2, AIEvent::EnemyDead},
                      DerivedCase{"SelfSpawned", AIEvent::Spawned, 0, AIEvent::SelfSpawned},
                      DerivedCase{"EnemySpawned", AIEvent::Spawned, 2, AIEvent::EnemySpawned},
                      DerivedCase{"FriendResurrected", AIEvent::Resurrected, 1,
                                  AIEvent::FriendResurrected}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiEvents, UnseenDeathWaitsUntilTheBodyComesIntoSight) {
  BaseActor& self = MakeActor("self");
  BaseActor& body = MakeActor("body", Vec3(5, 0, 0));
  const int32_t layer = AddLayer();
  const int32_t dead = Node(layer, "dead");
  const int32_t up = Node(layer, "up");
  OnEvent(layer, 0, AIEvent::Dead, dead);
  OnEvent(layer, 0, AIEvent::Resurrected, up);
  Run(&self);
  // Sight is refused by ground position, so this point hides the body standing there.
  hidden.push_back(Vec3(5, 0, 0));
  body.OnDead();
  state.Feed(AIEvent::Dead, Value(ObjectRef(&body.gameObject())), false);
  // Ten frames of 0.1 make a full second, long enough for the pending list to be looked at, yet
  // the unseen death must not come through.
  Frames(10);
  EXPECT_EQ(Current(), 0);

  // It got up before anyone saw it lying there.
  body.OnResurrect();
  hidden.clear();
  // Eight frames are 0.8 seconds, which is sure to include one of those looks. The waiting entry
  // was a death, but the body is up again by now, so it is reported as Resurrected.
  Frames(8);  // the pending list is looked at every half second
  EXPECT_EQ(Current(), up);

  // A heard death needs no sight.
  hidden.push_back(Vec3(5, 0, 0));
  state.Feed(AIEvent::Dead, Value(ObjectRef(&body.gameObject())), true);
  Frames(1);
  EXPECT_EQ(Current(), dead);
}

// The brain's settings are left alone, so this is what happens by default. The two updates before
// the death remain the only ones, and the time alive goes from 0.2 back to 0.
TEST_F(AiEvents, DeadCharacterWithStopOnDeathRunsNothing) {
  BaseActor& self = MakeActor("self");
  const int32_t layer = AddLayer();
  Start(layer, Node(layer, "a"));
  Run(&self);
  Frames(2);
  EXPECT_FLOAT_EQ(state.TimeAlive(), 0.2f);
  self.OnDead();
  Frames(3);
  EXPECT_EQ(CountOf("a update"), 2);
  EXPECT_EQ(state.TimeAlive(), 0.0f);
}

TEST_F(AiEvents, ResurrectionRestartsLayersKeepingWaitingEvents) {
  BaseActor& self = MakeActor("self");
  BaseActor& enemy = MakeActor("enemy", Vec3(4, 0, 0), 1);
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  const int32_t searching = Node(layer, "searching");
  const int32_t lost = Node(layer, "lost");
  Start(layer, a);
  OnEvent(layer, 0, AIEvent::Search, searching);
  OnEvent(layer, 0, AIEvent::NoTarget, lost);
  // Makes the layers start over after the resurrection, which is why the journal must show a being
  // left.
  brain.ContinueOnResurrection = false;
  // Perception would take the enemy standing in sight close by again at once.
  brain.SetVeryCloseTargets = false;
  brain.SetVisibleTargetIfNone = false;
  Run(&self);
  Frames(1);
  state.SetTarget(ObjectRef(&enemy.gameObject()));
  Frames(1);
  ASSERT_EQ(state.Target.get(), &enemy.gameObject());

  self.OnDead();
  Frames(1);
  // Fed while the character is dead; the restart must keep it, so that the frame after the
  // resurrection leads to searching.
  state.Feed(AIEvent::Search, Value(Vec3(1, 0, 0), ValueType::Vector3), false);
  self.OnResurrect();
  Frames(1);
  EXPECT_TRUE(Logged("a exit"));
  EXPECT_EQ(Current(), searching);
  EXPECT_FALSE(state.Target);
  // The restart clears the target without raising NoTarget; otherwise this transition would have
  // been taken.
  EXPECT_FALSE(Logged("lost enter"));
}

TEST_F(AiEvents, HitsAndFriendsSetTheTarget) {
  BaseActor& self = MakeActor("self");
  BaseActor& enemy = MakeActor("enemy", Vec3(4, 0, 0), 1);
  BaseActor& buddy = MakeActor("buddy", Vec3(-4, 0, 0), 0);
  AddLayer();
  Run(&self);
  const Value at(Vec3(1, 1, 0), ValueType::Vector3);
  const Value normal(Vec3(0, 0, 1), ValueType::Vector3);

  // A friend's shot does not turn it into the target.
  state.Feed(AIEvent::GetHit, at, normal, Value(ObjectRef(&buddy.gameObject())), false);
  EXPECT_FALSE(state.Target);
  state.Feed(AIEvent::GetHit, at, normal, Value(ObjectRef(&enemy.gameObject())), false);
  EXPECT_EQ(state.Target.get(), &enemy.gameObject());
  // The target position is where the enemy stands, not the point (1, 1, 0) where the shot landed.
  EXPECT_EQ(state.TargetPosition, Vec3(4, 0, 0));

  // Its death unsets it.
  state.Feed(AIEvent::Dead, Value(ObjectRef(&enemy.gameObject())), true);
  EXPECT_FALSE(state.Target);

  // A friend tells about a target while this one has none.
  state.Feed(AIEvent::HearFriendTarget, Value(ObjectRef(&enemy.gameObject())),
             Value(Vec3(7, 0, 0), ValueType::Vector3), Value(true),
             Value(ObjectRef(&buddy.gameObject())), false);
  EXPECT_EQ(state.Target.get(), &enemy.gameObject());
  // The position comes from the friend's report, although the enemy really stands at (4, 0, 0).
  EXPECT_EQ(state.TargetPosition, Vec3(7, 0, 0));
}

TEST_F(AiEvents, UnknownAttackerStartsASearch) {
  BaseActor& self = MakeActor("self");
  const int32_t layer = AddLayer();
  const int32_t searching = Node(layer, "searching");
  const int32_t trigger = OnEvent(layer, 0, AIEvent::Search, searching);
  Run(&self);
  // The empty last value means that the attacker is not known. There is no one to make the target,
  // so the hit becomes a Search event.
  state.Feed(AIEvent::GetHit, Value(Vec3(2, 0, 2), ValueType::Vector3),
             Value(Vec3(0), ValueType::Vector3), Value(), false);
  Frames(1);
  EXPECT_EQ(Current(), searching);
  EXPECT_TRUE(state.WasSearchTriggered);
  // The search starts from the point of the hit, which arrives as the trigger's first output.
  EXPECT_EQ(state.GetValue(brain.GetNodeTrigger(trigger)->Values[0]).Vector3(), Vec3(2, 0, 2));
}

// Run is not called, so the state has no brain; both calls must return without creating any
// layers.
TEST_F(AiEvents, NothingRoutesWithoutABrain) {
  state.Feed(AIEvent::NoTarget, false);
  state.Update(0.1f);
  EXPECT_TRUE(state.Layers.empty());
}

}  // namespace
}  // namespace qorvan::ai::test
