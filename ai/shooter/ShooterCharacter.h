#pragma once

#include "ai/actor/BaseActor.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::shooter {
class Actor;
}

namespace qorvan::ai {

// The AI's actor for a character of the shooter package, on the same object as the package's
// Actor (add it after the Actor and the character's health). It keeps the two in step: the side
// set here is the package actor's too, the package's deaths, resurrections, hits and covers
// reach the actor base and the object's AIController, and its walks register it with the cover
// it heads for. Creating one connects the package to the AI (ShooterWiring).
class ShooterCharacter final : public BaseActor {
 public:
  platform::shooter::Actor* Package() const { return actor_.get(); }
  // The package actor behind an AI actor; null for an actor of another kind.
  static platform::shooter::Actor* PackageActor(const BaseActor& actor);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  void Listen();
  void Unlisten();

  platform::engine::Ref<platform::shooter::Actor> actor_;
  int tokens_[6] = {};
};

}  // namespace qorvan::ai
