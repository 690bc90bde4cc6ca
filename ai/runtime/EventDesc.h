#pragma once

#include <cstdint>
#include <string>

#include "ai/value/AIEvent.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// One AI event on its way to a character's layers. ID and Name identify a custom trigger for
// Trigger events; the values are the payload (empty where the event carries none).
struct EventDesc {
  AIEvent Type = AIEvent::Trigger;
  int32_t ID = 0;
  std::string Name;
  Value Value0;
  Value Value1;
  Value Value2;
  Value Value3;

  const Value& ValueAt(int32_t index) const;
};

}  // namespace qorvan::ai
