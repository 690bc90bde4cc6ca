#pragma once

namespace qorvan::platform::window {

// What one graphics quality level (the settings panel's Low, Med, High, Ultra) draws.
struct RenderQuality {
  int shadowSize = 0;        // sun shadow map texels a side; 0: no shadows
  float shadowDistance = 0;  // metres ahead of the camera the shadows reach
  int msaa = 0;              // samples per pixel; 0: one
  int patternDetail = 1;     // noise octaves of the surface patterns: finer grain, less shimmer
  int maxParticles = 64;     // per effect
  float particleShare = 1;   // of each effect's particles drawn, before maxParticles
  float drawDistance = 150;  // metres; beyond it nothing is drawn and the haze is complete

  // Levels below 0 read as the lowest, above the highest as the highest.
  static RenderQuality ForLevel(int level);
};

}  // namespace qorvan::platform::window
