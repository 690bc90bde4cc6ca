/*
 * Passes zoom, zoom-out and shoot requests on to the agent, whether they arrive as direct calls or
 * by registered operation name; each does nothing while no agent is set.
 */
#include "mission/QorvanGameManager.h"

#include "mission/QorvanController.h"
#include "platform/engine/Singleton.h"
#include "progress/LevelChoice.h"
#include "progress/PrefsManager.h"

namespace qorvan {

QorvanGameManager::QorvanGameManager() {
  RegisterOperation("OnZoom", [this] { OnZoom(); });
  RegisterOperation("ZoomOut", [this] { ZoomOut(); });
  RegisterOperation("OnShoot", [this] { OnShoot(); });
}

void QorvanGameManager::OnCreate() {
  instance = this;
  // Read once here, so a level chosen later does not change this copy.
  CurrentLevel = LevelChoice::MissionLevel();
}

void QorvanGameManager::OnDestroy() {
  platform::engine::ReleaseOne(instance, *this);
}

void QorvanGameManager::OnZoom() {
  if (qorvanController) qorvanController->OnZoom();
}

void QorvanGameManager::ZoomOut() {
  if (qorvanController) qorvanController->ZoomOut();
}

void QorvanGameManager::OnShoot() {
  if (qorvanController) qorvanController->OnShoot();
}

}  // namespace qorvan
