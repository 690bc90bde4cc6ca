#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// A popup's animation (the head shot, a coin burst): each time it shows it pops up from a smaller
// size, stays a moment and then hides itself (DisableMe) — on the real clock, so the bullet
// camera's slow motion does not keep it on screen.
class FeedBackDisabler : public platform::engine::Component {
 public:
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kShownSeconds = 1.2f;  // from showing to hiding

  void DisableMe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qorvan
