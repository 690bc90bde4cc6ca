#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class Image;
class Slider;
class Text;
}  // namespace platform::ui

// The menu's settings panel: master and effects volume, vibration, graphics quality, the
// privacy-policy page and back.
class SettingMenuEventListner : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;

  Ref<platform::ui::Slider> volume_value;
  Ref<platform::ui::Slider> Sfxvolume_value;
  Ref<platform::ui::Text> percentageSound;
  Ref<platform::ui::Text> percentageSfx;
  Ref<platform::ui::Image> vibrationButton;
  // The vibration button's two looks: sprites of vibrationButton.
  std::string vibOnButtonOn = "vibration_on";
  std::string vibOffButtonOff = "vibration_off";
  // The graphics levels' buttons by level: the stored one shows solid, the others faded.
  std::vector<Ref<platform::ui::Image>> qualityButtons;
  // The toggle says its state in words too.
  Ref<platform::ui::Text> vibrationText;
  std::string onText = "ON";
  std::string offText = "OFF";
  // How far a drag turns the aim (PrefsManager's aim sensitivity), as a percent.
  Ref<platform::ui::Slider> aim_value;
  Ref<platform::ui::Text> percentageAim;

  void SettingVolumeSlider();
  void SettingMusicSlider();
  void SettingAimSlider();
  void TuringVibrationOn();
  void SetGraphicQuality(int value);
  void OnClickPrivacyPolicyButton();
  void OnClickBackButton();
  void ClickSound();

  // A slider value as the panel shows it: whole percent, truncated, "30%".
  static std::string Percent(float value);

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void ShowVibration(bool on);
  void ShowQuality(int level);
};

}  // namespace qorvan
