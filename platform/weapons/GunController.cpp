/*
 * Passes the trigger and ammunition queries to one selected launcher; ammunition itself lives in
 * the launchers. The selection is a plain index, checked again on use, so a list that shrinks
 * later gives no shot instead of a bad access.
 */
#include "platform/weapons/GunController.h"

#include "platform/weapons/Launcher.h"

namespace qorvan::platform::weapons {

void GunController::OnCreate() {
  if (launchers.empty()) {
    std::vector<Launcher*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (Launcher* l : found) launchers.emplace_back(l);
  }
  engine::GameObject& shooter = owner ? *owner : gameObject();
  // Runs only at creation: changing the owner later does not reach launchers that were filled in
  // here.
  for (const auto& l : launchers)
    if (l && !l->owner) l->owner = &shooter;
}

Launcher* GunController::CurrentLauncher() const {
  if (currentLauncher < 0 || currentLauncher >= static_cast<int>(launchers.size())) return nullptr;
  return launchers[static_cast<size_t>(currentLauncher)].get();
}

bool GunController::SelectLauncher(int index) {
  if (index < 0 || index >= static_cast<int>(launchers.size())) return false;
  currentLauncher = index;
  return true;
}

int GunController::CurrentAmmunition() const {
  const Launcher* l = CurrentLauncher();
  return l ? l->ammunition : 0;
}

bool GunController::Fire() {
  Launcher* l = CurrentLauncher();
  return l && l->Fire();
}

void GunController::Refill() {
  for (const auto& l : launchers)
    if (l) l->Refill();
}

}  // namespace qorvan::platform::weapons
