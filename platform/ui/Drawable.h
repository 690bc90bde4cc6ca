#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace qorvan::platform::ui {

class RectTransform;

// A widget the window draws in its object's rect: an image or a text.
class Drawable : public engine::Component {
 public:
  Color color{1, 1, 1, 1};
  // Whether pointers stop here. A fully transparent raycast target still catches them: that is
  // how an invisible touch area works.
  bool raycastTarget = true;

  RectTransform& rectTransform();

 protected:
  void OnCreate() override;
};

}  // namespace qorvan::platform::ui
