/*
 * Opens an SDL window with an OpenGL 3.3 core context and loads the GL functions into the shared
 * gl table. Open goes through its stages in order and stops at the first failure with a reason;
 * the members set by then tell the destructor what to undo. The size, state and swap methods work
 * on the window directly, so they need an Open that succeeded.
 */
#include "platform/window/GameWindow.h"

#include <SDL.h>

#include <string>

#include "platform/window/GlApi.h"

namespace qorvan::platform::window {

GameWindow::~GameWindow() {
  // Undone in reverse order of creation: the context belongs to the window, and the window to the
  // video subsystem.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The loaded functions belonged to the context that is now gone, so the table is emptied.
  gl = GlApi{};
}

bool GameWindow::Open(const WindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display (") + SDL_GetError() + "); run with --headless";
    return false;
  }
  videoStarted_ = true;
  // Without a display SDL falls back to drivers that draw nowhere: good enough for pictures
  // taken off screen, but a window nobody can see is no game.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!settings.hidden && (driver == "offscreen" || driver == "dummy")) {
    error = "no display (SDL found only its '" + driver + "' video driver); run with --headless";
    return false;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // High-DPI lets the drawable have more pixels than the window has units: 1280 x 720 can be 2560
  // x 1440 at a scale of 2. That is why WindowSize and DrawableSize are separate and not
  // interchangeable.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width > 0 ? settings.width : 1280,
                             settings.height > 0 ? settings.height : 720, flags);
  if (!window_) {
    error = std::string("the window did not open (") + SDL_GetError() + ")";
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  const char* missing = nullptr;
  // Comes after the context is made current, as function lookup can depend on it on some
  // platforms.
  if (!gl.Load(&missing)) {
    error = std::string("the OpenGL driver lacks ") + (missing ? missing : "a function");
    return false;
  }
  if (const auto* name = gl.GetString(GL_RENDERER)) renderer_ = reinterpret_cast<const char*>(name);
  // Adaptive sync where the driver has it, else plain vsync; neither is fatal.
  if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // Set explicitly, since the driver's default interval may be on.
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  float ddpi = 0;
  // If the display gives no usable value, dpi_ keeps what it had.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 &&
      ddpi > 0)
    dpi_ = ddpi;
  return true;
}

void GameWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

void GameWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

bool GameWindow::minimized() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void GameWindow::ToggleFullscreen() {
  // SDL's desktop flag contains the plain full-screen bit, so this is true for either kind of full
  // screen. The desktop kind keeps the display's mode and stretches the window to it.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace qorvan::platform::window
