/*
 * Changes whom the character targets and how it sees, by resolving a node's fields and writing the
 * outcome to the State. Most of the work lies in State's own methods; the position and sight
 * actions assign its members directly. These actions complete within one update and keep nothing
 * in ActionState. The spreading action is the one that can end in failure.
 */
#include "ai/actions/TargetActions.h"

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

NodeClass SetTarget::Describe() {
  return NodeClassBuilder<SetTarget>("SetTarget")
      .Folder("Target")
      .Success("Done")
      .Immediate()
      .Field<&SetTarget::Object>("Object");
}

AIResult SetTarget::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  // Object is resolved on each run, so a variable that now refers to another object changes the
  // target.
  state.SetTarget(state.Dereference(Object).SceneObject());
  return AIResult::Finish();
}

NodeClass SetTargetAt::Describe() {
  return NodeClassBuilder<SetTargetAt>("SetTargetAt")
      .Folder("Target")
      .Success("Done")
      .Immediate()
      .Field<&SetTargetAt::Object>("Object")
      .Field<&SetTargetAt::Position>("Position");
}

AIResult SetTargetAt::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  // The position comes from the node's own field and is not read from the object here, so the two
  // can be set apart.
  state.SetTargetAt(state.Dereference(Object).SceneObject(), state.GetPosition(Position));
  return AIResult::Finish();
}

NodeClass SetTargetPosition::Describe() {
  return NodeClassBuilder<SetTargetPosition>("SetTargetPosition")
      .Folder("Target")
      .Success("Done")
      .Immediate()
      .Field<&SetTargetPosition::Position>("Position");
}

AIResult SetTargetPosition::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  // Assigns the member directly where SetTarget and SetTargetAt call a State method, so nothing
  // else those methods do happens here.
  state.TargetPosition = state.GetPosition(Position);
  return AIResult::Finish();
}

NodeClass UnsetTarget::Describe() {
  return NodeClassBuilder<UnsetTarget>("UnsetTarget").Folder("Target").Success("Done").Immediate();
}

AIResult UnsetTarget::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  state.UnsetTarget();
  return AIResult::Finish();
}

NodeClass SpreadTargetToFriends::Describe() {
  return NodeClassBuilder<SpreadTargetToFriends>("SpreadTargetToFriends")
      .Folder("Target")
      .Success("Success")
      .Failure("Nobody/no target")
      .Immediate()
      .Field<&SpreadTargetToFriends::Distance>("Distance")
      .Field<&SpreadTargetToFriends::Team>("Team");
}

AIResult SpreadTargetToFriends::Update(State& state, int32_t /*layer*/,
                                       ActionState& /*values*/) const {
  state.Dereference(Distance);
  state.Dereference(Team);
  // The result of the State call picks the exit: true leads to "Success", false to "Nobody/no
  // target".
  return state.SpreadTargetToFriends() ? AIResult::Success() : AIResult::Failure();
}

NodeClass SetFieldOfView::Describe() {
  return NodeClassBuilder<SetFieldOfView>("SetFieldOfView")
      .Folder("Property")
      .Success("Done")
      .Immediate()
      .Field<&SetFieldOfView::Value>("Value");
}

AIResult SetFieldOfView::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  // The former value is not saved, because the controller supplies its own again at the start of
  // the next frame. To keep a view of 60 degrees, a graph has to run this action in every frame.
  state.FieldOfView = state.Dereference(Value).Float();
  return AIResult::Finish();
}

NodeClass SetViewDistance::Describe() {
  return NodeClassBuilder<SetViewDistance>("SetViewDistance")
      .Folder("Property")
      .Success("Done")
      .Immediate()
      .Field<&SetViewDistance::Value>("Value");
}

AIResult SetViewDistance::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  // Lasts as long as the field of view above: until the controller's next hand-over.
  state.ViewDistance = state.Dereference(Value).Float();
  return AIResult::Finish();
}

}  // namespace qorvan::ai
