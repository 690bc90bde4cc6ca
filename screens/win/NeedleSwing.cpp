/*
 * Puts the needle at the negative end and starts an endless back-and-forth tween to the positive
 * end, which hiding the needle stops.
 */
#include "screens/win/NeedleSwing.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace qorvan {

void NeedleSwing::OnEnable() {
  using namespace platform::tween;
  platform::engine::Vec3 p = transform().localPosition();
  p.x = -travel;
  transform().SetLocalPosition(p);
  p.x = travel;
  Tweens::MoveLocal(transform(), p, seconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetClock(Clock::Unscaled);
}

void NeedleSwing::OnDisable() {
  // The tween never ends by itself, so the next showing would otherwise add a second one.
  platform::tween::Tweens::KillTarget(transform());
}

}  // namespace qorvan
