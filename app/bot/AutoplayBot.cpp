#include "app/bot/AutoplayBot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "mission/GameHudEventListener.h"
#include "mission/MainCanvasManager.h"
#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Time;
using platform::engine::Vec3;

namespace {

// A finger moves this far at most in one frame.
constexpr float kMaxDragPerFrame = 80;
// Shots further than this call for the scope.
constexpr float kPistolRange = 22;
// Seconds with nothing in sight before the bot moves on with the HUD's next button.
constexpr float kPhaseButtonPatience = 4;

// The kill counter the HUD shows, "kills/target".
bool ReadTask(const GameHudEventListener& hud, int& kills, int& target) {
  const platform::ui::Text* text = hud.taskText.get();
  if (!text) return false;
  const std::string& s = text->text();
  const size_t slash = s.find('/');
  if (slash == std::string::npos) return false;
  const char* begin = s.data();
  return std::from_chars(begin, begin + slash, kills).ec == std::errc() &&
         std::from_chars(begin + slash + 1, begin + s.size(), target).ec == std::errc();
}

platform::physics::PhysicsWorld* Physics() {
  return Engine::Current().FindSystem<platform::physics::PhysicsWorld>();
}

}  // namespace

AutoplayBot::Aim AutoplayBot::ViewAim() const {
  const QorvanController* agent = ReferenceManager::Instance->qorvanController.get();
  const Vec3 f = agent->_camera->transform().forward();
  return {glm::degrees(std::atan2(f.x, f.z)),
          glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)))};
}

AutoplayBot::Mode AutoplayBot::CurrentMode() const {
  if (!zoomed_) return Normal;
  const GameHudEventListener* hud = ReferenceManager::Instance->gameHudEventListener.get();
  return hud && hud->gunState == GameHudEventListener::Pistol ? PistolZoom : SniperZoom;
}

bool AutoplayBot::Ready() {
  const ReferenceManager* hub = ReferenceManager::Instance.get();
  if (!hub || !hub->mainCanvasManager || !hub->qorvanController || !hub->gameHudEventListener)
    return false;
  const QorvanController& agent = *hub->qorvanController;
  if (!agent.IsAlive || !agent._camera || !Physics()) return false;
  if (hub->missionOutcome() != ReferenceManager::MissionOutcome::None) return false;
  return hub->mainCanvasManager->CurrentState == MainCanvasManager::MainController;
}

void AutoplayBot::Begin() {
  Engine& engine = Engine::Current();
  const platform::engine::Scene* scene = &engine.activeScene();
  if (scene == scene_) return;
  scene_ = scene;
  eyes_.Learn(*scene);
  const float w = static_cast<float>(engine.screen().width);
  const float h = static_cast<float>(engine.screen().height);
  // The left half of the screen holds nothing but the touch area.
  hands_.Setup(engine.System<platform::input::InputSystem>().feed(), {0.3f * w, 0.5f * h},
               {0.06f * w, 0.12f * h}, {0.55f * w, 0.88f * h});
  seen_.reserve(64);
  ignored_.reserve(16);
}

void AutoplayBot::WaitFor(float seconds) {
  step_ = Step::Wait;
  waitUntil_ = Time::unscaledTime() + seconds;
}

