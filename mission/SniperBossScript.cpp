#include "mission/SniperBossScript.h"

#include "mission/ReferenceManager.h"

namespace qorvan {

void SniperBossScript::OnEnable() {
  if (ReferenceManager* hub = ReferenceManager::Instance) hub->sniperBossScript = this;
}

}  // namespace qorvan
