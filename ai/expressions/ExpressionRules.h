#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ai/runtime/State.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

class Brain;

// The label of an expression over a list: emptyText for none, the element's own text for one,
// the two texts joined by separator for two, and moreText beyond that, so a node stays readable
// however long its list grows.
std::string ListText(const Brain& brain, const std::vector<Value>& values,
                     std::string_view emptyText, std::string_view separator,
                     std::string_view moreText);
// The same with "Name()" and "Name(...)" around.
std::string ListText(const Brain& brain, const std::vector<Value>& values, std::string_view name,
                     std::string_view separator);

// The widest of Float < Vector2 < Vector3 among the kinds the brain expects of values; Float for
// none.
ValueType ArithmeticReturnType(const Brain& brain, const std::vector<Value>& values);

// How many leading elements of an Array value's storage its count covers. A damaged count
// (negative, or beyond the storage) never walks past what is there.
int32_t CountedElements(const Value& array);

// The world position of the state's character; the origin for a state without one.
platform::engine::Vec3 CharacterPosition(const State& state);

// Arrays may hold references that resolve to arrays again, even to themselves (twice over) in a
// damaged brain. One walk through nested arrays enters at most kMaxArrays of them and finds
// nothing further, so it always ends, and soon.
class ArrayWalk {
 public:
  static constexpr int kMaxArrays = 1024;
  // False once the walk has entered its share of arrays.
  bool Enter() {
    if (left_ <= 0) return false;
    --left_;
    return true;
  }

 private:
  int left_ = kMaxArrays;
};

namespace detail {
template <class Take>
void WalkObjects(State& state, const Value& element, ArrayWalk& walk, Take& take) {
  const Value resolved = state.Dereference(element);
  if (resolved.Type == ValueType::Object) {
    if (const auto object = resolved.SceneObject()) take(*object);
    return;
  }
  if (resolved.Type != ValueType::Array || !resolved.Array || !walk.Enter()) return;
  // Held here: resolving an element may hand the character's array slot a new storage.
  const ValueArray storage = resolved.Array;
  const int32_t count = CountedElements(resolved);
  for (int32_t i = 0; i < count; ++i) {
    const Value& stored = (*storage)[static_cast<size_t>(i)];
    if (resolved.SubType == ValueType::Unknown) {
      WalkObjects(state, stored, walk, take);
    } else if (resolved.SubType == ValueType::Object) {
      if (const auto object = stored.SceneObject()) take(*object);
    }
  }
}
}  // namespace detail

// Calls take(GameObject&) for each live scene object the list names: Object values, the objects
// of Object arrays (as stored) and, through untyped arrays, whatever their elements resolve to.
template <class Take>
void ForEachObject(State& state, const std::vector<Value>& values, Take take) {
  ArrayWalk walk;
  for (const Value& element : values) detail::WalkObjects(state, element, walk, take);
}

}  // namespace qorvan::ai
