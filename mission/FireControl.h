#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

class GameHudEventListener;
class ZoomVByButton;

// The fire control's contract with the agent, and the one reader of the "Fire" button: pressed,
// it zooms; released, it shoots, plays the shot's effects and starts the HUD's reload delay chain.
// Each press, release and hold reaches the zoom control first. The control's own virtual button
// holds "Fire" while a finger is on it, so a press from anywhere else (a key, a script) works the
// same.
class FireControl : public platform::engine::Component {
 public:
  static constexpr const char* kButton = "Fire";

  platform::engine::Ref<GameHudEventListener> hud;
  platform::engine::Ref<ZoomVByButton> zoom;

 protected:
  void OnFrame() override;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;  // this control saw the press begin
};

}  // namespace qorvan
