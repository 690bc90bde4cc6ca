/*
 * Times one streak: Fire restarts its clock, OnFrame runs it out.
 */
#include "platform/render/Tracer.h"

#include "platform/engine/Time.h"

namespace qorvan::platform::render {

void Tracer::Fire(const engine::Vec3& from, const engine::Vec3& to) {
  from_ = from;
  to_ = to;
  age_ = 0;
  // A zero lifetime or near-zero path ends any earlier flight too.
  flying_ = lifetime > 0 && glm::distance(from, to) > 1e-3f;
}

void Tracer::OnFrame() {
  if (!flying_) return;
  age_ += engine::Time::deltaTime();
  if (age_ >= lifetime) flying_ = false;
}

}  // namespace qorvan::platform::render
