// Inputs that once broke a loader, replayed through the same harness the fuzzer drives: each
// must now load or be refused without a crash or a sanitizer report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/Harnesses.h"
#include "platform/engine/Log.h"

namespace qorvan::fuzz {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryInputReplaysThroughItsHarness) {
  platform::engine::Log::SetConsole(false);
  int replayed = 0;
  for (const auto& folder : fs::directory_iterator(QORVAN_FUZZ_REGRESSIONS)) {
    const std::string name = folder.path().filename().string();
    const Harness* harness = FindHarness(name);
    ASSERT_NE(harness, nullptr) << "regressions/" << name << " names no harness";
    for (const auto& input : fs::directory_iterator(folder.path())) {
      SCOPED_TRACE(input.path().string());
      std::ifstream in(input.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      harness->run(text.str());
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
  platform::engine::Log::SetConsole(true);
}

}  // namespace
}  // namespace qorvan::fuzz
