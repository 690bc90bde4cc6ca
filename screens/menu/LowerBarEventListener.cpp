/*
 * Switches the menu between its mission, shop and weapon tabs. Each tab's click goes through
 * SelectTab, which changes the menu state, moves the highlight and gives sound and vibration.
 */
#include "screens/menu/LowerBarEventListener.h"

#include "feedback/MenuFeedback.h"
#include "screens/menu/MainMenuCanvasManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"

namespace qorvan {

namespace {

void Pulse() {
  if (HapticsController::Instance) HapticsController::Instance->Vibrate(5);
}

}  // namespace

void LowerBarEventListener::OnCreate() {
  RegisterOperation("OnClickMissionButton", [this] { OnClickMissionButton(); });
  RegisterOperation("OnClickShopButton", [this] { OnClickShopButton(); });
  RegisterOperation("OnClickWeaponButton", [this] { OnClickWeaponButton(); });
  RegisterOperation("OnClickLockedButton", [this] { OnClickLockedButton(); });
}

void LowerBarEventListener::OnEnable() {
  // Only the highlight is reset here; the menu state is not touched.
  Highlight(missionObject);
}

void LowerBarEventListener::Highlight(const GameObjectRef& tab) {
  // Compares objects, so at most the chosen tab's highlight stays on; an empty `tab` turns off
  // every one that is set.
  for (const GameObjectRef* t : {&missionObject, &shopButton, &weaponButton})
    if (*t) (*t)->SetActive(t->get() == tab.get());
}

void LowerBarEventListener::SelectTab(MenuCanvasState state, const GameObjectRef& highlight) {
  MainMenuCanvasManager* states = MainMenuSingoltonManager::States();
  // Tapping the tab already open does not enter its state again, but still gives sound and
  // vibration. Without a state manager the highlight still moves.
  if (states && states->currentState != state) states->ChangeState(state);
  Highlight(highlight);
  PlaySound(SoundManager::SoundName::ScreenSwitch);
  Pulse();
}

void LowerBarEventListener::OnClickMissionButton() {
  SelectTab(MenuCanvasState::MainMenu, missionObject);
}

void LowerBarEventListener::OnClickShopButton() {
  SelectTab(MenuCanvasState::Shop, shopButton);
}

void LowerBarEventListener::OnClickWeaponButton() {
  SelectTab(MenuCanvasState::WeaponShop, weaponButton);
}

void LowerBarEventListener::OnClickLockedButton() {
  // A locked tab answers the tap but leaves state and highlight alone.
  PlaySound(SoundManager::SoundName::LockThingSound);
  Pulse();
}

}  // namespace qorvan
