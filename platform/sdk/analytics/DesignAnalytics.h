#pragma once

#include <string_view>

namespace qorvan::platform::sdk {

// Status of a progression event: 1 start, 2 complete, 3 fail. Other numbers are passed through as
// they are (the game sends its own kinds 4 and 5, and 0 for an unknown kind).
enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

enum class AdAction { Request, Loaded, Show, FailedShow, Clicked, RewardReceived };
enum class AdType { RewardedVideo, Interstitial };

constexpr std::string_view ToString(AdAction action) {
  switch (action) {
    case AdAction::Request:
      return "Request";
    case AdAction::Loaded:
      return "Loaded";
    case AdAction::Show:
      return "Show";
    case AdAction::FailedShow:
      return "FailedShow";
    case AdAction::Clicked:
      return "Clicked";
    case AdAction::RewardReceived:
      return "RewardReceived";
  }
  return "Unknown";
}

constexpr std::string_view ToString(AdType type) {
  switch (type) {
    case AdType::RewardedVideo:
      return "RewardedVideo";
    case AdType::Interstitial:
      return "Interstitial";
  }
  return "Unknown";
}

// The second analytics service: design events, level progression and ad events. Operations that
// return bool report whether the service accepted the call.
class DesignAnalytics {
 public:
  virtual ~DesignAnalytics() = default;

  virtual bool Initialize() = 0;
  // Lets the service read the mediation network's impression data on its own.
  virtual bool SubscribeToMediationImpressions() = 0;

  virtual bool DesignEvent(std::string_view name) = 0;
  virtual bool ProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
  virtual bool AdEvent(AdAction action, AdType type, std::string_view network,
                       std::string_view placement) = 0;
};

}  // namespace qorvan::platform::sdk
