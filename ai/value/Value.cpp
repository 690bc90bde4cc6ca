/*
 * Builds, compares and prints tagged values, and appends to the arrays they hold. Booleans,
 * enumeration numbers and array counts travel as a float in Vector.x, so Int is the shared step
 * behind Bool, Count and the enumeration readers. The two comparisons switch on Type and walk
 * arrays element by element through ElementAt, which gives the shared empty value for a missing
 * slot. An array's length is its count and not its storage size, so both Add overloads update
 * count and storage together.
 */
#include "ai/value/Value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace qorvan::ai {

namespace engine = platform::engine;

namespace {

// Compared with a squared distance, so no square root is needed: about 1e-10, which means vectors
// less than roughly 0.00001 apart count as equal.
constexpr float kNearlyZeroSquared = 9.99999944e-11f;
constexpr float kTolerance = 0.001f;

bool Near(float a, float b) {
  // With b = 1, a may lie from about 0.999 to 1.001. A NaN on either side fails both tests and so
  // is near nothing.
  return a <= b + kTolerance && a >= b - kTolerance;
}

template <class E>
std::string EnumText(int32_t number) {
  // The number may come from a float payload and name no member; NameOf then gives an empty text
  // and the plain number is shown instead.
  const std::string_view name = NameOf(static_cast<E>(number));
  return name.empty() ? std::to_string(number) : std::string(name);
}

// "[x, y]" or "[x, y, z]".
std::string VectorText(const float* components, int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += FloatText(components[i]);
  }
  text += ']';
  return text;
}

// A copy of old (or an empty storage) with room for one more element.
ValueStorage CopyWithRoom(const std::vector<Value>* old) {
  auto copy = std::make_shared<std::vector<Value>>();
  if (!old) return copy;
  // Reserving before assign lets the caller's push_back use the spare slot instead of reallocating
  // and copying the elements a second time.
  copy->reserve(old->size() + 1);
  copy->assign(old->begin(), old->end());
  return copy;
}

}  // namespace

