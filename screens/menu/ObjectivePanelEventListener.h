#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

// The objective panel: types the objective out letter by letter, then offers the continue
// button (hidden while it types, so the player reads it first).
class ObjectivePanelEventListener : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::ui::Text> objectiveText;
  platform::engine::Ref<platform::ui::Button> continueButton;
  float speed = 0.01f;  // seconds per character

  void ObjectiveWriter(std::string objectiveToWrite);

 private:
  platform::engine::RoutineId writing_ = 0;
};

}  // namespace qorvan
