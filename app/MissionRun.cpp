/*
 * Watches a mission by comparing the game's state after each frame with the values last seen,
 * printing the differences and adding them to a MissionResult. The caller repeats BeforeFrame, an
 * engine step and AfterFrame until the last returns false, then takes result(). Watch does the
 * comparing and remembers the old values; MissionRun owns the clock limits and the log sink, whose
 * lines go out through Watch as well.
 */
#include "app/MissionRun.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "mission/BossAi.h"
#include "mission/MainCanvasManager.h"
#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "mission/SniperBossScript.h"
#include "mission/StateManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/shooter/CharacterHealth.h"
#include "progress/PrefsManager.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::engine::LogLevel;
using platform::engine::LogLine;
using platform::engine::Ref;
using platform::engine::Time;

namespace {

// The analytics manager's debug prints start with the service they went to.
bool IsAnalyticsLine(const std::string& text) {
  // With start position 0, rfind can match only at the beginning, so this is a prefix test.
  return text.rfind("FB_", 0) == 0 || text.rfind("GA_", 0) == 0;
}

bool IsEndPanel(int panel) {
  return panel == MainCanvasManager::WinPanel || panel == MainCanvasManager::FailPanel ||
         panel == MainCanvasManager::ProgressionPanel;
}

}  // namespace

// Watches the running mission after every frame and tells what changed.
class MissionRun::Watch {
 public:
  explicit Watch(const LineSink& print) : print_(print) {}

  // After the scene's first frame: learn who can die.
  void Learn(Engine& engine) {
    engine.FindObjectsOfType(enemies_, true);
    engine.FindObjectsOfType(bosses_, true);
    engine.FindObjectsOfType(holders_, true);
    // The lists are filled once; `counted` starts false and Frame tests each ref before reading
    // through it.
    for (StateManager* e : enemies_) enemyRefs_.push_back({e, false});
    for (BossAi* b : bosses_) bossRefs_.push_back({b, false});
    for (SniperBossScript* h : holders_) holderRefs_.push_back({h, false});
  }

  void Frame(MissionResult& result) {
    const ReferenceManager* hub = ReferenceManager::Instance;
    // The remembered values stay as they are, so a change is told on the next frame that has a
    // hub.
    if (!hub) return;
    // Every change is remembered but only phases from 0 up are told. After a silent return to -1,
    // phase 0 is announced again.
    if (ReferenceManager::LevelPhase != phase_) {
      phase_ = ReferenceManager::LevelPhase;
      if (phase_ >= 0) Say("phase " + std::to_string(phase_) + " started");
    }
    // A dead enemy still reads as dead in later frames; `counted` keeps it to one kill.
    for (Watched<StateManager>& e : enemyRefs_)
      if (!e.counted && e.ref && e.ref->isDead) Kill(e, result);
    for (Watched<BossAi>& b : bossRefs_)
      if (!b.counted && b.ref && b.ref->Dead) Kill(b, result);
    // The boss holding the hostage falls when the bullet gets him.
    for (Watched<SniperBossScript>& h : holderRefs_)
      if (!h.counted && h.ref && h.ref->myAnimator &&
          h.ref->myAnimator->GetBool(SniperBossScript::IsDead))
        Kill(h, result);

    if (const QorvanController* agent = hub->qorvanController.get()) {
      // Both weapons are summed. A drop between two frames is one shot whatever its size, so 12
      // then 9 adds one, not three; a rise only moves the baseline. The first reading is compared
      // with nothing, as bullets_ is still -1.
      const float bullets = agent->pistolBullets + agent->sniperBullets;
      if (bullets_ >= 0 && bullets < bullets_) ++result.shots;
      bullets_ = bullets;
    }
    if (const platform::shooter::CharacterHealth* health = hub->characterHealth.get()) {
      // Only a loss is told, and the cast drops the fraction: 59.7 prints as 59.
      if (health_ >= 0 && health->Health < health_)
        Say("agent hit: health " + std::to_string(static_cast<int>(health->Health)) + "/" +
            std::to_string(static_cast<int>(health->MaxHealth)));
      health_ = health->Health;
    }
    const MainCanvasManager* panels = hub->mainCanvasManager.get();
    if (panels && panels->CurrentState != panel_) {
      panel_ = panels->CurrentState;
      // The number is checked before it indexes the name table; one outside it prints as "?".
      const bool known =
          panel_ >= 0 && panel_ < static_cast<int>(std::size(MainCanvasManager::kPanelNames));
      Say(std::string("panel ") + (known ? MainCanvasManager::kPanelNames[panel_] : "?") +
          " shown");
      // IsEndPanel is true for the fail panel too, so failure must be tested first. What is left
      // for the second branch, the win and progression panels, counts as won.
      if (panel_ == MainCanvasManager::FailPanel) {
        result.outcome = MissionResult::Outcome::Failed;
        Say("mission failed");
      } else if (IsEndPanel(panel_)) {
        result.outcome = MissionResult::Outcome::Won;
        Say("mission won");
      }
    }
  }

