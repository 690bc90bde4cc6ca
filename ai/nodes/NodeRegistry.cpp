/*
 * Keeps non-owning pointers to node class descriptions in a name map for lookup and a vector for
 * registration order, filled together by Register, so a description must outlive the registry.
 */
#include "ai/nodes/NodeRegistry.h"

#include "platform/engine/Log.h"

namespace qorvan::ai {

bool NodeRegistry::Register(const NodeClass& type) {
  if (type.Name.empty() || !type.Create) {
    platform::engine::Log::Error("AI node registry: a node class needs a name and a constructor");
    return false;
  }
  const auto [it, added] = byName_.emplace(type.Name, &type);
  if (!added) {
    // Registering the same object twice is quiet: it returns false without a log line and leaves
    // ordered_ unchanged.
    if (it->second != &type)
      platform::engine::Log::Error("AI node registry: two node classes are named \"" + type.Name +
                                   "\"; the first one is kept");
    return false;
  }
  ordered_.push_back(&type);
  return true;
}

const NodeClass* NodeRegistry::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::unique_ptr<NodeBehaviour> NodeRegistry::Create(std::string_view name) const {
  const NodeClass* type = Find(name);
  return type ? type->Create() : nullptr;
}

}  // namespace qorvan::ai
