/*
 * Resolves graph values into constants for one character, and reads positions, directions and
 * facings out of them. Dereference passes constants through and hands references to Evaluate,
 * which tries built-ins, expression nodes, run-time values and variable defaults in that order.
 * Expression nodes may call back into Evaluate, so depth_ counts the open evaluations and cuts off
 * circles. The facts about the character and its target come from the virtual look-ups, and the
 * character ones are asked only after HasCharacter has been checked.
 */
#include "ai/value/ValueContext.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace qorvan::ai {

namespace engine = platform::engine;
using engine::Vec3;

Vec3 Normalised(const Vec3& v) {
  const float length = glm::length(v);
  // A NaN length fails this comparison as well, so it also gives the zero vector.
  return length > 0.00001f ? v / length : Vec3(0.0f);
}

namespace {

// Indexed by built-in number, so the order must follow BuiltinValue. The table's size is also the
// upper bound in GetBuiltin and Evaluate: its 22 entries admit numbers 1 to 21. A new built-in
// needs an entry here and a case in GetBuiltin, and the two must agree on the kind.
constexpr ValueType kBuiltinTypes[] = {ValueType::Unknown,  // no built-in value 0
                                       ValueType::Object,  ValueType::Vector3, ValueType::Float,
                                       ValueType::Float,   ValueType::Float,   ValueType::Object,
                                       ValueType::Vector3, ValueType::Vector3, ValueType::Boolean,
                                       ValueType::Boolean, ValueType::Boolean, ValueType::Float,
                                       ValueType::Float,   ValueType::Float,   ValueType::Boolean,
                                       ValueType::Weapon,  ValueType::Float,   ValueType::Float,
                                       ValueType::Boolean, ValueType::Boolean, ValueType::Boolean};
constexpr int32_t kBuiltinCount = static_cast<int32_t>(std::size(kBuiltinTypes));

// A relative direction turned by forward; false for a number that names no direction.
bool Relative(int32_t direction, const Vec3& forward, Vec3& result) {
  // With up (0, 1, 0) and forward (0, 0, 1) this is (1, 0, 0). Only the diagonals are normalised
  // below, so the straight sides have unit length only when forward is a unit vector at right
  // angles to up.
  const Vec3 right = glm::cross(engine::kUp, forward);
  switch (static_cast<Direction>(direction)) {
    case Direction::Forward:
      result = forward;
      return true;
    case Direction::ForwardRight:
      result = Normalised(forward + right);
      return true;
    case Direction::Right:
      result = right;
      return true;
    case Direction::BackwardRight:
      result = Normalised(right - forward);
      return true;
    case Direction::Backward:
      result = -forward;
      return true;
    case Direction::BackwardLeft:
      result = Normalised(-forward - right);
      return true;
    case Direction::Left:
      result = -right;
      return true;
    case Direction::ForwardLeft:
      result = Normalised(forward - right);
      return true;
  }
  // GetDirection ignores the returned flag and so falls back to forward, while GetFacing checks it
  // and clears the result.
  result = forward;
  return false;
}

}  // namespace

ValueType ValueContext::GetBuiltinValueType(int32_t id) {
  return id > 0 && id < kBuiltinCount ? kBuiltinTypes[id] : ValueType::Unknown;
}

Vec3 ValueContext::Forward() const {
  return HasCharacter() ? CharacterForward() : engine::kForward;
}

Vec3 ValueContext::AimTarget() const {
  Vec3 point = ReadTargetPosition();
  // A target that is out of sight and was not last seen near cover is assumed to be further on, so
  // the point moves 4 units along the character's forward.
  if (!ReadTargetVisible() && !ReadTargetLastSeenNearCover()) point += Forward() * 4.0f;
  // Without a target character there is no body height to measure, so a fixed height of 1.5 is
  // used.
  if (!HasTargetActor()) return point + engine::kUp * 1.5f;
  HeldGun gun;
  const bool holdsGun = !HasCharacter() || GetCharacterGun(gun);
  // The share scales the target's height: for a top of (0, 2, 0) the aim is 1.5 above the feet
  // with a gun and 1.0 without. A context without a character counts as holding one.
  const float share = holdsGun ? 0.75f : 0.5f;
  const Vec3 observer = HasCharacter() ? CharacterPosition() : Vec3(0.0f);
  // A target that is not exposed to the observer is aimed at by its standing height instead of its
  // present one.
  const Vec3 top = IsTargetActorExposedTo(observer) ? TargetActorRelativeTop()
                                                    : TargetActorRelativeStandingTop();
  return point + share * top;
}

