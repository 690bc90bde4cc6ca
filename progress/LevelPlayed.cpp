/*
 * Carries the level map from a stamped level to the next: EliminatedEvent waits 0.2 seconds
 * through Invoke, whose name must match one registered in OnCreate.
 */
#include "progress/LevelPlayed.h"

#include <string>

#include "platform/engine/Log.h"
#include "progress/LevelProgressionHandler.h"
#include "progress/ScrollSnap.h"

namespace qorvan {

void LevelPlayed::OnCreate() {
  RegisterOperation("EliminatedEvent", [this] { EliminatedEvent(); });
  RegisterOperation("InvokeableCall", [this] { InvokeableCall(); });
}

void LevelPlayed::EliminatedEvent() {
  Invoke("InvokeableCall", 0.2f);
}

// With myIndex 2, the map scrolls to panel 3 and entry 3 becomes current.
void LevelPlayed::InvokeableCall() {
  if (simpleScroll) simpleScroll->GoToPanel(myIndex + 1);
  if (levelProgressionHandler) levelProgressionHandler->LevelUnlocked(myIndex + 1);
  platform::engine::Log::Info("My Index" + std::to_string(myIndex));
}

}  // namespace qorvan
