/*
 * Runs State frame by frame over small brains and checks which node is current and which calls the
 * probe nodes wrote to the journal. A test builds nodes and triggers first, then Run ties the
 * brain to the state, and each of the Frames updates the layers. Between frames, Feed hands in
 * events, which triggers of the any node or of the current node can turn into transitions. Action
 * results drive the rest: they fire result triggers, hold or finish the action, or climb out of
 * super actions.
 */
#include <gtest/gtest.h>

#include "ai/runtime/LayerActions.h"
#include "ai/runtime/SaveValue.h"
#include "tests/ai/runtime/RuntimeFixture.h"

namespace qorvan::ai::test {
namespace {

using AiState = RuntimeFixture;

// Setup alone enters nothing. The first frame follows Init, enters the node, begins its extension
// and already updates both, so two frames give one enter and two updates, with the extension after
// its action each time.
TEST_F(AiState, EntersThroughInitAndRunsTheCurrentNode) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  Extension(layer, a, "ax");
  Start(layer, a);
  Run();
  Frames(2);
  EXPECT_EQ(Current(), a);
  EXPECT_EQ(journal,
            (Journal{"a enter", "ax begin", "a update", "ax tick", "a update", "ax tick"}));
  // A layer index outside the brain's layers answers 0, the same as a layer with no current node.
  EXPECT_EQ(state.GetCurrentNode(-1), 0);
  EXPECT_EQ(state.GetCurrentNode(5), 0);
}

// Node id 0 means that no node is current. The any node's triggers work even then, so an event can
// bring a layer to life that Init leads nowhere.
TEST_F(AiState, UnconnectedInitStaysAtEntryWhileAnyTriggersFire) {
  const int32_t layer = AddLayer();
  const int32_t b = Node(layer, "b");
  OnEvent(layer, 0, AIEvent::NoTarget, b);
  Run();
  Frames(3);
  EXPECT_EQ(Current(), 0);
  state.Feed(AIEvent::NoTarget, false);
  Frames(1);
  EXPECT_EQ(Current(), b);
}

// Both triggers wait for the same Search event. The any node's is tried first and uses the event
// up, so the layer goes to b and a's own transition to c never happens, not even in the second
// frame.
TEST_F(AiState, AnyTriggerConsumesTheEventBeforeTheNodeSeesIt) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  const int32_t b = Node(layer, "b");
  const int32_t c = Node(layer, "c");
  Start(layer, a);
  OnEvent(layer, a, AIEvent::Search, c);
  OnEvent(layer, 0, AIEvent::Search, b);
  Run();
  Frames(1);
  state.Feed(AIEvent::Search, Value(Vec3(1, 0, 0), ValueType::Vector3), false);
  Frames(2);
  EXPECT_EQ(Current(), b);
  EXPECT_FALSE(Logged("c enter"));
}

// One action result and the calls it should lead to in five frames of 0.25 s. The probe's script
// repeats its last entry, so the same result comes back on every update.
struct ResultCase {
  const char* name;
  AIResult result;
  int updatesInFiveFrames;
  // Extensions run with every update of the node until its action has finished.
  int extensionTicks;
};

class AiStateResults : public RuntimeFixture, public ::testing::WithParamInterface<ResultCase> {};

// Nothing is connected to the result triggers: what the result alone does to further updates.
TEST_P(AiStateResults, DecideWhetherTheActionIsUpdatedAgain) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a", {GetParam().result});
  Extension(layer, a, "ax");
  Start(layer, a);
  Run();
  Frames(5, 0.25f);
  EXPECT_EQ(Current(), a);
  EXPECT_EQ(CountOf("a update"), GetParam().updatesInFiveFrames);
  EXPECT_EQ(CountOf("ax tick"), GetParam().extensionTicks);
}

