#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace qorvan {

// The buttons of the privacy dialog the menu shows on the first launch. The menu subscribes to
// ShowMainMenu to switch itself to its main state, so this service knows nothing of the menu.
class privacyPolicyHandler : public platform::engine::Component {
 public:
  platform::engine::Event<> ShowMainMenu;

  // Stores the player's consent, then leaves the dialog for the main menu.
  void PolicyAccept();
  void OnClickBtn();
  // Opens the privacy-policy page in the browser; the dialog stays up.
  void PolicyReject();

 protected:
  void OnCreate() override;
};

}  // namespace qorvan
