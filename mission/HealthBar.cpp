/*
 * Every late frame, sets the fill image to the target's health as a share of its maximum.
 */
#include "mission/HealthBar.h"

#include "platform/engine/GameObject.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/ui/Image.h"

namespace qorvan {

void HealthBar::OnLateFrame() {
  const platform::shooter::Actor* target = Target.get();
  if (!target || !fill) return;
  const auto* health = target->gameObject().GetComponent<platform::shooter::CharacterHealth>();
  // A maximum of zero would divide by zero, so the fill keeps its last value.
  if (health && health->MaxHealth > 0) fill->SetFillAmount(health->Health / health->MaxHealth);
}

}  // namespace qorvan
