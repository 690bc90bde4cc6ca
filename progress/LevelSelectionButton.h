#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class Image;
}

// One cell of a level bar: marks the level to play, or a completed level.
class LevelSelectionButton : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::ui::Image> Selected_Img;
  platform::engine::Ref<platform::ui::Image> Comp_Img;
};

}  // namespace qorvan
