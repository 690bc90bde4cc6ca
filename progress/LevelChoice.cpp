/*
 * Checks a replay request against the stored level, which MissionLevel falls back to without a
 * replay.
 */
#include "progress/LevelChoice.h"

#include "progress/PrefsManager.h"

namespace qorvan {

void LevelChoice::Replay(int level) {
  replay_ = level >= 0 && level < PrefsManager::GetCurrentLevel() ? level : -1;
}

int LevelChoice::MissionLevel() {
  return IsReplay() ? replay_ : PrefsManager::GetCurrentLevel();
}

}  // namespace qorvan
