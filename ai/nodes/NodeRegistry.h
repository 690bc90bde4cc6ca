#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/nodes/NodeBehaviour.h"
#include "ai/nodes/NodeClass.h"

namespace qorvan::ai {

// The node classes a brain asset may name, by class name. Each node library registers its
// classes with one line each (`registry.Register<MoveTo>();`); the asset loader creates nodes
// through it.
class NodeRegistry {
 public:
  template <class T>
  bool Register() {
    return Register(NodeClassOf<T>());
  }
  // False (and a log line) when another class already has that name; the first one stays.
  bool Register(const NodeClass& type);

  const NodeClass* Find(std::string_view name) const;
  // A new object of the named class with its constructor values; null for an unknown name.
  std::unique_ptr<NodeBehaviour> Create(std::string_view name) const;
  // Registered classes in registration order.
  const std::vector<const NodeClass*>& Classes() const { return ordered_; }

 private:
  std::map<std::string, const NodeClass*, std::less<>> byName_;
  std::vector<const NodeClass*> ordered_;
};

}  // namespace qorvan::ai
