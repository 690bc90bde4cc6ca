/*
 * Wraps one mission around a frame loop that belongs to the caller: BeforeFrame, an engine step,
 * then AfterFrame, until that returns false. MissionWatch reads the scene and fills in shots,
 * kills and outcome, while this class adds the frame count and game time and decides when to stop.
 * endAt_ marks the stage: negative while the mission is being played, then the real time at which
 * to give up on the end panels. Game time measures the mission, but the ending is timed on the
 * real clock.
 */
#include "app/MissionRun.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiSystem.h"
#include "progress/PrefsManager.h"
#include "scenes/GamePlayScene.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::engine::LogLevel;
using platform::engine::LogLine;
using platform::engine::Time;

namespace {

// The analytics manager's debug prints start with the service they went to.
bool IsAnalyticsLine(const std::string& text) {
  // A search from position 0 backwards can match only at the very start, so "FB_" further along in
  // a line does not count.
  return text.rfind("FB_", 0) == 0 || text.rfind("GA_", 0) == 0;
}

}  // namespace

MissionRun::MissionRun(const MissionSettings& settings, LineSink print)
    : settings_(settings),
      print_(std::move(print)),
      watch_(std::make_unique<MissionWatch>(print_)) {
  platform::engine::Random::Seed(settings.seed);
  PrefsManager::SetCurrentLevel(settings.level);
  result_.level = settings.level;
  Log::SetConsole(false);
  // The sink holds this object's address, so the object must stay where it is until the destructor
  // takes the sink out.
  sink_ = Log::AddSink([this](const LogLine& line) {
    if (!print_) return;
    if (line.level == LogLevel::Info) {
      if (settings_.showAnalytics || !IsAnalyticsLine(line.text)) watch_->Say(line.text);
    } else {
      watch_->Say(std::string(line.level == LogLevel::Error ? "error: " : "warning: ") + line.text);
    }
  });
}

MissionRun::~MissionRun() {
  // The members still exist at this point, so no log line can reach a watch_ that is already
  // destroyed.
  Log::RemoveSink(sink_);
  Log::SetConsole(true);
}

void MissionRun::PressEndPanel(Engine& engine) {
  // The way on, never an ad: no thanks to the gun unlock, close the rating, continue.
  if (auto* ui = engine.FindSystem<platform::ui::UiSystem>())
    ui->ClickFirstReachable({"NoThanksButton", "ProgressionContinueButton", "RateCloseButton",
                             "ContinueButton", "FailContinueButton"});
}

void MissionRun::BeforeFrame(Engine&) {
  if (settings_.autoplay) bot_.Tick();
}

bool MissionRun::AfterFrame(Engine& engine) {
  ++result_.frames;
  // Learn has to come before the first Frame call, which walks the lists it fills.
  if (result_.frames == 1) watch_->Learn(engine);
  watch_->Frame(result_);
  const bool throughPanels = settings_.autoplay && settings_.throughEndPanels;
  // The test on endAt_ lets this happen once, which freezes the game time at the end panel. If the
  // panel shows at real time 50, the run through the panels presses first at 51.5 and gives up at
  // 110; otherwise it stops at 51.
  if (watch_->Ended() && endAt_ < 0) {
    result_.gameTime = Time::time();
    endAt_ = Time::unscaledTime() + (throughPanels ? kEndPanelSeconds : 1);
    nextPress_ = Time::unscaledTime() + kEndPanelPressSeconds;
  }
  if (endAt_ >= 0 && throughPanels) {
    // Checked before pressing, so that no press meant for an end panel lands in the next scene.
    if (engine.activeScene().name() != kGamePlayScene) return false;
    if (Time::unscaledTime() >= nextPress_) {
      nextPress_ = Time::unscaledTime() + kEndPanelPressSeconds;
      PressEndPanel(engine);
    }
  }
  if (endAt_ >= 0 && Time::unscaledTime() >= endAt_) return false;
  // A paused game stops game time; the run ends on real time as well.
  if (Time::unscaledTime() > settings_.until * 10 + 60) return false;
  // This limit also holds while the end panels are being pressed. For a limit of 30 the real-time
  // bound above is 360 seconds.
  return Time::time() < settings_.until;
}

MissionResult MissionRun::result() const {
  MissionResult r = result_;
  if (endAt_ < 0) r.gameTime = Time::time();
  return r;
}

std::string SummaryLine(const MissionResult& r) {
  const char* outcome = r.outcome == MissionResult::Outcome::Won      ? "won"
                        : r.outcome == MissionResult::Outcome::Failed ? "failed"
                                                                      : "unfinished";
  char line[160];
  std::snprintf(line, sizeof line, "level %d: %s in %.2f s of game time, %d shots, %d kills",
                r.level, outcome, r.gameTime, r.shots, r.kills);
  return line;
}

// Codes 1 and 2 are not used here because RunHeadlessScene returns them for logged errors and for
// a scene that does not exist.
int ExitCode(const MissionResult& r) {
  switch (r.outcome) {
    case MissionResult::Outcome::Won:
      return 0;
    case MissionResult::Outcome::Failed:
      return 3;
    default:
      return 4;
  }
}

}  // namespace qorvan
