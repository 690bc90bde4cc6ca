/*
 * Assembles a node class descriptor through chained calls, each of which edits one NodeClass held
 * by the builder and returns the builder itself. The constructor settles the node kind and the
 * factory from T, and Field turns a member pointer into type-erased accessors. Calls that refine a
 * field act on the one declared last, so they must follow their Field call. The finished
 * descriptor is copied out when the chain converts to NodeClass, normally in the return statement
 * of Describe.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "ai/nodes/BaseAction.h"
#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/BaseExtension.h"
#include "ai/nodes/NodeClass.h"
#include "ai/nodes/NodeField.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

namespace detail {
// Splits a pointer-to-member type into its class and field type. For &TakeCover::Speed these are
// TakeCover and Value.
template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
  using Class = C;
  using Type = F;
};
}  // namespace detail

// Declares a node class in one expression, inside the class's static Describe():
//
//   static NodeClass Describe() {
//     return NodeClassBuilder<MoveTo>("MoveTo")
//         .Folder("Movement")
//         .Success("Done")
//         .AllowAimAndFire(true)
//         .Field<&MoveTo::Target>("Target")
//         .Offers(ValueType::Vector3)
//         .Offers(ValueType::Object);
//   }
template <class T>
class NodeClassBuilder {
 public:
  // T must be a complete type here, because its bases and constructors are inspected at compile
  // time. The assertion in the last branch depends on T, so it fires only for a class with none of
  // the three bases.
  explicit NodeClassBuilder(std::string name) {
    type_.Name = std::move(name);
    if constexpr (std::is_base_of_v<BaseAction, T>)
      type_.Kind = NodeKind::Action;
    else if constexpr (std::is_base_of_v<BaseExpression, T>)
      type_.Kind = NodeKind::Expression;
    else if constexpr (std::is_base_of_v<BaseExtension, T>)
      type_.Kind = NodeKind::Extension;
    else
      static_assert(std::is_base_of_v<BaseAction, T>,
                    "node classes derive from BaseAction, BaseExpression or BaseExtension");
    // Create stays null for abstract classes and for those without an accessible default
    // constructor, so callers must check it. The factory is only stored here: for classes whose
    // default constructor calls NodeClassOf, making a T while Describe runs would re-enter the
    // initialisation of that same descriptor.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      type_.Create = []() -> std::unique_ptr<NodeBehaviour> { return std::make_unique<T>(); };
  }

  NodeClassBuilder& Folder(std::string folder) {
    type_.Folder = std::move(folder);
    return *this;
  }
  NodeClassBuilder& Success(std::string name) {
    type_.Success = std::move(name);
    return *this;
  }
  NodeClassBuilder& Failure(std::string name) {
    type_.Failure = std::move(name);
    return *this;
  }
  // Outputs are matched to returned values by position, so the order of these calls is part of the
  // contract with the action's Update.
  NodeClassBuilder& SuccessParameter(std::string name, ValueType type, bool isArray = false) {
    type_.SuccessParameters.push_back({std::move(name), type, isArray});
    return *this;
  }
  NodeClassBuilder& FailureParameter(std::string name, ValueType type, bool isArray = false) {
    type_.FailureParameters.push_back({std::move(name), type, isArray});
    return *this;
  }
  NodeClassBuilder& Immediate(bool immediate = true) {
    type_.Immediate = immediate;
    return *this;
  }
  NodeClassBuilder& AllowMove(bool allowed) { return Allow(AllowDescriptor::Kind::Move, allowed); }
  NodeClassBuilder& AllowAim(bool allowed) { return Allow(AllowDescriptor::Kind::Aim, allowed); }
  NodeClassBuilder& AllowFire(bool allowed) { return Allow(AllowDescriptor::Kind::Fire, allowed); }
  NodeClassBuilder& AllowAimAndFire(bool allowed) {
    return Allow(AllowDescriptor::Kind::AimAndFire, allowed);
  }
  NodeClassBuilder& AllowCrouch(bool allowed) {
    return Allow(AllowDescriptor::Kind::Crouch, allowed);
  }
  NodeClassBuilder& Extension(ExtensionClass extension) {
    type_.Extension = extension;
    return *this;
  }

  // A public parameter field, stored in brain assets under name.
  template <auto Member>
  NodeClassBuilder& Field(std::string name) {
    using Info = detail::MemberOf<decltype(Member)>;
    using F = typename Info::Type;
    // The member may come from a base of T: naming an inherited field through T yields a pointer
    // whose class is the base that declares it.
    static_assert(std::is_base_of_v<typename Info::Class, T>, "the field must belong to the class");
    NodeField field;
    field.Name = std::move(name);
    field.Kind = FieldKindOf<F>();
    // Member is a template argument, so the lambdas capture nothing and convert to plain function
    // pointers. The cast is unchecked: the node passed in must really be a T.
    field.Address = [](NodeBehaviour& node) -> void* { return &(static_cast<T&>(node).*Member); };
    field.ConstAddress = [](const NodeBehaviour& node) -> const void* {
      return &(static_cast<const T&>(node).*Member);
    };
    // NodeField::Get returns null for enumerations, so their values are reached as numbers through
    // this pair. AIEvent has a kind of its own and does not come here.
    if constexpr (FieldKindOf<F>() == FieldKind::Enum) {
      field.GetEnum = [](const NodeBehaviour& node) -> int32_t {
        return static_cast<int32_t>(static_cast<const T&>(node).*Member);
      };
      field.SetEnum = [](NodeBehaviour& node, int32_t number) {
        static_cast<T&>(node).*Member = static_cast<F>(number);
      };
      if constexpr (NamedEnum<F>)
        field.Members = std::span<const std::string_view>(EnumNames<F>::names);
    }
    type_.Fields.push_back(std::move(field));
    return *this;
  }

  // Editor descriptors of the field declared last.
  NodeClassBuilder& Offers(ValueType type, bool acceptArrays = false) {
    // Without a preceding Field call there is nothing to refine, and the call is silently ignored;
    // the other field refinements do the same.
    if (!type_.Fields.empty()) type_.Fields.back().ValueTypes.push_back({type, acceptArrays});
    return *this;
  }
  NodeClassBuilder& DefaultValueType(ValueType type) {
    if (!type_.Fields.empty()) type_.Fields.back().DefaultValueType = type;
    return *this;
  }
  NodeClassBuilder& NoFieldName() { return Rule(&NodeField::NoFieldName); }
  NodeClassBuilder& NoConstant() { return Rule(&NodeField::NoConstant); }
  NodeClassBuilder& OnlyArithmeticType() { return Rule(&NodeField::OnlyArithmeticType); }
  NodeClassBuilder& IgnoreNextValues() { return Rule(&NodeField::IgnoreNextValues); }
  NodeClassBuilder& MinimumCount(int32_t count) {
    if (!type_.Fields.empty()) type_.Fields.back().MinimumCount = count;
    return *this;
  }

  // Implicit, so Describe can return the chain directly. It copies the descriptor, which therefore
  // does not depend on the temporary builder.
  operator NodeClass() const { return type_; }

 private:
  // Takes a pointer to the flag so that one body serves each of the rules above; a rule can be
  // switched on but not off again.
  NodeClassBuilder& Rule(bool NodeField::*rule) {
    if (!type_.Fields.empty()) type_.Fields.back().*rule = true;
    return *this;
  }
  // Appends rather than replaces: a second call for the same kind has no effect, since lookups
  // stop at the first match.
  NodeClassBuilder& Allow(AllowDescriptor::Kind what, bool allowed) {
    type_.Allows.push_back({what, allowed});
    return *this;
  }

  NodeClass type_;
};

}  // namespace qorvan::ai