void AutoplayBot::Tick() {
  if (!Engine::Exists()) return;
  if (!Ready()) {
    hands_.LiftAll();
    zoomed_ = false;
    target_ = nullptr;
    if (step_ != Step::Wait) step_ = Step::Look;
    return;
  }
  Begin();
  const float now = Time::unscaledTime();
  switch (step_) {
    case Step::Wait:
      if (now >= waitUntil_) step_ = Step::Look;
      break;
    case Step::Look:
      LookForTarget();
      break;
    case Step::Drag: {
      const Vec2 move = glm::clamp(dragLeft_, Vec2(-kMaxDragPerFrame), Vec2(kMaxDragPerFrame));
      if (hands_.Drag(move)) {
        dragLeft_ -= move;
        dragDone_ += move;
      }
      if (std::abs(dragLeft_.x) < 1e-3f && std::abs(dragLeft_.y) < 1e-3f) {
        step_ = Step::Settle;
        stillFrames_ = 0;
        lastAim_ = ViewAim();
        settleUntil_ = now + 0.8f;
      }
      break;
    }
    case Step::Settle: {
      // The view eases towards where the drag put it; wait until it comes to rest.
      const Aim a = ViewAim();
      const bool still = std::abs(platform::engine::WrapAngle(a.yaw - lastAim_.yaw)) < 0.002f &&
                         std::abs(a.pitch - lastAim_.pitch) < 0.002f;
      stillFrames_ = still ? stillFrames_ + 1 : 0;
      lastAim_ = a;
      if (stillFrames_ >= 3 || now > settleUntil_) {
        Learn();
        step_ = Step::Look;
      }
      break;
    }
    case Step::Zooming:
      // The scope's field of view and the camera's move take a moment.
      if (now - zoomedAt_ > (CurrentMode() == SniperZoom ? 0.75f : 0.4f)) step_ = Step::Look;
      break;
  }
}

bool AutoplayBot::IsIgnored(const void* owner) const {
  const float now = Time::unscaledTime();
  for (const Ignored& i : ignored_)
    if (i.owner == owner && i.until > now) return true;
  return false;
}

void AutoplayBot::GiveUpOnTarget() {
  const float now = Time::unscaledTime();
  std::erase_if(ignored_, [now](const Ignored& i) { return i.until <= now; });
  if (targetOwner_) ignored_.push_back({targetOwner_, now + 4});
  target_ = nullptr;
  targetOwner_ = nullptr;
  stuck_ = 0;
  corrections_ = 0;
}

bool AutoplayBot::WantsSniper(const BotEyes::Target& target) const {
  if (target.kind == BotEyes::Kind::Boss || target.kind == BotEyes::Kind::SniperBoss) return true;
  // The pistol is for a clear head close by; a body takes the sniper's heavy round.
  if (target.kind != BotEyes::Kind::Head || target.distance > kPistolRange) return true;
  // The last kill of the mission is the sniper's: it earns the bullet's ride.
  const GameHudEventListener& hud = *ReferenceManager::Instance->gameHudEventListener;
  int kills = 0, goal = 0;
  return ReadTask(hud, kills, goal) && kills + 1 == goal;
}

bool AutoplayBot::ChooseTarget(BotEyes::Target& out) {
  const ReferenceManager& hub = *ReferenceManager::Instance;
  const QorvanController& agent = *hub.qorvanController;
  eyes_.Look(*agent._camera, *Physics(), agent._collisionLayer, seen_);
  const bool pistol = hub.gameHudEventListener->gunState == GameHudEventListener::Pistol;
  const Aim aim = ViewAim();
  const Vec3 eye = agent._camera->transform().position();
  float best = 1e9f;
  for (const BotEyes::Target& t : seen_) {
    if (IsIgnored(t.owner)) continue;
    const Vec3 d = glm::normalize(t.point - eye);
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)));
    float score =
        std::abs(platform::engine::WrapAngle(yaw - aim.yaw)) + std::abs(pitch - aim.pitch);
    // Bosses first; then a head for the pistol, a body for the sniper's wider mark.
    if (t.kind == BotEyes::Kind::Boss || t.kind == BotEyes::Kind::SniperBoss) score -= 1000;
    if (pistol && t.kind == BotEyes::Kind::Body) score += 10;
    if (!pistol && t.kind == BotEyes::Kind::Head) score += 1;
    if (score < best) {
      best = score;
      out = t;
    }
  }
  return best < 1e9f;
}

void AutoplayBot::Track(const BotEyes::Target& target) {
  const float now = Time::time();
  if (target.shape != tracked_) {
    tracked_ = target.shape;
    velocity_ = Vec3(0);
  } else if (now > trackedAt_ + 1e-4f) {
    const Vec3 v = (target.point - trackedPoint_) / (now - trackedAt_);
    velocity_ = glm::mix(velocity_, v, 0.5f);
  }
  trackedPoint_ = target.point;
  trackedAt_ = now;
}

