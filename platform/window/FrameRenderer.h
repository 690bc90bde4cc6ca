#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

#include "platform/window/ImGuiLayer.h"
#include "platform/window/PictureRenderer.h"
#include "platform/window/RenderTarget.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/UiPainter.h"

struct ImDrawList;
struct ImFont;

namespace qorvan::platform::engine {
class Engine;
}
namespace qorvan::platform::render {
class Camera;
}

namespace qorvan::platform::window {

class AdOverlay;
class GameWindow;

// A debug label in the world: lines of text drawn centred above a point, facing the screen.
struct WorldLabel {
  engine::Vec3 position{0.0f};
  std::vector<std::string> lines;
};

// Draws one frame of the engine off screen — the scene through the main camera, then the UI and
// the immediate-mode pass — and shows it in the window or reads it back. Run it after the
// engine's step, when the frame's widgets have been gathered.
class FrameRenderer {
 public:
  FrameRenderer() = default;
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Needs the window's context current; false with the reason.
  bool Init(const GameWindow& window, std::string& error);
  // `width` x `height` pixels; the engine's screen size should be the same.
  void Render(engine::Engine& engine, int width, int height, float seconds);
  // Copies the last frame to the window, scaled to its drawable size.
  void Present(int screenWidth, int screenHeight) const;
  // The last frame as RGBA rows from the top down.
  void ReadPixels(std::vector<uint8_t>& rgba) const;
  int width() const { return target_.width(); }
  int height() const { return target_.height(); }

  // Drawn over everything else from the next frame on; null for none. It must outlive its use.
  void SetAdOverlay(const AdOverlay* overlay) { adOverlay_ = overlay; }
  // Debug labels drawn over the scene and under the UI; null or empty for none. The list must
  // outlive its use; its owner refills it between frames.
  void SetWorldLabels(const std::vector<WorldLabel>* labels) { labels_ = labels; }

  SceneRenderer& scene() { return scene_; }
  ImGuiLayer& imgui() { return imgui_; }
  UiPainter& painter() { return painter_; }
  const PictureRenderer& pictures() const { return pictures_; }

 private:
  static void PaintLabels(const std::vector<WorldLabel>& labels, const render::Camera& camera,
                          ImDrawList& list, ImFont& font, int height);

  RenderTarget target_;
  SceneRenderer scene_;
  ImGuiLayer imgui_;
  UiPainter painter_;
  PictureRenderer pictures_;
  const AdOverlay* adOverlay_ = nullptr;
  const std::vector<WorldLabel>* labels_ = nullptr;
  bool reportedTarget_ = false;
};

}  // namespace qorvan::platform::window
