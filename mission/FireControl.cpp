#include "mission/FireControl.h"

#include "mission/GameHudEventListener.h"
#include "mission/ZoomVByButton.h"
#include "platform/input/Input.h"

namespace qorvan {

void FireControl::OnFrame() {
  using platform::input::Input;
  const bool down = Input::GetButtonDown(kButton);
  const bool up = Input::GetButtonUp(kButton);
  if (ZoomVByButton* z = zoom.get(); z && z->isActiveAndEnabled())
    z->OnFireButton(down, up, Input::GetButton(kButton));
  GameHudEventListener* h = hud.get();
  if (!h) return;
  if (down) {
    pressed_ = true;
    h->OnZoom();
  }
  // A release of a press this control never saw (held before the HUD came up) is no shot.
  if (up && pressed_) {
    pressed_ = false;
    h->OnShoot();
    h->ZoomOut();
    h->Reload();
  }
}

}  // namespace qorvan
