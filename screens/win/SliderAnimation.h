#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::ui {
class Text;
}

// A needle swinging along the multiplier bar: sits on the needle and previews the win total
// times the multiplier of the zone the needle is in, with a haptic tick every 0.2 s.
class SliderAnimation : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::ui::Text> _2XcashText;
  platform::engine::Ref<platform::engine::GameObject> Nothanks;
  int cashval = 0;
  int totalcashAdd = 0;
  float time = 0;

  // The multiplier of a needle position along the bar (its local x); 0 beyond the last zone.
  static int MultiplierAt(float x);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  platform::engine::Routine ShowNothanksLater();

  int shown_ = -1;  // the amount on the text, so it is only rewritten when it changes
};

}  // namespace qorvan
