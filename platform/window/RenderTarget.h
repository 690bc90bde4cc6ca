#pragma once

#include <cstdint>
#include <vector>

namespace qorvan::platform::window {

// An off-screen colour and depth buffer the frame is drawn into, then copied to the window or
// read back for a screenshot. It keeps its size until asked for another. With samples, the scene
// is drawn into a multisampled pair first and Resolve averages it into the plain one.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes the buffers this size (at least 1 x 1) with up to `samples` per pixel (0: one, and
  // fewer when the driver offers fewer); false when the driver refuses it.
  bool Resize(int width, int height, int samples = 0);
  // The multisampled buffers when there are, else the plain ones.
  void Bind() const;
  // Averages the multisampled buffers into the plain ones and binds those; only binds without.
  void Resolve() const;
  int samples() const { return samples_; }
  // Copies the colour to the window's own framebuffer, scaled to its size.
  void BlitToScreen(int screenWidth, int screenHeight) const;
  // RGBA rows from the top of the image down; `out` is reused.
  void ReadPixels(std::vector<uint8_t>& out) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;
  unsigned depth_ = 0;
  unsigned msFramebuffer_ = 0, msColour_ = 0, msDepth_ = 0;
  int samples_ = 0;
  int askedSamples_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace qorvan::platform::window
