#include "scenes/ServiceObjects.h"

#include "screens/HapticsController.h"
#include "screens/SoundManager.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseInitialize.h"

namespace qorvan {

void BuildServiceObjects(platform::engine::Scene& scene) {
  auto& analytics = scene.CreateObject("AnalyticsManager");
  analytics.AddComponent<AnalyticsManager>();
  analytics.AddComponent<FirebaseInitialize>();
  scene.CreateObject("AdmobAdsManager").AddComponent<AdmobAdsManager>();
  scene.CreateObject("AdsManager").AddComponent<AdsManager>();
  scene.CreateObject("SoundManager").AddComponent<SoundManager>();
  scene.CreateObject("HapticsController").AddComponent<HapticsController>();
}

}  // namespace qorvan
