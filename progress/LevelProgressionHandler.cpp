#include "progress/LevelProgressionHandler.h"

#include "platform/ui/ScrollView.h"
#include "progress/PrefsManager.h"
#include "progress/ScrollSnap.h"

namespace qorvan {

namespace {
// The level the menu scene started with. The menu reads the store's level when it starts, in the
// same frame as this map, so reading it here gives the same index.
int MenuLevel() {
  return PrefsManager::GetCurrentLevel();
}
}  // namespace

void LevelProgressionHandler::OnCreate() {
  RegisterOperation("StartShowingLevelProgression", [this] { StartShowingLevelProgression(); });
}

// Gives null outside the list, so callers can pass level - 1 or one past the last level unchecked.
LevelPanelHandler* LevelProgressionHandler::Entry(int index) {
  if (index < 0 || index >= static_cast<int>(allHandler.size())) return nullptr;
  return &allHandler[static_cast<size_t>(index)];
}

void LevelProgressionHandler::Show(
    const platform::engine::Ref<platform::engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void LevelProgressionHandler::LockScroll() {
  // No more dragging; the view itself stays on, since a disabled scroll view no longer clips
  // its cards to the viewport.
  if (!scroll) return;
  scroll->horizontal = false;
  scroll->vertical = false;
}

// With level 3, the map opens on panel 2, entries 0 and 1 show elimanated, and entry 2 is stamped
// a second later. Level 0 has nothing to stamp, so its entry becomes current at once.
void LevelProgressionHandler::OnStart() {
  level_ = MenuLevel();
  const int L = level_;
  if (snap) snap->GoToPanel(L <= 0 ? 0 : L - 1);
  if (L > 0)
    if (LevelPanelHandler* e = Entry(L - 1)) Show(e->currentLevel, true);
  for (LevelPanelHandler& e : allHandler) {
    Show(e.levelPlayed, false);
    Show(e.idleImage, true);
  }
  if (L != 0) {
    for (int i = 0; i <= L - 2; ++i)
      if (LevelPanelHandler* e = Entry(i)) Show(e->elimanated, true);
    Invoke("StartShowingLevelProgression", 1.0f);
    return;
  }
  if (LevelPanelHandler* e = Entry(0)) {
    Show(e->levelPlayed, false);
    Show(e->idleImage, false);
    Show(e->currentLevel, true);
  }
  LockScroll();
}

void LevelProgressionHandler::StartShowingLevelProgression() {
  // Uses the level kept by OnStart, not a fresh read of the store.
  LevelPanelHandler* e = Entry(level_ - 1);
  if (!e) return;
  Show(e->currentLevel, false);
  Show(e->elimanated, false);
  Show(e->levelPlayed, true);
}

void LevelProgressionHandler::LevelUnlocked(int index) {
  if (LevelPanelHandler* e = Entry(index)) {
    Show(e->currentLevel, true);
    Show(e->idleImage, false);
  }
  LockScroll();
}

}  // namespace qorvan
