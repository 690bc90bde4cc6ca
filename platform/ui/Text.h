#pragma once

#include <string>
#include <utility>

#include "platform/ui/Drawable.h"

namespace qorvan::platform::ui {

// A line or block of text, laid out and drawn by the window inside the object's rect. Unlike an
// image it lets pointers through unless told otherwise: a HUD label must not eat the drags meant
// for the aiming area behind it.
class Text : public Drawable {
 public:
  Text() { raycastTarget = false; }

  enum class Alignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
  };

  int fontSize = 14;
  Alignment alignment = Alignment::TopLeft;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace qorvan::platform::ui
