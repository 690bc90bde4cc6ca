#include "mission/playerrotate.h"

#include "platform/engine/Transform.h"

namespace qorvan {

void playerrotate::UpdateOrignalRotation() {
  originalRotation = transform().localRotation();
  rotationX = 0;
}

}  // namespace qorvan
