/*
 * Looks for characters or grenades around an AI character and reports them as a node result. Every
 * Update works out a range, gathers candidates, hands those that qualify to a Findings object and
 * lets it build the success or failure. The three sensing nodes filter candidates by sight, while
 * QueryActors keeps everything its radius search returns. The nodes that answer with a list fetch
 * their candidates first, because the array is sized from the candidate count before anything is
 * kept. Nothing is stored in the ActionState, so each Update judges the scene afresh.
 */
#include "ai/library/combat/DetectActions.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <span>
#include <utility>

#include "ai/actor/BaseActor.h"
#include "ai/control/CharacterOrders.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/ShooterRegistry.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace shooter = platform::shooter;
using engine::Vec3;

namespace {

// Collects what an action found: the objects in the node's reusable array, their position sum
// and the nearest of them to the character.
class Findings {
 public:
  Findings(const Vec3& from, ValueStorage storage) : from_(from), storage_(std::move(storage)) {}
  // For the single-object answer, with no array to fill.
  explicit Findings(const Vec3& from) : from_(from) {}

  // The caller chooses the point that is measured: position feeds both the mean and the nearest
  // test, whatever point was used to decide that the object is visible.
  void Keep(engine::GameObject& object, const Vec3& position) {
    if (storage_) Value::Add(storage_, count_, Value(&object));
    // Counted apart from count_, which only moves when there is an array to add to.
    ++kept_;
    sum_ += position;
    const float distance = glm::distance(from_, position);
    // The null test lets the first object in whatever its distance, since nearestDistance_ starts
    // at 0 and nothing could be nearer. The comparison is strict, so of two objects equally far
    // away the one kept first stays the nearest.
    if (!nearest_ || distance < nearestDistance_) {
      nearest_ = &object;
      nearestDistance_ = distance;
    }
  }

  AIResult Nearest() const {
    if (!nearest_) return AIResult::Failure();
    return AIResult::Success({Value(nearest_)});
  }
  // All, the nearest and the mean position.
  AIResult All() const {
    // Failing here also keeps the division below from running with a count of zero.
    if (kept_ == 0) return AIResult::Failure();
    // The array can be longer than the result, so count_ travels with it and marks where the
    // findings end. For positions (0, 0, 0) and (4, 0, 2) the sum is (4, 0, 2) and the mean (2, 0,
    // 1).
    return AIResult::Success({Value(storage_, count_, ValueType::Object), Value(nearest_),
                              Value(sum_ / static_cast<float>(kept_), ValueType::Vector3)});
  }

 private:
  Vec3 from_;
  // Empty in the single-object form; Keep tests it before adding.
  ValueStorage storage_;
  int32_t count_ = 0;
  int32_t kept_ = 0;
  Vec3 sum_{0.0f};
  engine::GameObject* nearest_ = nullptr;
  // Means something only once nearest_ is set.
  float nearestDistance_ = 0;
};

// The node's array, long enough for every candidate so that keeping them never grows it.
ValueStorage ArrayFor(State& state, int32_t layer, size_t candidates) {
  // Never asks for fewer than 8 entries: 0 or 3 candidates give 8, 12 give 12. The array is
  // requested for the node now running in this layer, so the layer passed in has to be the one
  // being updated.
  return state.GetArray(state.GetCurrentNode(layer),
                        static_cast<int32_t>(std::max<size_t>(8, candidates)));
}

// How far the character sees now.
float SightRange(State& state, const Value& isAlerted) {
  // The character's base view distance goes through its orders, which take the alerted flag into
  // account.
  return CharacterOrders(state).ViewDistance(state.ViewDistance,
                                             state.Dereference(isAlerted).Bool());
}

// The characters of team within radius of the character, itself left out.
std::span<BaseActor* const> Around(State& state, float radius, const Value& includeDead,
                                   const Value& team) {
  BaseActor* self = state.Actor();
  // The character is passed twice for two roles: first as the one Team is relative to, then as the
  // one to leave out. The span owns nothing, so callers use it up within the same Update.
  return SceneSense::FindActors(CharacterOrders(state).Position(), radius, self, self,
                                state.Dereference(includeDead).Bool(),
                                state.Dereference(team).Team());
}

// Keeps those of the characters found that the character sees, by their tops.
void KeepSeen(State& state, float range, const Value& ignoreDistance,
              std::span<BaseActor* const> found, Findings& findings) {
  // Sight is tested against the top of each character, but what is kept is its transform position,
  // so nearest and mean are measured between transform positions.
  const CharacterOrders orders(state);
  const float tolerance = state.Dereference(ignoreDistance).Float();
  for (BaseActor* actor : found)
    if (orders.CanSee(actor->TopPosition(), range, state.FieldOfView, tolerance))
      findings.Keep(actor->gameObject(), actor->transform().position());
}

}  // namespace

NodeClass DetectActors::Describe() {
  // The success parameters are declared in the order in which Findings::All lists its values; a
  // change to one needs the same change in the other.
  return NodeClassBuilder<DetectActors>("DetectActors")
      .Folder("Detect")
      .Success("Found")
      .SuccessParameter("All", ValueType::Object, true)
      .SuccessParameter("Closest", ValueType::Object)
      .SuccessParameter("Average Position", ValueType::Vector3)
      .Failure("None")
      .AllowMove(true)
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&DetectActors::Team>("Team")
      .Offers(ValueType::Team)
      .Field<&DetectActors::IsAlerted>("IsAlerted")
      .Offers(ValueType::Boolean)
      .Field<&DetectActors::IncludeDead>("IncludeDead")
      .Offers(ValueType::Boolean)
      .Field<&DetectActors::ObstacleIgnoreDistance>("ObstacleIgnoreDistance")
      .Offers(ValueType::Float);
}

