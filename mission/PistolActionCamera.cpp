/*
 * Glides the camera to endPosition and then completes the mission. Enabling it switches off the
 * other camera scripts and shows the empty panel; each physics step moves it closer until it is
 * within distanceThreshold, when the completion is scheduled.
 */
#include "mission/PistolActionCamera.h"

#include <algorithm>

#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace qorvan {

namespace {
// The glide's factor grows by this per second, so it starts slow and speeds up.
constexpr float kGlideRate = 0.01f;
// The factor is clamped again to 1 where it is used, so a step never overshoots the end point.
constexpr float kGlideMax = 1.5f;
constexpr float kCompleteDelay = 0.5f;
}  // namespace

PistolActionCamera::PistolActionCamera() {
  RegisterOperation("InvokeableMissionComplete", [this] { InvokeableMissionComplete(); });
}

void PistolActionCamera::OnEnable() {
  startPosition = &gameObject();
  timeValue = 0;
  if (camManager) camManager->SetEnabled(false);
  if (thirdPersonCamera) thirdPersonCamera->SetEnabled(false);
  if (ReferenceManager* hub = ReferenceManager::Instance.get(); hub && hub->mainCanvasManager)
    hub->mainCanvasManager->ChangeState(MainCanvasManager::EmptyState);
}

void PistolActionCamera::OnPhysicsStep() {
  platform::engine::Transform& self = transform();
  dist = glm::distance(self.localPosition(), endPosition);
  if (dist > distanceThreshold) {
    // The factor is a share of the distance still left: after 10 seconds it is about 0.1, so that
    // step covers a tenth of the rest.
    timeValue =
        std::clamp(timeValue + platform::engine::Time::deltaTime() * kGlideRate, 0.0f, kGlideMax);
    self.SetLocalPosition(
        glm::mix(self.localPosition(), endPosition, std::clamp(timeValue, 0.0f, 1.0f)));
    return;
  }
  if (once) return;
  platform::engine::Log::Info("ActionEnd");
  once = true;
  Invoke("InvokeableMissionComplete", kCompleteDelay);
  SetEnabled(false);  // the call above still comes
}

void PistolActionCamera::InvokeableMissionComplete() {
  if (LevelScript* script = ReferenceManager::LevelScript.get()) script->MissionComplete();
}

}  // namespace qorvan
