#include "progress/ScrollSnap.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace qorvan {

void ScrollSnap::GoToPanel(int index) {
  currentPanel_ = std::clamp(index, 0, std::max(panelCount - 1, 0));
  if (!scrollView) return;
  float x = panelCount > 1 ? static_cast<float>(currentPanel_) / static_cast<float>(panelCount - 1)
                           : 0.0f;
  // Where the viewport shows several panels, the one paged to sits in its middle (or as near as
  // the content's ends allow).
  const float content = scrollView->content ? scrollView->content->screenRect().width : 0;
  const float view = scrollView->viewRect().screenRect().width;
  if (content > view && view > 0 && panelCount > 0) {
    const float panel = content / static_cast<float>(panelCount);
    const float centre = panel * (static_cast<float>(currentPanel_) + 0.5f);
    x = std::clamp((centre - view / 2) / (content - view), 0.0f, 1.0f);
  }
  scrollView->SetNormalizedPosition({x, scrollView->normalizedPosition().y});
}

}  // namespace qorvan
