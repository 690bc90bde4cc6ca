/*
 * Stands in for a phone's toast and store review by writing log lines, and installs these with the
 * other desktop services for one object's lifetime. Each review call returns a task already done
 * without an error.
 */
#include "platform/sdk/system/LocalSystemServices.h"

#include <string>

#include "platform/engine/Log.h"

namespace qorvan::platform::sdk {

namespace {

class LocalReviewClient final : public StoreReviewClient {
 public:
  const ReviewTask& RequestReviewFlow() override {
    task_ = {true, "", {1}};
    return task_;
  }
  const ReviewTask& LaunchReviewFlow(const ReviewInfo& info) override {
    engine::Log::Info("Review flow shown (no store on this machine)");
    task_ = {true, "", info};
    return task_;
  }

 private:
  ReviewTask task_;
};

}  // namespace

void LocalToast::Show(std::string_view text) {
  engine::Log::Info("Toast: " + std::string(text));
}

std::unique_ptr<StoreReviewClient> LocalStoreReview::CreateClient() {
  return std::make_unique<LocalReviewClient>();
}

// The scope is the last member, so it is built after the services it points to and restores the
// previous set before they are destroyed.
LocalSystemServices::LocalSystemServices()
    : scope_({&reachability_, &ping_, &bridge_, &toast_, &review_}) {}

}  // namespace qorvan::platform::sdk
