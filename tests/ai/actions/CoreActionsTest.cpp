/*
 * Tests the core actions of the AI brains in two ways. Some tests build a small graph, run it
 * frame by frame and compare the current node; others update a single action directly and look at
 * its result and the state. Graph tests add their nodes and connections first and call Run
 * afterwards. The last test loads brain files from disk and needs the QORVAN_DATA environment
 * variable.
 */
#include "ai/actions/CoreActions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ai/actions/EventActions.h"
#include "ai/actions/FlowActions.h"
#include "ai/actions/TargetActions.h"
#include "ai/actions/ValueActions.h"
#include "ai/graph/BrainAsset.h"
#include "ai/runtime/LayerActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "tests/ai/runtime/RuntimeFixture.h"

namespace qorvan::ai::test {
namespace {

class AiCoreActions : public RuntimeFixture {
 protected:
  template <class T>
  T& Place(int32_t layer, std::unique_ptr<T> action, int32_t& id) {
    // The reference is taken before the move, because the pointer is empty afterwards. The brain
    // owns the action from then on, and id receives the number used to connect it.
    T& placed = *action;
    id = brain.AddAction(layer, 0, std::move(action), {0, 0});
    return placed;
  }
  // Runs an action once on a state without a graph.
  AIResult Once(const BaseAction& action) {
    // Fresh on each call, so nothing an action keeps in its ActionState carries over to the next
    // one. A test that needs several updates of one action has to keep its own.
    ActionState values;
    return action.Update(state, 0, values);
  }
};

struct IfCase {
  const char* name;
  Value value;
  bool isTrue;
};

class AiIf : public AiCoreActions, public ::testing::WithParamInterface<IfCase> {};

// 0.5 must take the failure branch and 1.5 the success branch, so the fraction is dropped before
// the test for zero; -1 counts as true.
TEST_P(AiIf, BranchesOnTheIntegerPartOfTheValue) {
  const int32_t layer = AddLayer();
  int32_t id = 0;
  auto action = std::make_unique<If>();
  action->Value = GetParam().value;
  Place(layer, std::move(action), id);
  const int32_t yes = Node(layer, "yes");
  const int32_t no = Node(layer, "no");
  Start(layer, id);
  Connect(Success(id), yes);
  Connect(Failure(id), no);
  Run();
  Frames(1);
  EXPECT_EQ(Current(), GetParam().isTrue ? yes : no);
}

INSTANTIATE_TEST_SUITE_P(Values, AiIf,
                         ::testing::Values(IfCase{"True", Value(true), true},
                                           IfCase{"False", Value(false), false},
                                           IfCase{"Half", Value(0.5f), false},
                                           IfCase{"OneAndAHalf", Value(1.5f), true},
                                           IfCase{"MinusOne", Value(-1.0f), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiCoreActions, ChanceIfAtTheEndsOfTheRangeIsCertain) {
  for (const float fraction : {0.0f, 1.0f}) {
    ChanceIf chance;
    chance.Fraction = Value(fraction);
    // A wrong comparison at the edge of the range might show only for a rare draw, so each end is
    // tried with 200 seeds.
    for (uint32_t seed = 0; seed < 200; ++seed) {
      platform::engine::Random::Seed(seed);
      const AIResult result = Once(chance);
      ASSERT_EQ(result.Type, fraction > 0 ? AIResultType::Success : AIResultType::Failure);
      EXPECT_TRUE(result.CanHold);
    }
  }
}

TEST_F(AiCoreActions, WaitSucceedsInTheFirstUpdateAfterItsDuration) {
  const int32_t layer = AddLayer();
  int32_t wait = 0;
  Place(layer, std::make_unique<Wait>(), wait).Duration = Value(2.0f);
  Extension(layer, wait, "look");
  const int32_t next = Node(layer, "next");
  Start(layer, wait);
  Connect(Success(wait), next);
  Run();
  // Eight frames of 0.25 s add up to exactly 2.0 s, since 0.25 has no rounding error in binary.
  // The wait must still hold then and end in the ninth frame.
  Frames(8, 0.25f);
  EXPECT_EQ(Current(), wait);
  Frames(1, 0.25f);
  EXPECT_EQ(Current(), next);
  // One tick for each of the nine frames, including the one in which the wait ended.
  EXPECT_EQ(CountOf("look tick"), 9);
}

TEST_F(AiCoreActions, NextFrameFinishesInTheFollowingUpdateAndHoldNever) {
  const int32_t layer = AddLayer();
  int32_t nextFrame = 0;
  Place(layer, std::make_unique<NextFrame>(), nextFrame);
  int32_t hold = 0;
  Place(layer, std::make_unique<Hold>(), hold);
  Start(layer, nextFrame);
  Connect(Success(nextFrame), hold);
  Run();
  // The first update enters NextFrame and must not leave it yet; the second moves on to Hold.
  Frames(1);
  EXPECT_EQ(Current(), nextFrame);
  Frames(1);
  EXPECT_EQ(Current(), hold);
  // Hold must not end by itself, so even a long run has to leave the same node current.
  Frames(300);
  EXPECT_EQ(Current(), hold);
}

TEST_F(AiCoreActions, ArraysGrowByOneAndLoseEveryNearlyEqualElement) {
  AddTo add(7);
  // 1.0005 is added as an element of its own, although the removal below treats it as equal to
  // 1.0.
  for (const float element : {1.0f, 2.0f, 1.0005f}) {
    add.Value = Value(element);
    EXPECT_EQ(Once(add).Type, AIResultType::Finish);
  }
  const Value grown = state.GetValue(7);
  ASSERT_EQ(grown.Type, ValueType::Array);
  EXPECT_EQ(grown.Count(), 3);
  EXPECT_EQ(grown.Array->size(), 3u);
  EXPECT_EQ(grown.SubType, ValueType::Float);

  RemoveFrom remove(7);
  remove.Value = Value(1.0f);
  Once(remove);
  const Value left = state.GetValue(7);
  // Removing 1.0 takes out both 1.0 and 1.0005, so of three elements only 2.0 is left.
  ASSERT_EQ(left.Count(), 1);
  EXPECT_EQ(left.ElementAt(0).Float(), 2.0f);
  // A copy taken before the removal still reads the old elements.
  EXPECT_EQ(grown.ElementAt(0).Float(), 1.0f);

  // Removing from a variable that holds nothing must not create an entry for it.
  RemoveFrom nothingStored(8);
  Once(nothingStored);
  EXPECT_EQ(state.Values.count(8), 0u);
}

TEST_F(AiCoreActions, AddToNeverWritesIntoSharedStorage) {
  // A brain constant with spare room: every character running the brain shares it.
  auto shared = std::make_shared<std::vector<Value>>(4);
  (*shared)[0] = Value(5.0f);
  SetValue set(3);
  // The storage has four slots but the value counts only one, so an append in place would find
  // room in slot 1.
  set.Value = Value(ValueArray(shared), 1, ValueType::Float);
  Once(set);
  AddTo add(3);
  add.Value = Value(6.0f);
  Once(add);
  EXPECT_EQ(state.GetValue(3).Count(), 2);
  EXPECT_EQ(state.GetValue(3).ElementAt(1).Float(), 6.0f);
  // Slot 1 still has no type, which shows that 6.0 went into other storage than the shared one.
  EXPECT_EQ((*shared)[1].Type, ValueType::Unknown);
}

TEST_F(AiCoreActions, SetValueNeedsAVariable) {
  // Id 0 stands for no variable: the action still finishes, but nothing is stored.
  SetValue none(0);
  none.Value = Value(1.0f);
  EXPECT_EQ(Once(none).Type, AIResultType::Finish);
  EXPECT_TRUE(state.Values.empty());
}

// Follows a chain: GenerateEvent raises a built-in event, its trigger leads to SetOff, and the
// custom trigger that SetOff raises leads to the done node. Each handover takes one more frame.
TEST_F(AiCoreActions, EventsAndCustomTriggersReachTheOwnLayers) {
  const int32_t layer = AddLayer();
  const int32_t alarm = brain.AddTrigger("Alarm");
  brain.GetTrigger(alarm)->AddValue("Where", ValueType::Vector3);
  int32_t generate = 0;
  Place(layer, std::make_unique<GenerateEvent>(AIEvent::Investigate), generate).Value0 =
      Value(Vec3(1, 2, 3), ValueType::Vector3);
  int32_t setOff = 0;
  SetOff& off = Place(layer, std::make_unique<SetOff>(brain, alarm), setOff);
  // The type comes from the trigger's declared value and is there before the test assigns
  // anything.
  EXPECT_EQ(off.Value0.Type, ValueType::Vector3);
  EXPECT_EQ(off.GetTrigger(brain), brain.GetTrigger(alarm));
  off.Value0 = Value(Vec3(4, 5, 6), ValueType::Vector3);
  const int32_t done = Node(layer, "done");
  Start(layer, generate);
  const int32_t investigate = OnEvent(layer, generate, AIEvent::Investigate, setOff);
  const int32_t custom = brain.AddNodeCustomTrigger("alarm", alarm);
  const int32_t where = brain.AddVariable(ValueType::Vector3, "Where", VariableClass::Parameter);
  // Connects the trigger's value to a variable, from which the position sent along can be read
  // after the match.
  brain.GetNodeTrigger(custom)->Values.push_back(where);
  Connect(custom, done);
  brain.GetAction(setOff)->Triggers.push_back(custom);
  Run();
  Frames(1);
  EXPECT_EQ(Current(), generate);  // raised while the layer updates: matched in its next update
  Frames(1);
  EXPECT_EQ(Current(), setOff);
  EXPECT_EQ(state.GetValue(brain.GetNodeTrigger(investigate)->Values[0]).Vector3(), Vec3(1, 2, 3));
  EXPECT_TRUE(state.WasInvestigationTriggered);
  Frames(1);
  EXPECT_EQ(Current(), done);
  EXPECT_EQ(state.GetValue(where).Vector3(), Vec3(4, 5, 6));
}

TEST_F(AiCoreActions, TargetActionsChangeTheTargetRecord) {
  BaseActor& self = MakeActor("self");
  BaseActor& enemy = MakeActor("enemy", Vec3(6, 0, 0), 1);
  AddLayer();
  Run(&self);

  SetTarget set;
  set.Object = Value(ObjectRef(&enemy.gameObject()));
  Once(set);
  EXPECT_EQ(state.Target.get(), &enemy.gameObject());
  EXPECT_TRUE(state.IsTargetVisible);

  // Moving the known position directly tells nobody and looks at nothing.
  state.Layers[0].CurrentEvents.clear();
  hidden.push_back(Vec3(6, 0, 0));
  SetTargetPosition move;
  move.Position = Value(Vec3(9, 0, 9), ValueType::Vector3);
  Once(move);
  EXPECT_EQ(state.TargetPosition, Vec3(9, 0, 9));
  EXPECT_TRUE(state.IsTargetVisible);
  EXPECT_TRUE(state.Layers[0].CurrentEvents.empty());

  SetOffSearch search;
  // An object given as the position is read as the place where it stands, here (6, 0, 0).
  search.Position = Value(ObjectRef(&enemy.gameObject()));
  Once(search);
  ASSERT_EQ(state.Layers[0].CurrentEvents.size(), 1u);
  EXPECT_EQ(state.Layers[0].CurrentEvents[0].Value0.Vector3(), Vec3(6, 0, 0));

  EXPECT_EQ(Once(SpreadTargetToFriends()).Type, AIResultType::Failure);
  Once(UnsetTarget());
  EXPECT_FALSE(state.Target);
  EXPECT_EQ(state.Layers[0].CurrentEvents.back().Type, AIEvent::NoTarget);

  // Both actions are built without a value and must fall back to 90.
  Once(SetFieldOfView());
  Once(SetViewDistance());
  EXPECT_EQ(state.FieldOfView, 90);
  EXPECT_EQ(state.ViewDistance, 90);
}

TEST_F(AiCoreActions, CustomActionWaitsWhileTheCharacterPerformsIt) {
  BaseActor& self = MakeActor("self");
  Run(&self);
  bool performing = false;
  std::string asked;
  link.PerformCustomAction = [&](BaseActor&, std::string_view name) { asked = name; };
  link.IsPerformingCustomAction = [&](const BaseActor&) { return performing; };
  CustomAction action;
  action.Name = Value("wave");
  // Shared by all the updates below, because HasStarted has to last from one to the next.
  ActionState values;
  // The character has been asked but is not performing yet; the action must hold here and not take
  // this for the end.
  EXPECT_EQ(action.Update(state, 0, values).Type, AIResultType::Hold);
  EXPECT_EQ(asked, "wave");
  performing = true;
  EXPECT_EQ(action.Update(state, 0, values).Type, AIResultType::Hold);
  EXPECT_TRUE(values.HasStarted);
  performing = false;
  // Finishes only now, after the performance was seen to start and then to stop.
  EXPECT_EQ(action.Update(state, 0, values).Type, AIResultType::Finish);
}

class AiShippedBrains : public AiCoreActions, public ::testing::WithParamInterface<const char*> {};

TEST_P(AiShippedBrains, LoadWithEveryClassKnownAndRun) {
  NodeRegistry registry;
  // Both sets of classes have to be registered before the load, which looks the brain's classes up
  // in this registry.
  RegisterRuntimeNodes(registry);
  RegisterCoreActions(registry);
  const char* data = std::getenv("QORVAN_DATA");
  ASSERT_NE(data, nullptr);
  std::string error;
  BrainAsset::LoadNotes notes;
  const auto loaded = BrainAsset::Load(std::string(data) + "/brains/" + GetParam() + ".json",
                                       registry, error, &notes);
  // Unknown classes are errors now; warnings (a variable written but never read) are allowed.
  ASSERT_TRUE(loaded) << error;

  // Starts before Setup, so lines logged while the brain is being set up count too.
  platform::engine::LogCapture log;
  BaseActor& self = MakeActor("self");
  BaseActor& enemy = MakeActor("enemy", Vec3(5, 0, 0), 1);
  state.Setup(loaded.get(), &self);
  // Thirty quiet frames, then a hit that names the enemy, then thirty more in which the brain has
  // to make that enemy its target.
  Frames(30);
  state.Feed(AIEvent::GetHit, Value(Vec3(1), ValueType::Vector3),
             Value(Vec3(0), ValueType::Vector3), Value(ObjectRef(&enemy.gameObject())), false);
  Frames(30);
  EXPECT_EQ(state.Target.get(), &enemy.gameObject());
  EXPECT_FALSE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Brains, AiShippedBrains, ::testing::Values("guard", "sentry"));

}  // namespace
}  // namespace qorvan::ai::test
