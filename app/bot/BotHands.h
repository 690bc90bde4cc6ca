#pragma once

#include "platform/engine/Math.h"

namespace qorvan::platform::input {
class InputFeed;
}

namespace qorvan {

// The bot's two fingers on the screen: one drags on the HUD's touch area to aim, the other holds
// the fire control. Everything goes through the input feed, the way a window's touches would.
class BotHands {
 public:
  using Vec2 = platform::engine::Vec2;

  // `rest` is where the aiming finger lands; it is lifted and put back there before it would
  // slide out of `reachMin`..`reachMax` (screen pixels, y up).
  void Setup(platform::input::InputFeed& feed, Vec2 rest, Vec2 reachMin, Vec2 reachMax);

  // Moves the aiming finger by `pixels` this frame; false while the finger is still being put
  // down or getting its drag going (the move is then not made; ask again next frame).
  bool Drag(Vec2 pixels);
  // Lifts the aiming finger if it is down.
  void LiftAim();
  bool aimDown() const { return aimDown_; }

  void PressFire(Vec2 at);
  void ReleaseFire();
  bool fireDown() const { return fireDown_; }

  void LiftAll();

 private:
  static constexpr int kAimFinger = 0;
  static constexpr int kFireFinger = 1;
  // A drag starts only once the finger has travelled this far: a little more than the UI's
  // threshold, there and back, so the view ends where it was.
  static constexpr float kWiggle = 8;

  platform::input::InputFeed* feed_ = nullptr;
  Vec2 rest_{0};
  Vec2 reachMin_{0};
  Vec2 reachMax_{0};
  Vec2 aimAt_{0};
  Vec2 fireAt_{0};
  bool aimDown_ = false;
  int wiggleStep_ = 0;  // 0 dragging; 1 put down, go out; 2 come back
  bool fireDown_ = false;
};

}  // namespace qorvan
