/*
 * Turns the UI's widgets and immediate-mode commands into ImGui draw-list geometry. Paint takes
 * the widgets in order and DrawWidget sends each to the scope, image, text or plain-quad path; an
 * image shows a rendered picture if there is one, else an icon, else a tinted colour.
 * PaintWorldBars projects canvas-less images to the screen and shares the image fill code. Both
 * passes set the draw list and screen size first, but Paint alone sets the font, so text can be
 * drawn only once Paint has begun. Widget points are flipped by ToScreen to y down before drawing.
 */
#include "platform/window/UiPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/GuiDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/NameTint.h"
#include "platform/window/PictureRenderer.h"

namespace qorvan::platform::window {
namespace {

using engine::Vec2;
using ui::Image;
using ui::Text;
using ui::WidgetDraw;

ImVec2 Im(Vec2 p) {
  return {p.x, p.y};
}

unsigned Colour(const ui::Color& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// No image files yet: a sprite or a texture shows as its colour tinted by its name.
ui::Color Tinted(const ui::Color& c, std::string_view imageName) {
  if (imageName.empty()) return c;
  const engine::Vec3 tint = NameTint(imageName);
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
}

// A point of the quad at fractions (u, v): u from the left edge, v from the bottom edge.
Vec2 At(const Vec2 (&c)[4], float u, float v) {
  // Corners run bottom-left, top-left, top-right, bottom-right, so this blends along both
  // horizontal edges and then between them; a rotated quad works as well.
  const Vec2 bottom = glm::mix(c[0], c[3], u);
  const Vec2 top = glm::mix(c[1], c[2], u);
  return glm::mix(bottom, top, v);
}

UiPainter::Placement PlacementOf(Text::Alignment a) {
  switch (a) {
    case Text::Alignment::TopLeft:
      return {0, 0};
    case Text::Alignment::Top:
      return {0.5f, 0};
    case Text::Alignment::TopRight:
      return {1, 0};
    case Text::Alignment::Left:
      return {0, 0.5f};
    case Text::Alignment::Center:
      return {0.5f, 0.5f};
    case Text::Alignment::Right:
      return {1, 0.5f};
    case Text::Alignment::BottomLeft:
      return {0, 1};
    case Text::Alignment::Bottom:
      return {0.5f, 1};
    case Text::Alignment::BottomRight:
      return {1, 1};
  }
  return {0, 0};
}

// The axis-aligned bounds of screen points (y down).
ui::Rect Bounds(const Vec2 (&c)[4]) {
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return ui::Rect::FromMinMax(lo, hi);
}

}  // namespace

void UiPainter::SetIcons(const std::vector<SpriteIcon>& icons) {
  icons_.clear();
  for (const SpriteIcon& i : icons) {
    // A lone '*' would cover every sprite, so it is dropped, as are entries without a sprite or
    // with a code point outside 1 to 0xFFFF.
    if (i.sprite.empty() || i.sprite == "*" || i.codepoint == 0 || i.codepoint > 0xFFFF) continue;
    char utf8[5] = {};
    ImTextCharToUtf8(utf8, i.codepoint);
    Icon icon{i.sprite, utf8, i.backdrop};
    if (i.sprite.back() == '*') {
      icon.match = Icon::Match::Prefix;
      icon.sprite.pop_back();
    } else if (i.sprite.front() == '*') {
      icon.match = Icon::Match::Suffix;
      icon.sprite.erase(0, 1);
    }
    icons_.push_back(std::move(icon));
  }
  // IconFor relies on this order: exact names alphabetically for its binary search, then patterns
  // so that "GunBig*" is met before "Gun*". The stable sort lets the earlier entry win among equal
  // names or lengths.
  std::stable_sort(icons_.begin(), icons_.end(), [](const Icon& a, const Icon& b) {
    const bool aExact = a.match == Icon::Match::Exact, bExact = b.match == Icon::Match::Exact;
    if (aExact != bExact) return aExact;
    return aExact ? a.sprite < b.sprite : a.sprite.size() > b.sprite.size();
  });
}

// An exact name beats a pattern; among patterns the first hit is the longest, prefix or suffix
// alike. The pointer goes into icons_, so it holds until the next SetIcons.
const UiPainter::Icon* UiPainter::IconFor(std::string_view sprite) const {
  if (sprite.empty()) return nullptr;
  const auto exactEnd = std::find_if(icons_.begin(), icons_.end(),
                                     [](const Icon& i) { return i.match != Icon::Match::Exact; });
  const auto at = std::lower_bound(icons_.begin(), exactEnd, sprite,
                                   [](const Icon& i, std::string_view s) { return i.sprite < s; });
  if (at != exactEnd && at->sprite == sprite) return &*at;
  for (auto p = exactEnd; p != icons_.end(); ++p)
    if (p->match == Icon::Match::Prefix ? sprite.starts_with(p->sprite)
                                        : sprite.ends_with(p->sprite))
      return &*p;
  return nullptr;
}

void UiPainter::DrawIcon(std::string_view glyph, const Vec2 (&corners)[4], const ui::Color& fill) {
  const ui::Rect r = Bounds(corners);
  const float size = 0.62f * std::min(r.width, r.height);
  if (size < 4) return;
  const float alpha = std::clamp(fill.a, 0.0f, 1.0f);
  // Below half opacity what lies behind shows through, so contrast with the fill says little. Ink
  // opacity is four times the fill's, capped at 1: a fill at 0.25 has a solid icon, one at 0.1 an
  // icon at 0.4.
  const bool seeThrough = alpha < 0.5f;
  ui::Color inkColour = seeThrough ? ui::Color{1, 1, 1, 1} : ui::ReadableInk(fill);
  // A fading image fades its icon; a faint backdrop still carries a solid one.
  const float ink = std::clamp(alpha * 4, 0.0f, 1.0f);
  if (seeThrough) {
    const ui::Rect shadow{r.x + size * 0.05f, r.y + size * 0.05f, r.width, r.height};
    DrawText(glyph, shadow, size, Colour({0, 0, 0, 0.7f * ink}), {0.5f, 0.5f});
  }
  inkColour.a = ink;
  DrawText(glyph, r, size, Colour(inkColour), {0.5f, 0.5f});
}

void UiPainter::PaintWorldBars(engine::Engine& engine, const render::Camera& camera,
                               ImDrawList& list, int width, int height) {
  list_ = &list;
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  worldImages_.clear();
  engine.FindObjectsOfType(worldImages_);
  const float tanHalfFov =
      std::tan(0.5f * std::clamp(camera.fieldOfView, 1.0f, 179.0f) * engine::kPi / 180.0f);
  for (const Image* image : worldImages_) {
    if (!image->isActiveAndEnabled() || image->color.a <= 0 ||
        image->gameObject().GetComponentInParent<ui::Canvas>())
      continue;
    const engine::Vec3 p = camera.WorldToScreenPoint(image->transform().position());
    // Written as a negation so a NaN depth is dropped too, before the division by depth.
    if (!(p.z > camera.nearClipPlane)) continue;
    // With a 60 degree view, 1080 pixels of height and a depth of 10, a metre is about 93.5 pixels
    // and the bar about 84 by 9.
    const float metre = height_ / (2 * tanHalfFov * p.z);  // pixels per metre at that depth
    const Vec2 centre = ToScreen({p.x, p.y});
    const Vec2 half = 0.5f * metre * Vec2(kWorldBarWidth, kWorldBarHeight);
    if (centre.x + half.x < 0 || centre.x - half.x > width_ || centre.y + half.y < 0 ||
        centre.y - half.y > height_)
      continue;
    const Vec2 lo = centre - half, hi = centre + half;
    list.AddRectFilled(Im(lo), Im(hi), Colour({0, 0, 0, 0.5f * image->color.a}));
    const Vec2 c[4] = {{lo.x, hi.y}, lo, {hi.x, lo.y}, hi};  // bottom-left first, y down
    DrawImageQuad(c, *image, Colour(Tinted(image->color, image->sprite)));
  }
}

void UiPainter::Paint(const ui::UiSystem& ui, ImDrawList& list, ImFont& font, int width,
                      int height) {
  list_ = &list;
  font_ = &font;
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  drawnTexts_.clear();
  for (const WidgetDraw& w : ui.widgets()) {
    if (!w.widget) continue;
    ui::Rect clip;
    if (w.clipped) {
      // The flip swaps top and bottom: at height 600, a clip from (10, 20) to (110, 70) gives a =
      // (10, 580) and b = (110, 530), so the top comes from b and the bottom from a.
      const Vec2 a = ToScreen(w.clip.min()), b = ToScreen(w.clip.max());
      list.PushClipRect(ImVec2(a.x, b.y), ImVec2(b.x, a.y), true);
      clip = ui::Rect::FromMinMax({a.x, b.y}, {b.x, a.y});
    }
    // clip_ points at a local of this iteration, so it is cleared before the local goes away.
    clip_ = w.clipped ? &clip : nullptr;
    DrawWidget(w);
    clip_ = nullptr;
    if (w.clipped) list.PopClipRect();
  }
  // These rects are taken as y down already, so they skip ToScreen.
  for (const ui::GuiCommand& c : ui.gui().commands()) {
    const ImVec2 lo(c.rect.x, c.rect.y), hi(c.rect.x + c.rect.width, c.rect.y + c.rect.height);
    if (c.kind == ui::GuiCommand::Kind::Label)
      DrawText(c.name, c.rect, static_cast<float>(c.fontSize > 0 ? c.fontSize : 14),
               Colour(c.color), {0, 0});
    else if (c.kind == ui::GuiCommand::Kind::Texture)
      list.AddRectFilled(lo, hi, Colour(Tinted(c.color, c.name)));
    else
      list.AddRectFilled(lo, hi, Colour(c.color));
  }
}

void UiPainter::DrawWidget(const WidgetDraw& w) {
  ui::Drawable* d = w.widget.get();
  // The name is tested before the type, so a drawable of whatever kind on such an object becomes
  // the scope.
  if (d->gameObject().name() == kScopeName) {
    DrawScope(w);
    return;
  }
  if (const auto* image = dynamic_cast<const Image*>(d)) {
    DrawImage(w, *image);
    return;
  }
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ToScreen(w.corners[static_cast<size_t>(i)]);
  if (const auto* text = dynamic_cast<const Text*>(d)) {
    ui::Rect box =
        DrawText(text->text(), Bounds(corners), static_cast<float>(std::max(1, text->fontSize)),
                 Colour(w.color), PlacementOf(text->alignment));
    // The recorded box is cut to what the clip leaves visible; text clipped away entirely is not
    // recorded.
    if (clip_) box = ui::Intersect(box, *clip_);
    if (box.width > 0 && box.height > 0) drawnTexts_.push_back({text, box});
    return;
  }
  DrawQuad(corners, 0, 0, 1, 1, Colour(w.color));
}

// The fractions cut the quad and its texture alike, so a partial fill reveals part of the picture
// instead of squeezing it: u from 0 to 0.25 shows the picture's left quarter on the rect's left
// quarter.
void UiPainter::DrawQuad(const Vec2 (&c)[4], float u0, float v0, float u1, float v1,
                         unsigned colour) {
  if (texture_) {
    // The texture's rows run from the bottom up, as the quad's fractions do.
    list_->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)),
                        Im(At(c, u0, v0)), Im(At(c, u0, v1)), Im(At(c, u1, v1)), Im(At(c, u1, v0)),
                        ImVec2(u0, v0), ImVec2(u0, v1), ImVec2(u1, v1), ImVec2(u1, v0), colour);
    return;
  }
  list_->AddQuadFilled(Im(At(c, u0, v0)), Im(At(c, u0, v1)), Im(At(c, u1, v1)), Im(At(c, u1, v0)),
                       colour);
}

