#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

// The watchdog that puts the no-internet panel up whenever the device loses its network. Lives
// for the whole run; a second copy destroys its own object (and the panel under it).
class InternetChecker : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::engine::GameObject> noInternetPanel;

  // The panel's button.
  void OnOkInternetConnectionPanel();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  static inline platform::engine::Ref<InternetChecker> kept_;
};

}  // namespace qorvan
