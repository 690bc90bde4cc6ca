#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui
namespace platform::engine {
struct AsyncLoad;
}

// Scene names the screens switch to.
inline constexpr const char* kMenuSceneName = "MenuScene";

// The one way the game changes scenes: a fill bar and a percentage while the target scene loads
// in the background, switching over once the bar is nearly full. Set `target` (or SetScreen),
// then activate the object: its sequence runs once, when it first becomes active. It runs on
// real time, so a load started from a paused game still moves.
class Loading : public platform::engine::Component {
 public:
  std::string target;
  platform::engine::Ref<platform::ui::Image> Progress;
  platform::engine::Ref<platform::ui::Text> Percentage;
  float startDelay = 0;
  bool ShowAppOpen = false;
  bool appOpenCallStopper = false;
  // The longest the screen waits for the ad network to report ready before loading anyway, so a
  // network that never comes up cannot hold the player on this screen.
  float adNetworkWaitLimit = 5;

  Loading();

  void SetScreen(std::string _target) { target = std::move(_target); }
  void OnSceneLoad();

  // The label for a bar fill: whole percent with at least two digits, "05%".
  static std::string PercentLabel(float fill);
  float fill() const { return fill_; }

 protected:
  void OnStart() override;

 private:
  platform::engine::Routine StartUp();
  platform::engine::Routine LoadRoutine();
  void Show(float fill, std::string label);
  bool AdNetworkReady() const;

  float fill_ = 0;
  platform::engine::AsyncLoad* load_ = nullptr;
};

}  // namespace qorvan
