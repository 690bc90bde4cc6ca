/*
 * Turns vertical drag and recoil into one tilt angle, rotationY, and eases the object's local
 * rotation towards it each frame. The angle is measured from originalRotation, which OnStart
 * captures. Recoil is driven through offsetY, totalOffsetY and resetDelay: a kick builds up to
 * maxKickback, then drains away once the delay has run out.
 */
#include "mission/Agentcamerarotate.h"

#include <algorithm>

#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "mission/UITouch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace qorvan {

using platform::engine::Clamp;
using platform::engine::Time;
using platform::engine::Vec3;

namespace {

// The levels played from high ground: the view starts tilted down and may tilt less far up.
bool IsHighGroundLevel(int level) {
  return level == 5 || level == 7 || level == 9;
}

constexpr Vec3 kWorldLeft{-1, 0, 0};

}  // namespace

float Agentcamerarotate::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Clamp(angle, min, max);
}

void Agentcamerarotate::SetOrignalRotation(float angle) {
  // The current rotation becomes the new zero, so a call in mid-tilt shifts what the angle limits
  // refer to.
  originalRotation = transform().localRotation();
  rotationY = angle;
}

void Agentcamerarotate::SetAim(float value) {
  delay = 0;
  rotationY = value;
}

void Agentcamerarotate::OnStart() {
  float startAngle = 0;
  if (IsHighGroundLevel(ReferenceManager::CurrentLevel)) {
    minimumY = -35;
    if (ReferenceManager* hub = ReferenceManager::Instance.get())
      if (QorvanController* agent = hub->qorvanController.get())
        if (auto* cover = agent->cameraTargetPositionIsMirror.get()) {
          const Vec3 p = cover->transform().localPosition();
          cover->transform().SetLocalPosition(p + Vec3(0, 1, 0));
        }
    startAngle = -20;
  }
  SetOrignalRotation(startAngle);
}

void Agentcamerarotate::OnFrame() {
  const float dt = Time::deltaTime();
  sensitivityY = platform::input::Input::GetButton("Aim") ? aimSens : normalSens;

  const bool dragging = UITouch::isTouch && Time::time() > delay;
  // With the default sensitivities a touch value of 30 adds 18 degrees, or 6 while Aim is held.
  const float drag = dragging ? UITouch::touchValue.y / 10 * sensitivityY : 0;
  rotationY += drag;

  float back = 0;
  if (resetDelay > 0)
    resetDelay = Clamp(resetDelay - dt, 0, resetDelay);
  else
    back = Clamp(resetSpeed * dt, 0, totalOffsetY);

  float kick = 0;
  // The kick repeats every frame until the total reaches the limit: with offsetY 2, maxKickback 5
  // and recovery still delayed, the total goes 2, 4, 6, and the next frame clears offsetY.
  if (totalOffsetY < maxKickback) {
    totalOffsetY += offsetY;
    kick = offsetY;
  } else {
    resetDelay *= 0.5f;
    offsetY = 0;
  }

  // Only the aimed angle is clamped here; a kick may pass the limit for a frame, and the next
  // clamp takes it back.
  rotationY = kick + ClampAngle(rotationY, minimumY, maximumY) - back;
  // Dragging down against the recoil counts as recovery already done, so that part is not taken
  // off again.
  if (UITouch::isTouch && drag < 0) totalOffsetY += drag;
  totalOffsetY = std::max(totalOffsetY - back, 0.0f);

  tRotation = originalRotation * glm::angleAxis(glm::radians(rotationY), kWorldLeft);
  const float smoothing = smoothFactor > 0 ? smoothFactor : 1;
  // At 60 frames a second with smoothing 2, this is about 0.21 at rest and 0.42 once totalOffsetY
  // reaches 1, so the view follows recoil faster.
  const float factor = Clamp(totalOffsetY * smoothing, 1, smoothing) * (dt * 25 / smoothing);
  const platform::engine::Quat eased =
      glm::slerp(transform().localRotation(), tRotation, std::clamp(factor, 0.0f, 1.0f));
  // Only the tilt is ours; the turn and roll of this object stay as they are.
  const Vec3 current = transform().localEulerAngles();
  const Vec3 next = platform::engine::EulerFromQuat(eased);
  transform().SetLocalEulerAngles({next.x, current.y, current.z});
}

}  // namespace qorvan
