#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace qorvan {

namespace platform::data {
class JsonReader;
}  // namespace platform::data
namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

// Where a widget sits: a corner or edge of its parent it hangs from, its offset from there and
// its size, in pixels (y up).
struct HudPlace {
  platform::engine::Vec2 anchor{0.5f};
  platform::engine::Vec2 position{0};
  platform::engine::Vec2 size{100};
};

// Reads {"anchor", "x", "y", "width", "height"}; the anchor is one of bottomLeft, bottom,
// bottomRight, left, center, right, topLeft, top, topRight.
HudPlace ReadPlace(const platform::data::JsonReader& parent, std::string_view key);

// A UI object at a place in its parent.
platform::engine::GameObject& Widget(platform::engine::Scene& scene, const std::string& name,
                                     platform::engine::GameObject& parent, const HudPlace& place);
// A UI object that covers its parent.
platform::engine::GameObject& FullScreen(platform::engine::Scene& scene, const std::string& name,
                                         platform::engine::GameObject& parent);
platform::ui::Image& AddImage(platform::engine::GameObject& o, const std::string& sprite);
// A centred label that lets pointers through.
// Text sizes a design may ask for, in points.
inline constexpr int kMaxFontSize = 400;

platform::ui::Text& AddText(platform::engine::GameObject& o, const std::string& text, int fontSize);
// A text widget at a place in its parent.
platform::ui::Text& Label(platform::engine::Scene& scene, const std::string& name,
                          platform::engine::GameObject& parent, const HudPlace& place,
                          const std::string& text, int fontSize);
// A button with a coloured face and a centred label, clicked by its object's name.
platform::ui::Button& AddButton(platform::engine::Scene& scene, const std::string& name,
                                platform::engine::GameObject& parent, const HudPlace& place,
                                const std::string& label, int fontSize,
                                platform::engine::Vec4 colour, std::function<void()> onClick);

}  // namespace qorvan
