/*
 * Turns a cover's pose into ground-plane geometry: its axes, the line its users stand on, and
 * tests of angles and observers against them. Corner and closest-point queries share
 * UserLinePoint, so they agree on where that line lies. It also keeps the registered users and the
 * pose saved at each late update, which IsInFront can use in place of the current one.
 */
#include "platform/shooter/Cover.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/shooter/Sight.h"

namespace qorvan::platform::shooter {

using engine::Vec3;

namespace {

// A cover standing on its end or tilted still protects along the ground.
Vec3 Flat(const Vec3& v, const Vec3& fallback) {
  const Vec3 flat(v.x, 0, v.z);
  const float length = glm::length(flat);
  // An axis pointing almost straight up leaves nothing to normalise, so the fallback avoids a
  // division by nearly zero.
  return length > 1e-5f ? flat / length : fallback;
}

}  // namespace

float Cover::BottomHeight() const {
  return transform().position().y;
}

Vec3 Cover::Forward() const {
  return Flat(transform().forward(), engine::kForward);
}

Vec3 Cover::Right() const {
  return Flat(transform().right(), engine::kRight);
}

Vec3 Cover::UserLinePoint(float x, float back) const {
  const Vec3 base = transform().position();
  // With the default Depth and StandOff of 0.5 and back 0, the line runs 0.25 + 0.5 = 0.75 m
  // behind the origin.
  return base + Right() * x - Forward() * (0.5f * std::fmax(Depth, 0.0f) + StandOff + back);
}

Vec3 Cover::Corner(float side, float y, float offset) const {
  Vec3 corner = UserLinePoint(side * (0.5f * std::fmax(Width, 0.0f) + offset), 0);
  corner.y = y;
  return corner;
}

Vec3 Cover::LeftCorner(float y, float offset) const {
  return Corner(-1, y, offset);
}

Vec3 Cover::RightCorner(float y, float offset) const {
  return Corner(1, y, offset);
}

Vec3 Cover::ClosestPoint(const Vec3& point, float sideMargin, float frontMargin) const {
  // A margin wider than half the cover collapses the range to its middle; a negative half would
  // hand clamp reversed bounds.
  const float half = std::fmax(0.5f * Width - sideMargin, 0.0f);
  const float x = std::clamp(glm::dot(point - transform().position(), Right()), -half, half);
  // Clamp lets NaN through, so a point that is not a number ends at the middle.
  return UserLinePoint(std::isfinite(x) ? x : 0.0f, frontMargin);
}

bool Cover::IsLeft(float angle, float margin) const {
  // A negative difference is a turn to the left; with margin 10, -10 already counts and -9 does
  // not.
  return engine::WrapAngle(angle - Sight::HorizontalAngle(Forward())) <= -margin;
}

bool Cover::IsRight(float angle, float margin) const {
  return engine::WrapAngle(angle - Sight::HorizontalAngle(Forward())) >= margin;
}

bool Cover::IsInFront(const Vec3& observer, bool old) const {
  const Vec3 position = old ? oldPosition_ : transform().position();
  const engine::Quat rotation = old ? oldRotation_ : transform().rotation();
  const Vec3 local = observer - position;
  const float along = glm::dot(local, Flat(rotation * engine::kForward, engine::kForward));
  const float across = glm::dot(local, Flat(rotation * engine::kRight, engine::kRight));
  // Both axes are flat, so the observer's height plays no part.
  return along <= 0 && std::fabs(across) <= 0.5f * Width;
}

void Cover::RegisterUser(Actor& actor, const Vec3& position) {
  for (User& user : users_) {
    if (user.actor.get() == &actor) {
      user.position = position;
      return;
    }
  }
  // Entries of vanished actors go only when another actor registers or one unregisters, so readers
  // of Users() must expect empty references.
  std::erase_if(users_, [](const User& user) { return !user.actor; });
  users_.push_back({engine::Ref<Actor>(&actor), position});
}

void Cover::UnregisterUser(const Actor& actor) {
  std::erase_if(users_,
                [&](const User& user) { return !user.actor || user.actor.get() == &actor; });
}

void Cover::OnCreate() {
  users_.reserve(4);
  // Gives IsInFront a usable old pose before the first late update.
  oldPosition_ = transform().position();
  oldRotation_ = transform().rotation();
}

void Cover::OnEnable() {
  if (ShooterRegistry* registry = ShooterRegistry::Find()) registry->Covers.Add(*this);
}

void Cover::OnDisable() {
  if (ShooterRegistry* registry = ShooterRegistry::Find()) registry->Covers.Remove(*this);
}

void Cover::OnLateFrame() {
  oldPosition_ = transform().position();
  oldRotation_ = transform().rotation();
}

}  // namespace qorvan::platform::shooter
