#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::shooter {
class Actor;
}
namespace platform::ui {
class Image;
}

// A floating health bar: its fill follows the health of the character it is set on.
class HealthBar : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::shooter::Actor> Target;
  platform::engine::Ref<platform::ui::Image> fill;

 protected:
  void OnLateFrame() override;
};

}  // namespace qorvan
