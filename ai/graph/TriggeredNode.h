#pragma once

#include <cstdint>
#include <vector>

#include "ai/graph/LayerNode.h"

namespace qorvan::ai {

class Brain;

// A node transitions leave from: its Triggers are evaluated in list order.
class TriggeredNode : public LayerNode {
 public:
  std::vector<int32_t> Triggers;

  virtual bool ContainsTrigger(int32_t id) const;
  // Empties the save lists of the node's transitions.
  virtual void ClearSaves(Brain& brain);
  void ClearValue(int32_t id) override;
};

}  // namespace qorvan::ai