void UiPainter::DrawImage(const WidgetDraw& w, const Image& image) {
  if (w.color.a <= 0) return;
  Vec2 c[4];
  for (int i = 0; i < 4; ++i) c[i] = ToScreen(w.corners[static_cast<size_t>(i)]);
  // A rendered picture is the image's sprite, tinted by its colour and filled as it says.
  if ((texture_ = pictures_ ? pictures_->Texture(image.sprite) : 0)) {
    DrawImageQuad(c, image, Colour(w.color));
    // DrawQuad and DrawImageQuad read texture_, so left set it would put this picture on the plain
    // quads that follow.
    texture_ = 0;
    return;
  }
  const Icon* icon = IconFor(image.sprite);
  if (!icon) {
    DrawImageQuad(c, image, Colour(Tinted(w.color, image.sprite)));
    return;
  }
  // No tint by name, which only told blank squares apart.
  const ui::Color& b = icon->backdrop;
  const ui::Color fill{w.color.r * b.r, w.color.g * b.g, w.color.b * b.b, w.color.a * b.a};
  DrawImageQuad(c, image, Colour(fill));
  DrawIcon(icon->glyph, c, fill);
}

void UiPainter::DrawImageQuad(const Vec2 (&c)[4], const Image& image, unsigned colour) {
  const float a = image.fillAmount();
  switch (image.fillKind) {
    case Image::FillKind::None:
      DrawQuad(c, 0, 0, 1, 1, colour);
      break;
    case Image::FillKind::Horizontal:
      if (a <= 0) break;
      // Origin 1 fills from the far end: at 0.3 the quad spans 0.7 to 1, the right side here and
      // the top for Vertical.
      if (image.fillOrigin == 1)
        DrawQuad(c, 1 - a, 0, 1, 1, colour);
      else
        DrawQuad(c, 0, 0, a, 1, colour);
      break;
    case Image::FillKind::Vertical:
      if (a <= 0) break;
      if (image.fillOrigin == 1)
        DrawQuad(c, 0, 1 - a, 1, 1, colour);
      else
        DrawQuad(c, 0, 0, 1, a, colour);
      break;
    case Image::FillKind::Radial:
      // DrawRadial writes untextured vertices, so a picture is shown whole at amounts above 0. A
      // full plain image needs no fan.
      if (a >= 1 || (texture_ && a > 0))
        DrawQuad(c, 0, 0, 1, 1, colour);
      else if (a > 0)
        DrawRadial(c, image, colour);
      break;
  }
}

