#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class ScrollView;
}

// A horizontal list of equal panels that pages its scroll view to one panel at a time.
class ScrollSnap : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::ui::ScrollView> scrollView;
  int panelCount = 1;

  // Clamped to the panels there are.
  void GoToPanel(int index);
  int currentPanel() const { return currentPanel_; }

 private:
  int currentPanel_ = 0;
};

}  // namespace qorvan
