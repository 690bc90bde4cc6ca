#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ImDrawList;
struct ImFont;
struct SDL_Window;

namespace qorvan::platform::window {

// Dear ImGui's context with its SDL2 and OpenGL 3 back ends, and the UI font: DejaVu Sans with a
// CJK font and the icon font merged in for the glyphs the game's texts and icons need. Glyphs a
// frame asked for and the atlas lacked are added before the next frame.
class ImGuiLayer {
 public:
  // The atlas is rasterised at this size; texts of other sizes scale it.
  static constexpr float kFontPixels = 32;
  static constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  // Icons live in its private-use block, so a text can hold them beside letters.
  static constexpr const char* kIconFont =
      "/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf";

  ImGuiLayer() = default;
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  bool Init(SDL_Window* window, void* glContext, std::string& error);
  // Every character of the text will be in the atlas from the next frame on.
  void AddGlyphs(std::string_view utf8);
  // Asks for one character; asking twice for one the fonts lack does nothing more.
  void RequestGlyph(unsigned codepoint);

  // Starts a frame of `width` x `height` pixels and returns the list to draw the UI into.
  ImDrawList& BeginFrame(int width, int height, float seconds);
  // Draws the frame into the bound framebuffer.
  void EndFrame();

  ImFont& font() const { return *font_; }
  // Fonts the system lacked, for the log.
  const std::string& fontWarning() const { return fontWarning_; }

 private:
  void BuildFonts();

  bool initialised_ = false;
  bool sdlBackend_ = false;
  bool glBackend_ = false;
  bool rebuild_ = false;
  ImFont* font_ = nullptr;
  std::vector<unsigned> wanted_;     // sorted
  std::vector<unsigned> requested_;  // sorted: every character ever asked for
  std::vector<unsigned short> ranges_;
  std::string fontWarning_;
};

}  // namespace qorvan::platform::window
