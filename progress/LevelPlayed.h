#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

class LevelProgressionHandler;
class ScrollSnap;

// Sits on a level's played stamp; its animation ends by calling EliminatedEvent, which moves the
// map on to the next level.
class LevelPlayed : public platform::engine::Component {
 public:
  platform::engine::Ref<LevelProgressionHandler> levelProgressionHandler;
  platform::engine::Ref<ScrollSnap> simpleScroll;
  int myIndex = 0;

  void EliminatedEvent();
  void InvokeableCall();

 protected:
  void OnCreate() override;
};

}  // namespace qorvan
