#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/analytics/PaidAdValue.h"

namespace qorvan::platform::sdk {

// A loaded ad or a banner view of the ad network; 0 is "none".
using AdId = std::uint64_t;

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };

constexpr std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::RewardedInterstitial:
      return "RewardedInterstitial";
    case AdFormat::AppOpen:
      return "AppOpen";
    case AdFormat::Banner:
      return "Banner";
  }
  return "Unknown";
}

// The network's standard banner sizes.
enum class BannerSize { Adaptive, Standard, Smart, MediumRectangle };

constexpr std::string_view ToString(BannerSize size) {
  switch (size) {
    case BannerSize::Adaptive:
      return "Adaptive";
    case BannerSize::Standard:
      return "Standard";
    case BannerSize::Smart:
      return "Smart";
    case BannerSize::MediumRectangle:
      return "MediumRectangle";
  }
  return "Unknown";
}

struct AdError {
  int code = 0;
  std::string message;
  std::string Text() const { return std::to_string(code) + " " + message; }
};

// What a rewarded ad grants once watched.
struct AdReward {
  double amount = 0;
  std::string type;
};

// Extras sent with a load, such as the non-personalised-ads flag.
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
  void AddExtra(std::string key, std::string value) {
    extras.emplace_back(std::move(key), std::move(value));
  }
  // "npa=1 x=y"; empty without extras.
  std::string Text() const {
    std::string text;
    for (const auto& [k, v] : extras) {
      if (!text.empty()) text += ' ';
      text.append(k).append(1, '=').append(v);
    }
    return text;
  }
};

// The answer to a load: the ad, or an error; a network may also answer with neither.
using AdLoadCallback = std::function<void(AdId ad, const std::optional<AdError>& error)>;

// Callbacks of one full-screen ad; any may be left empty.
struct FullScreenAdEvents {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToShow;
  std::function<void()> clicked;
  std::function<void(const PaidAdValue&)> paid;
  std::function<void()> impression;
};

// Callbacks of one banner view; any may be left empty.
struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> loadFailed;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const PaidAdValue&)> paid;
};

}  // namespace qorvan::platform::sdk
