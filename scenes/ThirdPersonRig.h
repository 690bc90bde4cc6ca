#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/LevelDesign.h"

namespace qorvan {

class QorvanController;
class TovinMovement;

// For a level whose design picks the third-person agent: builds that agent (a character of the
// shooter package with its player controls, navigation walk and mission gun) inside the level's
// object, so it plays while that level is shown, with the scripted agent set aside meanwhile and
// the gameplay camera following the character. Null for any other level.
TovinMovement* BuildThirdPersonRig(platform::engine::Scene& scene,
                                   platform::engine::GameObject& level, const LevelDesign& design,
                                   QorvanController& scripted);

}  // namespace qorvan
