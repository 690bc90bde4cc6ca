#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/analytics/MediationImpression.h"
#include "platform/sdk/analytics/PaidAdValue.h"

namespace qorvan {

// Every game event goes through here to both analytics services, the first service's half
// (FB_...) before the second's (GA_...). Kept across scene loads; a second copy destroys its own
// object. Callers check that `instance` exists before sending.
class AnalyticsManager : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<AnalyticsManager> instance;

  // The progression kind for an Id of ProgressionEvent: 1 "QZ_LVL_Start", 2 "QZ_LVL_Complete",
  // 3 "QZ_LVL_Fail", 4 "QZ_LVL_Tie", 5 "QZ_LVL_Retry"; empty for any other Id.
  static std::string_view ProgressionKind(int Id);

  void ProgressionEvent(int Id, int LevelNumber);
  // Sent only once the first service has started up.
  void FB_ProgressionEvent(int Id, int LevelNumber);
  void GA_ProgressionEvent(int Id, int LevelNumber);

  void VideoEvent(std::string_view placement);
  void FB_VideoEvent(std::string_view placement);
  void GA_VideoEvent(std::string_view placement);

  void InterstitialEvent(std::string_view placement);
  void FB_InterstitialEvent(std::string_view placement);
  void GA_InterstitialEvent(std::string_view placement);

  void CustomScreenEvent(std::string_view placement);
  void FB_CustomScreenEvent(std::string_view placement);
  void GA_CustomScreenEvent(std::string_view placement);

  void CustomBtnEvent(std::string_view placement);
  void FB_CustomBtnEvent(std::string_view placement);
  void GA_CustomBtnEvent(std::string_view placement);

  void CustomOtherEvent(std::string_view placement);
  void FB_CustomOtherEvent(std::string_view placement);
  void GA_CustomOtherEvent(std::string_view placement);

  // One paid impression of the ad network; adType is "AppOpen", "Interstitial" or "Rewarded".
  void Revenue_ReportAdmob(const platform::sdk::PaidAdValue& adValue, std::string_view adType);
  // One impression of the mediation network.
  void Revenue_ReportIronSource(const platform::sdk::MediationImpression& impressionData);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void FirstServiceEvent(std::string_view prefix, std::string_view placement);
  void SecondServiceEvent(std::string_view prefix, std::string_view placement);
};

}  // namespace qorvan
