/*
 * Gives tests a review client whose tasks are done on return, carry the errors set on the store
 * and count each call back into it, so the store must outlive its clients.
 */
#include "platform/sdk/system/StoreReview.h"

namespace qorvan::platform::sdk {

namespace {

class ScriptedClient final : public StoreReviewClient {
 public:
  explicit ScriptedClient(ScriptedStoreReview& store) : store_(store) {}

  const ReviewTask& RequestReviewFlow() override {
    ++store_.requests;
    // The request count doubles as the flow number: the second request hands out flow 2, which
    // lastLaunchedFlow shows once launched.
    task_ = {true, store_.requestError, {store_.requests}};
    return task_;
  }
  const ReviewTask& LaunchReviewFlow(const ReviewInfo& info) override {
    ++store_.launches;
    store_.lastLaunchedFlow = info.flow;
    task_ = {true, store_.launchError, info};
    return task_;
  }

 private:
  ScriptedStoreReview& store_;
  ReviewTask task_;
};

}  // namespace

std::unique_ptr<StoreReviewClient> ScriptedStoreReview::CreateClient() {
  ++clients;
  return std::make_unique<ScriptedClient>(*this);
}

}  // namespace qorvan::platform::sdk
