#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class ScrollView;
}
class ScrollSnap;

// The looks of one level's panel on the level map.
struct LevelPanelHandler {
  platform::engine::Ref<platform::engine::GameObject> levelPlayed;  // the played stamp
  platform::engine::Ref<platform::engine::GameObject> currentLevel;
  platform::engine::Ref<platform::engine::GameObject> idleImage;
  platform::engine::Ref<platform::engine::GameObject> elimanated;
};

// The main menu's level map: stamps the level just played, then pages on to the next one.
class LevelProgressionHandler : public platform::engine::Component {
 public:
  std::vector<LevelPanelHandler> allHandler;  // index = level index
  platform::engine::Ref<ScrollSnap> snap;
  platform::engine::Ref<platform::ui::ScrollView> scroll;

  void StartShowingLevelProgression();
  void LevelUnlocked(int index);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  LevelPanelHandler* Entry(int index);
  static void Show(const platform::engine::Ref<platform::engine::GameObject>& object, bool on);
  void LockScroll();

  int level_ = 0;
};

}  // namespace qorvan
