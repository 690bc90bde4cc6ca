#pragma once

namespace qorvan::ai {

class NodeClass;

// Common base of the behaviour objects attached to graph nodes (actions, expressions,
// extensions). One object serves every character that runs the brain, so its operations are
// const; only the asset loader and editing tools change its parameter fields.
class NodeBehaviour {
 public:
  virtual ~NodeBehaviour() = default;
  NodeBehaviour(const NodeBehaviour&) = delete;
  NodeBehaviour& operator=(const NodeBehaviour&) = delete;

  // The class descriptors: name, result triggers, allow flags, parameter fields.
  const NodeClass& Descriptor() const { return *descriptor_; }

 protected:
  explicit NodeBehaviour(const NodeClass& descriptor) : descriptor_(&descriptor) {}

 private:
  const NodeClass* descriptor_;
};

}  // namespace qorvan::ai
