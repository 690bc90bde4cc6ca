#pragma once

namespace qorvan::platform::sdk {

// How a scripted ad SDK answers one load.
enum class ScriptedLoad {
  Fill,    // an ad
  NoFill,  // an error
  Empty,   // neither ad nor error
  Never,   // no answer at all
};

// How a scripted ad SDK answers one show.
enum class ScriptedShow {
  Complete,       // opens, pays, grants the reward (rewarded kinds) and closes
  CloseNoReward,  // opens, pays and closes early
  Open,           // opens and stays on screen until FinishShowing
  FailToShow,     // reports a failure to show
  Never,          // no answer at all
};

}  // namespace qorvan::platform::sdk