bool AutoplayBot::PlanDrag(const BotEyes::Target& target, float tolerance) {
  const QorvanController& agent = *ReferenceManager::Instance->qorvanController;
  Track(target);
  // A walking target is met where it will be: a frame ahead for the check, and as far ahead
  // as the view takes to settle for the drag.
  const Vec3 eye = agent._camera->transform().position();
  const Vec3 soon = target.point + velocity_ * (1.0f / 60.0f);
  const Vec3 later = target.point + velocity_ * 0.35f;
  if (!OffAim(soon - eye, tolerance)) return false;
  const Vec3 d = glm::normalize(later - eye);
  const Aim a = ViewAim();
  const Vec2 error{platform::engine::WrapAngle(glm::degrees(std::atan2(d.x, d.z)) - a.yaw),
                   glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))) - a.pitch};
  const Mode mode = CurrentMode();
  dragLeft_ = error / gain_[mode];
  dragDone_ = {0, 0};
  dragFrom_ = a;
  dragMode_ = mode;
  return true;
}

bool AutoplayBot::OffAim(const Vec3& toTarget, float tolerance) const {
  const Vec3 d = glm::normalize(toTarget);
  const Aim a = ViewAim();
  return std::abs(platform::engine::WrapAngle(glm::degrees(std::atan2(d.x, d.z)) - a.yaw)) >
             tolerance ||
         std::abs(glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))) - a.pitch) > tolerance;
}

void AutoplayBot::Learn() {
  const Aim a = ViewAim();
  const Vec2 turned{platform::engine::WrapAngle(a.yaw - dragFrom_.yaw), a.pitch - dragFrom_.pitch};
  Vec2& gain = gain_[dragMode_];
  bool blocked = false;
  for (int axis = 0; axis < 2; ++axis) {
    const float pixels = dragDone_[axis];
    if (std::abs(pixels) < 0.25f) continue;
    const float expected = pixels * gain[axis];
    const float measured = turned[axis];
    // Hardly any turn for a real drag: the view is at its limit on this axis.
    if (std::abs(measured) < 0.05f * std::abs(expected)) {
      if (std::abs(expected) > 0.1f) blocked = true;
      continue;
    }
    // Too small a drag to tell the rate from.
    if (std::abs(pixels) < 2) continue;
    const float next = measured / pixels;
    if ((next > 0) != (gain[axis] > 0))
      gain[axis] = next;
    else
      gain[axis] = std::clamp(next, gain[axis] * 0.25f, gain[axis] * 4.0f);
  }
  stuck_ = blocked ? stuck_ + 1 : 0;
  if (stuck_ >= 3) GiveUpOnTarget();
}

void AutoplayBot::Sweep() {
  const float now = Time::unscaledTime();
  const Aim a = ViewAim();
  if (noTargetSince_ < 0) {
    noTargetSince_ = now;
    sweepFrom_ = a;
    sweepFrames_ = 0;
  }
  if (now - noTargetSince_ < 0.5f) return;
  // Nobody left in sight for a good while: the HUD's next button moves on to the next cover.
  const GameHudEventListener& hud = *ReferenceManager::Instance->gameHudEventListener;
  if (now - noTargetSince_ > kPhaseButtonPatience && hud.phaseButton &&
      hud.phaseButton->gameObject().activeInHierarchy()) {
    platform::ui::UiSystem* ui = Engine::Current().FindSystem<platform::ui::UiSystem>();
    if (ui && ui->Click("PhaseButton")) {
      hands_.LiftAim();
      noTargetSince_ = -1;
      WaitFor(1.0f);
      return;
    }
  }
  // Look around: a steady pan, back to level, turning back at the end of the cover's view.
  const Vec2& g = gain_[CurrentMode()];
  const Vec2 move{sweepDirection_ * 1.5f / g.x, std::clamp(-a.pitch, -1.0f, 1.0f) / g.y};
  hands_.Drag(glm::clamp(move, Vec2(-kMaxDragPerFrame), Vec2(kMaxDragPerFrame)));
  if (++sweepFrames_ >= 20) {
    if (std::abs(platform::engine::WrapAngle(a.yaw - sweepFrom_.yaw)) < 1.0f)
      sweepDirection_ = -sweepDirection_;
    sweepFrom_ = a;
    sweepFrames_ = 0;
  }
}