std::string FloatText(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the text must end at result.ptr. The shortest form of
  // a float fits easily in 32 characters, so the error code is not consulted.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

Value::Value(std::string text)
    : Type(ValueType::Text), Text(std::make_shared<const std::string>(std::move(text))) {}

// The count is kept as a float in Vector.x, which is exact up to 16777216 elements.
Value::Value(ValueArray array, int32_t count, ValueType subType)
    : Type(ValueType::Array),
      Vector(static_cast<float>(count), 0.0f, 0.0f),
      Array(std::move(array)),
      SubType(subType) {}

Value Value::MakeAudioClip(engine::Ref<engine::Object> clip) {
  Value value;
  value.Type = ValueType::AudioClip;
  value.Object = clip;
  return value;
}

Value Value::Variable(ValueType type, int32_t id) {
  Value value;
  value.Type = type;
  value.ID = id;
  return value;
}

// The sign marks the reference as built-in: number 2 is stored as ID -2, and
// ValueContext::Evaluate negates it again. Type stays Unknown; GetBuiltinValueType tells the kind.
Value Value::Builtin(int32_t builtin) {
  Value value;
  value.ID = -builtin;
  return value;
}

const Value& Value::Empty() {
  // One instance that lives until the program ends, so ElementAt can return a reference to it for
  // a missing element.
  static const Value empty;
  return empty;
}

int32_t Value::Int() const {
  const float x = Vector.x;
  // Converting NaN or an out-of-range float to an integer is undefined in C++, so these cases must
  // be settled before the cast.
  if (std::isnan(x)) return 0;
  // 2^31 is exactly representable; anything at or above it saturates.
  if (x >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

engine::Ref<engine::GameObject> Value::SceneObject() const {
  return Object.As<engine::GameObject>();
}

engine::Ref<engine::Object> Value::AudioClip() const {
  engine::Object* target = Object.get();
  if (!target || dynamic_cast<engine::GameObject*>(target)) return {};
  return Object;
}

const Value& Value::ElementAt(int32_t index) const {
  if (!Array || index < 0 || static_cast<std::size_t>(index) >= Array->size()) return Empty();
  return (*Array)[static_cast<std::size_t>(index)];
}

bool Value::IsEqual(const Value& other) const {
  // A reference to a graph node is compared by its id alone; its kind and payload play no part.
  if (ID > 0) return other.ID == ID;
  if (Type != other.Type) return false;
  switch (Type) {
    case ValueType::Unknown: {
      const engine::Vec3 d = Vector - other.Vector;
      return glm::dot(d, d) < kNearlyZeroSquared && Object == other.Object && Array == other.Array;
    }
    case ValueType::Float:
      return Vector.x == other.Vector.x;
    case ValueType::Vector2: {
      const engine::Vec2 d = Vector2() - other.Vector2();
      return glm::dot(d, d) < kNearlyZeroSquared;
    }
    case ValueType::Vector3: {
      const engine::Vec3 d = Vector - other.Vector;
      return glm::dot(d, d) < kNearlyZeroSquared;
    }
    case ValueType::Boolean:
      return Bool() == other.Bool();
    case ValueType::Object:
    case ValueType::AudioClip:
      return Object == other.Object;
    case ValueType::Text:
      return TextView() == other.TextView();
    case ValueType::Array: {
      // Elements beyond the count are spare storage and are not compared. Two arrays of count 2
      // can therefore be equal although one storage holds 2 elements and the other 5.
      const int32_t count = Count();
      if (count != other.Count()) return false;
      for (int32_t i = 0; i < count; ++i)
        if (!ElementAt(i).IsEqual(other.ElementAt(i))) return false;
      return true;
    }
    case ValueType::RelativeDirection:
    case ValueType::Speed:
    case ValueType::Facing:
    case ValueType::Team:
    case ValueType::Weapon:
      return Int() == other.Int();
  }
  return false;
}

bool Value::Equals(const Value& other) const {
  if (Type != other.Type) return false;
  switch (Type) {
    case ValueType::Float:
      return Near(Vector.x, other.Vector.x);
    case ValueType::Vector2:
      return Near(Vector.x, other.Vector.x) && Near(Vector.y, other.Vector.y);
    case ValueType::Vector3:
      return Near(Vector.x, other.Vector.x) && Near(Vector.y, other.Vector.y) &&
             Near(Vector.z, other.Vector.z);
    case ValueType::Boolean:
      return Bool() == other.Bool();
    case ValueType::Object:
    case ValueType::AudioClip:
      return Object == other.Object;
    case ValueType::Text:
      return TextView() == other.TextView();
    case ValueType::Array: {
      const int32_t count = Count();
      if (count != other.Count()) return false;
      for (int32_t i = 0; i < count; ++i)
        if (!ElementAt(i).Equals(other.ElementAt(i))) return false;
      return true;
    }
    case ValueType::RelativeDirection:
    case ValueType::Speed:
    case ValueType::Facing:
    case ValueType::Team:
    case ValueType::Weapon:
      return Int() == other.Int();
    case ValueType::Unknown:
      // Unlike IsEqual, two values of kind Unknown do not match here, not even two empty ones.
      return false;
  }
  return false;
}

std::string Value::GetText(const ValueTextSource* brain) const {
  // A reference carries no printable payload of its own, so its name has to come from the brain.
  if (ID != 0) return brain ? brain->GetText(ID) : std::string("None");
  switch (Type) {
    case ValueType::Float:
      return FloatText(Vector.x);
    case ValueType::Vector2:
      return VectorText(&Vector.x, 2);
    case ValueType::Vector3:
      return VectorText(&Vector.x, 3);
    case ValueType::Boolean:
      return Bool() ? "True" : "False";
    case ValueType::Object:
      return "Object";
    case ValueType::Text:
      return std::string(TextView());
    case ValueType::RelativeDirection:
      return EnumText<qorvan::ai::Direction>(Int());
    case ValueType::Speed:
      return EnumText<CharacterSpeed>(Int());
    case ValueType::Facing:
      return EnumText<CharacterFacing>(Int());
    case ValueType::Team:
      return EnumText<ActorTeam>(Int());
    case ValueType::Weapon:
      return EnumText<WeaponType>(Int());
    case ValueType::AudioClip:
      return "AudioClip";
    case ValueType::Unknown:
    case ValueType::Array:
      break;
  }
  return "Unknown";
}

void Value::Add(ValueStorage& array, int32_t& count, const Value& value) {
  if (count < 0) count = 0;
  if (!array) {
    array = std::make_shared<std::vector<Value>>(1, value);
    count = 1;
    return;
  }
  // Spare storage is overwritten in place: with count 2 and 5 stored elements, slot 2 is written
  // and count becomes 3. Other holders of this storage see the write too.
  if (static_cast<std::size_t>(count) < array->size()) {
    (*array)[static_cast<std::size_t>(count)] = value;
    ++count;
    return;
  }
  // The old vector stays untouched, which also keeps value valid if it refers to one of its
  // elements.
  ValueStorage grown = CopyWithRoom(array.get());
  grown->push_back(value);
  array = std::move(grown);
  count = static_cast<int32_t>(array->size());
}

void Value::Add(ValueArray& array, int32_t& count, const Value& value) {
  if (count < 0) count = 0;
  // The copy is made even when there is spare room, because other holders may be reading the
  // shared storage. Each append thus costs a full copy; the ValueStorage overload avoids that
  // while room remains.
  ValueStorage own = CopyWithRoom(array.get());
  if (static_cast<std::size_t>(count) < own->size()) {
    (*own)[static_cast<std::size_t>(count)] = value;
    ++count;
  } else {
    own->push_back(value);
    count = static_cast<int32_t>(own->size());
  }
  array = std::move(own);
}

}  // namespace qorvan::ai