// Hold(0.5f) skips one frame after each update, so frames 1, 3 and 5 give 3 updates; Hold(2)
// outlasts the remaining four frames. Success and Failure with no target leave the node running as
// Nothing does. Only Finish stops the extension too, after the single frame that brought the
// result.
INSTANTIATE_TEST_SUITE_P(
    Results, AiStateResults,
    ::testing::Values(ResultCase{"Nothing", AIResult(), 5, 5},
                      ResultCase{"Finish", AIResult::Finish(), 1, 1},
                      ResultCase{"Success", AIResult::Success(), 5, 5},
                      ResultCase{"SuccessOrHold", AIResult::SuccessOrHold(), 5, 5},
                      ResultCase{"Failure", AIResult::Failure(), 5, 5},
                      ResultCase{"HoldHalfASecond", AIResult::Hold(0.5f), 3, 5},
                      ResultCase{"HoldTwoSeconds", AIResult::Hold(2), 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight frames of 0.25 s use up the 2 s, so the second update comes in the ninth. That update
// starts a new hold, and the event fed during it still moves the layer to b.
TEST_F(AiState, HoldTwoSecondsSkipsTheActionButNotItsTriggers) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a", {AIResult::Hold(2)});
  const int32_t b = Node(layer, "b");
  Start(layer, a);
  OnEvent(layer, a, AIEvent::NoTarget, b);
  Run();
  Frames(8, 0.25f);
  EXPECT_EQ(CountOf("a update"), 1);
  Frames(1, 0.25f);
  EXPECT_EQ(CountOf("a update"), 2);
  state.Feed(AIEvent::NoTarget, false);
  Frames(1, 0.25f);
  EXPECT_EQ(Current(), b);
}

// Finish ends the updates of the action, not the stay in the node: a remains current with its one
// update until the event arrives.
TEST_F(AiState, FinishedNodeStillFollowsItsTriggers) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a", {AIResult::Finish()});
  const int32_t b = Node(layer, "b");
  Start(layer, a);
  OnEvent(layer, a, AIEvent::NoTarget, b);
  Run();
  Frames(3);
  state.Feed(AIEvent::NoTarget, false);
  Frames(1);
  EXPECT_EQ(Current(), b);
  EXPECT_EQ(CountOf("a update"), 1);
}

// The node keeps its default limit, which the fourth frame reaches: at 0.75 s the layer is still
// on a, at 1.0 s it is on b.
TEST_F(AiState, TimeLimitFiresWhenDurationReachesIt) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  const int32_t b = Node(layer, "b");
  ActionNode& node = *brain.GetAction(a);
  node.HasLimitedTime = true;
  node.AddTimeOutTrigger(brain);
  Connect(node.TimeOutTrigger, b);
  Start(layer, a);
  Run();
  // The frame that enters the node counts toward its duration.
  Frames(3, 0.25f);
  EXPECT_EQ(Current(), a);
  Frames(1, 0.25f);
  EXPECT_EQ(Current(), b);

  // With target 0 the time-out leads nowhere, so the node outstays its limit: 2.5 s pass and it is
  // still current.
  Connect(node.TimeOutTrigger, 0);
  Run();
  // The earlier run left the layer on b; Go puts it back on a without passing through Init.
  state.Go(layer, a);
  Frames(10, 0.25f);
  EXPECT_EQ(Current(), a);
}

// How an action answers its updates, whether an extension runs beside it, and how often the action
// is updated before the limit takes the layer away.
struct TimeLimitCase {
  const char* name;
  AIResult result;
  bool hasExtension;
  int updatesBeforeTimeOut;
};

class AiStateTimeLimits : public RuntimeFixture,
                          public ::testing::WithParamInterface<TimeLimitCase> {};

