#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class Scrollbar;
class Slider;
class Text;
}  // namespace platform::ui
class Loading;

// The mission's pause panel: the game stands still and is silent while it is shown; resume,
// restart, main menu, a sound toggle, a volume slider and a graphics-quality selector.
class PausePanelEventListner : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;

  enum GraphicsSettings { Low = 0, Med = 1, High = 2, Ultra = 3 };
  static constexpr int kGraphicsSettingsCount = 4;

  Ref<platform::ui::Text> GraphicsSettingsText;
  Ref<platform::ui::Slider> volume_value;
  int currentIndex = 0;
  Ref<platform::ui::Scrollbar> SoundScroll;  // two positions: 0 silent, 1 sound on
  // The toggle's state in words.
  Ref<platform::ui::Text> soundStateText;
  std::string onText = "ON";
  std::string offText = "OFF";
  // The gameplay scene's loading screen, which restart and main menu send off.
  Ref<Loading> loadingScreen;

  void SettingVolume();
  void SetSound();
  void OnClickSoundButton();
  void OnClickNextGraphicsSettingsButton();
  void OnClickPrevGraphicsSettingsButton();
  void OnClickGraphicsSettings(int n);
  void OnClickResumeMenuButton();
  void OnClickRestart();
  void OnClickMainMenuButton();

  // "Low", "Med", "High", "Ultra"; null for any other value.
  static const char* NameOf(int setting);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowSoundState(bool on);
  void LoadScene(const char* scene);

  // The enemy groups the pause switched off, to switch back on when the game goes on.
  std::vector<Ref<platform::engine::GameObject>> stopped_;
};

}  // namespace qorvan
