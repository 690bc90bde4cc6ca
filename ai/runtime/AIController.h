#pragma once

#include <cstdint>
#include <vector>

#include "ai/actor/BaseActor.h"
#include "ai/runtime/SoundAlert.h"
#include "ai/runtime/State.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::ai {

class Brain;

// Ties an AI character to the brain it runs: every frame it hands the character's sight settings
// to the state and runs one update of it, and it turns what happens to the character (hits,
// sounds, death, resurrection) into AI events. The character package calls the On... entry
// points.
class AIController final : public platform::engine::Component {
 public:
  // Every field a frame reads lies before the state, whose own per-frame fields come first.
  const qorvan::ai::Brain* Brain = nullptr;
  float FieldOfView = 200;
  float ViewDistance = 40;
  float AimError = 2;

 private:
  bool _hasSpawned = false;
  platform::engine::Ref<BaseActor> _actor;

 public:
  qorvan::ai::State State;

  // The controller of a scene object; null when it has none enabled.
  static AIController* Get(const platform::engine::GameObject* object);
  // Enabled controllers in the order they were enabled.
  static const std::vector<AIController*>& All() { return _all; }

  BaseActor* Actor() const { return _actor.get(); }
  bool HasSpawned() const { return _hasSpawned; }

  void OnHit(const platform::engine::Vec3& position, const platform::engine::Vec3& normal,
             platform::engine::Ref<platform::engine::GameObject> attacker);
  void OnHear(const SoundAlert& alert);
  void OnDead();
  void OnResurrect();

  // One frame of frameTime seconds; the engine's frame update calls it with the frame time.
  void Tick(float frameTime);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  void Announce(AIEvent type);
  void Unlist();

  // By the slot of the object's handle: the friends search asks for every character it finds.
  static std::vector<AIController*> _bySlot;
  static std::vector<AIController*> _all;
};

}  // namespace qorvan::ai
