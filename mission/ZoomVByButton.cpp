/*
 * Polls the "Fire" button each frame and passes its press and release to the HUD, once a pointer
 * press has set isInput.
 */
#include "mission/ZoomVByButton.h"

#include "mission/GameHudEventListener.h"
#include "mission/ReferenceManager.h"
#include "platform/input/Input.h"

namespace qorvan {

using platform::input::Input;

void ZoomVByButton::OnPointerDown(const platform::ui::PointerEvent&) {
  isInput = true;
}

void ZoomVByButton::OnDisable() {
  isInput = false;
}

void ZoomVByButton::OnFrame() {
  ReferenceManager* hub = ReferenceManager::Instance;
  GameHudEventListener* hud = hub ? hub->gameHudEventListener.get() : nullptr;
  if (!hud) return;
  if (Input::GetButtonDown("Fire") && isInput) hud->ZoomInputToggle();
  if (Input::GetButtonUp("Fire") && isInput) hud->PointUp();
  // Holding the button keeps the HUD's timer at 0 even when isInput is false.
  if (Input::GetButton("Fire")) hud->timer = 0;
}

}  // namespace qorvan
