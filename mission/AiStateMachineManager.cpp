/*
 * Clears IsInitilize on creation, whatever value it held before.
 */
#include "mission/AiStateMachineManager.h"

namespace qorvan {

void AiStateMachineManager::OnCreate() {
  IsInitilize = false;
}

}  // namespace qorvan
