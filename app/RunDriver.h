#pragma once

namespace qorvan::platform::engine {
class Engine;
}

namespace qorvan {

// What plays and watches the game frame by frame, the same whether the frames come from a fixed
// clock (headless) or from the display (the window): one mission, or a whole campaign.
class RunDriver {
 public:
  virtual ~RunDriver() = default;
  // Before each frame: the bot's touches and presses, if it plays.
  virtual void BeforeFrame(platform::engine::Engine& engine) = 0;
  // After each frame; false once the run is over.
  virtual bool AfterFrame(platform::engine::Engine& engine) = 0;
};

}  // namespace qorvan
