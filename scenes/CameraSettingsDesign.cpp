/*
 * Reads the third-person camera's tuning for each level from JSON and attaches the components that
 * use it.
 */
#include "scenes/CameraSettingsDesign.h"

#include "mission/CameraManager.h"
#include "platform/render/ThirdPersonCamera.h"

namespace qorvan {

std::vector<CameraSettings> ReadCameraSettings(const platform::data::JsonReader& list) {
  std::vector<CameraSettings> levels(list.Size());
  for (size_t l = 0; l < levels.size(); ++l) {
    const platform::data::JsonReader phases = list.At(l).Field("phases");
    CameraPhaseValue& values = levels[l].camPosValue;
    // The lists run in parallel: each phase appends one entry to all five, so index p means the
    // same phase in each, and a push left out would shift the rest.
    for (size_t p = 0; p < phases.Size(); ++p) {
      const platform::data::JsonReader phase = phases.At(p);
      values.horizonTalValues.push_back(phase.Float("horizontal"));
      values.verticalValues.push_back(phase.Float("vertical"));
      values.isStandingLeft.push_back(phase.Bool("isStandingLeft", false));
      values.isStandingRight.push_back(phase.Bool("isStandingRight", false));
      levels[l].cameraStateValues.push_back(phase.Vec3("stateOffset"));
    }
  }
  return levels;
}

CameraManager& BuildCameraManager(platform::engine::GameObject& camera,
                                  const std::vector<CameraSettings>& settings) {
  auto& manager = camera.AddComponent<CameraManager>();
  // BuildBulletCameraRig looks both components up on the gameplay camera's object, so they must
  // share it.
  manager.cameraValues = &camera.AddComponent<platform::render::ThirdPersonCamera>();
  manager._camSetting = settings;
  return manager;
}

}  // namespace qorvan
