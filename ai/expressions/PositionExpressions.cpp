/*
 * Defines two expression nodes that turn scene objects into world positions, one for a single
 * object and one for a list. Describe registers the fields of each node, GetReturnType names the
 * result kind without evaluating anything, and Evaluate resolves the fields against the running
 * State.
 */
#include "ai/expressions/PositionExpressions.h"

#include "ai/expressions/ExpressionRules.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

using platform::engine::Vec3;

NodeClass GetPosition::Describe() {
  return NodeClassBuilder<GetPosition>("GetPosition")
      .Folder("Position")
      .Field<&GetPosition::Object>("Object")
      .Offers(ValueType::Object)
      .NoFieldName();
}

Value GetPosition::Evaluate(int32_t /*id*/, State& state) const {
  const auto object = state.Dereference(Object).SceneObject();
  return Value(object ? object->transform().position() : Vec3(0.0f), ValueType::Vector3);
}

std::string GetPosition::GetText(const Brain& brain) const {
  return "GetPosition(" + Object.GetText(&brain) + ")";
}

ValueType GetPosition::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Vector3;
}

NodeClass GetPositions::Describe() {
  return NodeClassBuilder<GetPositions>("GetPositions")
      .Folder("Position")
      .Field<&GetPositions::Objects>("Objects")
      .Offers(ValueType::Object, true)
      .MinimumCount(1);
}

Value GetPositions::Evaluate(int32_t id, State& state) const {
  ValueStorage storage = state.GetArray(id, 2);
  int32_t count = 0;
  ForEachObject(state, Objects, [&](const platform::engine::GameObject& object) {
    // count starts at 0 on each evaluation and Add moves it on; three live objects leave it at 3.
    Value::Add(storage, count, Value(object.transform().position(), ValueType::Vector3));
  });
  // Kept under the node's id for the next evaluation. The result carries count because the storage
  // can have more slots than this pass filled.
  state.Arrays[id] = storage;
  return Value(ValueArray(storage), count, ValueType::Vector3);
}

ValueType GetPositions::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Array;
}

}  // namespace qorvan::ai
