#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Rect.h"

namespace qorvan::platform::ui {

// A clickable widget. It needs a raycast target (an image) on its object or a child to be hit.
// The window reads state() for press feedback; the image on the button's own object is drawn
// tinted with tint().
class Button : public engine::Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  engine::Event<> onClick;

  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  // Pressed while a pointer that went down on it is still down; highlighted while the mouse is
  // over it.
  State state() const;
  Color tint() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  int presses_ = 0;
};

}  // namespace qorvan::platform::ui
