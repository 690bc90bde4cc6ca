#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan::platform::ui {

class RectTransform;

// An on-screen stick: a finger pressed on it and moved away from where it went down sets a pair
// of named input axes, each in [-1, 1], reaching 1 at movementRange pixels. Letting go returns
// both to 0. The handle, if any, follows the finger within the range.
class VirtualJoystick : public engine::Component,
                        public PointerDownHandler,
                        public DragHandler,
                        public PointerUpHandler {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float movementRange = 100;
  engine::Ref<RectTransform> handle;

  engine::Vec2 value() const { return value_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void Set(engine::Vec2 offset);

  int pointerId_ = 0;
  bool active_ = false;
  engine::Vec2 origin_{0};
  engine::Vec2 value_{0};
};

}  // namespace qorvan::platform::ui
