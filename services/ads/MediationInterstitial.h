#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

// Interstitials of the mediation network, with the ad network's Low tier as the fall-back. Every
// interstitial path ends by restarting the facade's interstitial timer.
class MediationInterstitial : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<MediationInterstitial> Instance;

  void ShowInterstitial(std::string_view placement);
  void ShowAd();
  bool IsInterstitialAvailable() const;
  void LoadInterstitialButtonClicked();
  void SetInterstitialEvents();
  void ResetAppOpen();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void CheckThenShow();
  void showAd(bool connected);
  static void FallBack();
};

}  // namespace qorvan