Value ValueContext::GetBuiltin(int32_t id) const {
  if (id <= 0 || id >= kBuiltinCount) return {};
  const bool character = HasCharacter();
  switch (static_cast<BuiltinValue>(id)) {
    case BuiltinValue::Self:
      return Value(character ? CharacterObject() : engine::Ref<engine::GameObject>());
    case BuiltinValue::SelfPosition:
      return Value(character ? CharacterPosition() : Vec3(0.0f), ValueType::Vector3);
    case BuiltinValue::AliveTime:
      return Value(ReadAliveTime());
    case BuiltinValue::ViewDistance:
      return Value(ReadViewDistance());
    case BuiltinValue::FieldOfView:
      return Value(ReadFieldOfView());
    case BuiltinValue::Target:
      return Value(ReadTarget());
    case BuiltinValue::TargetPosition:
      return Value(ReadTargetPosition(), ValueType::Vector3);
    case BuiltinValue::AimTarget:
      return Value(AimTarget(), ValueType::Vector3);
    case BuiltinValue::IsTargetVisible:
      // Visibility is reported only while there is a target, whatever the visibility look-up says
      // on its own.
      return Value(static_cast<bool>(ReadTarget()) && ReadTargetVisible());
    case BuiltinValue::HasTarget:
      return Value(static_cast<bool>(ReadTarget()));
    case BuiltinValue::HasNoTarget:
      return Value(!ReadTarget());
    case BuiltinValue::TargetInvisibleTime:
      return Value(ReadTargetInvisibleTime());
    case BuiltinValue::TargetVisibleTime:
      return Value(ReadTargetVisibleTime());
    case BuiltinValue::HealthFraction:
      return Value(character ? CharacterHealthFraction() : 0.0f);
    case BuiltinValue::IsArmed:
      return Value(character && IsCharacterArmed());
    case BuiltinValue::EquipppedWeaponType:
    case BuiltinValue::TotalBulletsLeft:
    case BuiltinValue::LoadedBulletsLeft: {
      HeldGun gun;
      // Resetting the gun discards whatever a failed look-up may have written, so an unarmed or
      // absent character reports Fist and zero bullets.
      if (!character || !GetCharacterGun(gun)) gun = HeldGun();
      if (id == static_cast<int32_t>(BuiltinValue::EquipppedWeaponType)) return Value(gun.Type);
      if (id == static_cast<int32_t>(BuiltinValue::TotalBulletsLeft))
        return Value(static_cast<float>(gun.TotalBullets));
      return Value(static_cast<float>(gun.LoadedBullets));
    }
    case BuiltinValue::IsAlive:
      return Value(character && IsCharacterAlive());
    case BuiltinValue::HasMelee:
      return Value(character && HasCharacterMelee());
    case BuiltinValue::IsInCover:
      return Value(character && IsCharacterInCover());
  }
  return {};
}

Value ValueContext::GetValue(int32_t id) const {
  // Reads the run-time table alone; expressions and variable defaults are the business of
  // Evaluate.
  const Value* stored = FindRuntimeValue(id);
  return stored ? *stored : Value();
}

