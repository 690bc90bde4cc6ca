#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "progress/GunProperties.h"

namespace qorvan {

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

// After a won mission: fills a bar towards the next progression gun; once the bar is full the
// player may watch a rewarded ad to get that gun.
class ProgressionEventListner : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  Ref<platform::ui::Image> gunImage;
  Ref<platform::ui::Image> gunImage2;
  GameObjectRef nextUnlock;
  GameObjectRef unlock;
  std::vector<ProgressionGun> gunProgression;  // index = the stored "GunProgress"
  int gunIndex = 0;
  int gunSliderProgressIndex = 0;
  Ref<platform::ui::Image> bgImage;
  std::string incompleteBg = "progression_incomplete";
  std::string completeBg = "progression_complete";
  GameObjectRef completeContainer;
  GameObjectRef inCompleteContainer;
  Ref<platform::ui::Text> percentageText;
  Ref<platform::ui::Image> percentageSlider;
  bool isOnce = false;
  // How much of the bar each frame fills.
  float fillPerFrame = 0.007f;
  // When set, the panel waits for the player to press it once the bar stopped short of its gun
  // (or there was no gun to fill); without one the panel moves on by itself a second later.
  GameObjectRef continueButton;

  void GunFiller(float fill);
  void OnClickAdButton();
  void OnAdUnlock();
  void OnClickNoThanks();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  const ProgressionGun* Gun() const;
  float Target() const;
  void SetFill(float fill);
  static std::string Percent(float fill);
  // The bar stopped short of a gun: wait for the player, or move on by itself.
  void FinishWithoutGun();

  // The gun completed by this showing, until its unlock ad has paid out.
  bool gunReady_ = false;
};

}  // namespace qorvan
