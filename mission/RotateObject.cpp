/*
 * Turns its object every frame once a start delay has passed.
 */
#include "mission/RotateObject.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace qorvan {

using platform::engine::Time;

void RotateObject::OnCreate() {
  m_Time = Time::time();
}

void RotateObject::OnFrame() {
  if (Time::time() - m_Time < m_delay) return;
  // A 0.02 s frame closes 2% of the remaining gap; the clamp keeps frames over a second from
  // overshooting.
  RotateMulti = glm::mix(RotateMulti, RotateOffset, std::clamp(Time::deltaTime(), 0.0f, 1.0f));
  transform().SetLocalRotation(transform().localRotation() *
                               platform::engine::QuatFromEuler(RotateMulti));
}

}  // namespace qorvan
