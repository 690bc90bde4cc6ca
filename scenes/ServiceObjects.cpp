/*
 * Creates the service objects that a first-loaded scene needs, each a root object of the scene
 * carrying its components. Apart from the sound manager they are added without any settings here.
 * The sound manager is held inactive while its records are handed over, and the connectivity
 * objects are built last by their own builder.
 */
#include "scenes/ServiceObjects.h"

#include "feedback/HapticsController.h"
#include "feedback/SoundManager.h"
#include "scenes/ConnectivityObjects.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/InternetConnectivity.h"
#include "services/ads/MediationInitialization.h"
#include "services/ads/MediationInterstitial.h"
#include "services/ads/MediationRewardedVideo.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseInitialize.h"

namespace qorvan {

void BuildServiceObjects(platform::engine::Scene& scene, const SoundDesign& sounds) {
  auto& analytics = scene.CreateObject("AnalyticsManager");
  analytics.AddComponent<AnalyticsManager>();
  analytics.AddComponent<FirebaseInitialize>();
  scene.CreateObject("AdmobAdsManager").AddComponent<AdmobAdsManager>();
  scene.CreateObject("AdsManager").AddComponent<AdsManager>();
  auto& mediation = scene.CreateObject("Mediation");
  mediation.AddComponent<MediationInitialization>();
  mediation.AddComponent<MediationInterstitial>();
  mediation.AddComponent<MediationRewardedVideo>();
  mediation.AddComponent<InternetConnectivity>();
  // Filled before it is created: the manager makes its sources from the records when it starts.
  auto& soundObject = scene.CreateObject("SoundManager");
  soundObject.SetActive(false);
  auto& soundManager = soundObject.AddComponent<SoundManager>();
  soundManager.sound = sounds.sounds;
  soundManager.grouningSound = sounds.groans;
  // Switching the object on lets the manager start, so both lists must be assigned above this
  // line; later changes would miss the making of its sources.
  soundObject.SetActive(true);
  scene.CreateObject("HapticsController").AddComponent<HapticsController>();
  BuildConnectivityObjects(scene);
}

}  // namespace qorvan
