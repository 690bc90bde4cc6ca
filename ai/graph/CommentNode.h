#pragma once

#include <string>

#include "ai/graph/LayerNode.h"

namespace qorvan::ai {

// A designer's note on the graph.
class CommentNode final : public LayerNode {
 public:
  std::string Text;
};

}  // namespace qorvan::ai