void UiPainter::DrawRadial(const Vec2 (&c)[4], const Image& image, unsigned colour) {
  // A fan from the centre over the swept part of the rect's outline. The outline is straight
  // between corners, so the sweep's ends and the corners it passes make the fan exact.
  const float starts[] = {-0.5f * engine::kPi, 0, 0.5f * engine::kPi,
                          engine::kPi};  // bottom, right, top, left
  const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
  // Angles grow counter-clockwise, as v points up, so a clockwise fill sweeps negative.
  // DrawImageQuad calls this for amounts strictly between 0 and 1, so the sweep stays short of a
  // full turn and meets at most four corners.
  const float sweep = image.fillAmount() * 2 * engine::kPi * (image.fillClockwise ? -1.0f : 1.0f);
  const float finish = start + sweep;
  const float lo = std::min(start, finish), hi = std::max(start, finish);
  // Corners of the outline sit at odd multiples of 45 degrees.
  float angles[8];
  int n = 0;
  angles[n++] = start;
  const float quarter = 0.5f * engine::kPi;
  // Finds the first corner angle past lo. Half a clockwise fill from the bottom runs from -90 to
  // -270 degrees: the loop gives -225 and -135, and after the reversal the fan passes -90, -135,
  // -225, -270.
  for (float a =
           0.25f * engine::kPi + (std::floor((lo - 0.25f * engine::kPi) / quarter) + 1) * quarter;
       a < hi; a += quarter)
    if (a > lo && n < 6) angles[n++] = a;
  if (sweep < 0) std::reverse(angles + 1, angles + n);
  angles[n++] = finish;
  const Vec2 centre = At(c, 0.5f, 0.5f);
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  // The counts must match the writes below: that half fill has n = 4, so 5 vertices with the
  // centre, and 3 triangles of 9 indices.
  list_->PrimReserve((n - 1) * 3, n + 1);
  // Read after PrimReserve, which may restart the index count, and before the vertex writes, which
  // advance it.
  const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
  list_->PrimWriteVtx(Im(centre), uv, colour);
  for (int i = 0; i < n; ++i) {
    const float cs = std::cos(angles[i]), sn = std::sin(angles[i]);
    // Stretches the direction until its larger part is 0.5, which lands on the outline: 45 degrees
    // gives the corner (1, 1), 0 degrees the edge point (1, 0.5).
    const float s = 0.5f / std::max(std::abs(cs), std::abs(sn));
    list_->PrimWriteVtx(Im(At(c, 0.5f + cs * s, 0.5f + sn * s)), uv, colour);
  }
  for (int i = 0; i + 1 < n; ++i) {
    list_->PrimWriteIdx(base);
    list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
    list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
  }
}

