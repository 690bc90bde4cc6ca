/*
 * Records the object's local position and sets a fixed scale whenever it is enabled.
 */
#include "mission/SaveCoinStartingPos.h"

#include "platform/engine/Transform.h"

namespace qorvan {

void SaveCoinStartingPos::OnEnable() {
  StaringPos = transform().localPosition();
  transform().SetLocalScale(platform::engine::Vec3(3.413662f));
}

}  // namespace qorvan
