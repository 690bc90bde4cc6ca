#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::sdk {
class StoreReviewClient;
}

// The store's own rating dialog, asked for from the rate-us panel. App-open ads stay away while
// the dialog may be up. Kept across scene loads; a second copy destroys its own object. Callers
// check that `Instance` exists before asking.
class InAppReview : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<InAppReview> Instance;

  InAppReview();
  ~InAppReview() override;

  void ShowInGameRating();
  void UnblockAppOpen();

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::engine::Routine ReviewRoutine();

  // The store review client of the request in progress; a new one for every request.
  std::unique_ptr<platform::sdk::StoreReviewClient> _reviewManager;
  bool reviewing_ = false;
};

}  // namespace qorvan
