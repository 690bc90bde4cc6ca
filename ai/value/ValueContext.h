#pragma once

#include <cstdint>

#include "ai/value/BuiltinValue.h"
#include "ai/value/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

// v divided by its length, or the zero vector when the length is 0.00001 or less: a direction
// toward the point the character stands on is no direction.
platform::engine::Vec3 Normalised(const platform::engine::Vec3& v);

// The gun in a character's hands, as the built-in weapon values report it.
struct HeldGun {
  WeaponType Type = WeaponType::Fist;
  int32_t TotalBullets = 0;
  int32_t LoadedBullets = 0;
};

// Turns the values of a graph into constants for one running character. The character's state
// derives from this and answers the look-ups below; the resolution rules live here so every state
// resolves the same way.
class ValueContext {
 public:
  // Evaluations nested deeper than this give the empty value: expressions that refer to each
  // other in a circle must not take the game down.
  static constexpr int kMaxEvaluationDepth = 64;

  // The kind a built-in value yields; Unknown for a number that names none.
  static ValueType GetBuiltinValueType(int32_t id);
  // The built-in value number id as a constant; the empty value for an unlisted number.
  Value GetBuiltin(int32_t id) const;
  // The run-time value stored for a graph id, or the empty value.
  Value GetValue(int32_t id) const;
  // The current constant for a graph id or a negative built-in id.
  Value Evaluate(int32_t id);
  // value itself when it is a constant, else what its reference currently yields.
  Value Dereference(const Value& value);
  // A world position: an object's position (the character's own for an empty one), else Vector.
  platform::engine::Vec3 GetPosition(const Value& value);
  // A direction: toward an object, a relative direction turned by the character's forward, else
  // Vector.
  platform::engine::Vec3 GetDirection(const Value& value);
  // A facing direction relative to forward; false (and the zero vector) when the value gives none.
  bool GetFacing(const Value& value, const platform::engine::Vec3& forward,
                 platform::engine::Vec3& result);
  // Reusable storage for array outputs of a graph id, at least reserved elements long. Old contents
  // stay in place; callers keep their own count.
  ValueStorage GetArray(int32_t id, int32_t reserved);

 protected:
  ValueContext() = default;
  ValueContext(const ValueContext&) = default;
  ValueContext& operator=(const ValueContext&) = default;
  ~ValueContext() = default;

  // --- the graph and the character's run-time tables
  // When id names an expression node of the brain: evaluates it into result and returns true.
  virtual bool EvaluateExpressionNode(int32_t id, Value& result) = 0;
  // The character's run-time value for id (trigger outputs, saved values), or null.
  virtual const Value* FindRuntimeValue(int32_t id) const = 0;
  // The default value of the brain's variable id, or null.
  virtual const Value* FindVariableDefault(int32_t id) const = 0;
  // The character's array slot for id, created empty on first use.
  virtual ValueStorage& ArrayStorage(int32_t id) = 0;

  // --- the character; the others are only asked when HasCharacter is true
  virtual bool HasCharacter() const = 0;
  virtual platform::engine::Ref<platform::engine::GameObject> CharacterObject() const = 0;
  virtual platform::engine::Vec3 CharacterPosition() const = 0;
  virtual platform::engine::Vec3 CharacterForward() const = 0;
  virtual float CharacterHealthFraction() const = 0;
  virtual bool IsCharacterAlive() const = 0;
  virtual bool IsCharacterArmed() const = 0;
  // False when the character holds no gun.
  virtual bool GetCharacterGun(HeldGun& gun) const = 0;
  virtual bool HasCharacterMelee() const = 0;
  virtual bool IsCharacterInCover() const = 0;

  // --- what the character knows about its target
  virtual float ReadAliveTime() const = 0;
  virtual float ReadViewDistance() const = 0;
  virtual float ReadFieldOfView() const = 0;
  virtual platform::engine::Ref<platform::engine::GameObject> ReadTarget() const = 0;
  virtual platform::engine::Vec3 ReadTargetPosition() const = 0;
  virtual bool ReadTargetVisible() const = 0;
  virtual bool ReadTargetLastSeenNearCover() const = 0;
  virtual float ReadTargetVisibleTime() const = 0;
  virtual float ReadTargetInvisibleTime() const = 0;
  // The target's character, when the target is one; the tops are relative to its feet.
  virtual bool HasTargetActor() const = 0;
  virtual platform::engine::Vec3 TargetActorRelativeTop() const = 0;
  virtual platform::engine::Vec3 TargetActorRelativeStandingTop() const = 0;
  // True when the target character has taken no cover, or its cover has observer in front of it
  // (the cover's in-front test, "old" flag false).
  virtual bool IsTargetActorExposedTo(const platform::engine::Vec3& observer) const = 0;

 private:
  platform::engine::Vec3 Forward() const;
  platform::engine::Vec3 AimTarget() const;

  int depth_ = 0;
  bool reportedLoop_ = false;
};

}  // namespace qorvan::ai