  bool Ended() const { return IsEndPanel(panel_); }

  void Say(const std::string& text) const {
    if (!print_) return;
    char stamp[24];
    // Game time is padded to seven characters so the lines align: 12.5 gives "[  12.50] ".
    std::snprintf(stamp, sizeof stamp, "[%7.2f] ", Time::time());
    print_(stamp + text);
  }

 private:
  template <class T>
  struct Watched {
    Ref<T> ref;
    bool counted;
  };

  template <class T>
  void Kill(Watched<T>& w, MissionResult& result) {
    // Callers have already checked that the ref is set, as its name is read below.
    w.counted = true;
    ++result.kills;
    Say("kill " + std::to_string(result.kills) + ": " + w.ref->gameObject().name());
  }

  // Refers to MissionRun's own print_, which is declared before watch_ and therefore outlives it.
  const LineSink& print_;
  std::vector<StateManager*> enemies_;
  std::vector<BossAi*> bosses_;
  std::vector<Watched<StateManager>> enemyRefs_;
  std::vector<Watched<BossAi>> bossRefs_;
  std::vector<SniperBossScript*> holders_;
  std::vector<Watched<SniperBossScript>> holderRefs_;
  int phase_ = -1;
  int panel_ = -1;
  float bullets_ = -1;
  float health_ = -1;
};

// By the time watch_ is built the parameter `print` has been moved from, so Watch gets the member
// print_ instead.
MissionRun::MissionRun(const MissionSettings& settings, LineSink print)
    : settings_(settings), print_(std::move(print)), watch_(std::make_unique<Watch>(print_)) {
  platform::engine::Random::Seed(settings.seed);
  PrefsManager::SetCurrentLevel(settings.level);
  result_.level = settings.level;
  Log::SetConsole(false);
  // The sink captures `this`, so the object must stay at its address and the destructor must
  // remove the sink. Levels other than Info and Error are labelled as warnings.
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
  Log::RemoveSink(sink_);
  Log::SetConsole(true);
}

void MissionRun::BeforeFrame() {
  if (settings_.autoplay) bot_.Tick();
}

bool MissionRun::AfterFrame(Engine& engine) {
  ++result_.frames;
  // Learn must run before the first Frame, which walks the lists it fills.
  if (result_.frames == 1) watch_->Learn(engine);
  watch_->Frame(result_);
  // endAt_ is negative until the end panel shows, so this happens once: the game time is fixed at
  // that frame and the wait is not extended by later ones.
  if (watch_->Ended() && endAt_ < 0) {
    result_.gameTime = Time::time();
    endAt_ = Time::unscaledTime() + 1;
  }
  // Unscaled time lets the wait finish even if game time stands still. The game time limit below
  // still applies: with a limit of 30 and a win at 29.5, the run can stop at 30.
  if (endAt_ >= 0 && Time::unscaledTime() >= endAt_) return false;
  // A paused game stops game time; the run ends on real time as well.
  if (Time::unscaledTime() > settings_.until * 10 + 60) return false;
  return Time::time() < settings_.until;
}

MissionResult MissionRun::result() const {
  MissionResult r = result_;
  // Before an end panel the stored game time is not set yet, so the copy takes the current one.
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

// 3 and 4 stay clear of 1 and 2, which the usage text gives to data that cannot be loaded and a
// bad command line.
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
