#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ai/graph/Editable.h"
#include "ai/value/AIEvent.h"
#include "ai/value/EnumNames.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

enum class NodeTriggerType : int32_t { Basic = 0, Expression = 1, Custom = 2, Event = 3 };

template <>
struct EnumNames<NodeTriggerType> {
  static constexpr std::string_view names[] = {"Basic", "Expression", "Custom", "Event"};
};

// A transition from a node to the action node Target (0: not connected; ExitID or FailID: leave
// the enclosing super action).
class NodeTrigger : public Editable {
 public:
  std::string Name;
  int32_t Target = 0;
  int32_t Owner = 0;
  EditorRect LocalEditorRect;
  float EditorDebugValue = 0;
  NodeTriggerType Type = NodeTriggerType::Basic;
  // Custom: the custom trigger definition to wait for.
  int32_t ID = 0;
  // Event: the event kind to wait for.
  AIEvent Event = AIEvent::Trigger;
  // Expression: fires when Expression reads as ExpressionValue.
  qorvan::ai::Value Expression;
  bool ExpressionValue = true;
  // Output variables that receive the values the firing event or result carries, in order.
  std::vector<int32_t> Values;
  // Save expressions to evaluate whenever this transition fires.
  std::vector<int32_t> Saves;
};

}  // namespace qorvan::ai
