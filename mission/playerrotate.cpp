/*
 * Turns the object about the up axis as the player drags, with a kick offset added that eases
 * away. OnFrame folds drag and kick into rotationX, measured from originalRotation, then slerps
 * the transform part of the way there. UpdateOrignalRotation moves that zero point and runs each
 * time the component is enabled.
 */
#include "mission/playerrotate.h"

#include <algorithm>
#include <cmath>

#include "mission/UITouch.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace qorvan {

using platform::engine::Clamp;
using platform::engine::Quat;
using platform::engine::Time;
using platform::engine::Vec3;

float playerrotate::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Clamp(angle, min, max);
}

void playerrotate::UpdateOrignalRotation() {
  originalRotation = transform().localRotation();
  rotationX = 0;
}

void playerrotate::SetTargetRotation(const Vec3& target) {
  timeDelay = Time::time() + 1;
  const Vec3 towards = target - transform().position();
  // A target at the object's own position gives no direction to look in, so customRotation then
  // keeps its last value.
  if (glm::dot(towards, towards) > 1e-12f)
    customRotation = platform::engine::LookRotation(towards, platform::engine::kUp);
}

void playerrotate::OnFrame() {
  const float dt = Time::deltaTime();
  sensitivityX = platform::input::Input::GetButton("Aim") ? aimSens : normalSens;

  const bool dragging = UITouch::isTouch;
  // A touchValue.x of 20 turns by 12 degrees at sensitivity 6 and by 4 at sensitivity 2.
  const float drag = dragging ? UITouch::touchValue.x / 10 * sensitivityX : 0;
  rotationX += drag;

  float back = totalOffsetX > 0 ? Clamp(resetSpeed * dt, 0, totalOffsetX)
                                : Clamp(-resetSpeed * dt, totalOffsetX, 0);
  if (resetDelay > 0) {
    resetDelay = Clamp(resetDelay - dt, 0, resetDelay);
    back = 0;
  }
  if (platform::engine::Random::Value() < 0.5f) offsetX = -offsetX;
  if ((totalOffsetX >= 0 && totalOffsetX < maxKickback) ||
      (totalOffsetX <= 0 && totalOffsetX > -maxKickback))
    totalOffsetX += offsetX;
  else
    resetDelay *= 0.5f;

  rotationX = offsetX + ClampAngle(rotationX, minimumX, maximumX) - back;
  if (dragging && drag < 0) totalOffsetX += drag;
  totalOffsetX = std::max(totalOffsetX - back, 0.0f);

  tRotation = originalRotation * glm::angleAxis(glm::radians(rotationX), platform::engine::kUp);
  const float smooth = smoothFactor > 0 ? smoothFactor : 1;
  // With smooth 2 and dt 0.02 this covers 0.25 of the way while totalOffsetX is at most 0.5, and
  // 0.5 of it from 1 up.
  const float factor = Clamp(totalOffsetX * smooth, 1, smooth) * (dt * 25 / smooth);
  transform().SetLocalRotation(
      glm::slerp(transform().localRotation(), tRotation, std::clamp(factor, 0.0f, 1.0f)));
}

}  // namespace qorvan
