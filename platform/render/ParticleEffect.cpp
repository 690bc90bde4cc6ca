/*
 * Keeps the clock and starting pose of a burst: Play captures the pose, OnFrame ages it, and
 * running out or disabling stops it.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace qorvan::platform::render {

void ParticleEffect::Play() {
  origin_ = transform().position();
  originRotation_ = transform().rotation();
  age_ = 0;
  // A lifetime or count of zero or less never starts playing.
  playing_ = lifetime > 0 && count > 0;
}

void ParticleEffect::Stop() {
  playing_ = false;
  age_ = 0;
}

void ParticleEffect::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
  Stop();
}

void ParticleEffect::OnFrame() {
  if (!playing_) return;
  age_ += engine::Time::deltaTime();
  if (age_ >= lifetime) Stop();
}

}  // namespace qorvan::platform::render
