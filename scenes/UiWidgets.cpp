/*
 * Turns a design's numbers into UI objects. ReadPlace reads a HudPlace from JSON, Widget makes an
 * object with a RectTransform from it, and AddImage or AddText puts something visible on that
 * object. Label and AddButton chain these steps. The references handed back let the caller change
 * colour, alignment or pointer handling afterwards.
 */
#include "scenes/UiWidgets.h"

#include "platform/data/JsonReader.h"
#include "platform/ui/Contrast.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Scene;
using platform::engine::Vec2;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::Text;

namespace {

struct NamedAnchor {
  std::string_view name;
  Vec2 anchor;
};

constexpr NamedAnchor kAnchors[] = {
    {"bottomLeft", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottomRight", {1, 0}},
    {"left", {0, 0.5f}},    {"center", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
    {"topLeft", {0, 1}},    {"top", {0.5f, 1}},       {"topRight", {1, 1}},
};

}  // namespace

HudPlace ReadPlace(const platform::data::JsonReader& parent, std::string_view key) {
  platform::data::JsonReader r = parent.Field(key);
  HudPlace place;
  const std::string anchor = r.String("anchor");
  bool known = false;
  for (const NamedAnchor& a : kAnchors)
    if (a.name == anchor) {
      place.anchor = a.anchor;
      known = true;
    }
  // The ok() test keeps an earlier read failure from being followed by a second report about an
  // anchor name that was never read.
  if (r.ok() && !known)
    r.Fail("anchor", "'" + anchor +
                         "' is none of bottomLeft, bottom, bottomRight, left, center, "
                         "right, topLeft, top, topRight");
  place.position = {r.Float("x"), r.Float("y")};
  place.size = {r.Float("width"), r.Float("height")};
  // Zero is allowed: a width of 0 passes, a width of -1 is reported.
  if (r.ok() && (place.size.x < 0 || place.size.y < 0)) r.Fail({}, "size must not be negative");
  return place;
}

GameObject& Widget(Scene& scene, const std::string& name, GameObject& parent,
                   const HudPlace& place) {
  GameObject& o = scene.CreateObject(name, &parent.transform());
  auto& rect = o.AddComponent<RectTransform>();
  // With both anchors on one point the rectangle does not stretch with its parent, so size is its
  // whole size. Anchor {1, 0.5} with position {-70, 0} puts it 70 pixels left of the parent's
  // right edge.
  rect.anchorMin = rect.anchorMax = place.anchor;
  rect.anchoredPosition = place.position;
  rect.size = place.size;
  return o;
}

GameObject& FullScreen(Scene& scene, const std::string& name, GameObject& parent) {
  GameObject& o = scene.CreateObject(name, &parent.transform());
  o.AddComponent<RectTransform>().Stretch();
  return o;
}

Image& AddImage(GameObject& o, const std::string& sprite) {
  auto& image = o.AddComponent<Image>();
  image.sprite = sprite;
  return image;
}

Text& AddText(GameObject& o, const std::string& text, int fontSize) {
  auto& label = o.AddComponent<Text>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.alignment = Text::Alignment::Center;
  // Text often lies over a button's face; as a pointer target it would take the tap meant for the
  // button.
  label.raycastTarget = false;
  return label;
}

Text& Label(Scene& scene, const std::string& name, GameObject& parent, const HudPlace& place,
            const std::string& text, int fontSize) {
  return AddText(Widget(scene, name, parent, place), text, fontSize);
}

platform::ui::Button& AddButton(Scene& scene, const std::string& name, GameObject& parent,
                                const HudPlace& place, const std::string& label, int fontSize,
                                platform::engine::Vec4 colour, std::function<void()> onClick) {
  GameObject& o = Widget(scene, name, parent, place);
  AddImage(o, "").color = colour;
  auto& button = o.AddComponent<platform::ui::Button>();
  // An empty function is not subscribed, because calling an empty std::function on a click would
  // throw.
  if (onClick) button.onClick.Subscribe(std::move(onClick));
  // The label reads on its button whatever the button's colour.
  if (!label.empty())
    AddText(FullScreen(scene, "Label", o), label, fontSize).color =
        platform::ui::ReadableInk(colour);
  return button;
}

}  // namespace qorvan
