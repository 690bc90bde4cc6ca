/*
 * Owns the frame's off-screen buffers through their whole cycle: Resize makes them, Bind starts
 * the drawing, Resolve averages the samples into the plain buffers, and BlitToScreen or ReadPixels
 * takes the image from there. Those two read the plain framebuffer, so with multisampling Resolve
 * must come first. A handle of 0 means that the buffer does not exist, and a non-zero
 * msFramebuffer_ is what switches the multisampled path on.
 */
#include "platform/window/RenderTarget.h"

#include <algorithm>

#include "platform/window/GlApi.h"

namespace qorvan::platform::window {

namespace {

// A colour and a depth renderbuffer (multisampled when samples > 0) attached to one framebuffer;
// false when the driver cannot complete it. What was made is the caller's to release either way.
bool MakeRenderBuffers(int width, int height, int samples, unsigned& framebuffer, unsigned& colour,
                       unsigned& depth) {
  // Both buffers go through here with one sample count, since GL calls a framebuffer with mixed
  // counts incomplete.
  const auto storage = [&](unsigned& buffer, GLenum format) {
    gl.GenRenderbuffers(1, &buffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0)
      gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
      gl.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  };
  storage(colour, GL_RGBA8);
  storage(depth, GL_DEPTH_COMPONENT24);
  gl.GenFramebuffers(1, &framebuffer);
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Leaves the window's framebuffer bound, so Bind has to follow a Resize that made new buffers.
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

}  // namespace

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  if (!gl.DeleteFramebuffers) return;
  if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
  if (msFramebuffer_) gl.DeleteFramebuffers(1, &msFramebuffer_);
  for (unsigned* buffer : {&colour_, &depth_, &msColour_, &msDepth_})
    if (*buffer) gl.DeleteRenderbuffers(1, buffer);
  // Back to the empty state: a second call deletes nothing and the next Resize builds anew.
  framebuffer_ = colour_ = depth_ = msFramebuffer_ = msColour_ = msDepth_ = 0;
  samples_ = 0;
  width_ = height_ = 0;
}

bool RenderTarget::Resize(int width, int height, int samples) {
  width = std::max(1, width);
  height = std::max(1, height);
  samples = std::max(0, samples);
  // Compared with the count asked for, not the one granted: if 8 are asked and the driver allows
  // 4, a test against samples_ would rebuild the buffers at every call.
  if (framebuffer_ && width == width_ && height == height_ && samples == askedSamples_) return true;
  Release();
  askedSamples_ = samples;
  if (!MakeRenderBuffers(width, height, 0, framebuffer_, colour_, depth_)) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  GLint most = 0;
  gl.GetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(samples, static_cast<int>(most));
  // One sample averages nothing, so the plain buffers do the job.
  if (samples_ < 2) {
    samples_ = 0;
    return true;
  }
  if (!MakeRenderBuffers(width, height, samples_, msFramebuffer_, msColour_, msDepth_)) {
    // Smooth edges are a nicety: without them the plain buffers still draw.
    gl.DeleteFramebuffers(1, &msFramebuffer_);
    gl.DeleteRenderbuffers(1, &msColour_);
    gl.DeleteRenderbuffers(1, &msDepth_);
    msFramebuffer_ = msColour_ = msDepth_ = 0;
    samples_ = 0;
  }
  return true;
}

void RenderTarget::Resolve() const {
  if (msFramebuffer_) {
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // A multisampled blit cannot scale, hence the equal rectangles. Depth is not copied, so later
    // drawing does not find the scene's depth here.
    gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
  }
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl.Viewport(0, 0, width_, height_);
}

void RenderTarget::Bind() const {
  gl.BindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_ ? msFramebuffer_ : framebuffer_);
  gl.Viewport(0, 0, width_, height_);
}

void RenderTarget::BlitToScreen(int screenWidth, int screenHeight) const {
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                     GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::ReadPixels(std::vector<uint8_t>& out) const {
  const size_t row = static_cast<size_t>(width_) * 4;
  out.resize(row * static_cast<size_t>(height_));
  if (out.empty()) return;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Rows follow each other without padding, as `row` assumes.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads from the bottom row up.
  for (int y = 0; y < height_ / 2; ++y) {
    // With 5 rows, 0 swaps with 4 and 1 with 3; the middle row stays.
    uint8_t* a = out.data() + static_cast<size_t>(y) * row;
    uint8_t* b = out.data() + static_cast<size_t>(height_ - 1 - y) * row;
    std::swap_ranges(a, a + row, b);
  }
}

}  // namespace qorvan::platform::window
