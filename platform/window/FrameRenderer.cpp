/*
 * Sends one frame through a single off-screen target. Render sizes and binds the target, draws the
 * scene and resolves it, then has the painters append to one ImGui draw list, which EndFrame draws
 * over the resolved image. Present and ReadPixels work on whatever the last Render left in the
 * target. Init has to succeed first, since it starts the ImGui context and font that Render uses.
 */
#include "platform/window/FrameRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/GameWindow.h"
#include "platform/window/GlApi.h"

#include <imgui.h>

namespace qorvan::platform::window {

bool FrameRenderer::Init(const GameWindow& window, std::string& error) {
  if (!scene_.Init(error)) return false;
  if (!imgui_.Init(window.sdlWindow(), window.glContext(), error)) return false;
  // A missing font does not fail the start; BuildFonts has already put a fallback in place.
  if (!imgui_.fontWarning().empty()) engine::Log::Warning("Window: " + imgui_.fontWarning());
  painter_.SetPictures(&pictures_);
  // A 1x1 trial shows at start whether a framebuffer can be made at all; Render sets the real
  // size.
  if (!target_.Resize(1, 1)) {
    error = "the OpenGL driver refused an off-screen framebuffer";
    return false;
  }
  return true;
}

void FrameRenderer::Render(engine::Engine& engine, int width, int height, float seconds) {
  const int samples = RenderQuality::ForLevel(engine.quality().level).msaa;
  if (!target_.Resize(width, height, samples)) {
    // The flag is not cleared again, so a failure that repeats every frame is logged once.
    if (!reportedTarget_)
      engine::Log::Error("Window: no off-screen framebuffer of " + std::to_string(width) + "x" +
                         std::to_string(height));
    reportedTarget_ = true;
    return;
  }
  pictures_.Update(engine, scene_);
  target_.Bind();
  scene_.Draw(engine, target_.width(), target_.height());
  target_.Resolve();  // the UI is drawn sharp over the smoothed scene
  ImDrawList& list = imgui_.BeginFrame(target_.width(), target_.height(), seconds);
  // Later entries in the list cover earlier ones, so the order here is the stacking order: bars,
  // labels, UI, overlay.
  if (const render::Camera* camera = render::Camera::main()) {
    painter_.PaintWorldBars(engine, *camera, list, target_.width(), target_.height());
    if (labels_) PaintLabels(*labels_, *camera, list, imgui_.font(), target_.height());
  }
  if (const auto* ui = engine.FindSystem<ui::UiSystem>())
    painter_.Paint(*ui, list, imgui_.font(), target_.width(), target_.height());
  if (adOverlay_)
    adOverlay_->Paint(list, imgui_.font(), target_.width(), target_.height(), engine.screen().dpi);
  imgui_.EndFrame();
  // Missing characters are known only after painting. The request takes effect in the next
  // BeginFrame, so a new character is absent for one frame.
  for (const unsigned c : painter_.missingGlyphs()) imgui_.RequestGlyph(c);
  painter_.ClearMissing();
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameRenderer::PaintLabels(const std::vector<WorldLabel>& labels, const render::Camera& camera,
                                ImDrawList& list, ImFont& font, int height) {
  const float size = font.FontSize;
  for (const WorldLabel& label : labels) {
    const engine::Vec3 p = camera.WorldToScreenPoint(label.position);
    // Written as a negation so that a NaN depth is skipped too.
    if (!(p.z > camera.nearClipPlane)) continue;  // behind the camera
    // Screen points count up from the bottom; the lines stack upwards from just above the point.
    float y = static_cast<float>(height) - p.y - size * static_cast<float>(label.lines.size());
    // With height 720, p.y 500, size 32 and two lines, y starts at 720 - 500 - 64 = 156; the lines
    // sit at 156 and 188 and end at 220, the point's own row.
    for (const std::string& line : label.lines) {
      const ImVec2 extent = font.CalcTextSizeA(size, 1e9f, 0, line.c_str());
      const ImVec2 at(p.x - 0.5f * extent.x, y);
      list.AddRectFilled(ImVec2(at.x - 3, at.y), ImVec2(at.x + extent.x + 3, at.y + extent.y),
                         IM_COL32(0, 0, 0, 150));
      list.AddText(&font, size, at, IM_COL32(255, 240, 160, 255), line.c_str());
      y += size;
    }
  }
}

void FrameRenderer::Present(int screenWidth, int screenHeight) const {
  target_.BlitToScreen(screenWidth, screenHeight);
}

void FrameRenderer::ReadPixels(std::vector<uint8_t>& rgba) const {
  target_.ReadPixels(rgba);
}

}  // namespace qorvan::platform::window
