#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace qorvan::platform::engine {
class Engine;
}

namespace qorvan {

class BossAi;
class SniperBossScript;
class StateManager;

// Receives each plain output line, without its line end.
using LineSink = std::function<void(const std::string&)>;

// How one mission ended.
struct MissionResult {
  enum class Outcome { Won, Failed, Unfinished };
  int level = 0;
  Outcome outcome = Outcome::Unfinished;
  float gameTime = 0;  // seconds of game time until the end panel, or until the run stopped
  int shots = 0;
  int kills = 0;
  long frames = 0;
};

// Watches a running mission of the "GamePlay" scene after every frame and tells what changed as
// timestamped lines: phases, kills, hits on the agent, panels, the mission's end. Made when the
// scene has loaded; Learn() after its first frame.
class MissionWatch {
 public:
  explicit MissionWatch(LineSink print = {}) : print_(std::move(print)) {}

  // After the scene's first frame: learn who can die.
  void Learn(platform::engine::Engine& engine);
  void Frame(MissionResult& result);
  // A win, progression or fail panel showed (and the mission stays ended through the panels
  // that follow it).
  bool Ended() const;
  // Prints `text` with the game time in front.
  void Say(const std::string& text) const;

 private:
  template <class T>
  struct Watched {
    platform::engine::Ref<T> ref;
    bool counted;
  };

  template <class T>
  void Kill(Watched<T>& w, MissionResult& result);

  LineSink print_;
  std::vector<Watched<StateManager>> enemies_;
  std::vector<Watched<BossAi>> bosses_;
  std::vector<Watched<SniperBossScript>> holders_;
  int phase_ = -1;
  int panel_ = -1;
  bool ended_ = false;
  float bullets_ = -1;
  float health_ = -1;
};

}  // namespace qorvan
