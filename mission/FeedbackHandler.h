#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

// The popups that praise a good shot.
class FeedbackHandler : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::engine::GameObject> headShot;

  // Shows the head-shot popup; its own animation takes it away again.
  void HeadShot();
};

}  // namespace qorvan
