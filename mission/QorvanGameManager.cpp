#include "mission/QorvanGameManager.h"

#include "progress/PrefsManager.h"

namespace qorvan {

void QorvanGameManager::OnCreate() {
  instance = this;
  CurrentLevel = PrefsManager::GetCurrentLevel();
}

void QorvanGameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace qorvan
