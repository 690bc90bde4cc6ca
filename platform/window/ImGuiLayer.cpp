/*
 * Owns the Dear ImGui context with its two back ends and a font atlas that grows as new characters
 * turn up. AddGlyphs and RequestGlyph only record characters and set rebuild_; BeginFrame does the
 * rebuilding, before ImGui starts the frame, so the atlas does not change while a draw list is
 * being filled. A rebuild replaces the font object, so a reference from font() must not be kept
 * across BeginFrame. Init comes first, then BeginFrame and EndFrame in pairs with the GL context
 * current.
 */
#include "platform/window/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <fstream>

namespace qorvan::platform::window {
namespace {

// Texts the game is known to show in Chinese, so they need no rebuild on first sight.
constexpr const char* kKnownTexts = "看广告解锁升级";

bool Readable(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

// Keeps the list ascending, as the binary searches need, and drops duplicates: 7 put into {5, 9}
// gives {5, 7, 9}, and a second 7 changes nothing.
void InsertSorted(std::vector<unsigned>& list, unsigned value) {
  const auto at = std::lower_bound(list.begin(), list.end(), value);
  if (at == list.end() || *at != value) list.insert(at, value);
}

}  // namespace

ImGuiLayer::~ImGuiLayer() {
  // Undoes Init in reverse, with the flags telling how far it got. The back ends need the context
  // to shut down, so it goes last.
  if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  if (initialised_) ImGui::DestroyContext();
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext, std::string& error) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  initialised_ = true;
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop ImGui from writing its settings and log files into the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    error = "the ImGui SDL2 back end did not start";
    return false;
  }
  sdlBackend_ = true;
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "the ImGui OpenGL 3 back end did not start";
    return false;
  }
  glBackend_ = true;
  AddGlyphs(kKnownTexts);
  BuildFonts();
  // AddGlyphs has just set the flag; left set, it would make the first frame build the same atlas
  // again.
  rebuild_ = false;
  return true;
}

void ImGuiLayer::AddGlyphs(std::string_view utf8) {
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    unsigned c = 0;
    const int used = ImTextCharFromUtf8(&c, p, end);
    // Nothing consumed means no progress, so stop instead of looping forever.
    if (used <= 0) break;
    p += used;
    if (c < 0x80 || c > 0xFFFF) continue;  // ASCII is always there; the atlas holds 16 bits
    if (!std::binary_search(wanted_.begin(), wanted_.end(), c)) {
      InsertSorted(wanted_, c);
      rebuild_ = true;
    }
  }
}

void ImGuiLayer::RequestGlyph(unsigned codepoint) {
  if (codepoint < 0x20 || codepoint > 0xFFFF) return;
  // Tests requested_ because a character that no font has would be reported missing on every
  // frame, and would otherwise rebuild the atlas each time.
  if (std::binary_search(requested_.begin(), requested_.end(), codepoint)) return;
  InsertSorted(requested_, codepoint);
  InsertSorted(wanted_, codepoint);
  rebuild_ = true;
}

void ImGuiLayer::BuildFonts() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
  for (unsigned c = 0x2010; c <= 0x2027; ++c)
    builder.AddChar(static_cast<ImWchar>(c));  // dashes, quotes
  for (const unsigned c : wanted_) builder.AddChar(static_cast<ImWchar>(c));
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  ranges_.assign(built.begin(), built.end());  // must outlive the atlas build

  fontWarning_.clear();
  font_ = nullptr;
  ImFontConfig latin;
  latin.OversampleH = 2;
  if (Readable(kLatinFont))
    font_ = io.Fonts->AddFontFromFileTTF(kLatinFont, kFontPixels, &latin, ranges_.data());
  else
    fontWarning_ = std::string("missing UI font ") + kLatinFont + " (fonts-dejavu-core)";
  // Reached when the file is unreadable or fails to load. The font() accessor dereferences this
  // pointer, and the merged fonts below need a base.
  if (!font_) {
    ImFontConfig fallback;
    fallback.SizePixels = kFontPixels;
    font_ = io.Fonts->AddFontDefault(&fallback);
  }
  if (Readable(kCjkFont)) {
    ImFontConfig cjk;
    // Merging adds glyphs to the font added before, so the base font must come first.
    cjk.MergeMode = true;
    cjk.OversampleH = 1;
    io.Fonts->AddFontFromFileTTF(kCjkFont, kFontPixels, &cjk, ranges_.data());
  } else {
    if (!fontWarning_.empty()) fontWarning_ += "; ";
    fontWarning_ += std::string("missing CJK font ") + kCjkFont + " (fonts-wqy-microhei)";
  }
  if (Readable(kIconFont)) {
    ImFontConfig icons;
    icons.MergeMode = true;
    icons.OversampleH = 1;
    icons.GlyphMinAdvanceX = kFontPixels;  // icons sit on a square, whatever their own width
    io.Fonts->AddFontFromFileTTF(kIconFont, kFontPixels, &icons, ranges_.data());
  } else {
    if (!fontWarning_.empty()) fontWarning_ += "; ";
    fontWarning_ += std::string("missing icon font ") + kIconFont + " (fonts-fork-awesome)";
  }
  io.Fonts->Build();
}

ImDrawList& ImGuiLayer::BeginFrame(int width, int height, float seconds) {
  if (rebuild_) {
    rebuild_ = false;
    BuildFonts();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The game's UI lives in framebuffer pixels, whatever the window's own units are.
  ImGuiIO& io = ImGui::GetIO();
  // The SDL2 back end has just filled these fields from the window, so they must be overwritten
  // after its NewFrame and before ImGui's.
  io.DisplaySize =
      ImVec2(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height)));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui needs a positive time step, so a zero or negative one becomes a sixtieth of a second.
  io.DeltaTime = seconds > 0 ? seconds : 1.0f / 60.0f;
  ImGui::NewFrame();
  return *ImGui::GetBackgroundDrawList();
}

void ImGuiLayer::EndFrame() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace qorvan::platform::window