// A node's time counts toward its limit on every frame of its level, whether its action runs,
// holds, or holds while an extension keeps running.
TEST_P(AiStateTimeLimits, CountEveryFrameTheNodeIsCurrent) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a", {GetParam().result});
  const int32_t b = Node(layer, "b");
  if (GetParam().hasExtension) Extension(layer, a, "ax");
  ActionNode& node = *brain.GetAction(a);
  node.HasLimitedTime = true;
  node.AddTimeOutTrigger(brain);
  Connect(node.TimeOutTrigger, b);
  Start(layer, a);
  Run();
  Frames(3, 0.25f);
  EXPECT_EQ(Current(), a);
  Frames(1, 0.25f);
  EXPECT_EQ(Current(), b);
  // The frame that reaches the limit still runs the node before leaving it, hence 4 updates and 4
  // ticks rather than 3. An action holding for 10 s gets only its first update.
  EXPECT_EQ(CountOf("a update"), GetParam().updatesBeforeTimeOut);
  EXPECT_EQ(CountOf("ax tick"), GetParam().hasExtension ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(TimeLimits, AiStateTimeLimits,
                         ::testing::Values(TimeLimitCase{"Updating", AIResult(), false, 4},
                                           TimeLimitCase{"Holding", AIResult::Hold(10), false, 1},
                                           TimeLimitCase{"HoldingWithExtension", AIResult::Hold(10),
                                                         true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiState, ResultTriggerStoresOutputsAndMoves) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a", {AIResult::Success({Value(4.0f)})});
  const int32_t b = Node(layer, "b");
  Start(layer, a);
  Connect(Success(a), b);
  const int32_t output = brain.AddVariable(ValueType::Float, "out", VariableClass::Parameter);
  // The trigger's Values name the variables that take the result's values, so the 4 returned with
  // Success lands in the variable "out".
  brain.GetNodeTrigger(Success(a))->Values.push_back(output);
  Run();
  Frames(1);
  EXPECT_EQ(Current(), b);
  EXPECT_EQ(state.GetValue(output).Float(), 4.0f);
  EXPECT_TRUE(Logged("a exit"));
}

// Layers with a higher index run first, and a freezing layer stops those with a lower index: with
// the flag on layer 2, layers 3 and 2 are updated while 1 and 0 stand still.
TEST_F(AiState, FreezingLayerStopsTheLayersBelowIt) {
  int32_t nodes[4];
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t layer = AddLayer();
    nodes[i] = Node(layer, "n" + std::to_string(i));
    Start(layer, nodes[i]);
  }
  brain.Layers[2].IsFreezingLayersAbove = true;
  Run();
  Frames(2);
  EXPECT_EQ(CountOf("n3 update"), 2);
  EXPECT_EQ(CountOf("n2 update"), 2);
  EXPECT_EQ(CountOf("n1 update"), 0);
  EXPECT_EQ(CountOf("n0 update"), 0);

  // A run-time freeze value replaces the design flag.
  state.Layers[2].HasFreezeValue = true;
  // This value counts only because HasFreezeValue is set; the design flag on the brain's layer is
  // still true and would freeze otherwise.
  state.Layers[2].IsFreezingAboveLayers = false;
  Frames(1);
  EXPECT_EQ(CountOf("n1 update"), 1);
  EXPECT_EQ(CountOf("n0 update"), 1);
}

// Both nodes succeed at once and lead to each other, so without a limit one frame would never end.
// More than one enter shows that transitions do chain within a frame; at most 402 shows that the
// chain is cut off.
TEST_F(AiState, CircularTransitionsAreBoundedPerFrame) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a", {AIResult::Success()});
  const int32_t b = Node(layer, "b", {AIResult::Success()});
  Start(layer, a);
  Connect(Success(a), b);
  Connect(Success(b), a);
  // An any-trigger that fires without consuming an event, while an unmatched event waits.
  const int32_t always = brain.AddNodeExpressionTrigger("always", true);
  brain.GetNodeTrigger(always)->Expression = Value(true);
  Connect(always, a);
  brain.Layers[0].Any.Triggers.push_back(always);
  Run();
  state.Feed(AIEvent::NoTarget, false);
  Frames(1);
  const int enters = CountOf("a enter") + CountOf("b enter");
  EXPECT_GT(enters, 1);
  EXPECT_LE(enters, 2 * 2 * 100 + 2);  // two passes (one event waiting), 100 updates each
}

