#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace qorvan {

class EnemyDisplayManager;
namespace platform::shooter {
class Actor;
}

// The markers of the shooter platform's enemy characters over the HUD: small health bars over
// the hurt ones in sight, edge arrows towards those out of sight, none near the crosshair.
EnemyDisplayManager& BuildEnemyMarkers(platform::engine::Scene& scene,
                                       platform::engine::GameObject& hud);
// The level's third-person agent: its side gets no markers while its level plays.
void MarkAsPlayer(EnemyDisplayManager& markers, platform::shooter::Actor& agent);

}  // namespace qorvan
