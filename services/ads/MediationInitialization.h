#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

// Starts the mediation network once the ad network is up, and runs its one banner.
class MediationInitialization : public platform::engine::Component {
 public:
  enum class Position { TOP = 1, BOTTOM = 2 };

  static inline platform::engine::Ref<MediationInitialization> Instance;
  static inline std::string uniqueUserId;
  // Set and cleared by the ads facade: the banner was showing before a full-screen ad.
  static inline bool LastTimeActive = false;

  std::string appKey;
  Position position = Position::BOTTOM;
  bool ShowBannerOnStart = false;
  bool isShowing = false;

  void InitializeMedaition();
  void ShowBanner();
  void HideBanner();
  void DestoyBanner();
  void LoadBanner();

  // The gate every mediation call passes: a valid device for the ad network (and, with
  // deviceToo, for the mediation network) and the network's agent in place.
  static bool Usable(bool deviceToo);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnPause(bool paused) override;
  void OnDestroy() override;

 private:
  void BannerLoaded();
};

}  // namespace qorvan
