#pragma once

#include <vector>

#include "mission/bl_LevelData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui
class GameCoinsHandler;
class LevelSelectionButton;

// The menu's mission panel: the coin balance, the level bar and the next mission's briefing,
// typed out letter by letter.
class MainMenuEventListner : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;

  static constexpr float kSecondsPerLetter = 0.03f;
  // The bar marks its first nine cells; the tenth cell's look is the scene's.
  static constexpr int kMarkedCells = 9;

  Ref<platform::ui::Text> cash;
  Ref<platform::ui::Text> reviveKits;
  std::vector<Ref<LevelSelectionButton>> lvlBarImages;
  Ref<platform::ui::Image> levelImageHolder;
  Ref<platform::ui::Text> target;
  Ref<platform::ui::Text> mission;
  Ref<platform::ui::Text> missionLocation;
  Ref<platform::ui::Text> incentive;
  std::vector<LevelData> levelData;  // by level index
  int additionToLevel = 0;

  void CurrencyUpdate();
  void OnClickSetting();
  void Play();
  void ClickSound();
  void LevelBar();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Type(const Ref<platform::ui::Text>& label, std::string text);

  Ref<GameCoinsHandler> coins_;
  int token_ = 0;
};

}  // namespace qorvan
