/*
 * Turns the object about its y axis once per frame, by a time-scaled step or by the horizontal
 * mouse axis while a button or touch is held.
 */
#include "shop/RotateModelInSelection.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace qorvan {

namespace {
float Positive(float degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
  const float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
}  // namespace

void RotateModelInSelection::OnFrame() {
  using platform::input::Input;
  const float automatic = autoSensitivityX * 30.0f * platform::engine::Time::deltaTime();
  rotationX = automatic;
  if (Input::GetMouseButton(0) || Input::touchCount() > 0) {
    inputX = Input::GetAxis("Mouse X");
    // A held but still pointer leaves the automatic step in place.
    if (inputX != 0) rotationX = inputX * manualSensitivityX;
  }
  const platform::engine::Vec3 e = transform().eulerAngles();
  targetVector = {Positive(e.x), Positive(e.y) + rotationX, Positive(e.z)};
  transform().SetEulerAngles(targetVector);
}

}  // namespace qorvan
