#pragma once

namespace qorvan {

// Which level the next mission plays. Normally the stored level, the next one to beat; a tap on
// a completed level of the menu's map replays that one. A replay is not progress: its win does
// not move the stored level on, so the player comes back to the level they had reached.
class LevelChoice {
 public:
  // Chooses a completed level (below the stored one) for the missions until the menu is shown
  // again (a retry replays it too); any other index is no replay.
  static void Replay(int level);
  static void Clear() { replay_ = -1; }
  static bool IsReplay() { return replay_ >= 0; }
  // The level index of the mission to play.
  static int MissionLevel();

 private:
  static inline int replay_ = -1;
};

}  // namespace qorvan
