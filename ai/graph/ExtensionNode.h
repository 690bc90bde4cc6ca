#pragma once

#include <cstdint>
#include <memory>

#include "ai/graph/LayerNode.h"
#include "ai/nodes/BaseExtension.h"

namespace qorvan::ai {

// A side behaviour that the action nodes listing it run while they are current.
class ExtensionNode final : public LayerNode {
 public:
  int32_t Owner = 0;

  const BaseExtension* Extension() const {
    return static_cast<const BaseExtension*>(attachment_.get());
  }
  BaseExtension* Extension() { return static_cast<BaseExtension*>(attachment_.get()); }
  void SetExtension(std::unique_ptr<BaseExtension> extension) {
    attachment_ = std::move(extension);
  }
};

}  // namespace qorvan::ai