Value ValueContext::Evaluate(int32_t id) {
  // The range is checked before negating, so even the smallest int32_t, which has no positive
  // counterpart, is handled without overflow.
  if (id < 0) return id > -kBuiltinCount ? GetBuiltin(-id) : Value();
  // If nodes 5 and 6 refer to each other, 64 evaluations nest and the next one returns empty,
  // which unwinds the chain. The warning is given once per context, so a loop evaluated repeatedly
  // does not flood the log.
  if (depth_ >= kMaxEvaluationDepth) {
    if (!reportedLoop_) {
      reportedLoop_ = true;
      engine::Log::Warning("AI graph: expressions refer to each other in a loop at id " +
                           std::to_string(id) + "; the value reads empty");
    }
    return {};
  }
  Value result;
  ++depth_;
  const bool isExpression = EvaluateExpressionNode(id, result);
  // An expression may itself yield a reference. It is followed while depth_ is still raised, so
  // circles made of such results are counted too.
  if (isExpression) result = Dereference(result);
  --depth_;
  if (isExpression) return result;
  // The run-time value comes before the default, so a variable that has been saved hides its
  // initial value from the brain.
  if (const Value* stored = FindRuntimeValue(id)) return *stored;
  if (const Value* variable = FindVariableDefault(id)) return *variable;
  return {};
}

Value ValueContext::Dereference(const Value& value) {
  return value.ID == 0 ? value : Evaluate(value.ID);
}

Vec3 ValueContext::GetPosition(const Value& value) {
  const Value resolved = Dereference(value);
  if (resolved.Type != ValueType::Object) return resolved.Vector;
  if (const auto object = resolved.SceneObject()) return object->transform().position();
  // An empty or dead object stands for the character itself, and without a character for the
  // origin.
  return HasCharacter() ? CharacterPosition() : Vec3(0.0f);
}

Vec3 ValueContext::GetDirection(const Value& value) {
  const Value resolved = Dereference(value);
  switch (resolved.Type) {
    case ValueType::Object: {
      // For an empty object GetPosition gives the character's own position, so the difference is
      // zero and so is the direction. Without a character, the direction is taken from the origin.
      Vec3 position = GetPosition(resolved);
      if (HasCharacter()) position -= CharacterPosition();
      return Normalised(position);
    }
    case ValueType::RelativeDirection: {
      Vec3 result;
      Relative(resolved.Int(), Forward(), result);
      return result;
    }
    default:
      // The vector is returned as it is, not normalised: (0, 0, 3) keeps its length of 3.
      return resolved.Vector;
  }
}

bool ValueContext::GetFacing(const Value& value, const Vec3& forward, Vec3& result) {
  const Value resolved = Dereference(value);
  result = Vec3(0.0f);
  switch (resolved.Type) {
    case ValueType::Vector3:
    case ValueType::Object:
      if (!HasCharacter()) return false;
      // A Vector3 is read here as a point to face, whereas GetDirection takes it as a direction.
      // From (1, 0, 1), the value (1, 0, 5) gives (0, 0, 1). A point at the character's own
      // position still returns true, with the zero vector.
      result = Normalised(GetPosition(resolved) - CharacterPosition());
      return true;
    case ValueType::RelativeDirection:
      if (Relative(resolved.Int(), forward, result)) return true;
      // Relative leaves forward in the result when it fails, so it must be cleared to keep the
      // promise of a zero vector.
      result = Vec3(0.0f);
      return false;
    case ValueType::Facing:
      switch (resolved.Facing()) {
        case CharacterFacing::Front:
          result = forward;
          return true;
        case CharacterFacing::Back:
          result = -forward;
          return true;
        case CharacterFacing::Left:
          result = Vec3(forward.z, forward.y, -forward.x);
          return true;
        case CharacterFacing::Right:
          result = Vec3(-forward.z, forward.y, forward.x);
          return true;
        case CharacterFacing::None:
          break;
      }
      return false;
    default:
      return false;
  }
}

ValueStorage ValueContext::GetArray(int32_t id, int32_t reserved) {
  if (reserved < 0) reserved = 0;
  // Held by reference so that a new storage replaces the one kept for this id and later calls can
  // reuse it.
  ValueStorage& slot = ArrayStorage(id);
  // With 4 elements stored, a request for 3 returns the same storage, and a request for 6 makes a
  // fresh one of 6 empty values without carrying the old contents over. Values holding the
  // replaced storage keep it unchanged. A missing slot is filled even for a request of 0, so the
  // result is not null.
  if (!slot || slot->size() < static_cast<size_t>(reserved))
    slot = std::make_shared<std::vector<Value>>(static_cast<size_t>(reserved));
  return slot;
}

}  // namespace qorvan::ai
