/*
 * Graph actions that switch scene objects on or off and make copies of them. Two templates in the
 * unnamed namespace describe the nodes in pairs, so both nodes of a pair share a folder and output
 * names. Each Update resolves its Object value through the state when it runs, hands the work to
 * the engine and returns its finished or failed result from that same call.
 */
#include "ai/scene/ObjectActions.h"

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"
#include "platform/engine/Engine.h"

namespace qorvan::ai {

namespace {

using platform::engine::GameObject;

template <class T>
NodeClass DescribeSwitch(const char* name) {
  return NodeClassBuilder<T>(name)
      .Folder("Object")
      .Success("Done")
      .Failure("Null")
      .Immediate()
      .template Field<&T::Object>("Object")
      .Offers(ValueType::Object, true);
}

// Succeeds when at least one target was switched: a list of three elements with one empty gives 2
// and finishes, while an empty list gives 0 and fails.
AIResult Switch(State& state, const Value& target, bool on) {
  const int switched =
      SceneSense::ForEachTarget(state, target, [on](platform::engine::GameObject& o) {
        // The callback reports success whatever state the object was in, so one that is already on
        // still counts.
        o.SetActive(on);
        return true;
      });
  return switched > 0 ? AIResult::Finish() : AIResult::Failure();
}

// Returns the builder instead of a finished NodeClass, which lets InstantiateAt append its
// Position field to the shared part.
template <class T>
NodeClassBuilder<T> DescribeCopy(const char* name) {
  return std::move(NodeClassBuilder<T>(name)
                       .Folder("Object")
                       .Success("Done")
                       .SuccessParameter("Object", ValueType::Object)
                       .Failure("Null")
                       .Immediate()
                       .template Field<&T::Object>("Object")
                       .Offers(ValueType::Object));
}

}  // namespace

NodeClass Instantiate::Describe() {
  return DescribeCopy<Instantiate>("Instantiate");
}

AIResult Instantiate::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const auto original = state.Dereference(Object).SceneObject();
  if (!original) return AIResult::Failure();
  GameObject& copy = platform::engine::Engine::Current().Instantiate(*original);
  // The single output value fills the one success parameter, "Object", that DescribeCopy declares.
  return AIResult::Finish({Value(platform::engine::Ref<GameObject>(copy))});
}

NodeClass InstantiateAt::Describe() {
  return DescribeCopy<InstantiateAt>("InstantiateAt")
      .Field<&InstantiateAt::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3);
}

AIResult InstantiateAt::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const auto original = state.Dereference(Object).SceneObject();
  // Tested before Position is resolved, because the call below dereferences the original for its
  // rotation too.
  if (!original) return AIResult::Failure();
  GameObject& copy = platform::engine::Engine::Current().Instantiate(
      *original, state.GetPosition(Position), original->transform().rotation());
  return AIResult::Finish({Value(platform::engine::Ref<GameObject>(copy))});
}

NodeClass Activate::Describe() {
  return DescribeSwitch<Activate>("Activate");
}

AIResult Activate::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  return Switch(state, Object, true);
}

NodeClass Deactivate::Describe() {
  return DescribeSwitch<Deactivate>("Deactivate");
}

AIResult Deactivate::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  return Switch(state, Object, false);
}

}  // namespace qorvan::ai
