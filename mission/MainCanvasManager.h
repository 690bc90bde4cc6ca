#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace qorvan {

class Loading;

// Shows exactly one gameplay panel at a time and sends the analytics and interstitial requests
// that go with each panel.
class MainCanvasManager : public platform::engine::Component {
 public:
  enum Panels {
    WinPanel = 0,
    FailPanel = 1,
    PausePanel = 2,
    MainController = 3,
    ProgressionPanel = 4,
    RunningStatePanel = 5,
    EmptyState = 6,
    RateUs = 7,
  };
  // The panels' object names, by Panels value: the scene names its panel objects so, and logs
  // and the bot speak of them so.
  static constexpr const char* kPanelNames[] = {
      "WinPanel",         "FailPanel",         "PausePanel", "MainController",
      "ProgressionPanel", "RunningStatePanel", "EmptyState", "RateUs"};

  platform::engine::Ref<Loading> loadingScreen;
  int CurrentState = MainController;
  int PrevState = MainController;
  std::vector<platform::engine::Ref<platform::engine::GameObject>> AllPanels;
  bool DoHideCrosshair = true;

  void ChangeState(int newState);
  void AjustState();
  void OnClickPauseButton() { ChangeState(PausePanel); }

 private:
  void SetPanelActive(int index, bool active);
};

}  // namespace qorvan
