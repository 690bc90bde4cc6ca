/*
 * Forwards the static calls of the facade to the TweenSystem of the running engine and keeps no
 * state of its own. Calls that make a tween or sequence go through System(), which logs an error
 * when no engine runs; the caller then gets a default-made handle instead of a crash. Calls that
 * stop tweens go through TweenSystem::Find() instead, so they stay silent and return 0 when there
 * is no system. Overloads with a simpler argument convert it and call their fuller sibling, which
 * does the lookup.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace qorvan::platform::tween {

namespace {

// Exists() has to be asked before Current(), which is reached only with an engine running. A null
// result means the error is already logged, so callers just return an empty handle.
TweenSystem* System() {
  if (!engine::Engine::Exists()) {
    engine::Log::Error("Tweens: no engine is running; the tween is not made");
    return nullptr;
  }
  return &engine::Engine::Current().System<TweenSystem>();
}

}  // namespace

Tween Tweens::Move(Transform& target, const Vec3& worldPosition, float seconds) {
  TweenSystem* s = System();
  return s ? s->Move(target, worldPosition, seconds) : Tween{};
}

Tween Tweens::MoveLocal(Transform& target, const Vec3& localPosition, float seconds) {
  TweenSystem* s = System();
  return s ? s->MoveLocal(target, localPosition, seconds) : Tween{};
}

Tween Tweens::Rotate(Transform& target, const Quat& worldRotation, float seconds) {
  TweenSystem* s = System();
  return s ? s->Rotate(target, worldRotation, seconds) : Tween{};
}

Tween Tweens::Rotate(Transform& target, const Vec3& worldEulerDegrees, float seconds) {
  TweenSystem* s = System();
  return s ? s->Rotate(target, worldEulerDegrees, seconds) : Tween{};
}

Tween Tweens::RotateLocal(Transform& target, const Quat& localRotation, float seconds) {
  TweenSystem* s = System();
  return s ? s->RotateLocal(target, localRotation, seconds) : Tween{};
}

Tween Tweens::RotateLocal(Transform& target, const Vec3& localEulerDegrees, float seconds) {
  TweenSystem* s = System();
  return s ? s->RotateLocal(target, localEulerDegrees, seconds) : Tween{};
}

Tween Tweens::Scale(Transform& target, const Vec3& localScale, float seconds) {
  TweenSystem* s = System();
  return s ? s->Scale(target, localScale, seconds) : Tween{};
}

// Spreads the one factor over the three axes: 0.5 becomes (0.5, 0.5, 0.5).
Tween Tweens::Scale(Transform& target, float uniformScale, float seconds) {
  return Scale(target, Vec3(uniformScale), seconds);
}

Tween Tweens::ShakeRotation(Transform& target, float seconds, const Vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
  TweenSystem* s = System();
  return s ? s->ShakeRotation(target, seconds, strength, vibrato, randomness, fadeOut) : Tween{};
}

// Uses the same strength for pitch, yaw and roll: 15 gives swings of 15 degrees on each axis.
Tween Tweens::ShakeRotation(Transform& target, float seconds, float strength, int vibrato,
                            float randomness, bool fadeOut) {
  return ShakeRotation(target, seconds, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float seconds, engine::Ref<Object> target) {
  TweenSystem* s = System();
  // The functions are moved only when a system exists; otherwise they are dropped on return
  // without ever being called.
  return s ? s->Float(std::move(getter), std::move(setter), end, seconds, target) : Tween{};
}

Tween Tweens::Vector2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
                      const Vec2& end, float seconds, engine::Ref<Object> target) {
  TweenSystem* s = System();
  return s ? s->Vector2(std::move(getter), std::move(setter), end, seconds, target) : Tween{};
}

Tween Tweens::Vector3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                      const Vec3& end, float seconds, engine::Ref<Object> target) {
  TweenSystem* s = System();
  return s ? s->Vector3(std::move(getter), std::move(setter), end, seconds, target) : Tween{};
}

Tween Tweens::Vector4(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                      const Vec4& end, float seconds, engine::Ref<Object> target) {
  TweenSystem* s = System();
  return s ? s->Vector4(std::move(getter), std::move(setter), end, seconds, target) : Tween{};
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> call) {
  TweenSystem* s = System();
  return s ? s->DelayedCall(seconds, std::move(call)) : Tween{};
}

tween::Sequence Tweens::Sequence() {
  TweenSystem* s = System();
  // Inside this class the plain name Sequence finds this function, so the type needs its tween::
  // qualifier.
  return s ? s->MakeSequence() : tween::Sequence{};
}

int Tweens::Kill(const Tween& tween, bool complete) {
  // Find() rather than System(): stopping must not create a system or log an error, for example
  // when objects clean up after the engine is gone.
  TweenSystem* s = TweenSystem::Find();
  return s ? s->Kill(tween, complete) : 0;
}

int Tweens::KillTarget(const Object& target, bool complete) {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->KillTarget(target, complete) : 0;
}

int Tweens::KillTarget(const Transform& target, bool complete) {
  // Tweens on a transform are keyed by its game object, so that is what gets passed on. The cast
  // picks the Object overload. This also stops tweens on other values keyed to the same game
  // object.
  return KillTarget(static_cast<const Object&>(target.gameObject()), complete);
}

int Tweens::KillTarget(const engine::Ref<Object>& target, bool complete) {
  const Object* object = target.get();
  // A reference that yields null stops nothing and returns 0, even with `complete` set.
  return object ? KillTarget(*object, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->KillAll(complete) : 0;
}

}  // namespace qorvan::platform::tween
