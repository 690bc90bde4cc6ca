/*
 * Checks the command-line parser with a few good command lines and a table of bad ones; the parser
 * returns an error text or nothing, and fills the options object it is given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace qorvan {
namespace {

TEST(Options, HeadlessAutoplayRun) {
  Options o;
  ASSERT_FALSE(
      ParseOptions({"--headless", "--autoplay", "--level", "9", "--seed", "7", "--trace-ai"}, o));
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.traceAi);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.level, 9);
  EXPECT_EQ(o.seed, 7u);
  // Left unsaid, the run's length is the mission's (the headless run picks the limit).
  EXPECT_FALSE(o.until.has_value());
  ASSERT_FALSE(ParseOptions({"--until", "12.5"}, o));
  // 12.5 has an exact float value, so comparing for equality is sound.
  EXPECT_EQ(o.until, 12.5f);
  EXPECT_TRUE(o.scene.empty());  // each way of running picks its own first scene
  ASSERT_FALSE(ParseOptions({"--headless", "--scene", "MenuScene"}, o));
  EXPECT_EQ(o.scene, "MenuScene");
}

struct BadCommandLine {
  std::vector<std::string> args;
  std::string message;  // part of the error
};

class BadOptions : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadOptions, SayWhatIsWrong) {
  Options o;
  const auto error = ParseOptions(GetParam().args, o);
  // Stops here when the command line was accepted, as the next check dereferences the error.
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(GetParam().message), std::string::npos) << *error;
}

// The level rows sit just outside the range, at 10 and -1. "nan" has its own row because it can
// parse as a floating-point number, yet every ordered comparison with it is false, so a test such
// as "below 0" would let it through.
INSTANTIATE_TEST_SUITE_P(Table, BadOptions,
                         ::testing::Values(BadCommandLine{{"--level", "10"}, "from 0 to 9"},
                                           BadCommandLine{{"--level", "-1"}, "from 0 to 9"},
                                           BadCommandLine{{"--level"}, "needs a value"},
                                           BadCommandLine{{"--until", "nan"}, "number of seconds"},
                                           BadCommandLine{{"--until", "-3"}, "number of seconds"},
                                           BadCommandLine{{"--seed", "x"}, "whole number"},
                                           BadCommandLine{{"--scene", ""}, "scene name"},
                                           BadCommandLine{{"--bot"}, "unknown option"},
                                           BadCommandLine{{"--screenshot", "a.png", "--autoplay",
                                                           "--campaign", "2"},
                                                          "one mission"}));

}  // namespace
}  // namespace qorvan