void UiPainter::DrawScope(const WidgetDraw& w) {
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ToScreen(w.corners[static_cast<size_t>(i)]);
  const ui::Rect r = Bounds(corners);
  const Vec2 centre = r.center();
  const float radius = 0.46f * std::min(r.width, r.height);
  if (radius <= 1) return;
  const unsigned dark = Colour({0, 0, 0, std::clamp(w.color.a, 0.0f, 1.0f)});
  const Vec2 lo = r.min(), hi = r.max();
  // Outside the circle's square: four bands.
  list_->AddRectFilled(Im(lo), ImVec2(centre.x - radius, hi.y), dark);
  list_->AddRectFilled(ImVec2(centre.x + radius, lo.y), Im(hi), dark);
  // Kept between the side bands, since an overlap would darken twice when the mask is translucent.
  list_->AddRectFilled(ImVec2(centre.x - radius, lo.y),
                       ImVec2(centre.x + radius, centre.y - radius), dark);
  list_->AddRectFilled(ImVec2(centre.x - radius, centre.y + radius),
                       ImVec2(centre.x + radius, hi.y), dark);
  // Between the circle and its square: a ring whose outer points land on the square's corners.
  constexpr int kSegments = 96;  // a multiple of 8 puts samples on the corners
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  // The first pair of points is repeated at the end, so the ring closes without wrapping indices:
  // 97 pairs, 194 vertices, 576 indices.
  list_->PrimReserve(kSegments * 6, (kSegments + 1) * 2);
  const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
  for (int k = 0; k <= kSegments; ++k) {
    const float t = 2 * engine::kPi * static_cast<float>(k) / kSegments;
    const Vec2 d{std::cos(t), std::sin(t)};
    list_->PrimWriteVtx(Im(centre + d * radius), uv, dark);
    list_->PrimWriteVtx(Im(centre + d * (radius / std::max(std::abs(d.x), std::abs(d.y)))), uv,
                        dark);
  }
  for (int k = 0; k < kSegments; ++k) {
    const auto i = static_cast<ImDrawIdx>(base + 2 * k);
    for (const int o : {0, 1, 3, 0, 3, 2}) list_->PrimWriteIdx(static_cast<ImDrawIdx>(i + o));
  }
  // Cross hairs: thin through the middle, heavy posts toward the rim, and the rim itself.
  const unsigned ink = Colour({0, 0, 0, 1});
  list_->AddLine(ImVec2(centre.x - radius, centre.y), ImVec2(centre.x + radius, centre.y), ink, 2);
  list_->AddLine(ImVec2(centre.x, centre.y - radius), ImVec2(centre.x, centre.y + radius), ink, 2);
  // Posts at the left, right and bottom leave the top hair thin; at radius 500 they cover 275 to
  // 500 pixels from the centre.
  const float post = 0.55f * radius;
  list_->AddLine(ImVec2(centre.x - radius, centre.y), ImVec2(centre.x - post, centre.y), ink, 7);
  list_->AddLine(ImVec2(centre.x + post, centre.y), ImVec2(centre.x + radius, centre.y), ink, 7);
  list_->AddLine(ImVec2(centre.x, centre.y + post), ImVec2(centre.x, centre.y + radius), ink, 7);
  list_->AddCircle(Im(centre), radius, ink, kSegments, 5);
}

