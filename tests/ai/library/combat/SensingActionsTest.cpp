/*
 * Calls Update on the detection and event-sending nodes directly, in scenes with characters, walls
 * and grenades placed around one acting character. Detection answers through the result's values:
 * what was found as an array first, then the closest one, and for DetectActors the mean position
 * last. Senders answer with Finish or Failure, and what arrived is counted per receiver one frame
 * later. The final test saves and loads the registered nodes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/library/combat/AreaEventActions.h"
#include "ai/library/combat/CombatNodes.h"
#include "ai/library/combat/DetectActions.h"
#include "ai/nodes/NodeRegistry.h"
#include "platform/shooter/Grenade.h"
#include "tests/ai/control/AssetRoundTrip.h"
#include "tests/ai/control/ControlScene.h"

namespace qorvan::ai::test {
namespace {

using platform::engine::Vec3;

// The nearest enemy stands behind a wall: the closest answer and the mean leave it out, and the
// friend in plain sight does not count for an enemy search.
TEST_F(ControlScene, DetectActorsKeepsOnlyVisibleCharactersOfTheTeam) {
  AIController& ai = Ai("observer", {0, 0, 0}, 0);
  // At 4 this enemy is the nearest, ahead of the friend at about 6.1, near at about 8.9 and far at
  // about 12.6. A search that forgot sight or team would therefore name the wrong one as closest.
  MakeAi("hidden", {0, 0, 4}, 1, 0, false);
  Wall("wall", {0, 0, 2}, {1, 3, 0.5f});
  AIController& near = MakeAi("near", {4, 0, 8}, 1, 0, false);
  MakeAi("far", {-4, 0, 12}, 1, 0, false);
  MakeAi("friend", {1, 0, 6}, 0, 0, false);
  Frames(1);
  DetectActors detect;
  detect.Team = Value(ActorTeam::Enemy);
  ActionState values;
  const AIResult result = detect.Update(ai.State, 0, values);
  ASSERT_EQ(result.Type, AIResultType::Success);
  ASSERT_EQ(result.Values.size(), 3u);
  EXPECT_EQ(result.Values[0].Count(), 2);
  EXPECT_EQ(result.Values[0].SubType, ValueType::Object);
  EXPECT_EQ(result.Values[1].SceneObject(), ObjectOf(near));
  // The mean of near and far: x is (4 - 4) / 2 = 0 and z is (8 + 12) / 2 = 10. Counting the hidden
  // enemy would pull z down to 8.
  const Vec3 mean = result.Values[2].Vector3();
  EXPECT_NEAR(mean.x, 0.0f, 1e-3f);
  EXPECT_NEAR(mean.z, 10.0f, 1e-3f);

  DetectSingleActor single;
  single.Team = Value(ActorTeam::Enemy);
  const AIResult one = single.Update(ai.State, 0, values);
  ASSERT_EQ(one.Type, AIResultType::Success);
  // Here the character is the first value, whereas DetectActors has its array there.
  EXPECT_EQ(one.Values[0].SceneObject(), ObjectOf(near));

  QueryActors query;  // sight does not matter, the team does: all four others
  const AIResult all = query.Update(ai.State, 0, values);
  ASSERT_EQ(all.Type, AIResultType::Success);
  // The hidden enemy and the friend are included, the observer itself is not.
  EXPECT_EQ(all.Values[0].Count(), 4);
}

TEST_F(ControlScene, DetectingNobodyFails) {
  AIController& ai = Ai("observer", {0, 0, 0}, 0);
  ActionState values;
  // The observer is the only character in the scene and does not detect itself.
  EXPECT_EQ(DetectActors().Update(ai.State, 0, values).Type, AIResultType::Failure);
  EXPECT_EQ(DetectGrenades().Update(ai.State, 0, values).Type, AIResultType::Failure);
}

// Only grenades about to go off count; with OnlyThreatening only those whose blast would reach.
TEST_F(ControlScene, DetectGrenadesSeesTheOnesAboutToGoOff) {
  AIController& ai = Ai("observer", {0, 0, 0}, 0);
  auto throwAt = [&](const Vec3& target) -> platform::shooter::Grenade& {
    auto& grenade = engine.CreateObject("grenade").AddComponent<platform::shooter::Grenade>();
    grenade.Throw({0, 1, 1}, target, {});
    return grenade;
  };
  // The targets lie 2 and about 12.2 from the observer, so only the first blast would reach it.
  platform::shooter::Grenade& near = throwAt({0, 0, 2});
  throwAt({2, 0, 12});
  Frames(1);
  // OnlyThreatening is left at its default, which is on: the distant grenade is not counted until
  // the flag is cleared below.
  DetectGrenades detect;
  ActionState values;
  EXPECT_EQ(detect.Update(ai.State, 0, values).Type, AIResultType::Failure);  // 3 s to go
  // Leaves about 1.8 s until the explosion, which the node takes as about to go off.
  Seconds(1.2f);
  AIResult result = detect.Update(ai.State, 0, values);
  ASSERT_EQ(result.Type, AIResultType::Success);
  EXPECT_EQ(result.Values[0].Count(), 1);
  EXPECT_EQ(result.Values[1].SceneObject().get(), &near.gameObject());

  detect.OnlyThreatening = Value(false);
  result = detect.Update(ai.State, 0, values);
  ASSERT_EQ(result.Type, AIResultType::Success);
  EXPECT_EQ(result.Values[0].Count(), 2);
  EXPECT_EQ(result.Values[1].SceneObject().get(), &near.gameObject());
}

TEST_F(ControlScene, SetOffInAreaSetsOffTheTriggerByNameInFriendsAround) {
  const int32_t trigger = brain.AddTrigger("Regroup");
  // The value has to be declared before the node is built, because the node's constructor reads
  // the trigger's values to give its own slots their types.
  brain.GetTrigger(trigger)->AddValue("Where", ValueType::Vector3);
  AIController& ai = Ai("sender", {0, 0, 0}, 0);
  AIController& mate = MakeAi("mate", {3, 0, 0}, 0);
  AIController& distant = MakeAi("distant", {30, 0, 0}, 0);
  Frames(1);
  SetOffInArea send(brain, trigger);
  EXPECT_EQ(send.Value0.Type, ValueType::Vector3);
  // The trigger declares one value only, so the second slot stays without a type.
  EXPECT_EQ(send.Value1.Type, ValueType::Unknown);
  ActionState values;
  EXPECT_EQ(send.Update(ai.State, 0, values).Type, AIResultType::Finish);
  Frames(1);
  EXPECT_EQ(Count(mate, AIEvent::Trigger), 1);
  // Same team, but 30 away and so outside the node's default area.
  EXPECT_EQ(Count(distant, AIEvent::Trigger), 0);
}

// A friend without a brain stops the sending; the friend reached before it keeps the event.
TEST_F(ControlScene, SendEventInAreaFailsAtAFriendWithoutABrain) {
  AIController& ai = Ai("sender", {0, 0, 0}, 0);
  AIController& reached = MakeAi("reached", {2, 0, 0}, 0);
  platform::shooter::Actor& plain = MakeCharacter("plain", {0, 0, 3}, 0);
  // A character component without an AIController makes this a friend that cannot receive the
  // event.
  plain.gameObject().AddComponent<ShooterCharacter>();
  // Closer than plain, 2 against 3, yet visited after it: the friends are reached in the order
  // they were made, not by distance.
  AIController& after = MakeAi("after", {-2, 0, 0}, 0);
  MakeAi("enemy", {0, 0, -2}, 1);
  Frames(1);
  SendEventInArea send;
  ActionState values;
  // Failing does not take back what was already sent.
  EXPECT_EQ(send.Update(ai.State, 0, values).Type, AIResultType::Failure);
  Frames(1);
  EXPECT_EQ(Count(reached, AIEvent::Investigate), 1);
  EXPECT_EQ(Count(after, AIEvent::Investigate), 0);
  EXPECT_EQ(Count(ai, AIEvent::Investigate), 0);  // not IncludeSelf

  // An inactive character is no longer among the friends, so the same node now gets through to the
  // last one.
  plain.gameObject().SetActive(false);
  EXPECT_EQ(send.Update(ai.State, 0, values).Type, AIResultType::Finish);
  Frames(1);
  EXPECT_EQ(Count(after, AIEvent::Investigate), 1);
}

class AiSetOffFor : public ControlScene {
 protected:
  // Adds the trigger before any test body runs, so it is in the brain when the characters and
  // nodes are made.
  AiSetOffFor() { trigger = brain.AddTrigger("Regroup"); }
  int32_t trigger = 0;
};

// An empty entry is skipped; past the array's count the storage holds stale objects, which are
// no part of it.
TEST_F(AiSetOffFor, ReachesTheCharactersOfAnArrayAndSkipsEmptyEntries) {
  AIController& ai = Ai("sender", {0, 0, 0});
  AIController& member = MakeAi("member", {2, 0, 0}, 0);
  AIController& stale = MakeAi("stale", {4, 0, 0}, 0);
  Frames(1);
  // Three slots: an empty one, member and stale. With the count of 2 given below, stale lies just
  // past the end.
  auto storage = std::make_shared<std::vector<Value>>(
      std::vector<Value>{Value(), Value(ObjectOf(member)), Value(ObjectOf(stale))});
  SetOffFor send(brain, trigger);
  send.Target = Value(storage, 2, ValueType::Object);
  ActionState values;
  EXPECT_EQ(send.Update(ai.State, 0, values).Type, AIResultType::Finish);
  Frames(1);
  EXPECT_EQ(Count(member, AIEvent::Trigger), 1);
  EXPECT_EQ(Count(stale, AIEvent::Trigger), 0);

  // An array of one empty entry reaches nobody, and that is a failure, unlike an empty entry next
  // to a valid one.
  send.Target = Value(std::make_shared<std::vector<Value>>(1), 1, ValueType::Object);
  EXPECT_EQ(send.Update(ai.State, 0, values).Type, AIResultType::Failure);
  // A number is neither an object nor an array, so there is no one to send to.
  send.Target = Value(3.0f);
  EXPECT_EQ(send.Update(ai.State, 0, values).Type, AIResultType::Failure);
}

TEST_F(AiSetOffFor, AnUnknownTriggerIsNotSent) {
  AIController& ai = Ai("sender", {0, 0, 0});
  AIController& member = MakeAi("member", {2, 0, 0}, 0);
  Frames(1);
  // The brain has no trigger with this index. The target is valid, so the failure can only come
  // from the trigger.
  SetOffFor send(brain, trigger + 100);
  send.Target = Value(ObjectOf(member));
  ActionState values;
  EXPECT_EQ(send.Update(ai.State, 0, values).Type, AIResultType::Failure);
}

TEST(AiCombatNodes, SaveLoadSaveIsByteStable) {
  NodeRegistry registry;
  // Only what is registered here gets tested, so a new combat node is covered once
  // RegisterCombatNodes knows it.
  RegisterCombatNodes(registry);
  ExpectSaveLoadSaveIsByteStable(registry);
}

}  // namespace
}  // namespace qorvan::ai::test
