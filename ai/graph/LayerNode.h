#pragma once

#include <cstdint>
#include <memory>

#include "ai/graph/Editable.h"
#include "ai/nodes/NodeBehaviour.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

// A node placed in a layer (at its top level when Parent is 0, else inside the super action
// Parent). Its behaviour object, when it has one, is its attachment; the attachment's parameter
// fields are described by its class (NodeClass::Fields).
class LayerNode : public Editable {
 public:
  int32_t Parent = 0;
  platform::engine::Vec2 EditorPosition{0.0f};
  float EditorWidth = 100;
  float EditorHeight = 100;
  bool HasEditorTopConnection = false;
  bool HasEditorLeftConnection = false;
  bool HasEditorRightConnection = false;
  bool HasEditorBottomConnection = false;

  LayerNode() = default;
  LayerNode(LayerNode&&) = default;
  LayerNode& operator=(LayerNode&&) = default;
  virtual ~LayerNode() = default;

  const NodeBehaviour* Attachment() const { return attachment_.get(); }
  NodeBehaviour* Attachment() { return attachment_.get(); }

  // Some Value, Value list or VariableReference parameter of the attachment refers to id.
  virtual bool IsUsingVariable(int32_t id) const;
  // Cuts every reference to id out of the parameters: Value ids (and the ids of their array
  // elements) become 0 keeping their constant part, VariableReference and TriggerReference
  // fields become 0.
  virtual void ClearValue(int32_t id);

  // The attachment's parameters as one flat list: each Value field counts one, each Value list
  // field counts its length, in field order. Past the end: the empty value / nothing.
  Value GetValue(int32_t index) const;
  void SetValue(int32_t index, const Value& value);
  int32_t ValueCount() const;

  // Calls visit(const Value&) for every Value parameter and every element of Value list
  // parameters, in field order.
  template <class Visit>
  void ForEachParameter(Visit&& visit) const;

 protected:
  std::unique_ptr<NodeBehaviour> attachment_;
};

template <class Visit>
void LayerNode::ForEachParameter(Visit&& visit) const {
  if (!attachment_) return;
  for (const NodeField& field : attachment_->Descriptor().Fields) {
    if (const Value* value = field.Get<Value>(*attachment_)) {
      visit(*value);
    } else if (const auto* list = field.Get<std::vector<Value>>(*attachment_)) {
      for (const Value& element : *list) visit(element);
    }
  }
}

}  // namespace qorvan::ai
