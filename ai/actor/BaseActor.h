#pragma once

#include <cstdint>

#include "ai/actor/ActorCover.h"
#include "ai/actor/ActorHealth.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::ai {

// Base of every character: its side, alive and alerted flags, height, the cover it is in or
// heading for and its registration as that cover's user, and the height and health answers the
// AI asks. The full character derives from it and calls these base hooks from its own.
class BaseActor : public platform::engine::Component {
 public:
  // Characters with equal sides are friends.
  int32_t Side = 0;
  bool IsAggressive = true;

  bool IsAlive() const { return _isAlive; }
  bool IsAlerted() const { return _isAlerted; }
  const platform::engine::Ref<platform::engine::Component>& Collider() const { return _collider; }
  const platform::engine::Ref<platform::engine::Component>& Body() const { return _body; }
  // The cover the character is in.
  const platform::engine::Ref<ActorCover>& Cover() const { return _takenCover; }
  const platform::engine::Ref<ActorCover>& PotentialFutureCover() const {
    return _potentialFutureCover;
  }
  const platform::engine::Ref<ActorCover>& RegisteredCover() const { return _registeredCover; }

  // Tops relative to the feet and in the world: current (crouched or standing) and standing.
  platform::engine::Vec3 RelativeTopPosition() const;
  platform::engine::Vec3 TopPosition() const;
  platform::engine::Vec3 RelativeStandingTopPosition() const;
  platform::engine::Vec3 StandingTopPosition() const;
  // 1 without a health component.
  float HealthFraction() const;
  // 1000000000 without a health component.
  float Health() const;

  virtual void OnStandingHeight(float value);
  virtual void OnCurrentHeight(float value);
  virtual void OnDead();
  virtual void OnResurrect();
  virtual void OnEnterCover(ActorCover* cover);
  virtual void OnLeaveCover();
  virtual void OnAlerted();

  // Keeps the cover's user list right: registered with the cover taken, else the one headed for.
  void updateRegisteredCover(const platform::engine::Vec3& position);
  // Looks for a cover at a point the character is heading for; skipped while the point is within
  // 1 m of the last one looked at, unless forced.
  void updatePotentialFutureCover(const platform::engine::Vec3& position, bool force);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFrame() override;

 private:
  void MeasureHeight();
  void LeaveRegisteredCover();
  float StandingHeight() const { return _hasStandingHeight ? _standingHeight : _height; }

  bool _hasStandingHeight = false;
  float _standingHeight = 0;
  float _height = 0;
  bool _isAlive = true;
  platform::engine::Ref<ActorCover> _takenCover;
  platform::engine::Ref<ActorCover> _potentialFutureCover;
  platform::engine::Vec3 _potentialFutureCoverCheckPosition{0.0f};
  platform::engine::Ref<ActorCover> _registeredCover;
  platform::engine::Ref<platform::engine::Component> _collider;
  platform::engine::Ref<platform::engine::Component> _body;
  platform::engine::Ref<ActorHealth> _health;
  bool _isAlerted = false;
};

}  // namespace qorvan::ai
