/*
 * Implements expression nodes that answer questions about characters, weapons, ground and cover
 * for a brain. Each Describe lists the node's folder, its fields and the kinds of value they
 * offer; Evaluate resolves those fields against the running State and wraps the answer in a Value;
 * GetText renders the node as a call. The nodes keep no results between evaluations, and a lookup
 * that fails gives a plain default such as false or the zero vector instead of an error.
 */
#include "ai/scene/ActorExpressions.h"

#include "ai/actor/BaseActor.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterMotor.h"
#include "platform/shooter/Gun.h"

namespace qorvan::ai {

namespace shooter = platform::shooter;
using platform::engine::Vec3;

namespace {

// Shared by the nodes whose one input is an object; T must have a member called Object. The
// template keyword below is needed because the builder's type depends on T.
template <class T>
NodeClass DescribeObjectQuery(const char* name, const char* folder) {
  return NodeClassBuilder<T>(name)
      .Folder(folder)
      .template Field<&T::Object>("Object")
      .Offers(ValueType::Object)
      .NoFieldName();
}

// The two enums are separate types matched by number, so their enumerators must keep equal values;
// reordering one alone would make guns match the wrong kind. A null gun matches nothing.
bool IsOfKind(const shooter::Gun* gun, WeaponType kind) {
  return gun && static_cast<int32_t>(gun->Kind) == static_cast<int32_t>(kind);
}

// The top of the object's character (standing: its standing top), else the object's position.
Value TopOf(State& state, const Value& value, bool standing) {
  const auto object = state.Dereference(value).SceneObject();
  // A missing object yields the origin, which a brain cannot tell from a real object standing
  // there.
  if (!object) return Value(Vec3(0.0f), ValueType::Vector3);
  const BaseActor* actor = SceneSense::ActorOf(*object);
  if (!actor) return Value(object->transform().position(), ValueType::Vector3);
  return Value(standing ? actor->StandingTopPosition() : actor->TopPosition(), ValueType::Vector3);
}

}  // namespace

NodeClass CanEquip::Describe() {
  return NodeClassBuilder<CanEquip>("CanEquip")
      .Folder("Weapon")
      .Field<&CanEquip::Weapon>("Weapon")
      .Offers(ValueType::Weapon);
}

// True if the gun in hand or any carried one is of the wanted kind. A state without a shooter
// actor answers false.
Value CanEquip::Evaluate(int32_t /*id*/, State& state) const {
  const shooter::Actor* actor = SceneSense::PackageOf(state);
  if (!actor) return Value(false);
  const WeaponType kind = state.Dereference(Weapon).Weapon();
  const shooter::WeaponDescription current = actor->CurrentWeapon();
  // The weapon in hand is tested on its own first, so it counts even if it is not listed among the
  // carried ones.
  if (!current.IsNull() && IsOfKind(current.gun.get(), kind)) return Value(true);
  for (const shooter::WeaponDescription& carried : actor->Weapons)
    if (IsOfKind(carried.gun.get(), kind)) return Value(true);
  return Value(false);
}

std::string CanEquip::GetText(const Brain& brain) const {
  return CallText("CanEquip", Weapon, brain);
}

NodeClass GetTopPosition::Describe() {
  return DescribeObjectQuery<GetTopPosition>("GetTopPosition", "BaseActor");
}

Value GetTopPosition::Evaluate(int32_t /*id*/, State& state) const {
  return TopOf(state, Object, false);
}

std::string GetTopPosition::GetText(const Brain& brain) const {
  return CallText("GetTopPosition", Object, brain);
}

NodeClass GetStandingTopPosition::Describe() {
  return DescribeObjectQuery<GetStandingTopPosition>("GetStandingTopPosition", "BaseActor");
}

Value GetStandingTopPosition::Evaluate(int32_t /*id*/, State& state) const {
  return TopOf(state, Object, true);
}

std::string GetStandingTopPosition::GetText(const Brain& brain) const {
  return CallText("GetStandingTopPosition", Object, brain);
}

NodeClass IsActor::Describe() {
  return DescribeObjectQuery<IsActor>("IsActor", "Object");
}

Value IsActor::Evaluate(int32_t /*id*/, State& state) const {
  const auto object = state.Dereference(Object).SceneObject();
  // The object is tested before it is dereferenced, so an empty reference gives false.
  return Value(object && SceneSense::ActorOf(*object));
}

std::string IsActor::GetText(const Brain& brain) const {
  return CallText("IsActor", Object, brain);
}

NodeClass GroundPositionAt::Describe() {
  return NodeClassBuilder<GroundPositionAt>("GroundPositionAt")
      .Folder("Position")
      .Field<&GroundPositionAt::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .NoFieldName();
}

Value GroundPositionAt::Evaluate(int32_t /*id*/, State& state) const {
  // Accepts either kind offered in Describe: a vector or an object.
  Vec3 point = state.GetPosition(Position);
  // Changes point in place, so the value returned below is the adjusted one.
  shooter::CharacterMotor::ClosestStandablePosition(point);
  return Value(point, ValueType::Vector3);
}

std::string GroundPositionAt::GetText(const Brain& brain) const {
  return CallText("GroundPositionAt", Position, brain);
}

NodeClass IsCoverFree::Describe() {
  return NodeClassBuilder<IsCoverFree>("IsCoverFree")
      .Folder("Cover")
      .Field<&IsCoverFree::Cover>("Cover")
      .Offers(ValueType::Object)
      .Field<&IsCoverFree::PositionInCover>("PositionInCover")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&IsCoverFree::Threshold>("Threshold")
      .Offers(ValueType::Float);
}

Value IsCoverFree::Evaluate(int32_t /*id*/, State& state) const {
  const shooter::Cover* cover = SceneSense::CoverOf(state, Cover);
  // False means either that the spot is taken or that the Cover field leads to no cover; the null
  // test also keeps the dereference from running in the second case.
  return Value(cover && SceneSense::IsCoverFree(state, *cover, state.GetPosition(PositionInCover),
                                                state.Dereference(Threshold).Float()));
}

std::string IsCoverFree::GetText(const Brain& brain) const {
  // Only the cover appears in the text; PositionInCover and Threshold are left out, so two nodes
  // that differ only in those read the same.
  return CallText("IsCoverFree", Cover, brain);
}

}  // namespace qorvan::ai
