/*
 * Decides whether a cover spot is still worth holding against an enemy, as one yes or no. It
 * resolves the cover first, then the two positions, and joins a distance band with the scene and
 * cover checks.
 */
#include "ai/library/functions/IsCoverValidAgainst.h"

#include "ai/cover/AICoverUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"

namespace qorvan::ai {

NodeClass IsCoverValidAgainst::Describe() {
  return NodeClassBuilder<IsCoverValidAgainst>("IsCoverValidAgainst")
      .Folder("Cover")
      .Field<&IsCoverValidAgainst::Cover>("Cover")
      .Offers(ValueType::Object)
      .Field<&IsCoverValidAgainst::PositionInCover>("PositionInCover")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&IsCoverValidAgainst::Enemy>("Enemy")
      .Field<&IsCoverValidAgainst::MinDistance>("MinDistance")
      .Offers(ValueType::Float)
      .Field<&IsCoverValidAgainst::MaxDistance>("MaxDistance")
      .Offers(ValueType::Float);
}

Value IsCoverValidAgainst::Evaluate(int32_t /*id*/, State& state) const {
  const platform::shooter::Cover* cover = SceneSense::CoverOf(state, Cover);
  // A value that yields no cover answers false before either position is resolved; the checks
  // below need a cover to refer to.
  if (!cover) return Value(false);
  const platform::engine::Vec3 spot = state.GetPosition(PositionInCover);
  // An enemy given as an object is where that object stands: its value carries no point.
  const platform::engine::Vec3 enemy = state.GetPosition(Enemy);
  const float distance = glm::distance(spot, enemy);
  // The chain stops at the first failure, so the scene and cover checks run only for a spot within
  // the band. Both ends are inclusive and only the far one has slack: with the defaults 4 passes
  // and 3.9 fails, while 30.5 still passes. A spot chosen by FindCoverAgainst at its default limit
  // of 30 thus isn't dropped over a small drift.
  return Value(distance >= state.Dereference(MinDistance).Float() &&
               distance <= state.Dereference(MaxDistance).Float() + 0.5f &&
               SceneSense::IsCoverFree(state, *cover, spot, 1) &&
               AICoverUtil::IsValidCoverAgainst(*cover, spot, enemy));
}

std::string IsCoverValidAgainst::GetText(const Brain& brain) const {
  return "IsCoverValidAgainst(" + Cover.GetText(&brain) + ", " + Enemy.GetText(&brain) + ")";
}

}  // namespace qorvan::ai
