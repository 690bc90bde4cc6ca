#include "platform/engine/Parallel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace qorvan::platform::engine {
namespace {

// Tasks that each log their index and report whether they succeeded; the first ones take longest
// so that, run side by side, later tasks finish first.
std::vector<Task> Tasks(std::vector<int>& ran, std::vector<bool> results) {
  ran.assign(results.size(), 0);
  std::vector<Task> tasks;
  for (size_t i = 0; i < results.size(); ++i) {
    const bool ok = results[i];
    tasks.emplace_back([&ran, i, ok, n = results.size()] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2 * (n - i)));
      Log::Info("task " + std::to_string(i));
      ran[i] = 1;
      return ok;
    });
  }
  return tasks;
}

std::vector<std::string> Texts(const LogCapture& capture) {
  std::vector<std::string> texts;
  for (const LogLine& line : capture.Lines()) texts.push_back(line.text);
  return texts;
}

TEST(RunInOrderTest, LogsAsIfTheTasksRanOneAfterTheOther) {
  std::vector<int> ran;
  const auto tasks = Tasks(ran, {true, true, true, true, true, true});
  LogCapture capture;
  EXPECT_EQ(RunInOrder(tasks), 6u);
  EXPECT_EQ(Texts(capture),
            (std::vector<std::string>{"task 0", "task 1", "task 2", "task 3", "task 4", "task 5"}));
  EXPECT_EQ(ran, (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

TEST(RunInOrderTest, StopsAtTheFirstFailureInOrderAndDropsWhatCameAfter) {
  std::vector<int> ran;
  // Task 4 fails too, and may well finish before task 1: task 1 is still the one reported.
  const auto tasks = Tasks(ran, {true, false, true, true, false, true});
  LogCapture capture;
  EXPECT_EQ(RunInOrder(tasks), 1u);
  EXPECT_EQ(Texts(capture), (std::vector<std::string>{"task 0", "task 1"}));
}

TEST(RunInOrderTest, NoTasksAndOneTask) {
  EXPECT_EQ(RunInOrder({}), 0u);
  std::vector<int> ran;
  const auto tasks = Tasks(ran, {false});
  EXPECT_EQ(RunInOrder(tasks), 0u);
  EXPECT_EQ(ran, std::vector<int>{1});
}

}  // namespace
}  // namespace qorvan::platform::engine
