#pragma once

#include <vector>

#include "app/bot/BotEyes.h"
#include "app/bot/BotHands.h"
#include "platform/engine/Math.h"

namespace qorvan {

// Plays a mission of the "GamePlay" scene the way a person would, through the screen alone: it
// waits for the player controls, drags the crosshair onto an enemy it can see, holds the fire
// control, lets the zoom settle, corrects its aim, lets go, waits out reloads and picks the gun
// that suits the shot (the sniper for long and finishing shots). It learns how far the view
// turns per pixel of drag from what it sees, like a player getting used to the controls.
//
// Call Tick() once before every frame; it queues this frame's touches and button presses.
class AutoplayBot {
 public:
  using Vec2 = platform::engine::Vec2;

  void Tick();
  int shotsFired() const { return shots_; }

 private:
  enum class Step { Wait, Look, Drag, Settle, Zooming };
  // Which view the aim is in: how far a drag turns depends on it.
  enum Mode { Normal = 0, SniperZoom = 1, PistolZoom = 2, kModes = 3 };

  struct Aim {
    float yaw = 0;
    float pitch = 0;
  };

  bool Ready();
  void Begin();
  void LookForTarget();
  void PressFire();
  // Lets go of the fire control: the shot.
  void Shoot();
  void Sweep();
  bool ChooseTarget(BotEyes::Target& out);
  bool WantsSniper(const BotEyes::Target& target) const;
  // Plans a drag towards the target; false when the aim is already good enough.
  bool PlanDrag(const BotEyes::Target& target, float tolerance);
  // Follows the target's movement between looks.
  void Track(const BotEyes::Target& target);
  bool OffAim(const platform::engine::Vec3& toTarget, float tolerance) const;
  void Learn();
  Aim ViewAim() const;
  Mode CurrentMode() const;
  void WaitFor(float seconds);
  void GiveUpOnTarget();
  bool IsIgnored(const void* owner) const;

  BotEyes eyes_;
  BotHands hands_;
  std::vector<BotEyes::Target> seen_;
  const void* scene_ = nullptr;  // the scene the eyes learned
  Step step_ = Step::Wait;
  float waitUntil_ = 0;

  const platform::physics::Shape* target_ = nullptr;
  const void* targetOwner_ = nullptr;
  int corrections_ = 0;
  const platform::physics::Shape* tracked_ = nullptr;
  platform::engine::Vec3 trackedPoint_{0};
  float trackedAt_ = 0;
  platform::engine::Vec3 velocity_{0};
  struct Ignored {
    const void* owner;
    float until;
  };
  std::vector<Ignored> ignored_;

  // The drag in progress and what it was meant to do.
  Vec2 dragLeft_{0};
  Vec2 dragDone_{0};
  Aim dragFrom_;
  Mode dragMode_ = Normal;
  int stillFrames_ = 0;
  Aim lastAim_;
  float settleUntil_ = 0;
  int stuck_ = 0;

  // Degrees the view turns per pixel of drag, per mode and axis; learned while playing, starting
  // from a guess on the high side so the first drags fall short rather than overshoot.
  Vec2 gain_[kModes] = {{1, 1}, {0.06f, 0.06f}, {1, 1}};

  float noTargetSince_ = -1;
  float sweepDirection_ = 1;
  Aim sweepFrom_;
  int sweepFrames_ = 0;
  bool zoomed_ = false;
  float zoomedAt_ = 0;
  int shots_ = 0;
};

}  // namespace qorvan
