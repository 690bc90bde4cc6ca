#pragma once

#include <vector>

#include "mission/CameraSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/ThirdPersonCamera.h"

namespace qorvan {

// Tunes the third-person camera per level and camera phase: eases its orbit to the phase's
// values and keeps the current state's offset on the phase's design. The pistol finishing camera
// switches it off while it glides.
class CameraManager : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::render::ThirdPersonCamera> cameraValues;
  bool isTakingCover = false;
  std::vector<CameraSettings> _camSetting;  // one per level index
  CameraSettings currentSettings;
  float startValue = 0;
  float endValue = 10;
  float increment = 0.1f;
  float ratio = 0;  // easing progress 0..1
  float valuesUpdateX = 0;
  float valuesUpdateY = 0;
  float speed = 4;  // easing rate per second
  bool changeInValueOccur = false;
  bool isDebug = false;
  int cameraPhases = -1;  // -1 before the first change
  float simpleFov = 69;
  float sniperFov = 69;
  float TempFov = 0;
  bool once = false;

  void Init();
  void ChangeCameraSetting();
  void CameraSettingChange(int i);
  void CameraPhaseChanger();

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  // Starts easing to camera phase p's orbit values and sets the cover sides; false (logged) when
  // the level's design has no such phase.
  bool StartEasing(int p);
};

}  // namespace qorvan
