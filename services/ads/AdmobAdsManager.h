#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

// The one object that talks to the ad network. Kept across scene loads; a second copy destroys
// its own object so the first stays in charge.
class AdmobAdsManager : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<AdmobAdsManager> Instance;

  // Whether the app-open ad is used; the remote switch overwrites it at start-up.
  bool UseAppOpen = false;
  // Ask for non-personalised ads (and tell analytics not to use ad personalisation signals).
  bool FamilyAds = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
};

}  // namespace qorvan
