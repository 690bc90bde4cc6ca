#include "screens/win/RateUsPanelEventListener.h"

#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "services/connectivity/InAppReview.h"

namespace qorvan {

RateUsPanelEventListener::RateUsPanelEventListener() {
  RegisterOperation("OnCrossClick", [this] { OnCrossClick(); });
  RegisterOperation("OnRateUs", [this] { OnRateUs(); });
}

void RateUsPanelEventListener::OnEnable() {
  LightStars(-1);
}

void RateUsPanelEventListener::LightStars(int upTo) {
  for (size_t s = 0; s < stars.size(); ++s)
    if (stars[s]) stars[s]->SetActive(static_cast<int>(s) <= upTo);
}

void RateUsPanelEventListener::EnableStars(int i) {
  // The panel is on its way out after the first rating: a second tap must not ask the store
  // again or switch panels twice.
  if (IsInvoking("OnCrossClick")) return;
  LightStars(i);
  if (i == 3 || i == 4) OnRateUs();
  if (i >= 0 && i <= 4) Invoke("OnCrossClick", 0.5f);
}

void RateUsPanelEventListener::OnRateUs() {
  if (InAppReview* review = InAppReview::Instance.get()) review->ShowInGameRating();
}

void RateUsPanelEventListener::OnCrossClick() {
  // A star's delayed close after the cross was tapped: the win panel is up already, and showing
  // it again would report the level complete twice.
  if (!isActiveAndEnabled()) return;
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (hub && hub->mainCanvasManager)
    hub->mainCanvasManager->ChangeState(MainCanvasManager::WinPanel);
}

}  // namespace qorvan
