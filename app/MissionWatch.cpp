/*
 * Follows a mission by comparing the scene after each frame with the values remembered from the
 * frame before: phase, bullets, health and panel. A difference becomes a line through Say, and
 * shots, kills and the outcome also go into the caller's MissionResult. Learn must run first,
 * because Frame looks for deaths only among the enemies listed then. A flag on each listed enemy
 * keeps his death from being counted again on later frames.
 */
#include "app/MissionWatch.h"

#include <cstdio>
#include <iterator>

#include "mission/BossAi.h"
#include "mission/MainCanvasManager.h"
#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "mission/SniperBossScript.h"
#include "mission/StateManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/shooter/CharacterHealth.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Time;

namespace {

// Frame reports every panel accepted here as a win, except FailPanel.
bool IsEndPanel(int panel) {
  return panel == MainCanvasManager::WinPanel || panel == MainCanvasManager::FailPanel ||
         panel == MainCanvasManager::ProgressionPanel;
}

// Everything of type T in the scene, watched until it dies.
template <class T, class W>
void WatchAll(Engine& engine, std::vector<W>& out) {
  std::vector<T*> found;
  engine.FindObjectsOfType(found, true);
  for (T* t : found) out.push_back({t, false});
}

}  // namespace

// The lists are added to, not cleared: a second call would list an enemy twice and count his death
// twice.
void MissionWatch::Learn(Engine& engine) {
  WatchAll<StateManager>(engine, enemies_);
  WatchAll<BossAi>(engine, bosses_);
  WatchAll<SniperBossScript>(engine, holders_);
}

void MissionWatch::Frame(MissionResult& result) {
  const ReferenceManager* hub = ReferenceManager::Instance.get();
  // The remembered values stay as they are, so the next frame that has a hub is compared with the
  // last one that had.
  if (!hub) return;
  if (ReferenceManager::LevelPhase != phase_) {
    phase_ = ReferenceManager::LevelPhase;
    // A negative phase is remembered but not announced.
    if (phase_ >= 0) Say("phase " + std::to_string(phase_) + " started");
  }
  // The reference is tested on each frame because the object may be gone; Kill reads its name and
  // needs it alive.
  for (Watched<StateManager>& e : enemies_)
    if (!e.counted && e.ref && e.ref->isDead) Kill(e, result);
  for (Watched<BossAi>& b : bosses_)
    if (!b.counted && b.ref && b.ref->Dead) Kill(b, result);
  // The boss holding the hostage falls when the bullet gets him.
  for (Watched<SniperBossScript>& h : holders_)
    if (!h.counted && h.ref && h.ref->myAnimator &&
        h.ref->myAnimator->GetBool(SniperBossScript::IsDead))
      Kill(h, result);

  if (const QorvanController* agent = hub->qorvanController.get()) {
    const float bullets = agent->pistolBullets + agent->sniperBullets;
    // A negative bullets_ means there is no earlier reading, so the first one only sets the start.
    // A fall in the sum from 12 to 11 is one shot, and so is a fall from 12 to 9 within one frame;
    // a rise counts as nothing.
    if (bullets_ >= 0 && bullets < bullets_) ++result.shots;
    bullets_ = bullets;
  }
  if (const platform::shooter::CharacterHealth* health = hub->characterHealth.get()) {
    if (health_ >= 0 && health->Health < health_)
      Say("agent hit: health " + std::to_string(static_cast<int>(health->Health)) + "/" +
          std::to_string(static_cast<int>(health->MaxHealth)));
    // Stored after a rise too, so the next hit is measured from the healed value.
    health_ = health->Health;
  }
  const MainCanvasManager* panels = hub->mainCanvasManager.get();
  if (panels && panels->CurrentState != panel_) {
    panel_ = panels->CurrentState;
    // The panel number is used as an index into the name table, so one outside it is shown as "?".
    const bool known =
        panel_ >= 0 && panel_ < static_cast<int>(std::size(MainCanvasManager::kPanelNames));
    Say(std::string("panel ") + (known ? MainCanvasManager::kPanelNames[panel_] : "?") + " shown");
    // Stays set when another panel replaces this one.
    if (IsEndPanel(panel_)) ended_ = true;
    // The first end panel decides: a later one (the win panel after the progression panel)
    // does not change how the mission ended.
    if (result.outcome == MissionResult::Outcome::Unfinished) {
      if (panel_ == MainCanvasManager::FailPanel) {
        result.outcome = MissionResult::Outcome::Failed;
        Say("mission failed");
      } else if (IsEndPanel(panel_)) {
        result.outcome = MissionResult::Outcome::Won;
        Say("mission won");
      }
    }
  }
}

bool MissionWatch::Ended() const {
  return ended_;
}

void MissionWatch::Say(const std::string& text) const {
  if (!print_) return;
  char stamp[24];
  // The padding lines the stamps up: 41.2 seconds gives "[  41.20] ".
  std::snprintf(stamp, sizeof stamp, "[%7.2f] ", Time::time());
  print_(stamp + text);
}

template <class T>
void MissionWatch::Kill(Watched<T>& w, MissionResult& result) {
  w.counted = true;
  ++result.kills;
  Say("kill " + std::to_string(result.kills) + ": " + w.ref->gameObject().name());
}

}  // namespace qorvan
