#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::render {

// The light and air of a place: the sun, the sky it lights and the haze towards the horizon.
// The window draws the scene in the first active one it finds; without one, in its own defaults.
class Environment : public engine::Component {
 public:
  // Where the light travels: down from the sun.
  engine::Vec3 sunDirection = glm::normalize(engine::Vec3(-0.35f, -1.0f, 0.45f));
  engine::Vec3 sunColour{1.0f, 0.97f, 0.9f};
  float sunStrength = 0.55f;
  // Light from the whole sky, tinted by it.
  float ambient = 0.5f;
  engine::Vec3 skyTop{0.18f, 0.32f, 0.55f};
  engine::Vec3 skyHorizon{0.62f, 0.7f, 0.78f};  // also the haze that swallows far things
  engine::Vec3 groundTint{0.35f, 0.33f, 0.3f};  // the sky below the horizon
  float fogStart = 60;
  float fogEnd = 320;

  // Sun direction from its height over the horizon and its compass bearing, in degrees.
  static engine::Vec3 SunFrom(float elevationDegrees, float azimuthDegrees);
};

}  // namespace qorvan::platform::render
