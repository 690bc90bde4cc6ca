/*
 * Follows an in-app review from the button press through the store's two answers, the request and
 * then the launch. The app-open block is raised by the press and must come down again on every
 * path tested: success, either failure, or the object being deactivated. Time moves only through
 * Run, so the checks between runs pin down when each step happens.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConnectivityFixture.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseInitialize.h"
#include "services/connectivity/InAppReview.h"

namespace qorvan::testing_connectivity {
namespace {

class InAppReviewTest : public ConnectivityFixture {
 public:
  // Analytics objects come first and get five frames to start. Clearing the recording afterwards
  // leaves only what the review itself reports.
  InAppReviewTest() {
    auto& analyticsObject = engine.CreateObject("AnalyticsManager");
    analyticsObject.AddComponent<AnalyticsManager>();
    analyticsObject.AddComponent<FirebaseInitialize>();
    review = &engine.CreateObject("InAppReview").AddComponent<InAppReview>();
    Run(0.5f);
    analytics.Clear();
  }

  // Searches the lines of all analytics services, so a report sent to any one of them counts.
  int ReviewEvents() const {
    int n = 0;
    for (const auto& line : analytics.Lines())
      if (line.find("InAppReview") != std::string::npos) ++n;
    return n;
  }

  InAppReview* review;
};

TEST_F(InAppReviewTest, ASuccessfulReviewIsReportedOnceAndUnblocksAppOpenASecondLater) {
  review->ShowInGameRating();
  EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
  Run(0.2f);  // the request's answer, then the launch's
  EXPECT_EQ(store.clients, 1);
  EXPECT_EQ(store.launches, 1);
  EXPECT_EQ(store.lastLaunchedFlow, 1);  // the flow the request returned
  EXPECT_EQ(log.Count("In app Review Successfull!"), 1);
  EXPECT_EQ(analytics.Lines(platform::sdk::RecordingAnalytics::Service::Design),
            std::vector<std::string>{"design.DesignEvent QZ_Other_InAppReview"});

  // This brings the total to 1.0 s after the press, but the launch was answered a little later
  // than the press, so the block still holds. At 1.3 s the second has passed.
  Run(0.8f);
  EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
  Run(0.3f);
  EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
  // Two idle seconds would expose a late repeat of the success message.
  Run(2);
  EXPECT_EQ(log.Count("In app Review Successfull!"), 1);
}

struct FailureCase {
  const char* name;
  const char* requestError;
  const char* launchError;
  int launches;
};

// Adds only the parameter interface, because InAppReviewTest already derives from testing::Test
// and TestWithParam would bring in a second copy of it.
class InAppReviewFailure : public InAppReviewTest,
                           public testing::WithParamInterface<FailureCase> {};

TEST_P(InAppReviewFailure, EndsQuietlyAndStillLetsAppOpenAdsBack) {
  store.requestError = GetParam().requestError;
  store.launchError = GetParam().launchError;
  review->ShowInGameRating();
  Run(0.2f);
  // A failed request never reaches the launch, so 0 is expected; a refused flow was launched once,
  // so 1.
  EXPECT_EQ(store.launches, GetParam().launches);
  EXPECT_FALSE(log.Contains("In app Review Successfull!"));
  EXPECT_EQ(ReviewEvents(), 0);
  EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
  Run(1.1f);
  EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
}

INSTANTIATE_TEST_SUITE_P(Cases, InAppReviewFailure,
                         testing::Values(FailureCase{"request", "store unavailable", "", 0},
                                         FailureCase{"launch", "", "flow refused", 1}),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           return info.param.name;
                         });

TEST_F(InAppReviewTest, APressWhileTheStoreIsAnsweringStartsNoSecondReview) {
  review->ShowInGameRating();
  review->ShowInGameRating();
  Run(0.2f);
  EXPECT_EQ(store.clients, 1);
  EXPECT_EQ(log.Count("In app Review Successfull!"), 1);
  // The earlier review has been answered, so a new press is accepted even though its one-second
  // block has not yet run out.
  review->ShowInGameRating();
  Run(0.2f);
  EXPECT_EQ(store.clients, 2);
}

TEST_F(InAppReviewTest, DeactivatedMidReviewLetsAppOpenAdsBack) {
  review->ShowInGameRating();
  review->gameObject().SetActive(false);
  // No frame runs in between: deactivation itself must clear the flag, without waiting for the
  // timer.
  EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
}

TEST_F(InAppReviewTest, ASecondCopyRemovesItself) {
  engine.CreateObject("InAppReview copy").AddComponent<InAppReview>();
  Run(0.1f);
  std::vector<InAppReview*> found;
  engine.FindObjectsOfType(found, true);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(InAppReview::Instance.get(), review);
}

}  // namespace
}  // namespace qorvan::testing_connectivity
