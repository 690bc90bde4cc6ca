#include "mission/VictimAi.h"

#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"

namespace qorvan {

void VictimAi::OnEnable() {
  if (ReferenceManager* hub = ReferenceManager::Instance) hub->victimAi = this;
}

void VictimAi::Killed() {
  if (myAnimator) myAnimator->SetBool("isDead", true);
}

}  // namespace qorvan
