/*
 * Tests the campaign from outside and from inside. The first test starts the built program as a
 * child process and judges it by its output, exit code and the files it leaves; runs share nothing
 * but the data folder, so reusing one continues a campaign and a new one starts over. The second
 * drives a CampaignRun frame by frame in this process, on a scene that offers nothing to press.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "progress/PrefsManager.h"

namespace qorvan {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  // Stays -1 when the pipe could not be opened, so a run that never started cannot pass for exit
  // code 0.
  int code = -1;
  std::vector<std::string> lines;
  std::string Text() const {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }
  // The lines that start with `prefix`.
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

// The real program, as a player's shell would start it.
ProgramRun Campaign(const fs::path& dataDir, int missions, unsigned seed) {
  // Error output is merged into the pipe so that Text() shows it when a check fails; the quotes
  // keep paths with spaces whole.
  const std::string command = std::string("'") + QORVAN_PROGRAM +
                              "' --headless --autoplay --campaign " + std::to_string(missions) +
                              " --seed " + std::to_string(seed) + " --data-dir '" +
                              dataDir.string() + "' 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[1024];
  std::string line;
  // One read gives at most 1023 characters, so pieces are joined until a newline comes: a line of
  // 1500 arrives as 1023 and then 477 with its newline.
  while (fgets(buffer, sizeof buffer, pipe)) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      run.lines.push_back(line);
      line.clear();
    }
  }
  // pclose waits for the child and returns a wait status, which holds an exit code only after a
  // normal exit.
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search moves on by one character, so overlapping matches count too: "aa" is found twice in
  // "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class CampaignProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs apart; an old folder under the same name is
    // removed, since its store would continue an earlier campaign.
    dir_ = fs::temp_directory_path() /
           ("qorvan_campaign_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Three missions from a first launch: each ends with its line, the store holds where the
// campaign stopped and what it earned, the journals saw every mission, and a second run in the
// same folder goes on from there. The same seed on a fresh folder tells the same story.
TEST_F(CampaignProgram, PlaysMissionsThroughTheScreensAndASecondRunContinues) {
  const ProgramRun first = Campaign(dir_ / "a", 3, 5);
  ASSERT_EQ(first.code, 0) << first.Text();
  const auto missions = first.Starting("campaign ");
  ASSERT_EQ(missions.size(), 3u) << first.Text();
  for (int i = 0; i < 3; ++i) {
    // Missions count from 1 and levels from 0, so the first line starts with "campaign 1/3: level
    // 0: won in ".
    const std::string head =
        "campaign " + std::to_string(i + 1) + "/3: level " + std::to_string(i) + ": won in ";
    EXPECT_EQ(missions[i].rfind(head, 0), 0u) << missions[i];
  }
  const auto summary = first.Starting("summary: campaign: 3 missions, 3 won, 0 failed, level 3 ");
  ASSERT_EQ(summary.size(), 1u) << first.Text();
  EXPECT_NE(summary[0].find(" 0 errors"), std::string::npos) << summary[0];

  int coins = 0;
  {
    // The block closes the store before the second run opens the same folder, and the current
    // pointer is reset before the store it points to is gone.
    platform::prefs::SqlitePreferences store(dir_ / "a" / "prefs.sqlite");
    platform::prefs::Preferences::SetCurrent(&store);
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), 3);
    EXPECT_EQ(PrefsManager::GetPrivacyPolicy(), 1);
    coins = PrefsManager::GetCoinsValue();
    platform::prefs::Preferences::SetCurrent(nullptr);
  }
  EXPECT_GT(coins, 0);
  // The comma ends the number: without it, 12 coins would also match "coins 120".
  EXPECT_NE(summary[0].find("coins " + std::to_string(coins) + ","), std::string::npos)
      << summary[0];
  // Every mission was started and completed in the analytics journal.
  const std::string design = Slurp(dir_ / "a" / "analytics_design.jsonl");
  EXPECT_GE(Count(design, "\"kind\":\"progression\",\"status\":1"), 3u);
  EXPECT_EQ(Count(design, "\"kind\":\"progression\",\"status\":2"), 3u);

  const ProgramRun second = Campaign(dir_ / "a", 1, 5);
  ASSERT_EQ(second.code, 0) << second.Text();
  const auto next = second.Starting("campaign 1/1: level 3: won in ");
  ASSERT_EQ(next.size(), 1u) << second.Text();

  const ProgramRun again = Campaign(dir_ / "b", 3, 5);
  // The first run's summary is known to exist, so a repeat that printed none fails here.
  EXPECT_EQ(again.Starting("summary:"), first.Starting("summary:"));
}

// A screen where nothing can be pressed and nothing happens ends the campaign, naming where.
TEST(CampaignRunStuck, AScreenWithNothingToDoTimesOutNamingItsScene) {
  platform::prefs::MemoryPreferences prefs;
  platform::prefs::Preferences::SetCurrent(&prefs);
  {
    // The inner block destroys the engine and the run while the preferences are still current.
    platform::engine::Engine engine;
    engine.RegisterScene("Nowhere", [](platform::engine::Scene& scene) {
      platform::engine::GameObject& canvas = scene.CreateObject("Canvas");
      scene.CreateObject("Dialog", &canvas.transform());
    });
    CampaignSettings settings;
    settings.missions = 2;
    settings.stuckLimit = 3;
    std::vector<std::string> lines;
    CampaignRun run(settings, [&](const std::string& l) { lines.push_back(l); });
    engine.LoadScene("Nowhere");
    int frames = 0;
    // A frame is BeforeFrame, Step, AfterFrame, and a false from AfterFrame ends the loop. The cap
    // of 3600 frames, a minute of game time, stops a run that never gives up.
    do {
      run.BeforeFrame(engine);
      engine.Step(1.0f / 60);
    } while (run.AfterFrame(engine) && ++frames < 60 * 60);
    EXPECT_EQ(run.result().outcome, CampaignResult::Outcome::Stuck);
    EXPECT_EQ(run.result().stuckAt, "Nowhere, panel Dialog");
    EXPECT_EQ(CampaignExitCode(run.result()), 4);
    // 300 frames are five seconds of game time, so the run must have ended by its own limit, well
    // before the loop's cap.
    EXPECT_LT(frames, 60 * 5);
  }
  platform::prefs::Preferences::SetCurrent(nullptr);
}

}  // namespace
}  // namespace qorvan
