#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

// Rewarded videos of the mediation network, with the ad network's rewarded order as the
// fall-back. A reward counts only for a video this component asked to show, once.
class MediationRewardedVideo : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<MediationRewardedVideo> Instance;

  void ShowRewardedVideoButtonClicked();
  bool IsRewardedAvailable() const;
  void ShowRewardedVideo();
  void ResetAppOpen();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Rewarded();

  bool rewardPending_ = false;
};

}  // namespace qorvan
