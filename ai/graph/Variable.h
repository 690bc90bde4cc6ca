#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ai/value/EnumNames.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Listed and Visible variables are the designer's; Parameter variables belong to a transition
// and hold what it carries.
enum class VariableClass : int32_t { Listed = 0, Visible = 1, Parameter = 2 };

template <>
struct EnumNames<VariableClass> {
  static constexpr std::string_view names[] = {"Listed", "Visible", "Parameter"};
};

// A graph variable; Value is its default and its Type the variable's kind.
class Variable {
 public:
  std::string Name;
  qorvan::ai::Value Value;
  VariableClass Class = VariableClass::Listed;
  EditorRect LocalEditorRect;
  EditorRect ScreenEditorRect;
  int32_t OwningNode = 0;
  bool HasConnection = false;
};

}  // namespace qorvan::ai
