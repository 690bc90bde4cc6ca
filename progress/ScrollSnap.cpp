/*
 * Maps a panel index to a normalized scroll position: with five panels, index 2 gives 2 / 4 = 0.5.
 */
#include "progress/ScrollSnap.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"

namespace qorvan {

void ScrollSnap::GoToPanel(int index) {
  currentPanel_ = std::clamp(index, 0, std::max(panelCount - 1, 0));
  if (!scrollView) return;
  const float x = panelCount > 1 ? static_cast<float>(currentPanel_) / (panelCount - 1) : 0.0f;
  scrollView->SetNormalizedPosition({x, scrollView->normalizedPosition().y});
}

}  // namespace qorvan
