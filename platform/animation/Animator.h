#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Component.h"

namespace qorvan::platform::animation {

// Plays a controller on its object: holds the parameter values, picks transitions by them, moves
// the current state's clip on in game time times `speed`, and calls the clip events' operations
// on the object (GameObject::SendMessage) as the playhead passes them — once per pass, loops
// included.
//
// Each late frame, in this order: the first transition whose conditions hold fires (transitions
// from any state first, then the current state's, in the order written; a trigger is consumed by
// the transition it fires), then the clip moves on. A speed of 0 or below freezes all of it:
// parameters can still be set and are acted on once the speed is back.
//
// Parameters are read and written by name (or by AnimatorHash of the name). A name the controller
// does not declare, or one of another type, is ignored and reads false / 0. The animator keeps its
// state and parameters while disabled or inactive.
class Animator : public engine::Component {
 public:
  Animator() = default;
  // Takes the controller <name> from the AnimatorControllerLibrary (data/animation/<name>.json).
  explicit Animator(std::string_view controllerName);

  // Parameters reset to their defaults and the default state starts; null clears the animator.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // SetController with the library's controller <name>; false if its file had mistakes (logged).
  bool LoadController(std::string_view name);
  const AnimatorController* controller() const { return controller_.get(); }

  float speed = 1;

  void SetBool(std::string_view name, bool value);
  void SetBool(int32_t hash, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int32_t hash) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int32_t hash, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int32_t hash) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int32_t hash, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int32_t hash) const;
  void SetTrigger(std::string_view name);
  void SetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int32_t hash);
  // Whether a trigger is set and waiting for a transition.
  bool IsTriggerSet(std::string_view name) const;

  // Jumps to a state at a normalized time in [0, 1]; false for an unknown state.
  bool Play(std::string_view state, float normalizedTime = 0);

  bool hasStates() const { return state_ >= 0; }
  // Empty with no states.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const {
    return hasStates() && currentStateName() == state;
  }
  // Time in the current state over its clip length; the whole part counts finished passes (a
  // clip that does not loop holds its last pose past 1).
  float normalizedTime() const;
  // Seconds since the current state was entered, at the animator's speed.
  float stateSeconds() const { return static_cast<float>(elapsed_); }
  // The current and the last state, for drawing a blend between their clips; null when none.
  const AnimatorState* currentState() const { return StateAt(state_); }
  const AnimatorState* previousState() const { return StateAt(previous_); }
  // The last state's normalized time when it was left.
  float previousNormalizedTime() const { return previousTime_; }

 protected:
  void OnLateFrame() override;

 private:
  struct Slot {
    AnimatorParameterType type;
    float value;
  };

  Slot* Find(std::string_view name, AnimatorParameterType type);
  Slot* Find(int32_t hash, AnimatorParameterType type);
  const Slot* Find(std::string_view name, AnimatorParameterType type) const;
  const Slot* Find(int32_t hash, AnimatorParameterType type) const;
  Slot* At(int index, AnimatorParameterType type);

  void Enter(int state, float seconds);
  const AnimatorState* StateAt(int state) const {
    return state >= 0 && controller_ ? &controller_->states()[static_cast<size_t>(state)] : nullptr;
  }
  bool Holds(const AnimatorTransition& t) const;
  bool TryTransitions();
  void Advance(float seconds);
  void Fire(const AnimatorState& state, int eventIndex);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Slot> slots_;
  std::vector<uint8_t> warned_;  // per event: a missing receiver was already reported
  int state_ = -1;
  int previous_ = -1;
  float previousTime_ = 0;
  float clipTime_ = 0;       // seconds into the current pass of the clip
  double elapsed_ = 0;       // seconds since the state was entered, at the animator's speed
  bool entering_ = false;    // the next advance includes time 0, where the state began
  uint32_t generation_ = 0;  // changes with every new controller or state jump
};

}  // namespace qorvan::platform::animation
