/*
 * Tests whether something of interest (characters, cover or grenades) is near a position, giving a
 * Boolean. The position may be given as an object or a vector, and GetPosition turns either into a
 * point. Character and cover tests rely on SceneSense searches, while the grenade test walks the
 * registry itself.
 */
#include "ai/scene/AnyAtExpressions.h"

#include "ai/expressions/ExpressionRules.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Cover.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/ShooterRegistry.h"

namespace qorvan::ai {

namespace shooter = platform::shooter;

namespace {

template <class T>
NodeClassBuilder<T> DescribeAt(const char* name) {
  // The result of the chain below is dropped and builder itself is returned, so this relies on the
  // calls changing it in place. Returning the builder rather than a NodeClass lets callers append
  // their own fields after Position.
  NodeClassBuilder<T> builder(name);
  builder.Folder("Any At")
      .template Field<&T::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3);
  return builder;
}

}  // namespace

NodeClass AnyActorsAt::Describe() {
  return DescribeAt<AnyActorsAt>("AnyActorsAt")
      .Field<&AnyActorsAt::Radius>("Radius")
      .Offers(ValueType::Float)
      .Field<&AnyActorsAt::Team>("Team")
      .Offers(ValueType::Team)
      .Field<&AnyActorsAt::IncludeSelf>("IncludeSelf")
      .Offers(ValueType::Boolean);
}

Value AnyActorsAt::Evaluate(int32_t /*id*/, State& state) const {
  const BaseActor* self = state.Actor();
  // Self is passed to the search in either case, as Team is relative to it; ignore alone decides
  // whether this character can be counted. With IncludeSelf false, a character standing alone at
  // Position gives false.
  const BaseActor* ignore = state.Dereference(IncludeSelf).Bool() ? nullptr : self;
  return Value(!SceneSense::FindActors(state.GetPosition(Position),
                                       state.Dereference(Radius).Float(), self, ignore, false,
                                       state.Dereference(Team).Team())
                    .empty());
}

std::string AnyActorsAt::GetText(const Brain& brain) const {
  return CallText("AnyActorsAt", Position, brain);
}

NodeClass AnyCoverAt::Describe() {
  return DescribeAt<AnyCoverAt>("AnyCoverAt")
      .Field<&AnyCoverAt::Radius>("Radius")
      .Offers(ValueType::Float);
}

Value AnyCoverAt::Evaluate(int32_t /*id*/, State& state) const {
  return Value(!SceneSense::CoversAt(state.GetPosition(Position), state.Dereference(Radius).Float())
                    .empty());
}

std::string AnyCoverAt::GetText(const Brain& brain) const {
  return CallText("AnyCoverAt", Position, brain);
}

// Offers Vector3 before Object, the reverse of DescribeAt, so it builds its own chain.
NodeClass AnyInvisibleCoverAt::Describe() {
  NodeClassBuilder<AnyInvisibleCoverAt> builder("AnyInvisibleCoverAt");
  return builder.Folder("Any At")
      .Field<&AnyInvisibleCoverAt::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&AnyInvisibleCoverAt::Radius>("Radius")
      .Offers(ValueType::Float);
}

// One cover that does not have this character in front of it is enough for true. With no cover in
// range the loop never runs and the answer is false.
Value AnyInvisibleCoverAt::Evaluate(int32_t /*id*/, State& state) const {
  const platform::engine::Vec3 self = CharacterPosition(state);
  for (const shooter::Cover* cover :
       SceneSense::CoversAt(state.GetPosition(Position), state.Dereference(Radius).Float()))
    if (!cover->IsInFront(self, false)) return Value(true);
  return Value(false);
}

std::string AnyInvisibleCoverAt::GetText(const Brain& brain) const {
  return CallText("AnyInvisibleCoverAt", Position, brain);
}

NodeClass AnyGrenadesAt::Describe() {
  return DescribeAt<AnyGrenadesAt>("AnyGrenadesAt");
}

Value AnyGrenadesAt::Evaluate(int32_t /*id*/, State& state) const {
  const shooter::ShooterRegistry* registry = shooter::ShooterRegistry::Find();
  if (!registry) return Value(false);
  const platform::engine::Vec3 point = state.GetPosition(Position);
  for (const shooter::Grenade* grenade : registry->Grenades.All())
    if (glm::distance(grenade->transform().position(), point) < grenade->ExplosionRadius)
      return Value(true);
  return Value(false);
}

std::string AnyGrenadesAt::GetText(const Brain& brain) const {
  return CallText("AnyGrenadesAt", Position, brain);
}

}  // namespace qorvan::ai