AIResult DetectActors::Update(State& state, int32_t layer, ActionState& /*values*/) const {
  // One range serves twice, as the radius of the search and as the limit of the sight test, so a
  // character beyond it is never a candidate.
  const float range = SightRange(state, IsAlerted);
  const auto found = Around(state, range, IncludeDead, Team);
  // Sized for everyone found, before sight is tested; often fewer are kept.
  Findings findings(CharacterOrders(state).Position(), ArrayFor(state, layer, found.size()));
  KeepSeen(state, range, ObstacleIgnoreDistance, found, findings);
  return findings.All();
}

NodeClass DetectSingleActor::Describe() {
  return NodeClassBuilder<DetectSingleActor>("DetectSingleActor")
      .Folder("Detect")
      .Success("Found")
      .SuccessParameter("Object", ValueType::Object)
      .Failure("None")
      .AllowMove(true)
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&DetectSingleActor::Team>("Team")
      .Offers(ValueType::Team)
      .Field<&DetectSingleActor::IsAlerted>("IsAlerted")
      .Offers(ValueType::Boolean)
      .Field<&DetectSingleActor::IncludeDead>("IncludeDead")
      .Offers(ValueType::Boolean)
      .Field<&DetectSingleActor::ObstacleIgnoreDistance>("ObstacleIgnoreDistance")
      .Offers(ValueType::Float);
}

AIResult DetectSingleActor::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const float range = SightRange(state, IsAlerted);
  // Without an array the layer is not needed, and only the nearest character is remembered.
  Findings findings(CharacterOrders(state).Position());
  KeepSeen(state, range, ObstacleIgnoreDistance, Around(state, range, IncludeDead, Team), findings);
  return findings.Nearest();
}

// Declares the same three outputs in the same order as DetectActors, as both answer through
// Findings::All.
NodeClass DetectGrenades::Describe() {
  return NodeClassBuilder<DetectGrenades>("DetectGrenades")
      .Folder("Detect")
      .Success("Found")
      .SuccessParameter("All", ValueType::Object, true)
      .SuccessParameter("Closest", ValueType::Object)
      .SuccessParameter("Average Position", ValueType::Vector3)
      .Failure("None")
      .AllowMove(true)
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&DetectGrenades::OnlyThreatening>("OnlyThreatening")
      .Offers(ValueType::Boolean)
      .Field<&DetectGrenades::TimeThreshold>("TimeThreshold")
      .Offers(ValueType::Float)
      .Field<&DetectGrenades::IsAlerted>("IsAlerted")
      .Offers(ValueType::Boolean)
      .Field<&DetectGrenades::ObstacleIgnoreDistance>("ObstacleIgnoreDistance")
      .Offers(ValueType::Float);
}

AIResult DetectGrenades::Update(State& state, int32_t layer, ActionState& /*values*/) const {
  const shooter::ShooterRegistry* registry = shooter::ShooterRegistry::Find();
  // Without a registry there are no grenades to look through, which gives the same outcome as
  // finding none.
  if (!registry) return AIResult::Failure();
  const CharacterOrders orders(state);
  const float range = SightRange(state, IsAlerted);
  const float threshold = state.Dereference(TimeThreshold).Float();
  const bool onlyThreatening = state.Dereference(OnlyThreatening).Bool();
  const float tolerance = state.Dereference(ObstacleIgnoreDistance).Float();
  const Vec3 position = orders.Position();
  const auto& grenades = registry->Grenades.All();
  Findings findings(position, ArrayFor(state, layer, grenades.size()));
  for (shooter::Grenade* grenade : grenades) {
    // A grenade exactly at the threshold still counts: with 2 seconds, one with 2.0 left is kept
    // and one with 2.1 is skipped.
    if (!grenade->IsActivated() || grenade->RemainingTime() > threshold) continue;
    const Vec3 at = grenade->transform().position();
    // Measured from where the grenade is now, against its own radius: with a radius of 5, one
    // lying 6 away is dropped and one exactly 5 away stays.
    if (onlyThreatening && glm::distance(position, at) > grenade->ExplosionRadius) continue;
    // Sight comes last, so it is tested only for grenades that passed the time and reach checks.
    if (orders.CanSee(at, range, state.FieldOfView, tolerance))
      findings.Keep(grenade->gameObject(), at);
  }
  return findings.All();
}

NodeClass QueryActors::Describe() {
  return NodeClassBuilder<QueryActors>("QueryActors")
      .Folder("Query")
      .Success("Found")
      .SuccessParameter("Array", ValueType::Object, true)
      .SuccessParameter("Closest", ValueType::Object)
      .SuccessParameter("Average Position", ValueType::Vector3)
      .Failure("None")
      .AllowMove(true)
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&QueryActors::Team>("Team")
      .Offers(ValueType::Team)
      .Field<&QueryActors::Distance>("Distance")
      .Offers(ValueType::Float)
      .Field<&QueryActors::IncludeDead>("IncludeDead")
      .Offers(ValueType::Boolean);
}

AIResult QueryActors::Update(State& state, int32_t layer, ActionState& /*values*/) const {
  // Distance takes the place of the view distance here, so neither alertness nor field of view has
  // a say.
  const auto found = Around(state, state.Dereference(Distance).Float(), IncludeDead, Team);
  Findings findings(CharacterOrders(state).Position(), ArrayFor(state, layer, found.size()));
  for (BaseActor* actor : found) findings.Keep(actor->gameObject(), actor->transform().position());
  return findings.All();
}

}  // namespace qorvan::ai
