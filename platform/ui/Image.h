#pragma once

#include <string>

#include "platform/ui/Drawable.h"

namespace qorvan::platform::ui {

// A sprite, or a plain coloured rectangle when no sprite is named, optionally drawn only in
// part (a progress ring, a health bar).
class Image : public Drawable {
 public:
  enum class FillKind { None, Horizontal, Vertical, Radial };

  std::string sprite;
  FillKind fillKind = FillKind::None;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial: the start of the sweep, 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; NaN is ignored.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace qorvan::platform::ui
