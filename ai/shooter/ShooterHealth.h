#pragma once

#include "ai/actor/ActorHealth.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::shooter {
class CharacterHealth;
}

namespace qorvan::ai {

// The character package's health as the AI's actor reads it.
class ShooterHealth final : public ActorHealth {
 public:
  float Health() const override;
  float MaxHealth() const override;

 protected:
  void OnCreate() override;

 private:
  platform::engine::Ref<platform::shooter::CharacterHealth> health_;
};

}  // namespace qorvan::ai
