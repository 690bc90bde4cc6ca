/*
 * Answers questions about lists and arrays held in graph values: how much they hold, what sits at
 * an index, where a value is, and where the named objects are on average. Counting and both
 * emptiness tests share one recursive walk, so they agree on what counts as an element. Both
 * searches share one linear scan that reports -1 for a miss. Arrays may be null, and the code
 * checks for that before touching their storage.
 */
#include "ai/expressions/ArrayExpressions.h"

#include "ai/expressions/ExpressionRules.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace {

using platform::engine::Vec3;

// Adds up leaves, not containers: with every array entered, the elements 5, Unknown and [1, [2,
// 3]] count 1 + 0 + 3 = 4. An array that is null, or that walk.Enter() refuses, counts as 0.
int32_t CountOne(State& state, const Value& element, ArrayWalk& walk) {
  const Value resolved = state.Dereference(element);
  if (resolved.Type == ValueType::Unknown) return 0;
  if (resolved.Type != ValueType::Array) return 1;
  if (!resolved.Array || !walk.Enter()) return 0;
  // Held here: resolving an element may hand the character's array slot a new storage.
  const ValueArray storage = resolved.Array;
  // The loop indexes the storage unchecked, so this count must not exceed the storage's size.
  const int32_t count = CountedElements(resolved);
  int32_t found = 0;
  for (int32_t i = 0; i < count; ++i)
    found += CountOne(state, (*storage)[static_cast<size_t>(i)], walk);
  return found;
}

int32_t CountAll(State& state, const std::vector<Value>& values) {
  // One walk serves the whole list and is handed down through every nested array, so what it has
  // already entered carries over from one value to the next.
  ArrayWalk walk;
  int32_t found = 0;
  for (const Value& value : values) found += CountOne(state, value, walk);
  return found;
}

// The first index of the storage holding a value equal to value; -1 when none.
int32_t Find(State& state, const Value& value, const Value& array) {
  const Value wanted = state.Dereference(value);
  const Value resolved = state.Dereference(array);
  if (!resolved.Array) return -1;
  // The reference stays valid because resolved holds the array for the whole scan, and nothing is
  // dereferenced inside the loop.
  const std::vector<Value>& storage = *resolved.Array;
  // Scans upward and stops at the first match, so with duplicates the lowest index wins: 7 in [4,
  // 7, 7] gives 1.
  for (size_t i = 0; i < storage.size(); ++i)
    if (storage[i].IsEqual(wanted)) return static_cast<int32_t>(i);
  return -1;
}

template <class T>
NodeClass DescribeCounting(const char* name) {
  return NodeClassBuilder<T>(name)
      .Folder("Array")
      .template Field<&T::Values>("Values")
      .MinimumCount(1);
}

template <class T>
NodeClass DescribeSearch(const char* name) {
  return NodeClassBuilder<T>(name)
      .Folder("Array")
      .template Field<&T::Value>("Value")
      .template Field<&T::Array>("Array")
      .Offers(ValueType::Array);
}

}  // namespace

NodeClass Count::Describe() {
  return NodeClassBuilder<Count>("Count")
      .Folder("Array")
      .Field<&Count::Values>("Values")
      .NoConstant()
      .MinimumCount(1);
}

Value Count::Evaluate(int32_t /*id*/, State& state) const {
  return Value(static_cast<float>(CountAll(state, Values)));
}

ValueType Count::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

NodeClass IsEmpty::Describe() {
  return DescribeCounting<IsEmpty>("IsEmpty");
}

Value IsEmpty::Evaluate(int32_t /*id*/, State& state) const {
  // A list whose arrays hold nothing but Unknown values or further empty arrays counts 0, so it is
  // empty here even though it has entries.
  return Value(CountAll(state, Values) == 0);
}

ValueType IsEmpty::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass IsNotEmpty::Describe() {
  return DescribeCounting<IsNotEmpty>("IsNotEmpty");
}

Value IsNotEmpty::Evaluate(int32_t /*id*/, State& state) const {
  return Value(CountAll(state, Values) > 0);
}

ValueType IsNotEmpty::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass Index::Describe() {
  return NodeClassBuilder<Index>("Index")
      .Folder("Array")
      .Field<&Index::Value>("Value")
      .Offers(ValueType::Float)
      .Field<&Index::Array>("Array")
      .Offers(ValueType::Array);
}

Value Index::Evaluate(int32_t /*id*/, State& state) const {
  const qorvan::ai::Value array = state.Dereference(Array);
  const int32_t index = state.Dereference(Value).Int();
  // The sign is tested before the cast to size_t. With three elements, indexes 0 to 2 pass; -1 and
  // 3 fall through to the zero value below.
  if (array.Array && index >= 0 && static_cast<size_t>(index) < array.Array->size())
    return state.Dereference((*array.Array)[static_cast<size_t>(index)]);
  return qorvan::ai::Value(Vec3(0.0f), array.SubType);
}

std::string Index::GetText(const Brain& brain) const {
  return "Index(" + Value.GetText(&brain) + ")";
}

ValueType Index::GetReturnType(const Brain& /*brain*/) const {
  // The kind is that of whichever element is picked, which is known only when the node is
  // evaluated.
  return ValueType::Unknown;
}

NodeClass IndexOf::Describe() {
  return DescribeSearch<IndexOf>("IndexOf");
}

Value IndexOf::Evaluate(int32_t /*id*/, State& state) const {
  // A miss comes out as the number -1, so a graph must test for it before using the result as an
  // index.
  return qorvan::ai::Value(static_cast<float>(Find(state, Value, Array)));
}

std::string IndexOf::GetText(const Brain& brain) const {
  return "IndexOf(" + Value.GetText(&brain) + ")";
}

ValueType IndexOf::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

NodeClass Contains::Describe() {
  return DescribeSearch<Contains>("Contains");
}

Value Contains::Evaluate(int32_t /*id*/, State& state) const {
  // Index 0 is a hit, so the test is against zero inclusive.
  return qorvan::ai::Value(Find(state, Value, Array) >= 0);
}

std::string Contains::GetText(const Brain& brain) const {
  return "Contains(" + Value.GetText(&brain) + ")";
}

ValueType Contains::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass AveragePosition::Describe() {
  return NodeClassBuilder<AveragePosition>("AveragePosition")
      .Folder("Array")
      .Field<&AveragePosition::Objects>("Objects")
      .Offers(ValueType::Object, true)
      .MinimumCount(1);
}

Value AveragePosition::Evaluate(int32_t /*id*/, State& state) const {
  Vec3 sum(0.0f);
  int32_t found = 0;
  // The sum and the count grow in the same callback, so the divisor matches exactly the objects
  // visited. Objects at (0, 0, 0) and (4, 0, 2) average to (2, 0, 1).
  ForEachObject(state, Objects, [&](const platform::engine::GameObject& object) {
    sum += object.transform().position();
    ++found;
  });
  return Value(sum / static_cast<float>(found), ValueType::Vector3);
}

ValueType AveragePosition::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Vector3;
}

}  // namespace qorvan::ai
