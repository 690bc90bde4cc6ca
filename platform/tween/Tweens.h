#pragma once

#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace qorvan::platform::engine {
class Transform;
}

namespace qorvan::platform::tween {

// The game's way in to the tween system of the running engine:
//   Tweens::Rotate(follower, targetRotation, 1.0f).OnComplete([this] { UpdateClamps(); });
//   Tweens::DelayedCall(0.3f, [this] { PhaseStep(); }).SetClock(Clock::Unscaled);
// Tweens on a transform are keyed by its game object for KillTarget, and stop silently when it
// is destroyed. Without a running engine every call logs an error and returns an empty handle.
class Tweens {
 public:
  using Transform = engine::Transform;
  using Object = engine::Object;
  using Vec2 = engine::Vec2;
  using Vec3 = engine::Vec3;
  using Vec4 = engine::Vec4;
  using Quat = engine::Quat;

  static Tween Move(Transform& target, const Vec3& worldPosition, float seconds);
  static Tween MoveLocal(Transform& target, const Vec3& localPosition, float seconds);
  // Rotations take the shortest way to the end rotation.
  static Tween Rotate(Transform& target, const Quat& worldRotation, float seconds);
  static Tween Rotate(Transform& target, const Vec3& worldEulerDegrees, float seconds);
  static Tween RotateLocal(Transform& target, const Quat& localRotation, float seconds);
  static Tween RotateLocal(Transform& target, const Vec3& localEulerDegrees, float seconds);
  static Tween Scale(Transform& target, const Vec3& localScale, float seconds);
  static Tween Scale(Transform& target, float uniformScale, float seconds);
  // Swings the local rotation around the one it has when the shake starts and ends on it.
  // strength: degrees on each axis (pitch, yaw, roll); vibrato: swings per second; randomness:
  // 0 (regular back and forth) to 180 (any swing); fadeOut: the swings shrink toward the end.
  static Tween ShakeRotation(Transform& target, float seconds, const Vec3& strength,
                             int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform& target, float seconds, float strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);

  // Any value through a getter and a setter: field of view, alpha, animator parameters...
  // The getter is read once, when the tween starts. A target given here keys the tween and stops
  // it when destroyed.
  static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float end,
                     float seconds, engine::Ref<Object> target = {});
  static Tween Vector2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
                       const Vec2& end, float seconds, engine::Ref<Object> target = {});
  static Tween Vector3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                       const Vec3& end, float seconds, engine::Ref<Object> target = {});
  static Tween Vector4(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                       const Vec4& end, float seconds, engine::Ref<Object> target = {});
  // A colour as (red, green, blue, alpha).
  static Tween Color(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                     const Vec4& end, float seconds, engine::Ref<Object> target = {}) {
    return Vector4(std::move(getter), std::move(setter), end, seconds, target);
  }

  // Calls `call` after `seconds` on the tween's clock; with 0 s, at the next tween update.
  static Tween DelayedCall(float seconds, std::function<void()> call);
  static tween::Sequence Sequence();

  // Each returns how many tweens it stopped; `complete` jumps them to their end first.
  static int Kill(const Tween& tween, bool complete = false);
  static int KillTarget(const Object& target, bool complete = false);
  static int KillTarget(const Transform& target, bool complete = false);  // its game object
  static int KillTarget(const engine::Ref<Object>& target, bool complete = false);
  static int KillAll(bool complete = false);
};

}  // namespace qorvan::platform::tween
