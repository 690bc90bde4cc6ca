/*
 * Stores the drawn fraction, rejecting NaN first because std::clamp would pass it through.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace qorvan::platform::ui {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace qorvan::platform::ui