// The success of n leaves inner, whose own Success is an exit too and leaves outer, whose Success
// leads to z. The whole climb takes place in one frame.
TEST_F(AiState, ExitsClimbThroughEveryEnclosingSuperAction) {
  const int32_t layer = AddLayer();
  const int32_t outer = Super(layer);
  const int32_t inner = Super(layer, outer);
  const int32_t n = Node(layer, "n", {AIResult::Success()}, inner);
  const int32_t z = Node(layer, "z");
  Start(layer, outer);
  // The third argument picks the super action whose Init is set, so entering outer leads on to
  // inner and from there to n.
  Start(layer, inner, outer);
  Start(layer, n, inner);
  Connect(Success(n), Brain::ExitID);
  Connect(Success(inner), Brain::ExitID);
  Connect(Success(outer), z);
  Run();
  Frames(1);
  EXPECT_EQ(Current(), z);
  EXPECT_TRUE(Logged("n exit"));

  // A chain that ends at the top level without a way out stops there.
  Connect(Success(outer), Brain::ExitID);
  Run();
  // The first run ended on z, so the layer is put back to its entry to go down to n once more. Now
  // outer's exit has no super action around it, and the layer stays on n instead of ending up
  // without a node.
  state.Layers[0].Reset();
  Frames(2);
  EXPECT_EQ(Current(), n);
}

// The super action itself is never the current node here, yet its extension ticks once per frame
// for as long as its child n is current.
TEST_F(AiState, ExtensionOfASuperActionRunsWhileAChildIsCurrent) {
  const int32_t layer = AddLayer();
  const int32_t outer = Super(layer);
  const int32_t n = Node(layer, "n", {}, outer);
  Extension(layer, outer, "sx");
  Start(layer, outer);
  Start(layer, n, outer);
  Run();
  Frames(3);
  EXPECT_EQ(Current(), n);
  EXPECT_EQ(CountOf("sx tick"), 3);
  EXPECT_EQ(CountOf("n update"), 3);
}

TEST_F(AiState, RestartLayerLeavesTheNodeAndStartsAgain) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  const int32_t restart = brain.AddAction(layer, 0, std::make_unique<RestartLayer>(), {0, 0});
  Extension(layer, restart, "rx");
  Start(layer, a);
  OnEvent(layer, a, AIEvent::NoTarget, restart);
  Run();
  Frames(1);
  state.Feed(AIEvent::NoTarget, false);
  // One frame covers the whole round: the event leads from a to the restart node, and the layer
  // runs from its Init into a again.
  Frames(1);
  EXPECT_EQ(Current(), a);
  EXPECT_EQ(CountOf("a enter"), 2);
  EXPECT_TRUE(Logged("rx end"));
  // Only the node entered last keeps a record; those of the restart node and of the first stay in
  // a are gone.
  EXPECT_EQ(state.Layers[0].ActionStates.Ids(), std::vector<int32_t>{a});
}

// The restart node lies inside outer, so outer's own Init is followed again. The event is used up
// by the first restart, which is why the further frames add no more enters.
TEST_F(AiState, RestartNodeRunsTheSuperActionsEntryAgain) {
  const int32_t layer = AddLayer();
  const int32_t outer = Super(layer);
  const int32_t a = Node(layer, "a", {}, outer);
  const int32_t restart = brain.AddAction(layer, outer, std::make_unique<RestartNode>(), {0, 0});
  Start(layer, outer);
  Start(layer, a, outer);
  OnEvent(layer, a, AIEvent::NoTarget, restart);
  Run();
  Frames(1);
  state.Feed(AIEvent::NoTarget, false);
  Frames(3);
  EXPECT_EQ(Current(), a);
  EXPECT_EQ(CountOf("a enter"), 2);
  EXPECT_EQ(CountOf("a exit"), 1);
}

// Layer 1 runs before layer 0, so the freeze set on entering its first frame already holds for
// that frame and "below" gets no update. Unfreezing works within its frame as well: both frames
// after the event update "below", which makes 2.
TEST_F(AiState, FreezeActionsSetTheRunTimeValue) {
  for (int32_t i = 0; i < 2; ++i) AddLayer();
  const int32_t below = Node(0, "below");
  Start(0, below);
  const int32_t freeze = brain.AddAction(1, 0, std::make_unique<FreezeAboveLayers>(), {0, 0});
  const int32_t unfreeze = brain.AddAction(1, 0, std::make_unique<UnfreezeAboveLayers>(), {0, 0});
  Start(1, freeze);
  OnEvent(1, freeze, AIEvent::NoTarget, unfreeze);
  Run();
  Frames(2);
  EXPECT_EQ(CountOf("below update"), 0);
  state.Feed(AIEvent::NoTarget, false);
  Frames(2);
  EXPECT_EQ(CountOf("below update"), 2);
}

