#include "app/campaign/CampaignRun.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/LocalAdServices.h"
#include "progress/PrefsManager.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::LogLevel;
using platform::engine::LogLine;
using platform::engine::Time;

namespace {

constexpr std::string_view kMissionScene = "GamePlay";
constexpr std::string_view kMenuScene = "MenuScene";

// The panel of the gameplay scene on screen, by name.
std::string GameplayPanel() {
  const ReferenceManager* hub = ReferenceManager::Instance.get();
  const MainCanvasManager* panels = hub ? hub->mainCanvasManager.get() : nullptr;
  if (!panels) return "none";
  const int p = panels->CurrentState;
  return p >= 0 && p < static_cast<int>(std::size(MainCanvasManager::kPanelNames))
             ? MainCanvasManager::kPanelNames[p]
             : "?";
}

// The topmost shown panel of a menu-like scene: the last active child of its canvas.
std::string TopPanel(Engine& engine) {
  GameObject* canvas = engine.activeScene().Find("Canvas");
  if (!canvas) return "none";
  std::string top = "none";
  for (int i = 0; i < canvas->transform().childCount(); ++i) {
    GameObject& child = canvas->transform().GetChild(i)->gameObject();
    if (child.activeSelf()) top = child.name();
  }
  return top;
}

}  // namespace

CampaignRun::CampaignRun(CampaignSettings settings, LineSink print)
    : settings_(std::move(settings)), print_(std::move(print)), screens_(settings_.seed) {
  Log::SetConsole(false);
  // Only what went wrong reaches the campaign's output; each error counts against the run.
  sink_ = Log::AddSink([this](const LogLine& line) {
    if (line.level != LogLevel::Error) return;
    ++result_.errors;
    if (print_) print_("error: " + line.text);
  });
}

CampaignRun::~CampaignRun() {
  Log::RemoveSink(sink_);
  Log::SetConsole(true);
}

int CampaignRun::AdsOnScreen() const {
  auto* ads = platform::sdk::LocalAdServices::Current();
  if (!ads) return 0;
  return (ads->network().Showing() ? 1 : 0) + (ads->mediation().Showing() ? 1 : 0);
}

void CampaignRun::StartMission(Engine& engine) {
  if (mission_) EndMission();
  mission_ = std::make_unique<Mission>();
  mission_->result.level = ReferenceManager::CurrentLevel;
  mission_->coinsBefore = PrefsManager::GetCoinsValue();
  mission_->startedAt = Time::time();
  missionScene_ = &engine.activeScene();
  screens_.NewVisit();
}

void CampaignRun::EndMission() {
  Mission& m = *mission_;
  ++result_.missions;
  const bool won = m.result.outcome == MissionResult::Outcome::Won;
  (won ? result_.won : result_.failed)++;
  char line[200];
  std::snprintf(line, sizeof line,
                "campaign %d/%d: level %d: %s in %.2f s of game time, coins %d -> %d",
                result_.missions, settings_.missions, m.result.level, won ? "won" : "failed",
                m.result.gameTime, m.coinsBefore, PrefsManager::GetCoinsValue());
  if (print_) print_(line);
  mission_.reset();
  missionScene_ = nullptr;
  screens_.NewVisit();
}

void CampaignRun::BeforeFrame(Engine& engine) {
  if (done_ || AdsOnScreen()) return;
  const bool inMission = engine.activeScene().name() == kMissionScene;
  if (inMission && (!mission_ || missionScene_ != &engine.activeScene())) StartMission(engine);
  if (inMission && !mission_->watch.Ended()) {
    mission_->bot.Tick();
    return;
  }
  screens_.Tick(engine);
}

bool CampaignRun::AfterFrame(Engine& engine) {
  if (done_) return false;
  const float now = Time::unscaledTime();
  const bool ad = AdsOnScreen() > 0;
  if (ad && !adShowing_) ++result_.ads;
  adShowing_ = ad;

  const std::string& scene = engine.activeScene().name();
  bool moved = ad || scene != lastScene_ || screens_.taps() != lastTaps_;
  lastScene_ = scene;
  lastTaps_ = screens_.taps();

  if (mission_ && missionScene_ == &engine.activeScene()) {
    Mission& m = *mission_;
    if (!m.learned) {
      m.watch.Learn(engine);
      m.learned = true;
    }
    const bool ended = m.watch.Ended();
    m.watch.Frame(m.result);
    ++m.result.frames;
    if (!ended) {
      moved = true;
      if (m.watch.Ended()) m.result.gameTime = Time::time() - m.startedAt;
      if (Time::time() - m.startedAt > settings_.missionLimit) {
        result_.outcome = CampaignResult::Outcome::MissionUnfinished;
        result_.stuckAt = Where(engine);
        done_ = true;
        return false;
      }
    }
  } else if (mission_ && mission_->watch.Ended() && !ad && scene != kMissionScene &&
             engine.HasScene(kMenuScene) == (scene == kMenuScene)) {
    // Back from the mission's end panels and their ads in the menu (or straight into the next
    // mission, which StartMission counts).
    EndMission();
    if (result_.missions >= settings_.missions) {
      done_ = true;
      return false;
    }
  }

  if (moved) progressAt_ = now;
  if (now - progressAt_ > settings_.stuckLimit) {
    result_.outcome = CampaignResult::Outcome::Stuck;
    result_.stuckAt = Where(engine);
    done_ = true;
    return false;
  }
  return true;
}

std::string CampaignRun::Where(Engine& engine) const {
  const std::string& scene = engine.activeScene().name();
  return scene + ", panel " + (scene == kMissionScene ? GameplayPanel() : TopPanel(engine));
}

std::string CampaignSummary(const CampaignResult& r, const CampaignSettings& settings) {
  int guns = 0;
  for (const std::string& name : settings.gunNames) guns += PrefsManager::IsGunUnlock(name);
  char line[240];
  std::snprintf(line, sizeof line,
                "summary: campaign: %d missions, %d won, %d failed, level %d (cycle %d), coins %d, "
                "guns %d, ads %d, %d errors",
                r.missions, r.won, r.failed, PrefsManager::GetCurrentLevel(),
                PrefsManager::GetLevel10() / 10 + 1, PrefsManager::GetCoinsValue(), guns, r.ads,
                r.errors);
  return line;
}

int CampaignExitCode(const CampaignResult& r) {
  switch (r.outcome) {
    case CampaignResult::Outcome::MissionUnfinished:
      return 3;
    case CampaignResult::Outcome::Stuck:
      return 4;
    case CampaignResult::Outcome::Finished:
      break;
  }
  return r.errors == 0 ? 0 : 1;
}

}  // namespace qorvan
