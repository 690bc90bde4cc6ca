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
  static constexpr float kFillPerFrame = 0.007f;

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
};

}  // namespace qorvan
