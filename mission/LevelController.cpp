/*
 * Activates the level object at the zero-based CurrentLevel. With 10 entries, 0 to 9 are valid;
 * level 10 or an unset entry logs an error and activates nothing.
 */
#include "mission/LevelController.h"

#include <string>

#include "mission/ReferenceManager.h"
#include "platform/engine/Log.h"

namespace qorvan {

void LevelController::Init() {
  const int level = ReferenceManager::CurrentLevel;
  if (level < 0 || level >= static_cast<int>(myAllLevel.size()) ||
      !myAllLevel[static_cast<size_t>(level)]) {
    platform::engine::Log::Error("LevelController: no level object for level index " +
                                 std::to_string(level));
    return;
  }
  myAllLevel[static_cast<size_t>(level)]->SetActive(true);
}

}  // namespace qorvan
