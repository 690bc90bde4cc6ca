/*
 * Moves the third-person camera to a numbered phase of the current level's settings. Init loads
 * those settings, so it comes before the first phase. StartEasing then stores the targets, OnFrame
 * eases the horizontal and vertical values to them, and OnPhysicsStep applies the offset that
 * belongs to cameraPhases.
 */
#include "mission/CameraManager.h"

#include <algorithm>
#include <string>

#include "mission/GameHudEventListener.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

namespace qorvan {

using platform::engine::Log;
using platform::engine::Time;

namespace {

template <class T>
bool Holds(const std::vector<T>& values, int index) {
  return index >= 0 && static_cast<size_t>(index) < values.size();
}

}  // namespace

void CameraManager::OnCreate() {
  RegisterOperation("Init", [this] { Init(); });
  RegisterOperation("ChangeCameraSetting", [this] { ChangeCameraSetting(); });
  RegisterOperation("CameraPhaseChanger", [this] { CameraPhaseChanger(); });
}

void CameraManager::Init() {
  const int level = ReferenceManager::CurrentLevel;
  if (!Holds(_camSetting, level)) {
    // Without a record the level keeps the camera as designed for the platform.
    Log::Error("CameraManager: no camera settings for level " + std::to_string(level));
    // Clears what an earlier level may have left, so its phases are not used here.
    currentSettings = {};
    return;
  }
  currentSettings = _camSetting[static_cast<size_t>(level)];
}

bool CameraManager::StartEasing(int p) {
  const CameraPhaseValue& values = currentSettings.camPosValue;
  // Both targets are checked before anything is written, so a refused phase leaves an easing in
  // progress as it was.
  if (!Holds(values.horizonTalValues, p) || !Holds(values.verticalValues, p)) {
    Log::Error("CameraManager: the level's camera settings have no camera phase " +
               std::to_string(p));
    return false;
  }
  valuesUpdateX = values.horizonTalValues[static_cast<size_t>(p)];
  valuesUpdateY = values.verticalValues[static_cast<size_t>(p)];
  ratio = 0;
  changeInValueOccur = true;
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) {
    // The stance lists may be shorter than the target lists; a phase without an entry keeps the
    // hub's present stance.
    if (Holds(values.isStandingLeft, p)) hub->isStandingLeft = values.isStandingLeft[p];
    if (Holds(values.isStandingRight, p)) hub->isStandingRight = values.isStandingRight[p];
    if (GameHudEventListener* hud = hub->gameHudEventListener.get()) hud->isAlertCalled = false;
  }
  return true;
}

void CameraManager::ChangeCameraSetting() {
  cameraPhases += 1;
  StartEasing(cameraPhases);
}

void CameraManager::CameraSettingChange(int i) {
  // Leaves cameraPhases alone, so OnPhysicsStep goes on using the offset of the phase counted
  // there.
  StartEasing(i);
}

void CameraManager::CameraPhaseChanger() {}

void CameraManager::OnFrame() {
  platform::render::ThirdPersonCamera* camera = cameraValues.get();
  if (!camera) return;
  if (changeInValueOccur) {
    // The factor weighs the current value, not the starting one, so the camera closes in faster
    // than the factor grows: from 0 to 10, factors of 0.2 and then 0.4 give 2 and then 5.2.
    ratio += speed * Time::deltaTime();
    const float t = std::clamp(ratio, 0.0f, 1.0f);
    // Weighted this way the values are exactly the targets once the factor reaches 1.
    camera->horizontal = camera->horizontal * (1 - t) + valuesUpdateX * t;
    camera->vertical = camera->vertical * (1 - t) + valuesUpdateY * t;
    if (camera->horizontal == valuesUpdateX && camera->vertical == valuesUpdateY)
      changeInValueOccur = false;
  }
  if (isDebug) Log::Info(camera->currentStateName());
}

void CameraManager::OnPhysicsStep() {
  platform::render::ThirdPersonCamera* camera = cameraValues.get();
  if (cameraPhases < 0 || !camera) return;
  const std::string& state = camera->currentStateName();
  // The Zoom and Dead states keep their own offsets; another state that becomes current gets the
  // phase's offset on the next step, if the settings hold one.
  if (state == "Zoom") {
    Log::Info("Zoomed");
    return;
  }
  if (state == "Dead") return;
  auto* current = camera->currentState();
  if (current && Holds(currentSettings.cameraStateValues, cameraPhases))
    current->offset = currentSettings.cameraStateValues[static_cast<size_t>(cameraPhases)];
}

}  // namespace qorvan
