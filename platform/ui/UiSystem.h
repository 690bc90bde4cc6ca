#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/GuiDrawList.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Rect.h"

namespace qorvan::platform::ui {

class Canvas;
class Drawable;
class RectTransform;

// One widget for the window to draw, in drawing order (later entries on top).
struct WidgetDraw {
  enum class Kind { Image, Text, Other };
  Kind kind = Kind::Other;
  engine::Ref<Drawable> widget;
  // Screen pixels, y up: bottom-left, top-left, top-right, bottom-right.
  std::array<engine::Vec2, 4> corners{};
  Color color{1, 1, 1, 1};  // the widget's colour, tinted by a button on the same object
  bool clipped = false;     // when set, draw only inside clip (screen pixels, y up)
  Rect clip;
};

struct ClickResult {
  bool ok = false;
  std::string error;
  explicit operator bool() const { return ok; }
};

// Routes touches and the mouse to the widgets of the enabled canvases at the start of every
// frame, right after the input system has read this frame's input; gathers the frame's widgets
// for drawing; and holds the immediate-mode GUI list.
class UiSystem : public engine::EngineSystem {
 public:
  UiSystem();

  void OnFrameBegin() override;
  void OnDraw() override;

  // Pixels a pointer must travel from where it went down before a drag begins.
  float dragThreshold = 5;

  // The object of the topmost raycast target under a screen point (y up), or null.
  engine::GameObject* Raycast(engine::Vec2 screenPoint);
  // The live state of a pointer that is down (its delta refreshed every frame), or null.
  const PointerEvent* FindPointer(int pointerId) const;
  // The mouse is over the object or one of its descendants.
  bool IsUnderMouse(const engine::GameObject& object) const;

  // Presses and releases the pointer at the centre of a button or toggle, through the same
  // routing as a finger: the path from a root ("Canvas/HUD/FireButton"), or its end ("HUD/Fire",
  // "FireButton") when that names one object. Fails at once, saying why, when the object is
  // missing, inactive, has no button, is not interactable, or something else takes the pointer
  // there. The press itself happens inside a frame, where what its listeners destroy or load
  // waits for the frame's end: at once when called during a frame, else when the next frame
  // begins (checked again then; a failure then is logged).
  ClickResult Click(std::string_view path);
  // Full paths of the buttons and toggles a click would reach now, in drawing order.
  void ClickableButtons(std::vector<std::string>& out);
  // Clicks the first of the named controls (a name is the end of a path, as for Click) that a
  // click reaches now, trying the names in order; false, and nothing logged, when none is.
  bool ClickFirstReachable(std::initializer_list<std::string_view> names);

  // Whether anything paints the widgets and the GUI list: a run without a window says no, and
  // the frame then skips building what only a painter reads (layout and pointers go on).
  void SetPainted(bool painted) { painted_ = painted; }
  bool painted() const { return painted_; }

  GuiDrawList& gui() { return gui_; }
  const GuiDrawList& gui() const { return gui_; }
  // This frame's widgets, gathered when the frame draws.
  const std::vector<WidgetDraw>& widgets() const { return widgets_; }

  // Canvases sign themselves in and out as they are enabled and disabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  struct Pointer {
    PointerEvent event;
    engine::Ref<engine::GameObject> upTarget;
    engine::Ref<engine::GameObject> clickTarget;
    engine::Ref<engine::GameObject> dragTarget;
    bool active = false;
    bool upSent = false;
    bool clickCanceled = false;
  };
  struct Entry {
    engine::Ref<engine::GameObject> object;
    engine::Ref<Drawable> widget;
    bool clipped;
    Rect clip;
  };

  // What a component is to the UI, found once per component: the walk over every widget each
  // frame would otherwise spend most of its time in failed casts.
  enum : uint8_t { kKnown = 1, kDrawable = 2, kScrollView = 4 };
  struct Role {
    uint32_t generation = 0;
    uint8_t role = 0;
  };
  uint8_t RoleOf(engine::Component& c);

  // Gathers the widgets of the root canvases in drawing order.
  // Lays every widget out; with `gather`, also lists what pointers and the painter read.
  void Collect(bool gather = true);
  void Visit(engine::GameObject& object, RectTransform* parentRect, bool clipped, const Rect& clip,
             bool gather);
  engine::GameObject* RaycastCollected(engine::Vec2 screenPoint);
  engine::GameObject* FreshRaycast(engine::Vec2 screenPoint);

  void RouteTouches();
  void RouteMouse();
  Pointer* FindActive(int pointerId);
  Pointer* FreeSlot();
  void Press(Pointer& p, int pointerId, engine::Vec2 position);
  void Move(Pointer& p, engine::Vec2 position);
  void Release(Pointer& p, engine::Vec2 position, bool canceled);
  template <class Handler>
  void Send(const engine::Ref<engine::GameObject>& target,
            void (Handler::*call)(const PointerEvent&), const PointerEvent& e);

  engine::GameObject* FindTarget(std::string_view path, std::string& error) const;
  // The object a click on `path` would press, or null with the reason.
  engine::GameObject* Clickable(std::string_view path, std::string& error);
  ClickResult ClickNow(std::string_view path);
  void FindClickable(engine::GameObject& object, std::vector<std::string>& out);

  input::InputSystem* input_;
  std::vector<engine::Ref<Canvas>> canvases_;
  std::vector<Canvas*> order_;
  std::vector<Entry> entries_;
  std::vector<Role> roles_;  // by the component's handle slot
  bool stale_ = true;        // entries_ no longer match the scene
  std::array<Pointer, input::InputSystem::kMaxTouches + 1> pointers_;  // fingers and the mouse
  Pointer script_;
  std::vector<std::string> pendingClicks_;
  engine::Ref<engine::GameObject> hover_;
  std::vector<WidgetDraw> widgets_;
  GuiDrawList gui_;
  bool painted_ = true;
};

}  // namespace qorvan::platform::ui
