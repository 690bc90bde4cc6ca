#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/value/Value.h"

namespace qorvan::ai {

// A character's run-time values by graph id: trigger outputs, saved values, action outputs. A
// character holds a handful of them and its graph reads some every frame, so they are kept flat
// in the order they were first set, the ids side by side for the search and the values in the
// same order beside them: a look-up reads one line of ids and the value, where a hashed table
// went through its bucket array and a node of its own for each value.
class RuntimeValues {
 public:
  // Null when id has no value. The pointer stays good until a value is added or the table
  // cleared.
  Value* find(int32_t id) {
    for (size_t i = 0; i < ids_.size(); ++i)
      if (ids_[i] == id) return &values_[i];
    return nullptr;
  }
  const Value* find(int32_t id) const { return const_cast<RuntimeValues*>(this)->find(id); }

  // The value of id, added empty when it has none.
  Value& operator[](int32_t id) {
    if (Value* value = find(id)) return *value;
    ids_.push_back(id);
    return values_.emplace_back();
  }

  // Asks for the ids and the first value, which a frame's graph reads.
  void Prefetch() const {
    __builtin_prefetch(ids_.data());
    __builtin_prefetch(values_.data());
  }

  size_t count(int32_t id) const { return find(id) ? 1 : 0; }
  size_t size() const { return ids_.size(); }
  bool empty() const { return ids_.empty(); }
  void clear() {
    ids_.clear();
    values_.clear();
  }
  void reserve(size_t n) {
    ids_.reserve(n);
    values_.reserve(n);
  }

 private:
  std::vector<int32_t> ids_;
  std::vector<Value> values_;
};

}  // namespace qorvan::ai
