#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class Image;
}

// Flashes the screen red when the agent is hurt.
class HealthDepleteEffectEventListner : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::ui::Image> healthRedScreen;

  void FadeImage();
};

}  // namespace qorvan
