#include "ai/search/Search.h"

#include <glm/geometric.hpp>

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/search/AISearchState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/SearchPoint.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace shooter = platform::shooter;
using engine::Vec3;

namespace {

// How often the movement decisions are sampled, seconds.
constexpr float kDecisionPeriod = 0.5f;
// Places nearer to the searcher than this share of the way to the search position count as
// seen: it has just come from there.
constexpr float kSeenShare = 0.6f;

}  // namespace

NodeClass Search::Describe() {
  return NodeClassBuilder<Search>("Search")
      .Folder("Complex")
      .Success("Done")
      .AllowCrouch(true)
      .Field<&Search::InitialPosition>("InitialPosition")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&Search::VerifyHeight>("VerifyHeight")
      .Offers(ValueType::Float)
      .Field<&Search::FieldOfView>("FieldOfView")
      .Offers(ValueType::Float)
      .Field<&Search::WalkDistance>("WalkDistance")
      .Offers(ValueType::Float);
}

void Search::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  BaseActor* actor = state.Actor();
  if (!actor) return;
  engine::GameObject& object = actor->gameObject();
  AISearchState* search = object.GetComponent<AISearchState>();
  if (!search) search = &object.AddComponent<AISearchState>();
  values.SearchState = search;

  const Vec3 here = search->transform().position();
  shooter::SearchPoint start;
  start.Position = state.GetPosition(InitialPosition);
  // A broken position value searches where the character stands rather than nowhere at all.
  if (!engine::IsFinite(start.Position)) start.Position = here;
  start.ApproachPosition = start.Position;

  search->ClearSearchHistory();
  search->startSearch();
  search->MarkInvestigatedInRegion(here, kSeenShare * glm::distance(here, start.Position));
  search->setPoint(search->addPoint(start), state.Dereference(WalkDistance).Float());
  search->_hasPreviousBlockPosition = false;
  search->_hasSeenThePoint = false;
}

AIResult Search::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  AISearchState* search = values.SearchState.get();
  const BaseActor* actor = state.Actor();
  // Without a character, or once its search memory is gone, there is nothing left to search.
  if (!search || !actor) return AIResult::Finish();
  AISearchState& s = *search;
  const float frameTime = state.FrameTime();
  const float verifyHeight = state.Dereference(VerifyHeight).Float();
  const float fieldOfView = state.Dereference(FieldOfView).Float();
  const float walkDistance = state.Dereference(WalkDistance).Float();

  // Done when every block is used up, the one being searched included, and the last point seen.
  if (s._blocks.empty() && s._block->Empty() && !s._hasPoint) return AIResult::Finish();
  if (s._block->Empty() && !s._hasPoint) s.takeNextBlock();
  if (!s._hasPoint) {
    int32_t index = 0;
    float value = 0;
    if (s.findBestPoint(*actor, *s._block, index, value)) {
      s._hasSeenThePoint = false;
      s.setPoint(s._block->Indices[static_cast<size_t>(index)], walkDistance);
      s._block->Investigate(index);
    }
    if (!s._hasPoint) return AIResult::Hold(0);
  }
  if (!s._hasApproached && !s.shouldApproach(s._point)) s._hasApproached = true;

  s._shouldAim.Set(s.shouldAim(*actor, AISearchState::VerifyDistance), frameTime, kDecisionPeriod);
  bool wantsToMove = true;
  if (s._shouldAim.Value) {
    if (s.aim(*actor, verifyHeight))
      wantsToMove =
          s.shouldMove(*actor, s.investigationDistance(*actor, s._point) - 1, verifyHeight);
  } else {
    s.lookForward(*actor, verifyHeight);
  }
  s._shouldMove.Set(wantsToMove, frameTime, kDecisionPeriod);
  s._shouldRun.Set(s.shouldRun(*actor, walkDistance), frameTime, kDecisionPeriod);
  if (s._shouldMove.Value) {
    if (s._shouldRun.Value)
      s.run(*actor);
    else
      s.walk(*actor);
  }

  s._checkWait -= frameTime;
  if (s._checkWait <= 0) s.glancePass(*actor, verifyHeight);
  s.verifyPoint(*actor, verifyHeight, fieldOfView, frameTime);
  return AIResult::Hold(0);
}

}  // namespace qorvan::ai
