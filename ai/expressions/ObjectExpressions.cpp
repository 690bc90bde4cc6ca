/*
 * Tells whether a value refers to a live scene object, as two graph expressions with opposite
 * answers. Both go through HoldsObject, so a change to that test affects the two together.
 */
#include "ai/expressions/ObjectExpressions.h"

#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace {

bool HoldsObject(State& state, const Value& value) {
  const Value resolved = state.Dereference(value);
  // The type is tested first, so SceneObject() is asked only of Object values; its result then
  // counts as true when there is an object.
  return resolved.Type == ValueType::Object && resolved.SceneObject();
}

// T needs a public field called Object, which the descriptor binds by member pointer.
template <class T>
NodeClass DescribeNullTest(const char* name) {
  return NodeClassBuilder<T>(name)
      .Folder("Object")
      .template Field<&T::Object>("Object")
      .Offers(ValueType::Object)
      .NoFieldName();
}

}  // namespace

NodeClass IsNull::Describe() {
  return DescribeNullTest<IsNull>("IsNull");
}

Value IsNull::Evaluate(int32_t /*id*/, State& state) const {
  // Negating the shared test makes a number or an empty reference count as null too.
  return Value(!HoldsObject(state, Object));
}

std::string IsNull::GetText(const Brain& brain) const {
  return "IsNull(" + Object.GetText(&brain) + ")";
}

ValueType IsNull::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass IsNotNull::Describe() {
  return DescribeNullTest<IsNotNull>("IsNotNull");
}

Value IsNotNull::Evaluate(int32_t /*id*/, State& state) const {
  return Value(HoldsObject(state, Object));
}

std::string IsNotNull::GetText(const Brain& brain) const {
  return "IsNotNull(" + Object.GetText(&brain) + ")";
}

ValueType IsNotNull::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

}  // namespace qorvan::ai
