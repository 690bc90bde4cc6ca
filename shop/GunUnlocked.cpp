/*
 * Each time the object is enabled, a routine switches the effects on at 0, 0.5 and 1 second,
 * skipping unset ones.
 */
#include "shop/GunUnlocked.h"

namespace qorvan {

void GunUnlocked::OnEnable() {
  StartRoutine(Celebrate());
}

platform::engine::Routine GunUnlocked::Celebrate() {
  if (particle1) particle1->SetActive(true);
  co_await platform::engine::WaitForSeconds(0.5f);
  if (particle2) particle2->SetActive(true);
  co_await platform::engine::WaitForSeconds(0.5f);
  if (particle3) particle3->SetActive(true);
}

}  // namespace qorvan
