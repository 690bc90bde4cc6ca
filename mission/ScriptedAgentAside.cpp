/*
 * Exchanges the hub's health reference as the component turns on and off, and in between lends the
 * scripted agent's crosshair and reload countdown the calls they need. Without a scripted agent
 * nothing is exchanged.
 */
#include "mission/ScriptedAgentAside.h"

#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/shooter/CharacterHealth.h"

namespace qorvan {

void ScriptedAgentAside::OnGui() {
  if (QorvanController* agent = scripted.get()) agent->DrawCrosshair();
}

void ScriptedAgentAside::OnPhysicsStep() {
  if (QorvanController* agent = scripted.get())
    agent->RunReloadCountdown(platform::engine::Time::deltaTime());
}

void ScriptedAgentAside::Set(bool on) {
  QorvanController* agent = scripted.get();
  if (!agent) return;
  agent->SetEnabled(on);
  if (agent->Player) agent->Player->SetActive(on);
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (!hub) return;
  if (!on) {
    // The hub's reference must be saved before it is overwritten, or there would be nothing to
    // restore.
    designed_ = hub->characterHealth;
    hub->characterHealth = health;
  } else if (hub->characterHealth == health) {
    // Restored only while the hub still holds this health; a reference set by other code meanwhile
    // is kept.
    hub->characterHealth = designed_;
  }
}

}  // namespace qorvan