TEST_F(AiState, ChangingTheBrainLeavesNodesItDoesNotKeep) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  Extension(layer, a, "ax");
  Start(layer, a);
  Run();
  Frames(1);

  // The other brain has as many layers as the first, so the layer count alone cannot show the
  // change. The node and its extension must still be ended, as their ids belong to the old brain.
  Brain sameShape;
  sameShape.AddLayer("Other");
  state.Setup(&sameShape, nullptr);
  EXPECT_TRUE(Logged("a exit"));
  EXPECT_TRUE(Logged("ax end"));
  EXPECT_EQ(Current(), 0);

  // Without clearing, the "a exit" of the first change would satisfy the check after the second
  // one.
  journal.clear();
  Run();
  Frames(1);
  Brain twoLayers;
  twoLayers.AddLayer("One");
  twoLayers.AddLayer("Two");
  state.Setup(&twoLayers, nullptr);
  EXPECT_TRUE(Logged("a exit"));
  EXPECT_EQ(state.Layers.size(), 2u);
}

// Two ways to run a save: listed on a trigger it runs when that transition fires, listed in the
// layer's GlobalSaves it needs no transition. Both have run after one frame, leaving 7 and 1.
TEST_F(AiState, SavesRunWhenTheirTransitionFiresAndGlobalOnesEveryUpdate) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a", {AIResult::Success()});
  const int32_t b = Node(layer, "b");
  Start(layer, a);
  Connect(Success(a), b);
  const int32_t saved = brain.AddVariable(ValueType::Float, "saved", VariableClass::Listed);
  const int32_t counted = brain.AddVariable(ValueType::Float, "counted", VariableClass::Listed);
  auto onMove = std::make_unique<SaveValue>(brain, saved);
  onMove->Value = Value(7.0f);
  const int32_t save = brain.AddExpression(layer, 0, std::move(onMove), {0, 0});
  brain.GetNodeTrigger(Success(a))->Saves.push_back(save);
  auto always = std::make_unique<SaveValue>(brain, counted);
  always->Value = Value(1.0f);
  brain.GetLayer(layer)->GlobalSaves.push_back(
      brain.AddExpression(layer, 0, std::move(always), {0, 0}));
  Run();
  // A listed variable has no value until something is saved to it, so before the first frame its
  // type is Unknown.
  EXPECT_EQ(state.GetValue(saved).Type, ValueType::Unknown);
  Frames(1);
  EXPECT_EQ(Current(), b);
  EXPECT_EQ(state.GetValue(saved).Float(), 7.0f);
  EXPECT_EQ(state.GetValue(counted).Float(), 1.0f);

  // Nothing to save: the variable keeps what it had.
  SaveValue empty;
  empty.Variable = saved;
  EXPECT_EQ(empty.Evaluate(0, state).Type, ValueType::Unknown);
  EXPECT_EQ(state.GetValue(saved).Float(), 7.0f);
  EXPECT_EQ(empty.GetText(brain), "SaveValue(" + Value().GetText(&brain) + ")");
}

// Setup with a null brain ends the current node and its extension, and later frames update
// nothing: the count stays at the 1 from before.
TEST_F(AiState, TakingTheBrainAwayLeavesTheCurrentNodes) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  Extension(layer, a, "ax");
  Start(layer, a);
  Run();
  Frames(1);
  state.Setup(nullptr, nullptr);
  EXPECT_TRUE(Logged("a exit"));
  EXPECT_TRUE(Logged("ax end"));
  Frames(1);
  EXPECT_EQ(CountOf("a update"), 1);
}

TEST_F(AiState, VanishedCurrentNodeReturnsTheLayerToItsEntry) {
  const int32_t layer = AddLayer();
  const int32_t a = Node(layer, "a");
  Start(layer, a);
  Run();
  // An id the brain does not have, with the entry flag cleared, makes the layer look as if it were
  // in the middle of a node. The next frame finds no such node, falls back to the entry and
  // follows Init to a.
  state.Layers[0].CurrentNode = 999;
  state.Layers[0].IsEntry = false;
  Frames(1);
  EXPECT_EQ(Current(), a);
}

}  // namespace
}  // namespace qorvan::ai::test
