/*
 * Edits the ordered values a custom trigger carries; removing one moves the later ones down an
 * index.
 */
#include "ai/graph/Trigger.h"

#include <utility>

namespace qorvan::ai {

void Trigger::AddValue(std::string name, ValueType type) {
  Values.push_back({std::move(name), type});
}

void Trigger::RemoveValueAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= Values.size()) return;
  Values.erase(Values.begin() + index);
}

}  // namespace qorvan::ai
