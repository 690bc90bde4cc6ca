#include "platform/sdk/system/SystemServices.h"

#include "platform/engine/Log.h"

namespace qorvan::platform::sdk {

namespace {

class AlwaysReachable final : public sdk::Reachability {
 public:
  NetworkReachability Current() override {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
};

class NoPing final : public EchoPing {
 public:
  bool Send(const EchoRequest&) override { return false; }
};

class NoBridge final : public SystemBridge {
 public:
  bool OpenWifiSettings() override {
    engine::Log::Warning("No system bridge: the Wi-Fi settings were not opened");
    return false;
  }
  bool OpenUrl(std::string_view) override {
    engine::Log::Warning("No system bridge: the web page was not opened");
    return false;
  }
};

class NoToast final : public sdk::Toast {
 public:
  void Show(std::string_view) override {}
};

class FailedTask final : public StoreReviewClient {
 public:
  const ReviewTask& RequestReviewFlow() override { return task_; }
  const ReviewTask& LaunchReviewFlow(const ReviewInfo&) override { return task_; }

 private:
  // Done from the start, so a caller polling isDone sees the failure at once instead of waiting
  // forever.
  ReviewTask task_{true, "no store on this device", {}};
};

class NoStore final : public StoreReview {
 public:
  std::unique_ptr<StoreReviewClient> CreateClient() override {
    return std::make_unique<FailedTask>();
  }
};

template <class T, class StandIn>
T& InstalledOr(T* installed) {
  static StandIn standIn;
  return installed ? *installed : standIn;
}

}  // namespace

// Within the body the bare name would mean this function, so the type is written with sdk::.
sdk::Reachability& SystemServices::Reachability() {
  return InstalledOr<sdk::Reachability, AlwaysReachable>(installed_.reachability);
}
EchoPing& SystemServices::Ping() {
  return InstalledOr<EchoPing, NoPing>(installed_.ping);
}
SystemBridge& SystemServices::Bridge() {
  return InstalledOr<SystemBridge, NoBridge>(installed_.bridge);
}
sdk::Toast& SystemServices::Toast() {
  return InstalledOr<sdk::Toast, NoToast>(installed_.toast);
}
StoreReview& SystemServices::Review() {
  return InstalledOr<StoreReview, NoStore>(installed_.review);
}

}  // namespace qorvan::platform::sdk
