/*
 * On activation, the character's name goes into PrefsManager::Player_Name before UnlockedPlayer()
 * is asked, and the overlay then follows the answer.
 */
#include "screens/panels/PlayerSelectionScript.h"

#include "progress/PrefsManager.h"

namespace qorvan {

void PlayerSelectionScript::OnEnable() {
  PrefsManager::Player_Name = gameObject().name();
  isLock = !PrefsManager::UnlockedPlayer();
  if (isFirstPlayer) {
    isLock = false;
    isCarUnclocked = true;
  }
  if (image) image->SetActive(isLock);
}

}  // namespace qorvan
