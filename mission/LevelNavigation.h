#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// Sits on a level object: the navigation mesh is made of the static geometry of the level that
// is shown. The scene's load normally builds it; a level shown before any mesh exists (or after
// a build that found no level) builds it here.
class LevelNavigation : public platform::engine::Component {
 protected:
  void OnEnable() override;
};

}  // namespace qorvan
