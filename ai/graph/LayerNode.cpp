/*
 * Reads and edits the parameters of a node's attachment through the field descriptors of its
 * class, so these methods need no knowledge of the concrete behaviour. They walk the fields in
 * order and ask each for one type after another; a null answer means the field holds something
 * else. GetValue, SetValue and ForEachParameter count in the same order, so valid indices run from
 * 0 to ValueCount() - 1. A node without an attachment has no parameters.
 */
#include "ai/graph/LayerNode.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ai/nodes/NodeClass.h"

namespace qorvan::ai {

namespace {

void ClearId(Value& value, int32_t id) {
  if (value.ID == id) value.ID = 0;
  if (!value.Array) return;
  const auto uses = [id](const Value& element) { return element.ID == id; };
  // Copying only on a match keeps storage shared between values that never mention id.
  if (std::none_of(value.Array->begin(), value.Array->end(), uses)) return;
  // Other values may share the storage; they keep theirs.
  auto cleared = std::make_shared<std::vector<Value>>(*value.Array);
  for (Value& element : *cleared)
    if (uses(element)) element.ID = 0;
  value.Array = std::move(cleared);
}

}  // namespace

bool LayerNode::IsUsingVariable(int32_t id) const {
  if (!attachment_) return false;
  for (const NodeField& field : attachment_->Descriptor().Fields) {
    if (const Value* value = field.Get<Value>(*attachment_)) {
      if (value->ID == id) return true;
    } else if (const auto* list = field.Get<std::vector<Value>>(*attachment_)) {
      for (const Value& element : *list)
        if (element.ID == id) return true;
    } else if (const auto* reference = field.Get<VariableReference>(*attachment_)) {
      if (reference->ID == id) return true;
    }
  }
  return false;
}

void LayerNode::ClearValue(int32_t id) {
  if (!attachment_) return;
  for (const NodeField& field : attachment_->Descriptor().Fields) {
    if (Value* value = field.Get<Value>(*attachment_)) {
      ClearId(*value, id);
    } else if (auto* list = field.Get<std::vector<Value>>(*attachment_)) {
      for (Value& element : *list)
        if (element.ID == id) element.ID = 0;
    } else if (auto* variable = field.Get<VariableReference>(*attachment_)) {
      if (variable->ID == id) variable->ID = 0;
    } else if (auto* trigger = field.Get<TriggerReference>(*attachment_)) {
      if (trigger->ID == id) trigger->ID = 0;
    }
  }
}

// The index shrinks by the size of each field passed. With a Value, a list of three and another
// Value, index 2 becomes 1 and picks the list's second element, while index 4 becomes 3, then 0,
// and picks the last Value.
Value LayerNode::GetValue(int32_t index) const {
  if (!attachment_ || index < 0) return {};
  for (const NodeField& field : attachment_->Descriptor().Fields) {
    if (const Value* value = field.Get<Value>(*attachment_)) {
      if (index == 0) return *value;
      --index;
    } else if (const auto* list = field.Get<std::vector<Value>>(*attachment_)) {
      const auto size = static_cast<int32_t>(list->size());
      if (index < size) return (*list)[static_cast<size_t>(index)];
      index -= size;
    }
  }
  return {};
}

// Has to step through the fields as GetValue does, or one index would read one parameter and write
// another.
void LayerNode::SetValue(int32_t index, const Value& value) {
  if (!attachment_ || index < 0) return;
  for (const NodeField& field : attachment_->Descriptor().Fields) {
    if (Value* target = field.Get<Value>(*attachment_)) {
      if (index == 0) {
        *target = value;
        return;
      }
      --index;
    } else if (auto* list = field.Get<std::vector<Value>>(*attachment_)) {
      const auto size = static_cast<int32_t>(list->size());
      if (index < size) {
        (*list)[static_cast<size_t>(index)] = value;
        return;
      }
      index -= size;
    }
  }
}

int32_t LayerNode::ValueCount() const {
  int32_t count = 0;
  ForEachParameter([&count](const Value&) { ++count; });
  return count;
}

}  // namespace qorvan::ai
