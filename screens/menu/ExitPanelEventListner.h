#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

// The menu's "quit the game?" dialog: yes ends the game, no hides it and goes back to the
// mission panel. The phone's back button (Esc in the window) opens it from the mission panel.
// Lives on an object that stays active; `exitPanel` is the dialog it shows and hides.
class ExitPanelEventListner : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<ExitPanelEventListner> Instance;

  platform::engine::Ref<platform::engine::GameObject> exitPanel;
  bool isOpen() const { return exitPanel && exitPanel->activeSelf(); }

  void Open();
  void OnClickExitYesButton();
  void OnClickExitNoButton();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace qorvan
