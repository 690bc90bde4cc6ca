#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/value/ValueTextSource.h"
#include "ai/value/ValueType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::ai {

class Value;

// Storage of an Array value as values hold it. Values that are copied share it, and a brain's
// constant arrays are shared by every character that runs the brain, so it is read-only through a
// value; it may hold more elements than the value's count.
using ValueArray = std::shared_ptr<const std::vector<Value>>;
// A storage its holder may write: a character's own output storage, or a fresh one.
using ValueStorage = std::shared_ptr<std::vector<Value>>;

// Where the graph editor draws a value's connection handle; kept in the asset, unused at run time.
struct EditorRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const EditorRect&) const = default;
};

// The tagged value of every graph parameter, variable, event payload and action output: either a
// constant of one of the kinds, or a reference (ID above 0: a variable or expression node of the
// brain; ID below 0: the built-in value number -ID) that a running character resolves. Copied by
// value everywhere; copies share the text, the array storage and the object.
class Value {
 public:
  ValueType Type = ValueType::Unknown;
  int32_t ID = 0;
  platform::engine::Vec3 Vector{0.0f};
  platform::engine::Ref<platform::engine::Object> Object;
  std::shared_ptr<const std::string> Text;
  ValueArray Array;
  ValueType SubType = ValueType::Unknown;
  EditorRect LocalEditorRect;

  // The empty value: kind Unknown, a constant, no payload.
  Value() = default;
  Value(const platform::engine::Vec3& vector, ValueType type) : Type(type), Vector(vector) {}
  explicit Value(const platform::engine::Vec2& vector)
      : Value(platform::engine::Vec3(vector, 0.0f), ValueType::Vector2) {}
  explicit Value(float value) : Value(platform::engine::Vec3(value, 0, 0), ValueType::Float) {}
  explicit Value(bool value)
      : Value(platform::engine::Vec3(value ? 1.0f : 0.0f, 0, 0), ValueType::Boolean) {}
  explicit Value(qorvan::ai::Direction value) : Value(Enum(value), ValueType::RelativeDirection) {}
  explicit Value(CharacterSpeed value) : Value(Enum(value), ValueType::Speed) {}
  explicit Value(CharacterFacing value) : Value(Enum(value), ValueType::Facing) {}
  explicit Value(ActorTeam value) : Value(Enum(value), ValueType::Team) {}
  explicit Value(WeaponType value) : Value(Enum(value), ValueType::Weapon) {}
  explicit Value(platform::engine::Ref<platform::engine::GameObject> object)
      : Type(ValueType::Object), Object(object) {}
  // Without this a raw pointer would quietly pick the boolean constructor.
  explicit Value(platform::engine::GameObject* object)
      : Value(platform::engine::Ref<platform::engine::GameObject>(object)) {}
  explicit Value(std::string text);
  explicit Value(const char* text) : Value(std::string(text ? text : "")) {}
  Value(ValueArray array, int32_t count, ValueType subType);

  // An audio clip asset; audio clips are the objects that are not scene objects.
  static Value MakeAudioClip(platform::engine::Ref<platform::engine::Object> clip);
  // A reference to a variable or expression node of the brain, expected to yield type.
  static Value Variable(ValueType type, int32_t id);
  // A reference to a built-in value of the running character.
  static Value Builtin(int32_t builtin);

  // Readings of the payload; they never look at Type.
  bool IsConstant() const { return ID == 0; }
  bool Bool() const { return Int() != 0; }
  void SetBool(bool value) { Vector.x = value ? 1.0f : 0.0f; }
  // Vector.x truncated toward zero; saturates instead of overflowing, NaN reads 0.
  int32_t Int() const;
  void SetInt(int32_t value) { Vector.x = static_cast<float>(value); }
  int32_t Count() const { return Int(); }
  void SetCount(int32_t value) { SetInt(value); }
  qorvan::ai::Direction Direction() const { return static_cast<qorvan::ai::Direction>(Int()); }
  void SetDirection(qorvan::ai::Direction value) { SetInt(static_cast<int32_t>(value)); }
  CharacterSpeed Speed() const { return static_cast<CharacterSpeed>(Int()); }
  void SetSpeed(CharacterSpeed value) { SetInt(static_cast<int32_t>(value)); }
  CharacterFacing Facing() const { return static_cast<CharacterFacing>(Int()); }
  void SetFacing(CharacterFacing value) { SetInt(static_cast<int32_t>(value)); }
  ActorTeam Team() const { return static_cast<ActorTeam>(Int()); }
  void SetTeam(ActorTeam value) { SetInt(static_cast<int32_t>(value)); }
  WeaponType Weapon() const { return static_cast<WeaponType>(Int()); }
  void SetWeapon(WeaponType value) { SetInt(static_cast<int32_t>(value)); }
  float Float() const { return Vector.x; }
  void SetFloat(float value) { Vector.x = value; }
  platform::engine::Vec2 Vector2() const { return {Vector.x, Vector.y}; }
  void SetVector2(const platform::engine::Vec2& value) {
    Vector.x = value.x;
    Vector.y = value.y;
  }
  const platform::engine::Vec3& Vector3() const { return Vector; }
  void SetVector3(const platform::engine::Vec3& value) { Vector = value; }
  // The Object field when it refers to a live scene object, else empty.
  platform::engine::Ref<platform::engine::GameObject> SceneObject() const;
  void SetSceneObject(platform::engine::Ref<platform::engine::GameObject> object) {
    Object = object;
  }
  // The Object field when it refers to a live object that is not a scene object, else empty.
  platform::engine::Ref<platform::engine::Object> AudioClip() const;
  void SetAudioClip(platform::engine::Ref<platform::engine::Object> clip) { Object = clip; }
  // The text, or an empty one when absent.
  std::string_view TextView() const { return Text ? std::string_view(*Text) : std::string_view(); }

  // Element i of the array storage, or the empty value past its end.
  const Value& ElementAt(int32_t index) const;

  // Strict equality used by the comparison expressions (see Value.cpp for the rules per kind).
  bool IsEqual(const Value& other) const;
  // Equality with a tolerance of 0.001 on numbers, used to remove elements from arrays.
  bool Equals(const Value& other) const;
  // No hash: Equals has a tolerance, so values that are equal could hash apart. Values are never
  // keys of a hashed table.

  // How the graph shows the value: a reference by the brain's name for it, a constant by kind.
  std::string GetText(const ValueTextSource* brain) const;

  // Appends value to a growable array kept as (storage, count): reuses spare storage, else grows
  // it by exactly one element into a new storage (values holding the old one keep seeing it).
  static void Add(ValueStorage& array, int32_t& count, const Value& value);
  // The same for a storage that is shared read-only (a brain's constant, another value's): it is
  // copied before it is written, so no one else sees the change.
  static void Add(ValueArray& array, int32_t& count, const Value& value);

  // The all-zero record, for callers that hand out references.
  static const Value& Empty();

 private:
  template <class E>
  static platform::engine::Vec3 Enum(E value) {
    return {static_cast<float>(static_cast<int32_t>(value)), 0.0f, 0.0f};
  }
};

// Texts of numbers as the graph shows them: the shortest form that reads back as the same float.
std::string FloatText(float value);

}  // namespace qorvan::ai
