/*
 * Runs the nodes that act on scene objects, animators, events and audio against a live scene. Each
 * node gets its inputs through Value fields and is run for one character's controller; the test
 * then compares the result type and looks at the object, animator or audio backend for the effect.
 * Characters and objects are created first and one frame is stepped before any action runs. Finish
 * means the action did its work or had nothing to do, Failure that it found no usable target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/scene/AnimatorActions.h"
#include "ai/scene/AnimatorExpressions.h"
#include "ai/scene/ObjectActions.h"
#include "ai/scene/PlayAudioAt.h"
#include "ai/scene/SceneNodes.h"
#include "ai/scene/SendEventTo.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "tests/ai/scene/SenseScene.h"

namespace qorvan::ai::test {
namespace {

using SceneActions = SenseScene;

// One real object in the list is enough for Finish; the empty element beside it is passed over.
TEST_F(SceneActions, SwitchingObjectsFinishesWhenAnyObjectWasThere) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  platform::engine::GameObject& lamp = Thing("lamp", {1, 0, 1});
  platform::engine::GameObject& gone = Thing("gone", {2, 0, 2});
  const Value lampAndNothing = List({Of(lamp), Value()});
  Frames(1);

  Deactivate off;
  off.Object = lampAndNothing;
  EXPECT_EQ(Run(off, self), AIResultType::Finish);
  EXPECT_FALSE(lamp.activeSelf());
  Activate on;
  on.Object = lampAndNothing;
  EXPECT_EQ(Run(on, self), AIResultType::Finish);
  EXPECT_TRUE(lamp.activeSelf());

  // An element past the count is a leftover of an earlier result: it is no target any more.
  Value counted = List({Of(lamp), Of(gone)});
  // The second element is still stored, but with a count of 1 only the lamp is a target, so "gone"
  // stays active.
  counted.SetCount(1);
  off.Object = counted;
  EXPECT_EQ(Run(off, self), AIResultType::Finish);
  EXPECT_FALSE(lamp.activeSelf());
  EXPECT_TRUE(gone.activeSelf());
  // No element is visited with a negative count, and that ends in Failure just as an empty target
  // does.
  counted.SetCount(-3);  // a damaged count walks nothing
  on.Object = counted;
  EXPECT_EQ(Run(on, self), AIResultType::Failure);

  // None of these holds a scene object: an empty value, a list of empty values, a number and a
  // point.
  const Value nothing[] = {Value(), List({Value(), Value()}), Value(1.0f), V3(1, 0, 1)};
  for (const Value& target : nothing) {
    on.Object = target;
    EXPECT_EQ(Run(on, self), AIResultType::Failure);
  }
}

TEST_F(SceneActions, CopiesComeOutAsTheSuccessOutput) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  platform::engine::GameObject& crate = Thing("crate", {1, 0, 1});
  crate.transform().SetRotation(platform::engine::QuatFromEuler({0, 90, 0}));
  Frames(1);

  Instantiate copy;
  for (const Value& nothing : {Value(), Value(1.0f), V3(1, 0, 1)}) {
    copy.Object = nothing;
    EXPECT_EQ(Run(copy, self), AIResultType::Failure);
  }
  copy.Object = Of(crate);
  ActionState values;
  // Update is called directly because the result's Values are needed, and Run hands back only the
  // type.
  const AIResult made = copy.Update(self.State, 0, values);
  ASSERT_EQ(made.Type, AIResultType::Finish);
  ASSERT_EQ(made.Values.size(), 1u);
  const auto first = made.Values[0].SceneObject();
  ASSERT_TRUE(first);
  // A new object under the original's name, so the two can be told apart by address only.
  EXPECT_NE(first.get(), &crate);
  EXPECT_EQ(first->name(), "crate");

  // Placed at a point, turned as the original is.
  InstantiateAt at;
  at.Object = Of(crate);
  at.Position = V3(4, 0, -2);
  const AIResult placed = at.Update(self.State, 0, values);
  ASSERT_EQ(placed.Type, AIResultType::Finish);
  const auto second = placed.Values[0].SceneObject();
  ASSERT_TRUE(second);
  EXPECT_NEAR(glm::distance(second->transform().position(), platform::engine::Vec3(4, 0, -2)), 0,
              1e-4f);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(second->transform().rotation(), crate.transform().rotation())), 1,
              1e-4f);
}

// A target counts only if it has a controller to take the event: the crate alone gives Failure,
// the crate together with the listener gives Finish. The sender hears nothing, as the event goes
// to the listed targets and not to everyone.
TEST_F(SceneActions, SentEventsReachOnlyCharactersWithABrain) {
  AIController& sender = MakeAi("sender", {0, 0, 0}, 0);
  AIController& listener = MakeAi("listener", {5, 0, 0}, 0);
  platform::engine::GameObject& crate = Thing("crate", {2, 0, 0});
  Frames(1);
  SendEventTo send(AIEvent::Search);
  send.Value0 = V3(3, 0, 4);
  EXPECT_EQ(send.GetEvent(brain), AIEvent::Search);

  send.Target = Of(crate);
  EXPECT_EQ(Run(send, sender), AIResultType::Failure);
  EXPECT_EQ(NodeClassOf<SendEventTo>().Failure, "Unable");

  send.Target = List({Of(crate), Of(listener)});
  EXPECT_EQ(Run(send, sender), AIResultType::Finish);
  Frames(1);
  EXPECT_EQ(Count(listener, AIEvent::Search), 1);
  EXPECT_EQ(Count(sender, AIEvent::Search), 0);
}

// The type of the value decides which kind of animator parameter is set: a Boolean goes to Shoot,
// a Float to Run. Triggers have an action of their own. Without an animator, setting still gives
// Finish and reading gives false or 0.
TEST_F(SceneActions, AnimatorParametersAreSetAndReadByKind) {
  AIController& plain = MakeAi("plain", {0, 0, 0}, 0);
  AIController& animated = MakeAi("animated", {3, 0, 0}, 0);
  std::vector<std::string> errors;
  auto controller = std::make_shared<const platform::animation::AnimatorController>(
      platform::animation::AnimatorController::Parse(
          R"({"parameters": [{"name": "Shoot", "type": "bool"}, {"name": "Run", "type": "float"},
                             {"name": "Hit", "type": "trigger"}],
              "states": [{"name": "Idle", "length": 1, "loop": true}]})",
          "test", errors));
  ASSERT_TRUE(errors.empty());
  auto& animator = animated.gameObject().AddComponent<platform::animation::Animator>();
  animator.SetController(controller);
  // The animator was added after the character had been made, so the state is set up again with
  // the same brain and actor before the first frame.
  animated.State.Setup(&brain, animated.Actor());
  Frames(1);

  SetAnimatorValue set;
  set.Name = Value("Shoot");
  set.Value = Value(true);
  GetAnimatorBool shoot;
  shoot.Name = Value("Shoot");
  // Without a controller nothing is set and nothing is read, and the graph goes on.
  EXPECT_EQ(Run(set, plain), AIResultType::Finish);
  EXPECT_FALSE(Bool(shoot, plain));

  EXPECT_EQ(Run(set, animated), AIResultType::Finish);
  EXPECT_TRUE(Bool(shoot, animated));
  set.Name = Value("Run");
  set.Value = Value(0.75f);
  EXPECT_EQ(Run(set, animated), AIResultType::Finish);
  GetAnimatorFloat run;
  run.Name = Value("Run");
  EXPECT_FLOAT_EQ(Evaluate(run, animated).Float(), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(run, plain).Float(), 0.0f);
  // A kind with no parameter of its own sets nothing.
  set.Value = Value("fast");
  // The text is neither a Boolean nor a number, so Run keeps the 0.75 set before while the action
  // still ends with Finish.
  EXPECT_EQ(Run(set, animated), AIResultType::Finish);
  EXPECT_FLOAT_EQ(Evaluate(run, animated).Float(), 0.75f);

  SetAnimatorTrigger hit;
  hit.Name = Value("Hit");
  EXPECT_EQ(Run(hit, plain), AIResultType::Finish);
  EXPECT_EQ(Run(hit, animated), AIResultType::Finish);
  EXPECT_TRUE(animator.IsTriggerSet("Hit"));
  EXPECT_EQ(shoot.GetText(brain), "GetAnimatorBool(Shoot)");
}

TEST_F(SceneActions, ClipsPlayOnceAtThePointAndTidyUpAfter) {
  AIController& self = MakeAi("self", {0, 0, 0}, 0);
  auto& audio = engine.System<platform::audio::AudioSystem>();
  audio.SetClipLength("alarm", 0.1f);
  auto* backend = audio.backendAs<platform::audio::NullAudioBackend>();
  ASSERT_NE(backend, nullptr);
  // The clip is handed to the node by address, so it has to outlive the node's use of it.
  platform::audio::AudioClip alarm("alarm");
  Frames(1);

  PlayAudioAt play;
  EXPECT_EQ(Run(play, self), AIResultType::Finish);  // no clip: nothing to play
  EXPECT_TRUE(backend->played().empty());
  play.Clip = Value::MakeAudioClip(&alarm);
  play.Position = V3(1, 0, 2);
  play.Volume = Value(0.5f);
  EXPECT_EQ(Run(play, self), AIResultType::Finish);
  ASSERT_EQ(backend->CountPlayed("alarm"), 1);
  EXPECT_FLOAT_EQ(backend->played().back().volume, 0.5f);
  // The sound plays from a scene object created for it at the given point, which is found here by
  // its name.
  platform::engine::GameObject* sound = engine.FindObject("One shot audio");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->transform().position(), Vec3(1, 0, 2));
  // Ten frames outlast the 0.1 s clip, after which both the object and its voice must be gone.
  Frames(10);
  EXPECT_EQ(engine.FindObject("One shot audio"), nullptr);
  EXPECT_EQ(backend->activeVoices(), 0);
}

// The registry is filled before the check, so that brains holding these nodes can be handled
// through it.
TEST_F(SceneActions, BrainsWithSceneNodesSaveByteForByte) {
  NodeRegistry registry;
  RegisterSceneNodes(registry);
  ExpectByteStable(registry);
}

}  // namespace
}  // namespace qorvan::ai::test
