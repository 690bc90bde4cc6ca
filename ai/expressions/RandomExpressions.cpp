/*
 * Yields random numbers, true-or-false draws and a random pick between two inputs. Each Evaluate
 * here takes one draw of its own from the engine's generator, and the two chance nodes hand theirs
 * to Falls, which decides the outcome. The text and kind queries take no draw themselves.
 */
#include "ai/expressions/RandomExpressions.h"

#include <limits>

#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/engine/Random.h"

namespace qorvan::ai {

namespace {

// A draw from [0, 1] that lands at or below fraction: the smallest float added keeps a fraction
// of 0 from ever coming true on a draw of exactly 0.
bool Falls(float draw, float fraction) {
  // The addition only matters next to zero. A draw of 1 plus the smallest float rounds back to 1,
  // so a fraction of 1 still comes true on the highest draw.
  return draw + std::numeric_limits<float>::denorm_min() <= fraction;
}

}  // namespace

NodeClass Random::Describe() {
  return NodeClassBuilder<Random>("Random")
      .Folder("Random")
      .Field<&Random::Min>("Min")
      .Offers(ValueType::Float)
      .Field<&Random::Max>("Max")
      .Offers(ValueType::Float);
}

Value Random::Evaluate(int32_t /*id*/, State& state) const {
  const float low = state.Dereference(Min).Float();
  const float high = state.Dereference(Max).Float();
  return Value(platform::engine::Random::Range(low, high));
}

std::string Random::GetText(const Brain& brain) const {
  return "Random(" + Min.GetText(&brain) + ", " + Max.GetText(&brain) + ")";
}

ValueType Random::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

NodeClass Chance::Describe() {
  return NodeClassBuilder<Chance>("Chance")
      .Folder("Random")
      .Field<&Chance::Fraction>("Fraction")
      .Offers(ValueType::Float);
}

Value Chance::Evaluate(int32_t /*id*/, State& state) const {
  // Drawn before Fraction is resolved. If Fraction comes from another random node, swapping the
  // two steps would change which draw each gets and so alter a seeded run.
  const float draw = platform::engine::Random::Value();
  return Value(Falls(draw, state.Dereference(Fraction).Float()));
}

std::string Chance::GetText(const Brain& brain) const {
  return "Chance(" + Fraction.GetText(&brain) + ")";
}

ValueType Chance::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass ChanceConditional::Describe() {
  return NodeClassBuilder<ChanceConditional>("ChanceConditional")
      .Folder("Random")
      .Field<&ChanceConditional::Chance>("Chance")
      .Offers(ValueType::Float)
      .Field<&ChanceConditional::IfGreater>("IfGreater")
      .Field<&ChanceConditional::IfLesser>("IfLesser");
}

Value ChanceConditional::Evaluate(int32_t /*id*/, State& state) const {
  const float draw = platform::engine::Random::Value();
  const bool chosen = Falls(draw, state.Dereference(Chance).Float());
  return state.Dereference(chosen ? IfGreater : IfLesser);
}

std::string ChanceConditional::GetText(const Brain& brain) const {
  return Chance.GetText(&brain) + " ? " + IfGreater.GetText(&brain) + " : " +
         IfLesser.GetText(&brain);
}

ValueType ChanceConditional::GetReturnType(const Brain& brain) const {
  // The kind comes from IfGreater alone, so IfLesser is expected to hold the same kind.
  return brain.GetValueType(IfGreater);
}

}  // namespace qorvan::ai
