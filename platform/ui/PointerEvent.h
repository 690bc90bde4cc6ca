#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::ui {

// Fingers are pointers under their own finger id (0 and up); these ids are the others.
inline constexpr int kMousePointerId = -1;   // the mouse's left button
inline constexpr int kScriptPointerId = -2;  // presses made by UiSystem::Click

// What a widget hears about a pointer. The UI system keeps one per pointer that is down and
// refreshes it every frame, so UiSystem::FindPointer(pointerId) reads the current state of a
// pointer whose event a component stored earlier.
struct PointerEvent {
  int pointerId = 0;
  engine::Vec2 position{0};       // screen pixels, y up from the bottom edge
  engine::Vec2 delta{0};          // movement this frame; (0, 0) while the pointer is still
  engine::Vec2 pressPosition{0};  // where it went down
  engine::Ref<engine::GameObject> pressedObject;  // the widget the press landed on
  bool dragging = false;
};

// A component on a UI object implements the ones it cares about. An event goes to the topmost
// raycast target under the pointer, or, when that object has no live component handling it, to
// the nearest parent that has one.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

// Goes to the handler found from the object the press landed on, wherever the pointer is now.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

// Down and up over the same click handler, with no drag taken over by another object between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

// The drag handler is found from the pressed object; it receives the begin and end of the drag
// too, if it implements those interfaces.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
};

// Sent every frame the dragging pointer moves, with that frame's delta.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& e) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace qorvan::platform::ui
