/*
 * Sends an enemy from one randomly picked point to the next until the alarm is raised.
 * RunCurrentState returns the state to run next, or itself to stay. The alarm handler only sets
 * isAlerted; the switch to ChaseState happens at the following RunCurrentState call. Finding the
 * player does not cause that switch.
 */
#include "mission/WanderingState.h"

#include "mission/AiStateMachineManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"

namespace qorvan {

namespace {
constexpr float kArrived = 1.5f;
}

State* WanderingState::RunCurrentState() {
  if (!Player) FindPlayer();
  if (isAlerted && ChaseState) return ChaseState.get();
  if (PointsToWander.empty()) return idleState ? idleState.get() : this;
  const platform::engine::GameObject* root = MyParentRoot.get();
  const platform::engine::GameObject* point =
      RandomPointNo >= 0 && RandomPointNo < static_cast<int>(PointsToWander.size())
          ? PointsToWander[static_cast<size_t>(RandomPointNo)].get()
          : nullptr;
  // Walks on while the root is at least 1.5 units from the point. At 1.4, or before the first
  // pick, the code below picks a point and the movement starts on the next call.
  if (RandomPoint && root && point &&
      glm::distance(RandomPoint->transform().position(), root->transform().position()) >=
          kArrived) {
    MoveAgentTo(point->transform().position());
    if (auto* agent = MyEnemyAgent.get()) agent->speed = 1;
    SetAnimFloat(AnimationState::Run, runningSpeed);
    return this;
  }
  RandomPointNo = platform::engine::Random::Range(0, static_cast<int>(PointsToWander.size()));
  RandomPoint = PointsToWander[static_cast<size_t>(RandomPointNo)];
  return this;
}

void WanderingState::OnStateEntry() {
  State::OnStateEntry();
  ReferenceManager* hub = ReferenceManager::Instance.get();
  // Entering again with the same hub keeps the one subscription; a different hub replaces it.
  if (!hub || (alarmToken_ && alarmHub_ == hub)) return;
  if (alarmHub_ && alarmToken_) alarmHub_->Alarm.Unsubscribe(alarmToken_);
  alarmHub_ = hub;
  alarmToken_ = hub->Alarm.Subscribe([self = Ref<WanderingState>(this)] {
    if (self) self->Alerted();
  });
}

void WanderingState::OnDestroy() {
  if (alarmHub_ && alarmToken_) alarmHub_->Alarm.Unsubscribe(alarmToken_);
  alarmToken_ = 0;
}

// Runs on each RunCurrentState call until Player is set. A predefined target replaces the search.
void WanderingState::FindPlayer() {
  const AiStateMachineManager* manager = Manager();
  if (manager && manager->PredefineTarget) {
    Player = manager->Target;
    return;
  }
  const platform::engine::GameObject* root = MyParentRoot.get();
  if (!root) return;
  platform::physics::Physics::OverlapSphere(root->transform().position(), RadiusToDetectPlayer,
                                            platform::physics::kAllLayers, true, nearby_);
  if (nearby_.empty()) return;
  platform::engine::GameObject& first = nearby_.front()->gameObject();
  logLine_.assign("Item Name:");
  logLine_.append(first.tag());
  platform::engine::Log::Info(logLine_);
  if (manager && first.CompareTag(manager->PlayerTag)) Player = &first;
}

}  // namespace qorvan
