#include "screens/menu/ScrollNormalizer.h"

#include <algorithm>
#include <limits>

#include "platform/ui/ScrollView.h"

namespace qorvan {

void ScrollNormalizer::OnEnable() {
  if (!scrollRect) return;
  // Only the vertical place is set; the horizontal one is left as it is.
  scrollRect->SetNormalizedPosition(
      {std::numeric_limits<float>::quiet_NaN(), std::clamp(scrollNormalizerValue, 0.0f, 1.0f)});
}

}  // namespace qorvan
