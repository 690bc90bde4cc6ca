#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::render {

// A short coloured burst — muzzle flash, blood, sparks — that the window draws from where it was
// played. It plays each time it is enabled (so re-activating its object replays it) unless
// playOnEnable is off, and runs out after `lifetime` seconds of game time.
class ParticleEffect : public engine::Component {
 public:
  engine::Vec4 color{1, 0.8f, 0.3f, 1};
  int count = 12;
  float lifetime = 0.3f;  // seconds
  float size = 0.1f;      // of one particle, world units
  bool playOnEnable = true;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds since Play; 0 when not playing.
  float age() const { return playing_ ? age_ : 0.0f; }
  // Where it was played from, in the world.
  const engine::Vec3& origin() const { return origin_; }
  const engine::Quat& originRotation() const { return originRotation_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  engine::Vec3 origin_{0};
  engine::Quat originRotation_{1, 0, 0, 0};
  float age_ = 0;
  bool playing_ = false;
};

}  // namespace qorvan::platform::render
