/*
 * Evaluates to the list of characters around a point, which need not be the character's own
 * position. Evaluate resolves its inputs through State, has SceneSense do the search and copies
 * the object pointers into an array obtained for this expression's id. Finding nobody gives a list
 * of length 0, not a failure.
 */
#include "ai/library/functions/FindActors.h"

#include "ai/actor/BaseActor.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"

namespace qorvan::ai {

NodeClass FindActors::Describe() {
  return NodeClassBuilder<FindActors>("FindActors")
      .Folder("Find")
      .Field<&FindActors::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&FindActors::Radius>("Radius")
      .Offers(ValueType::Float)
      .Field<&FindActors::Team>("Team")
      .Offers(ValueType::Team)
      .Field<&FindActors::IncludeDead>("IncludeDead")
      .Offers(ValueType::Boolean)
      .Field<&FindActors::IncludeSelf>("IncludeSelf")
      .Offers(ValueType::Boolean);
}

Value FindActors::Evaluate(int32_t id, State& state) const {
  const BaseActor* self = state.Actor();
  // Only the exclusion changes with IncludeSelf; self is still passed to the search, as Team is
  // judged relative to it.
  const BaseActor* ignore = state.Dereference(IncludeSelf).Bool() ? nullptr : self;
  const auto found = SceneSense::FindActors(
      state.GetPosition(Position), state.Dereference(Radius).Float(), self, ignore,
      state.Dereference(IncludeDead).Bool(), state.Dereference(Team).Team());
  const auto count = static_cast<int32_t>(found.size());
  const ValueStorage storage = state.GetArray(id, count);
  // Writes by index from the start, so entries left by an earlier evaluation are replaced up to
  // count.
  for (size_t i = 0; i < found.size(); ++i) (*storage)[i] = Value(&found[i]->gameObject());
  return Value(storage, count, ValueType::Object);
}

std::string FindActors::GetText(const Brain& brain) const {
  return CallText("FindActors", Position, brain);
}

}  // namespace qorvan::ai