void UiPainter::NoteMissingGlyphs(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    unsigned c = 0;
    const int used = ImTextCharFromUtf8(&c, p, end);
    if (used <= 0) break;
    p += used;
    if (c < 0x20 || c > 0xFFFF) continue;
    // The plain lookup would return the fallback glyph and hide the gap. A character is listed
    // once until ClearMissing.
    if (!font_->FindGlyphNoFallback(static_cast<ImWchar>(c)) &&
        std::find(missing_.begin(), missing_.end(), c) == missing_.end())
      missing_.push_back(c);
  }
}

ui::Rect UiPainter::DrawText(std::string_view text, const ui::Rect& rect, float size,
                             unsigned colour, Placement placement) {
  if (text.empty() || (colour & IM_COL32_A_MASK) == 0) return {};
  NoteMissingGlyphs(text);
  const float scale = size / font_->FontSize;
  const float wrap = rect.width > 0 ? rect.width : 0;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  Vec2 lo(FLT_MAX), hi(-FLT_MAX);
  // Walks the lines; with `draw` false it only counts them.
  auto walk = [&](bool draw, float top) {
    int lines = 0;
    const char* s = begin;
    // The <= lets a text ending in a line break count its last, empty line: an "a" and a break
    // make two lines.
    while (s <= end) {
      const char* lineEnd = std::find(s, end, '\n');
      const char* p = s;
      do {
        const char* cut =
            wrap > 0 ? font_->CalcWordWrapPositionA(scale, p, lineEnd, wrap) : lineEnd;
        // Forces progress when not even one character fits the width; the minimum keeps an empty
        // line from running past its end.
        if (cut <= p) cut = std::min(lineEnd, p + 1);
        if (draw) {
          const float w = font_->CalcTextSizeA(size, FLT_MAX, 0, p, cut).x;
          const ImVec2 at(rect.x + (rect.width - w) * placement.x,
                          top + size * static_cast<float>(lines));
          list_->AddText(font_, size, at, colour, p, cut);
          lo = glm::min(lo, Vec2(at.x, at.y));
          hi = glm::max(hi, Vec2(at.x + w, at.y + size));
        }
        ++lines;
        p = cut;
        while (p < lineEnd && (*p == ' ' || *p == '\t')) ++p;
      } while (p < lineEnd);
      if (lineEnd == end) break;
      s = lineEnd + 1;
    }
    return lines;
  };
  // The first walk counts lines, since the top depends on the total height: two lines of 20 in a
  // rect 60 high leave 20 spare, so centred text starts 10 below the rect's top. Text taller than
  // its rect overflows, on both sides when centred.
  const float total = size * static_cast<float>(walk(false, 0));
  walk(true, rect.y + (rect.height - total) * placement.y);
  return lo.x <= hi.x ? ui::Rect::FromMinMax(lo, hi) : ui::Rect{};
}

}  // namespace qorvan::platform::window
