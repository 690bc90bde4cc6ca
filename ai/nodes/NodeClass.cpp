/*
 * Answers questions about a node class by searching the lists its descriptor was built with;
 * nothing is cached, so each call scans again.
 */
#include "ai/nodes/NodeClass.h"

namespace qorvan::ai {

namespace {

// Returns the first declaration of either kind, and false when there is none. With AimAndFire
// allowed first and Aim forbidden after it, aiming stays allowed.
bool FirstAllow(const std::vector<AllowDescriptor>& allows, AllowDescriptor::Kind a,
                AllowDescriptor::Kind b) {
  for (const AllowDescriptor& allow : allows)
    if (allow.What == a || allow.What == b) return allow.Allowed;
  return false;
}

}  // namespace

bool NodeClass::AllowsMove() const {
  return FirstAllow(Allows, AllowDescriptor::Kind::Move, AllowDescriptor::Kind::Move);
}

bool NodeClass::AllowsAim() const {
  return FirstAllow(Allows, AllowDescriptor::Kind::AimAndFire, AllowDescriptor::Kind::Aim);
}

bool NodeClass::AllowsFire() const {
  return FirstAllow(Allows, AllowDescriptor::Kind::AimAndFire, AllowDescriptor::Kind::Fire);
}

bool NodeClass::AllowsCrouch() const {
  return FirstAllow(Allows, AllowDescriptor::Kind::Crouch, AllowDescriptor::Kind::Crouch);
}

ExtensionClass NodeClass::GetClass() const {
  return Extension.value_or(ExtensionClass::Move);
}

std::string NodeClass::GetName() const {
  constexpr std::string_view suffix = "Extension";
  // The strict size test keeps the result from being empty: "MoveExtension" gives "Move", while
  // "Extension" stays whole.
  if (Name.size() > suffix.size() && std::string_view(Name).ends_with(suffix))
    return Name.substr(0, Name.size() - suffix.size());
  return Name;
}

// The pointer refers into Fields, so it is valid only while that vector is unchanged.
const NodeField* NodeClass::FindField(std::string_view name) const {
  for (const NodeField& field : Fields)
    if (field.Name == name) return &field;
  return nullptr;
}

}  // namespace qorvan::ai
