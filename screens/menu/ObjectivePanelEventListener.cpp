/*
 * Types an objective into its label and keeps the continue button hidden until the text is
 * complete, whether it was typed or set at once.
 */
#include "screens/menu/ObjectivePanelEventListener.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/menu/Typewriter.h"

namespace qorvan {

void ObjectivePanelEventListener::ObjectiveWriter(std::string objectiveToWrite) {
  if (continueButton) continueButton->gameObject().SetActive(false);
  // A new objective replaces one still being typed.
  if (writing_) StopRoutine(writing_);
  writing_ = 0;
  // The callback holds its own reference to the button, so it does not reach back into this
  // component when typing ends.
  platform::engine::Ref<platform::ui::Button> button = continueButton;
  auto done = [button] {
    if (button) button->gameObject().SetActive(true);
  };
  if (!isActiveAndEnabled()) {
    if (objectiveText) objectiveText->SetText(std::move(objectiveToWrite));
    done();
    return;
  }
  writing_ = StartRoutine(TypeText(objectiveText, std::move(objectiveToWrite), speed, done));
}

}  // namespace qorvan
