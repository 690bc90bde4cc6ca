#pragma once

#include <string>

struct SDL_Window;

namespace qorvan::platform::window {

struct WindowSettings {
  std::string title = "Qorvan";
  int width = 1280;  // in the window system's units
  int height = 720;
  bool hidden = false;  // for drawing off screen only (screenshots, tests)
  bool vsync = true;
};

// The SDL window with its OpenGL 3.3 core context, current on this thread once open. Every GL
// object must be gone before it closes.
class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False with the reason when there is no display, no OpenGL 3.3 or a missing GL function.
  bool Open(const WindowSettings& settings, std::string& error);
  bool isOpen() const { return window_ != nullptr; }

  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }
  // The GL vendor's renderer name, for the log.
  const std::string& renderer() const { return renderer_; }
  float dpi() const { return dpi_; }

  void WindowSize(int& width, int& height) const;
  // In pixels: what the framebuffer holds.
  void DrawableSize(int& width, int& height) const;
  bool minimized() const;
  void ToggleFullscreen();
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoStarted_ = false;
  std::string renderer_;
  float dpi_ = 96;
};

}  // namespace qorvan::platform::window
