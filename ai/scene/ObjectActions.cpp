/*
 * Turns scene objects on or off for the Activate and Deactivate nodes. Both describe themselves
 * through one template and update through one helper, differing only in the flag they pass, so a
 * change to either shared function reaches both nodes.
 */
#include "ai/scene/ObjectActions.h"

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"

namespace qorvan::ai {

namespace {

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

AIResult Switch(State& state, const Value& target, bool on) {
  const int switched =
      SceneSense::ForEachTarget(state, target, [on](platform::engine::GameObject& o) {
        o.SetActive(on);
        return true;
      });
  // The callback returns true even for an object already in the wanted state, so this counts
  // objects present: a list of three with one empty element gives 2 and finishes.
  return switched > 0 ? AIResult::Finish() : AIResult::Failure();
}

}  // namespace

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
