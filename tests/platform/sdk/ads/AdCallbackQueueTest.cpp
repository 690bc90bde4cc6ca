/*
 * Checks that ad callbacks posted from any thread wait in a shared queue until the main thread
 * drains it, in the order posted, either by hand or through the engine's frame hook.
 */
#include "platform/sdk/ads/AdCallbackQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdk/ads/AdServices.h"

namespace qorvan::platform::sdk {
namespace {

TEST(AdCallbackQueueTest, CallbacksFromAnotherThreadRunOnlyWhenTheMainThreadDrains) {
  // The queue is static and outlives each test, so leftovers from another one are dropped first.
  AdCallbackQueue::Clear();
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::thread sdk([&] {
    for (int i = 0; i < 3; ++i)
      AdCallbackQueue::Post([&, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  // After the join all posts are in and order can be read without a race.
  sdk.join();
  EXPECT_TRUE(order.empty());
  AdCallbackQueue::Drain();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (auto id : threads) EXPECT_EQ(id, mainThread);
}

TEST(AdCallbackQueueTest, ACallbackPostedWhileDrainingWaitsForTheNextDrain) {
  AdCallbackQueue::Clear();
  int runs = 0;
  AdCallbackQueue::Post([&] {
    ++runs;
    // Left for the next drain, so a callback that posts again cannot keep one drain running
    // forever.
    AdCallbackQueue::Post([&] { ++runs; });
  });
  AdCallbackQueue::Drain();
  EXPECT_EQ(runs, 1);
  AdCallbackQueue::Drain();
  EXPECT_EQ(runs, 2);
}

TEST(AdCallbackQueueTest, TheEngineDrainsTheQueueAtTheStartOfEveryFrame) {
  engine::Engine engine;
  AdServices::EnsureFrameHook();
  int runs = 0;
  AdCallbackQueue::Post([&] { ++runs; });
  engine.Step(0.02f);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace qorvan::platform::sdk
