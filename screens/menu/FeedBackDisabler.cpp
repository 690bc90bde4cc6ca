/*
 * Starts the pop and a hide timer on each enable, both tied to the transform so that one
 * KillTarget stops them together.
 */
#include "screens/menu/FeedBackDisabler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace qorvan {

using platform::tween::Clock;
using platform::tween::Tweens;

void FeedBackDisabler::OnEnable() {
  Tweens::KillTarget(transform());
  transform().SetLocalScale({0.6f, 0.6f, 0.6f});
  Tweens::Scale(transform(), 1.0f, kPopSeconds).SetClock(Clock::Unscaled);
  // Counted from showing, not from the end of the pop: 0.2 seconds growing, then about 1 second at
  // full size.
  Tweens::DelayedCall(kShownSeconds,
                      [self = platform::engine::Ref<FeedBackDisabler>(this)] {
                        if (self) self->DisableMe();
                      })
      .SetClock(Clock::Unscaled)
      .SetTarget(transform());
}

void FeedBackDisabler::OnDisable() {
  // If something else hides the popup early, this drops the pending timer, which could otherwise
  // cut the next showing short.
  Tweens::KillTarget(transform());
  transform().SetLocalScale({1, 1, 1});
}

void FeedBackDisabler::DisableMe() {
  gameObject().SetActive(false);
}

}  // namespace qorvan
