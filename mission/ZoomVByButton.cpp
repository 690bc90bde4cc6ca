/*
 * Passes the fire button's state to the HUD, with press and release gated by an earlier press on
 * the zoom control.
 */
#include "mission/ZoomVByButton.h"

#include "mission/GameHudEventListener.h"
#include "mission/ReferenceManager.h"

namespace qorvan {

void ZoomVByButton::OnPointerDown(const platform::ui::PointerEvent&) {
  isInput = true;
}

void ZoomVByButton::OnDisable() {
  isInput = false;
}

void ZoomVByButton::OnFireButton(bool down, bool up, bool held) {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  GameHudEventListener* hud = hub ? hub->gameHudEventListener.get() : nullptr;
  if (!hud) return;
  if (down && isInput) hud->ZoomInputToggle();
  if (up && isInput) hud->PointUp();
  // Holding resets the timer even without that earlier press.
  if (held) hud->timer = 0;
}

}  // namespace qorvan
