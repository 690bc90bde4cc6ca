/*
 * Passes damage unchanged to the linked enemy, if there is one.
 */
#include "mission/HealthHealper.h"

#include "mission/StateManager.h"

namespace qorvan {

void HealthHealper::Damage(float dam) {
  if (StateManager* enemy = stateManager.get()) enemy->Damage(dam);
}

}  // namespace qorvan
