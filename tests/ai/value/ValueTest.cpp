/*
 * Pins down how a value stores, reads, compares, prints and grows its contents. A kind tag says
 * how to read the payload: numbers, flags and enum members share one vector, with single numbers
 * in x, while objects, texts, clips and arrays are held beside it. A nonzero id turns the value
 * into a reference to a variable or, when negative, to a built-in. Arrays keep their element count
 * apart from their storage, so the count can be smaller or larger than the storage, and the array
 * tests turn on that difference.
 */
#include "ai/value/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ai/value/AIEvent.h"
#include "ai/value/BuiltinValue.h"
#include "ai/value/EnumNames.h"
#include "platform/engine/Engine.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec2;
using platform::engine::Vec3;

// Each call makes a new storage, so the results of two calls can be equal only by content, not by
// identity.
ValueArray Storage(std::vector<Value> values) {
  return std::make_shared<std::vector<Value>>(std::move(values));
}

// Sets the storage while the kind stays Unknown, to reach the comparison of untyped values by the
// storage they hold.
Value UnknownHolding(ValueArray storage) {
  Value value;
  value.Array = std::move(storage);
  return value;
}

// Brain assets store these numbers and names; they must never move.
TEST(AiValue, EnumerationsKeepTheirNumbersAndNames) {
  struct Case {
    std::string_view name;
    std::string_view expected;
  };
  // Rows with a cast go from the raw number to the name, so they fail when a member moves even if
  // its name is kept. Names are compared letter for letter, which makes the spelling of
  // EquipppedWeaponType part of what must stay.
  const std::vector<Case> cases = {
      {NameOf(ValueType::AudioClip), "AudioClip"},
      {NameOf(ValueType::RelativeDirection), "RelativeDirection"},
      {NameOf(ArithmeticValueType::Vector3), "Vector3"},
      {NameOf(Direction::ForwardLeft), "ForwardLeft"},
      {NameOf(CharacterSpeed::Sprint), "Sprint"},
      {NameOf(CharacterFacing::Right), "Right"},
      {NameOf(ActorTeam::Enemy), "Enemy"},
      {NameOf(WeaponType::Machete), "Machete"},
      {NameOf(BuiltinValue::IsInCover), "IsInCover"},
      {NameOf(static_cast<BuiltinValue>(16)), "EquipppedWeaponType"},
      {NameOf(AIEvent::EnemySpawned), "EnemySpawned"},
      {NameOf(static_cast<AIEvent>(11)), "HearFriendTarget"},
      {NameOf(static_cast<ValueType>(8)), "RelativeDirection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.name, c.expected);
  }
  EXPECT_EQ(static_cast<int>(ValueType::AudioClip), 13);
  EXPECT_EQ(static_cast<int>(ArithmeticValueType::Vector3), 3);
  EXPECT_EQ(static_cast<int>(WeaponType::Machete), 5);
  EXPECT_EQ(static_cast<int>(BuiltinValue::IsInCover), 21);
  EXPECT_EQ(static_cast<int>(AIEvent::EnemySpawned), 24);
  // AIEvent starts at 0, so EnemySpawned, 24, needs 25 names. BuiltinValue has 21 members starting
  // at 1, and the extra slot is the unnamed number 0.
  EXPECT_EQ(std::size(EnumNames<AIEvent>::names), 25u);
  EXPECT_EQ(std::size(EnumNames<BuiltinValue>::names), 22u);
  // One past ForwardLeft, the last direction: a number outside the table gives an empty name and
  // no read beyond it.
  EXPECT_EQ(NameOf(static_cast<Direction>(8)), "");
  EXPECT_EQ(NameOf(static_cast<BuiltinValue>(0)), "");

  // Starts as a different member, so the check after parsing proves that ParseName wrote the
  // result.
  AIEvent event = AIEvent::Trigger;
  EXPECT_TRUE(ParseName("SelfResurrected", event));
  EXPECT_EQ(event, AIEvent::SelfResurrected);
  EXPECT_FALSE(ParseName("selfresurrected", event));
  BuiltinValue builtin = BuiltinValue::Self;
  EXPECT_FALSE(ParseName("", builtin));  // the unused number 0 has no name to parse
}

TEST(AiValue, ConstructorsSetKindAndPayload) {
  struct Case {
    const char* name;
    Value value;
    ValueType type;
    Vec3 vector;
  };
  // Scalars go into x and leave the rest at zero: true becomes 1, BackwardLeft 5, and an array of
  // two elements stores its count, 2. References carry no payload. A variable keeps the kind it
  // was declared with, whereas a built-in is Unknown until it is looked up.
  const std::vector<Case> cases = {
      {"empty", Value(), ValueType::Unknown, Vec3(0)},
      {"general", Value(Vec3(1, 2, 3), ValueType::Team), ValueType::Team, Vec3(1, 2, 3)},
      {"vector2", Value(Vec2(4, 5)), ValueType::Vector2, Vec3(4, 5, 0)},
      {"float", Value(2.5f), ValueType::Float, Vec3(2.5f, 0, 0)},
      {"true", Value(true), ValueType::Boolean, Vec3(1, 0, 0)},
      {"false", Value(false), ValueType::Boolean, Vec3(0)},
      {"direction", Value(Direction::BackwardLeft), ValueType::RelativeDirection, Vec3(5, 0, 0)},
      {"speed", Value(CharacterSpeed::Sprint), ValueType::Speed, Vec3(2, 0, 0)},
      {"facing", Value(CharacterFacing::Right), ValueType::Facing, Vec3(4, 0, 0)},
      {"team", Value(ActorTeam::Enemy), ValueType::Team, Vec3(2, 0, 0)},
      {"weapon", Value(WeaponType::Machete), ValueType::Weapon, Vec3(5, 0, 0)},
      {"object", Value(platform::engine::Ref<platform::engine::GameObject>()), ValueType::Object,
       Vec3(0)},
      {"null object pointer", Value(static_cast<platform::engine::GameObject*>(nullptr)),
       ValueType::Object, Vec3(0)},
      {"clip", Value::MakeAudioClip({}), ValueType::AudioClip, Vec3(0)},
      {"text", Value("hello"), ValueType::Text, Vec3(0)},
      {"array", Value(Storage({Value(1.0f), Value(2.0f)}), 2, ValueType::Float), ValueType::Array,
       Vec3(2, 0, 0)},
      {"variable", Value::Variable(ValueType::Vector3, 12), ValueType::Vector3, Vec3(0)},
      {"builtin", Value::Builtin(7), ValueType::Unknown, Vec3(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.Type, c.type);
    EXPECT_EQ(c.value.Vector, c.vector);
    EXPECT_EQ(c.value.LocalEditorRect, EditorRect());
  }
  EXPECT_EQ(Value("hello").TextView(), "hello");
  EXPECT_EQ(Value(Storage({}), 0, ValueType::Float).SubType, ValueType::Float);
  EXPECT_EQ(Value(2.5f).SubType, ValueType::Unknown);
  EXPECT_EQ(Value::Variable(ValueType::Vector3, 12).ID, 12);
  // Built-ins and variables share the ID field, and the sign keeps them apart: built-in 7 is
  // stored as -7.
  EXPECT_EQ(Value::Builtin(7).ID, -7);
  EXPECT_TRUE(Value(2.5f).IsConstant());
  EXPECT_FALSE(Value::Builtin(7).IsConstant());
}

TEST(AiValue, ReadingsTruncateTowardZeroAndNeverOverflow) {
  struct Case {
    float x;
    bool asBool;
    int32_t asInt;
  };
  // The bool reading follows the truncated integer, so 0.9 is false and -1 is true. Values beyond
  // the int32 range are clamped, because converting such a float directly is undefined behaviour
  // in C++: 1e10 reads as 2147483647. NaN reads as 0 and false.
  const std::vector<Case> cases = {
      {0.0f, false, 0},
      {0.5f, false, 0},
      {0.9f, false, 0},
      {1.0f, true, 1},
      {-1.0f, true, -1},
      {-0.9f, false, 0},
      {7.99f, true, 7},
      {1e10f, true, std::numeric_limits<int32_t>::max()},
      {-1e10f, true, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<float>::infinity(), true, std::numeric_limits<int32_t>::max()},
      {-std::numeric_limits<float>::infinity(), true, std::numeric_limits<int32_t>::min()},
      {std::nanf(""), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Value value(c.x);
    EXPECT_EQ(value.Bool(), c.asBool);
    EXPECT_EQ(value.Int(), c.asInt);
    // An array's count lives in x like any other number, so it gets the same truncation and
    // clamping as Int().
    EXPECT_EQ(value.Count(), c.asInt);
  }
}

TEST(AiValue, SettersWriteOnlyTheirComponents) {
  Value value(Vec3(1, 2, 3), ValueType::Vector3);
  // The steps build on each other. (1, 2, 3) becomes (7, 8, 3), then SetBool replaces x alone and
  // the 8 in y remains.
  value.SetVector2(Vec2(7, 8));
  EXPECT_EQ(value.Vector, Vec3(7, 8, 3));
  value.SetBool(true);
  EXPECT_EQ(value.Vector, Vec3(1, 8, 3));
  value.SetWeapon(WeaponType::Sniper);
  EXPECT_EQ(value.Weapon(), WeaponType::Sniper);
  EXPECT_EQ(value.Type, ValueType::Vector3);  // setters never retype
}

TEST(AiValue, ObjectAndClipAccessorsTellSceneObjectsFromAssets) {
  platform::engine::Engine engine;
  auto& object = engine.CreateObject("crate");
  Value value(&object);
  EXPECT_EQ(value.SceneObject().get(), &object);
  // Asking a scene object for its clip gives an empty handle, not the object under another type.
  EXPECT_FALSE(value.AudioClip());
  // The general constructor sets the kind but no object, so the accessor has to cope with an empty
  // handle.
  Value empty(Vec3(0), ValueType::Object);
  EXPECT_FALSE(empty.SceneObject());
}

TEST(AiValue, IsEqualAndEqualsFollowTheirOwnRules) {
  // Declared before the cases, so it outlives the values that point at its objects.
  platform::engine::Engine engine;
  auto& a = engine.CreateObject("a");
  auto& b = engine.CreateObject("b");
  // The same storage is used in several rows on purpose: the Unknown rows compare identity, and
  // the third element, 9, must be ignored when the count is 2.
  const ValueArray shared = Storage({Value(1.0f), Value(2.0f), Value(9.0f)});
  struct Case {
    const char* name;
    Value left;
    Value right;
    bool isEqual;
    bool equals;
  };
  // Lies between the two rules: IsEqual rejects a difference of 0.0005, while Equals accepts it.
  // The 0.01 row is outside both.
  const float tiny = 0.0005f;
  // For variables the two methods look at opposite things. IsEqual compares ids and ignores the
  // kind, so Float 4 matches Text 4. Equals compares kind and payload and ignores ids, so Float 4
  // matches Float 5, both with a zero payload. Built-ins 2 and 3 are both Unknown without storage,
  // which IsEqual accepts and Equals rejects. A count larger than the storage also splits them:
  // IsEqual accepts two such arrays, Equals does not.
  const std::vector<Case> cases = {
      {"float exact", Value(1.0f), Value(1.0f), true, true},
      {"float within tolerance", Value(1.0f), Value(1.0f + tiny), false, true},
      {"float beyond tolerance", Value(1.0f), Value(1.01f), false, false},
      {"vector2 near", Value(Vec2(1, 1)), Value(Vec2(1, 1.000001f)), true, true},
      {"vector2 apart", Value(Vec2(1, 1)), Value(Vec2(1, 1 + tiny)), false, true},
      {"vector3 near", Value(Vec3(1, 2, 3), ValueType::Vector3),
       Value(Vec3(1, 2, 3.000001f), ValueType::Vector3), true, true},
      {"vector3 apart", Value(Vec3(1, 2, 3), ValueType::Vector3),
       Value(Vec3(1, 2, 3.1f), ValueType::Vector3), false, false},
      {"bool by reading", Value(Vec3(1, 0, 0), ValueType::Boolean),
       Value(Vec3(5, 0, 0), ValueType::Boolean), true, true},
      {"kinds differ", Value(1.0f), Value(true), false, false},
      {"objects same", Value(&a), Value(&a), true, true},
      {"objects differ", Value(&a), Value(&b), false, false},
      {"texts", Value("x"), Value("x"), true, true},
      {"texts differ", Value("x"), Value("X"), false, false},
      {"arrays by count", Value(shared, 2, ValueType::Float),
       Value(Storage({Value(1.0f), Value(2.0f)}), 2, ValueType::Float), true, true},
      {"arrays tolerant", Value(shared, 2, ValueType::Float),
       Value(Storage({Value(1.0f), Value(2.0f + tiny)}), 2, ValueType::Float), false, true},
      {"arrays counts differ", Value(shared, 3, ValueType::Float),
       Value(shared, 2, ValueType::Float), false, false},
      {"array count past storage", Value(Storage({Value(1.0f)}), 3, ValueType::Float),
       Value(Storage({Value(1.0f)}), 3, ValueType::Float), true, false},
      {"enums", Value(Direction::Left), Value(Direction::Left), true, true},
      {"enums differ", Value(ActorTeam::All), Value(ActorTeam::Enemy), false, false},
      {"unknown same storage", UnknownHolding(shared), UnknownHolding(shared), true, false},
      {"unknown other storage", UnknownHolding(shared), UnknownHolding(Storage({})), false, false},
      {"references by id", Value::Variable(ValueType::Float, 4),
       Value::Variable(ValueType::Text, 4), true, false},
      {"reference ids differ", Value::Variable(ValueType::Float, 4),
       Value::Variable(ValueType::Float, 5), false, true},
      {"builtins compare by kind", Value::Builtin(2), Value::Builtin(3), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.left.IsEqual(c.right), c.isEqual);
    EXPECT_EQ(c.left.Equals(c.right), c.equals);
  }
}

// Echoes the id it is asked for, so a test can see exactly which id, sign included, the value
// passed on.
class Names final : public ValueTextSource {
 public:
  std::string GetText(int32_t id) const override { return "name of " + std::to_string(id); }
};

TEST(AiValue, TextsByKind) {
  const Names brain;
  struct Case {
    Value value;
    const char* text;
  };
  // Floats print in short form, so -3 has no decimals. An enum number without a member falls back
  // to the number itself, as weapon 42 does. A reference takes its text from the source whatever
  // its kind, and built-in 6 asks for -6.
  const std::vector<Case> cases = {
      {Value(), "Unknown"},
      {Value(1.5f), "1.5"},
      {Value(0.1f), "0.1"},
      {Value(-3.0f), "-3"},
      {Value(Vec2(1, 2.25f)), "[1, 2.25]"},
      {Value(Vec3(1, -2, 0.5f), ValueType::Vector3), "[1, -2, 0.5]"},
      {Value(true), "True"},
      {Value(false), "False"},
      {Value(static_cast<platform::engine::GameObject*>(nullptr)), "Object"},
      {Value("plain words"), "plain words"},
      {Value(Direction::ForwardRight), "ForwardRight"},
      {Value(CharacterSpeed::Walk), "Walk"},
      {Value(CharacterFacing::Front), "Front"},
      {Value(ActorTeam::Enemy), "Enemy"},
      {Value(WeaponType::Rifle), "Rifle"},
      {Value(Vec3(42, 0, 0), ValueType::Weapon), "42"},
      {Value::MakeAudioClip({}), "AudioClip"},
      {Value(Storage({Value(1.0f)}), 1, ValueType::Float), "Unknown"},
      {Value::Variable(ValueType::Float, 9), "name of 9"},
      {Value::Builtin(6), "name of -6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.GetText(&brain), c.text);
  }
  // Without a source there is nobody to ask for the name, so a reference prints a fixed word and
  // the null pointer is not followed.
  EXPECT_EQ(Value::Variable(ValueType::Float, 9).GetText(nullptr), "None");
}

TEST(AiValue, AddGrowsByExactlyOneAndSparesSharedStorage) {
  // Starts as a null handle: the first Add has to create the storage as well as fill it.
  ValueStorage array;
  int32_t count = 0;
  Value::Add(array, count, Value(1.0f));
  ASSERT_TRUE(array);
  EXPECT_EQ(array->size(), 1u);
  EXPECT_EQ(count, 1);

  // Spare room in a character's own storage: overwrite in place.
  array = std::make_shared<std::vector<Value>>(
      std::vector<Value>{Value(1.0f), Value(2.0f), Value(3.0f)});
  // One of three slots is in use, so index 1 is the next to be written.
  count = 1;
  // A second handle to the storage does not make Add copy: a ValueStorage with room is written in
  // place. The next test passes a ValueArray and gets a copy.
  const ValueStorage before = array;
  Value::Add(array, count, Value(7.0f));
  EXPECT_EQ(array, before);
  EXPECT_EQ(count, 2);
  EXPECT_EQ((*array)[1].Float(), 7.0f);

  // Full: a new storage one longer; whoever holds the old one keeps seeing it unchanged.
  count = 3;
  // The count equals the size, so no slot is free. The new storage has 4 elements, the first three
  // copied, and array is pointed at it while before keeps the old one.
  Value::Add(array, count, Value(4.0f));
  EXPECT_NE(array, before);
  EXPECT_EQ(array->size(), 4u);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(before->size(), 3u);
  EXPECT_EQ((*array)[0].Float(), 1.0f);
  EXPECT_EQ((*array)[3].Float(), 4.0f);

  // A damaged negative count starts over instead of writing before the storage.
  count = -5;
  // The count is treated as 0, so the value lands in slot 0, over the 1.0 there, and the count
  // becomes 1, not -4.
  Value::Add(array, count, Value(8.0f));
  EXPECT_EQ(count, 1);
  EXPECT_EQ((*array)[0].Float(), 8.0f);
}

// A brain's constant array is shared by every character running the brain: appending to it from
// one character must leave it as the brain has it.
TEST(AiValue, AddToASharedStorageCopiesItFirst) {
  struct Case {
    const char* name;
    int32_t count;
    size_t size;
    int32_t countAfter;
  };
  // The storage has 3 elements in each row. With count 1 the copy keeps its size and the value
  // goes to index 1. With count 3 the copy grows to 4. A count of 9 is cut to 3 first, so it ends
  // at 4 and not at 10.
  const std::vector<Case> cases = {
      {"spare room", 1, 3, 2},
      {"full", 3, 4, 4},
      {"count past the storage", 9, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value constant(Storage({Value(1.0f), Value(2.0f), Value(3.0f)}), c.count,
                         ValueType::Float);
    // Copies the handle, not the elements, so constant and array point at one storage until Add
    // separates them.
    ValueArray array = constant.Array;
    int32_t count = constant.Count();
    Value::Add(array, count, Value(7.0f));
    EXPECT_NE(array, constant.Array);
    EXPECT_EQ(array->size(), c.size);
    EXPECT_EQ(count, c.countAfter);
    EXPECT_EQ((*array)[static_cast<size_t>(count - 1)].Float(), 7.0f);
    EXPECT_EQ(constant.Array->size(), 3u);
    // Reads all three elements even in the row whose count is 1. That works because ElementAt is
    // limited by the length of the storage, not by the count.
    for (int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(constant.ElementAt(i).Float(), static_cast<float>(i + 1));
  }
}

TEST(AiValue, ElementsPastTheStorageReadEmpty) {
  const Value value(Storage({Value(1.0f)}), 3, ValueType::Float);
  EXPECT_EQ(value.ElementAt(0).Float(), 1.0f);
  // Index 2 is within the count of 3 but past the single stored element. Trusting the count would
  // read beyond the storage.
  EXPECT_EQ(value.ElementAt(2).Type, ValueType::Unknown);
  EXPECT_EQ(value.ElementAt(-1).Type, ValueType::Unknown);
  // A default value has no storage at all, so ElementAt must check the handle before the index.
  EXPECT_EQ(Value().ElementAt(0).Type, ValueType::Unknown);
}

}  // namespace
}  // namespace qorvan::ai
