#include "mission/FeedbackHandler.h"

namespace qorvan {

void FeedbackHandler::HeadShot() {
  if (!headShot) return;
  // Off and on again, so a popup still showing from the last head shot plays from the start.
  headShot->SetActive(false);
  headShot->SetActive(true);
}

}  // namespace qorvan
