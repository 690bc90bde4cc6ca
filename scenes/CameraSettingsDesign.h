#pragma once

#include <vector>

#include "mission/CameraSettings.h"
#include "platform/data/JsonReader.h"
#include "platform/engine/GameObject.h"

namespace qorvan {

class CameraManager;

// The "cameraSettings" list of data/agent.json: one record per level index, each a list of
// camera phases ({"horizontal", "vertical", "isStandingLeft", "isStandingRight",
// "stateOffset"}).
std::vector<CameraSettings> ReadCameraSettings(const platform::data::JsonReader& list);

// Puts the third-person camera's tuning and the camera manager on the camera object.
CameraManager& BuildCameraManager(platform::engine::GameObject& camera,
                                  const std::vector<CameraSettings>& settings);

}  // namespace qorvan
