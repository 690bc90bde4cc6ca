#pragma once

#include <cstdint>

#include "ai/graph/TriggeredNode.h"

namespace qorvan::ai {

// Where a layer or super action starts. Init is the basic transition taken when none of the
// entry's own triggers fires.
class EntryNode final : public TriggeredNode {
 public:
  int32_t Init = 0;

  bool ContainsTrigger(int32_t id) const override;
  void ClearValue(int32_t id) override;
};

}  // namespace qorvan::ai
