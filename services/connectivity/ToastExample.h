#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// Shows the system's toast once on request; kept to check that the toast reaches the screen.
class ToastExample : public platform::engine::Component {
 public:
  void Toast();

 protected:
  void OnCreate() override;
};

}  // namespace qorvan
