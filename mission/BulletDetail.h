#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::render {
class RenderShape;
}

// The bullet's looks: one of its skins on its material.
class BulletDetail : public platform::engine::Component {
 public:
  struct Skin {
    std::string Main;
    std::string Normal;
  };

  platform::engine::Ref<platform::render::RenderShape> material;
  std::vector<Skin> skins;

  // An index that names no skin changes nothing.
  void ApplySkin(int index);
};

}  // namespace qorvan
