#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

struct ImDrawList;
struct ImFont;

namespace qorvan::platform::engine {
class Engine;
}
namespace qorvan::platform::render {
class Camera;
}
namespace qorvan::platform::ui {
class UiSystem;
struct WidgetDraw;
class Image;
class Text;
}  // namespace qorvan::platform::ui

namespace qorvan::platform::window {

class PictureRenderer;

// Draws the frame's widgets in their drawing order, then the immediate-mode pass on top, into an
// ImGui draw list. The game's widget rects are y up from the bottom; ImGui's are y down.
// An image on an object named "Scope" is the sniper scope: a dark mask around a circular view
// with cross hairs.
class UiPainter {
 public:
  static constexpr std::string_view kScopeName = "Scope";

  // A bar that hangs in the world, in metres.
  static constexpr float kWorldBarWidth = 0.9f;
  static constexpr float kWorldBarHeight = 0.1f;

  UiPainter() {
    missing_.reserve(64);
    drawnTexts_.reserve(128);
    worldImages_.reserve(64);
  }

  // Images on no canvas belong to an object in the world (an enemy's health bar): each is drawn
  // as a bar centred on its object's position, facing the viewer and as wide as kWorldBarWidth
  // at that distance, over a dark back, filled as the image says. Call before Paint, so the
  // screen's own widgets lie on top.
  void PaintWorldBars(engine::Engine& engine, const render::Camera& camera, ImDrawList& list,
                      int width, int height);
  void Paint(const ui::UiSystem& ui, ImDrawList& list, ImFont& font, int width, int height);

  // A sprite drawn as an icon: its rect is filled as any image's, then the icon font's glyph
  // lies on top, black or white, whichever stands out more from the fill (over a see-through
  // fill: white with a dark shadow). A sprite name ending in '*' covers every name it begins,
  // one starting with '*' every name it ends.
  // `backdrop` multiplies the image's colour for the fill: a white button tint over a dark disc.
  struct SpriteIcon {
    std::string sprite;
    unsigned codepoint = 0;
    ui::Color backdrop{1, 1, 1, 1};
  };
  void SetIcons(const std::vector<SpriteIcon>& icons);
  struct Icon {
    std::string sprite;  // without the '*' of a pattern
    std::string glyph;   // UTF-8
    ui::Color backdrop;
    enum class Match { Exact, Prefix, Suffix } match = Match::Exact;
  };
  // The sprite's icon, or null.
  const Icon* IconFor(std::string_view sprite) const;

  // Images whose sprite names a rendered picture show it, tinted by their colour and filled as
  // they say (a radial fill shows it whole); null for none. It must outlive its use.
  void SetPictures(const PictureRenderer* pictures) { pictures_ = pictures; }

  // Characters that had no glyph in the font while painting, since the last ClearMissing.
  const std::vector<unsigned>& missingGlyphs() const { return missing_; }
  void ClearMissing() { missing_.clear(); }

  // Where each text widget's glyphs landed in the last Paint (screen pixels, y down, cut to its
  // clip), so a layout can be checked for labels drawn over one another.
  struct DrawnText {
    const ui::Text* widget = nullptr;
    ui::Rect box;
  };
  const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }

  // Horizontal and vertical placement of a text in its rect: 0 left or top, 0.5 centre, 1 right
  // or bottom.
  struct Placement {
    float x = 0;
    float y = 0;
  };

 private:
  engine::Vec2 ToScreen(engine::Vec2 p) const { return {p.x, height_ - p.y}; }
  void DrawWidget(const ui::WidgetDraw& w);
  void DrawImage(const ui::WidgetDraw& w, const ui::Image& image);
  // The image's fill over a quad of screen corners (bottom-left, top-left, top-right,
  // bottom-right).
  void DrawImageQuad(const engine::Vec2 (&corners)[4], const ui::Image& image, unsigned colour);
  void DrawQuad(const engine::Vec2 (&corners)[4], float u0, float v0, float u1, float v1,
                unsigned colour);
  void DrawRadial(const engine::Vec2 (&corners)[4], const ui::Image& image, unsigned colour);
  void DrawScope(const ui::WidgetDraw& w);
  void DrawIcon(std::string_view glyph, const engine::Vec2 (&corners)[4], const ui::Color& fill);
  // Lines split at line breaks and wrapped at the rect's width, placed as asked; returns the
  // bounds of what it drew (empty when nothing).
  ui::Rect DrawText(std::string_view text, const ui::Rect& screenRect, float size, unsigned colour,
                    Placement placement);
  void NoteMissingGlyphs(std::string_view text);

  ImDrawList* list_ = nullptr;
  ImFont* font_ = nullptr;
  float width_ = 0;
  float height_ = 0;
  std::vector<unsigned> missing_;
  std::vector<DrawnText> drawnTexts_;
  const ui::Rect* clip_ = nullptr;  // the clip of the widget being drawn, screen y down
  std::vector<ui::Image*> worldImages_;
  std::vector<Icon> icons_;  // exact names sorted first, then patterns longest first
  const PictureRenderer* pictures_ = nullptr;
  unsigned texture_ = 0;  // the picture DrawQuad maps onto its quad, 0 for a plain fill
};

}  // namespace qorvan::platform::window
