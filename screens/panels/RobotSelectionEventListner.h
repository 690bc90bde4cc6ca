#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class Text;
}
class PlayerSelectionScript;

// The character panel: one character shown at a time, bought with coins.
class RobotSelectionEventListner : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  std::vector<Ref<PlayerSelectionScript>> Robot_Players;
  int CurrentPlayer_Index = 0;
  GameObjectRef CurrentVehicle;
  GameObjectRef PreviousVehicle;
  GameObjectRef PlayButton;
  GameObjectRef BuyButton;
  GameObjectRef noCashPanel;
  GameObjectRef SucessPanel;
  Ref<platform::ui::Text> PlayerBuy_Price;
  std::vector<GameObjectRef> selectedImage;
  std::vector<GameObjectRef> selectedImages;  // one marker per character
  std::vector<std::string> nameRobot;
  Ref<platform::ui::Text> robotNameText;

  void ChangePlayer();
  void NextPlayer();
  void PrevPlayer();
  void ChangeCarWithIndex(int i);
  void BuyFunction();
  void BuyFunctionWatchVideo();
  void SuccessfullPanelOff();
  void NocashPanelOff();
  void NoCashPanel(int on);
  void WatchVideoToGetCoins(int kind);
  void ClosePanel(platform::engine::GameObject* o);
  void BackButton();
  void ChangeBackState();
  void SettingsButton();
  // The play button: the shown character, which the player owns, becomes the selected one.
  void PlayWithCurrent();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  PlayerSelectionScript* Current() const;
  void ShowCurrent(bool on);
  void Buy();
};

}  // namespace qorvan
