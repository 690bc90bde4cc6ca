#pragma once

#include <memory>
#include <string>

namespace qorvan::platform::sdk {

// What the store hands back for a review flow, to launch it with.
struct ReviewInfo {
  int flow = 0;
};

// One asynchronous step of the review flow; poll isDone.
struct ReviewTask {
  bool isDone = false;
  std::string error;  // empty when done without an error
  ReviewInfo info;    // set by a successful request
};

// The store's review client, made for one review. The tasks it returns stay valid while it lives;
// each new call replaces its previous task.
class StoreReviewClient {
 public:
  virtual ~StoreReviewClient() = default;
  virtual const ReviewTask& RequestReviewFlow() = 0;
  virtual const ReviewTask& LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// Makes review clients.
class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual std::unique_ptr<StoreReviewClient> CreateClient() = 0;
};

// A test stand-in: every client's tasks finish at once with the errors the test sets, and the
// calls are counted.
class ScriptedStoreReview final : public StoreReview {
 public:
  std::string requestError;
  std::string launchError;
  int clients = 0;
  int requests = 0;
  int launches = 0;
  int lastLaunchedFlow = 0;

  std::unique_ptr<StoreReviewClient> CreateClient() override;
};

}  // namespace qorvan::platform::sdk