void AutoplayBot::PressFire() {
  const GameHudEventListener& hud = *ReferenceManager::Instance->gameHudEventListener;
  const platform::ui::Image* icon = hud.zoomButton.get();
  if (!icon || !icon->gameObject().activeInHierarchy()) return;
  auto* rect = icon->gameObject().GetComponent<platform::ui::RectTransform>();
  if (!rect) return;
  hands_.PressFire(rect->screenRect().center());
  zoomed_ = true;
  zoomedAt_ = Time::unscaledTime();
  corrections_ = 0;
  step_ = Step::Zooming;
}

void AutoplayBot::LookForTarget() {
  const ReferenceManager& hub = *ReferenceManager::Instance;
  const QorvanController& agent = *hub.qorvanController;
  GameHudEventListener& hud = *hub.gameHudEventListener;
  const bool reloading = hub.ReloadTxt && hub.ReloadTxt->activeInHierarchy();

  BotEyes::Target t;
  if (target_ && !eyes_.Find(*agent._camera, *Physics(), agent._collisionLayer, target_, t))
    target_ = nullptr;
  if (target_ && !zoomed_ && t.kind != BotEyes::Kind::Boss && t.kind != BotEyes::Kind::SniperBoss) {
    // A boss coming into view matters more than whoever is in the sights.
    BotEyes::Target best;
    if (ChooseTarget(best) &&
        (best.kind == BotEyes::Kind::Boss || best.kind == BotEyes::Kind::SniperBoss))
      target_ = nullptr;
  }
  if (!target_) {
    if (!ChooseTarget(t)) {
      // Nothing to shoot at through the scope: let go and look around with the wide view, for
      // someone else than the one who slipped out of sight.
      if (zoomed_) {
        Shoot();
        GiveUpOnTarget();
        return;
      }
      Sweep();
      return;
    }
    target_ = t.shape;
    targetOwner_ = t.owner;
    corrections_ = 0;
    stuck_ = 0;
  }
  noTargetSince_ = -1;

  const bool sniper = hud.gunState == GameHudEventListener::Sniper;
  if (!zoomed_ && WantsSniper(t) != sniper) {
    platform::ui::UiSystem* ui = Engine::Current().FindSystem<platform::ui::UiSystem>();
    if (ui && ui->Click("GunSwapButton")) {
      target_ = nullptr;  // the other gun may prefer another mark on the same enemy
      // Raising the pistol takes longer than shouldering the sniper.
      WaitFor(sniper ? 1.4f : 0.4f);
      return;
    }
  }

  const float fine = std::max(0.02f, t.radiusDegrees * 0.45f);
  // The scope slows the drag down: aim roughly first, finish through the scope.
  const float tolerance = zoomed_ || !sniper ? fine : std::max(fine, 0.3f);
  if (PlanDrag(t, tolerance)) {
    // A target that keeps slipping away is not worth the time under fire.
    if (++corrections_ > (zoomed_ ? 14 : 30)) {
      if (zoomed_) Shoot();
      GiveUpOnTarget();
      return;
    }
    step_ = Step::Drag;
    return;
  }
  if (!zoomed_) {
    if (reloading) return;
    PressFire();
    return;
  }
  Shoot();
  target_ = nullptr;
}

void AutoplayBot::Shoot() {
  hands_.ReleaseFire();
  zoomed_ = false;
  ++shots_;
  // The view comes back out of the zoom half a second after the shot.
  WaitFor(0.9f);
}

}  // namespace qorvan
