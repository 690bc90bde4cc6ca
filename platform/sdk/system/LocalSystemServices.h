#pragma once

#include "platform/sdk/system/DesktopSystemBridge.h"
#include "platform/sdk/system/IcmpEchoPing.h"
#include "platform/sdk/system/LocalReachability.h"
#include "platform/sdk/system/SystemServices.h"

namespace qorvan::platform::sdk {

// A toast on the desktop is a log line.
class LocalToast final : public Toast {
 public:
  void Show(std::string_view text) override;
};

// A desktop has no store: the review flow is granted at once and only logged, as the store's
// own flow reports success whether or not the player rates.
class LocalStoreReview final : public StoreReview {
 public:
  std::unique_ptr<StoreReviewClient> CreateClient() override;
};

// The desktop program's system services, installed for this object's lifetime.
class LocalSystemServices {
 public:
  LocalSystemServices();
  LocalSystemServices(const LocalSystemServices&) = delete;
  LocalSystemServices& operator=(const LocalSystemServices&) = delete;

 private:
  LocalReachability reachability_;
  IcmpEchoPing ping_;
  DesktopSystemBridge bridge_;
  LocalToast toast_;
  LocalStoreReview review_;
  SystemServices::Scope scope_;
};

}  // namespace qorvan::platform::sdk
