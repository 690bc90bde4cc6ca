#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class ScrollView;
}

// Puts a scroll view at a fixed vertical place each time it is shown (1: its top), so a list
// opens where the designer wants rather than where the player last left it.
class ScrollNormalizer : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::ui::ScrollView> scrollRect;
  float scrollNormalizerValue = 1;

 protected:
  void OnEnable() override;
};

}  // namespace qorvan
