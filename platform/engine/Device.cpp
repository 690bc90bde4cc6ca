/*
 * Clamps a requested quality level: with three names, 7 becomes level 2.
 */
#include "platform/engine/Device.h"

namespace qorvan::platform::engine {

void QualitySettings::SetLevel(int index) {
  const int last = static_cast<int>(names.size()) - 1;
  level = index < 0 ? 0 : (index > last ? last : index);
}

}  // namespace qorvan::platform::engine
