#include "app/brain/GameNodes.h"

namespace qorvan::brain {

void RegisterGameNodes(ai::NodeRegistry& /*registry*/) {
  // No node library is in the game yet.
}

}  // namespace qorvan::brain
