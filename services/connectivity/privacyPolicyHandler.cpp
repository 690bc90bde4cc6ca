/*
 * Wires the privacy dialog's buttons to named operations; accepting and the plain button both end
 * in ShowMainMenu, while rejecting raises no event.
 */
#include "services/connectivity/privacyPolicyHandler.h"

#include "platform/sdk/system/SystemServices.h"
#include "progress/PrefsManager.h"

namespace qorvan {

void privacyPolicyHandler::OnCreate() {
  RegisterOperation("PolicyAccept", [this] { PolicyAccept(); });
  RegisterOperation("OnClickBtn", [this] { OnClickBtn(); });
  RegisterOperation("PolicyReject", [this] { PolicyReject(); });
}

void privacyPolicyHandler::PolicyAccept() {
  PrefsManager::SetPrivacyPolicy(1);
  // Comes after the store, so a ShowMainMenu handler finds the consent set.
  OnClickBtn();
}

void privacyPolicyHandler::OnClickBtn() {
  ShowMainMenu.Invoke();
}

void privacyPolicyHandler::PolicyReject() {
  platform::sdk::SystemServices::Bridge().OpenUrl(PrefsManager::PrivacyPolicyUrl());
}

}  // namespace qorvan
