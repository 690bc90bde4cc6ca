/*
 * At start, fills an unset gun ref from the children; an assigned one stays.
 */
#include "mission/InputWeapon.h"

#include "platform/weapons/GunController.h"

namespace qorvan {

void InputWeapon::OnStart() {
  if (!weapon) weapon = gameObject().GetComponentInChildren<platform::weapons::GunController>(true);
}

}  // namespace qorvan
