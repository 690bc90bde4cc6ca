#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// Sits in the splash scene: when its presentation ends, the menu scene replaces it.
class SplashScreen : public platform::engine::Component {
 public:
  SplashScreen();

  void Splash();
};

}  // namespace qorvan
