/*
 * Answers the questions that resolving a value asks of its context from plain public fields and
 * maps, so a test can set up a situation without a scene. A test fills in the fields, resolves a
 * value, and the overrides hand the fields back as they are. Nothing is derived or kept in step: a
 * flag and the data it belongs to are set apart, and a test that needs both must set both. The
 * graph side is keyed by id, and ids missing from the expressions, run-time values or variable
 * defaults are reported as not found.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "ai/value/Value.h"
#include "ai/value/ValueContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace qorvan::ai::test {

// A character's state reduced to plain fields, for resolving values without the runtime.
class FakeValueContext : public ValueContext {
 public:
  using Vec3 = platform::engine::Vec3;
  using ObjectRef = platform::engine::Ref<platform::engine::GameObject>;

  // The graph: expression nodes as functions of this context, run-time values, variable defaults.
  std::unordered_map<int32_t, std::function<Value(FakeValueContext&)>> expressions;
  std::unordered_map<int32_t, Value> runtime;
  std::unordered_map<int32_t, Value> variables;
  std::unordered_map<int32_t, ValueStorage> arrays;

  // Turning this off changes just the answer of HasCharacter; position, health and the rest still
  // return their fields.
  bool character = true;
  ObjectRef self;
  Vec3 position{0.0f};
  Vec3 forward{0, 0, 1};
  float health = 0.5f;
  bool alive = true;
  bool armed = false;
  bool hasGun = false;
  HeldGun gun;
  bool melee = false;
  bool inCover = false;

  float aliveTime = 0;
  float viewDistance = 40;
  float fieldOfView = 200;
  ObjectRef target;
  Vec3 targetPosition{0.0f};
  bool targetVisible = false;
  bool lastSeenNearCover = false;
  float targetVisibleTime = 0;
  float targetInvisibleTime = 0;
  bool targetActor = false;
  Vec3 targetTop{0.0f};
  Vec3 targetStandingTop{0.0f};
  bool targetExposed = true;
  // Records the point passed to the last exposure query, so a test can check where the target was
  // looked at from. It is mutable because that query is const, and it stays at -1 on each axis
  // until the first one.
  mutable Vec3 lastObserver{-1.0f};

 protected:
  // The function gets this context itself, so one expression can read or change fields and resolve
  // others. It must not erase its own entry while it runs, as that would destroy the function
  // being called. For an unknown id the result is left untouched.
  bool EvaluateExpressionNode(int32_t id, Value& result) override {
    const auto it = expressions.find(id);
    if (it == expressions.end()) return false;
    result = it->second(*this);
    return true;
  }
  const Value* FindRuntimeValue(int32_t id) const override { return Find(runtime, id); }
  const Value* FindVariableDefault(int32_t id) const override { return Find(variables, id); }
  // An unknown id gets a new storage on first use, unlike the lookups above. The reference stays
  // good when later ids are added, since an unordered_map keeps its elements in place when it
  // grows.
  ValueStorage& ArrayStorage(int32_t id) override { return arrays[id]; }

  bool HasCharacter() const override { return character; }
  ObjectRef CharacterObject() const override { return self; }
  Vec3 CharacterPosition() const override { return position; }
  Vec3 CharacterForward() const override { return forward; }
  float CharacterHealthFraction() const override { return health; }
  bool IsCharacterAlive() const override { return alive; }
  bool IsCharacterArmed() const override { return armed; }
  bool GetCharacterGun(HeldGun& out) const override {
    // Without a gun, out keeps what the caller had in it, so the return value must be checked
    // first. The armed flag plays no part here.
    if (hasGun) out = gun;
    return hasGun;
  }
  bool HasCharacterMelee() const override { return melee; }
  bool IsCharacterInCover() const override { return inCover; }

  float ReadAliveTime() const override { return aliveTime; }
  float ReadViewDistance() const override { return viewDistance; }
  float ReadFieldOfView() const override { return fieldOfView; }
  ObjectRef ReadTarget() const override { return target; }
  Vec3 ReadTargetPosition() const override { return targetPosition; }
  bool ReadTargetVisible() const override { return targetVisible; }
  bool ReadTargetLastSeenNearCover() const override { return lastSeenNearCover; }
  float ReadTargetVisibleTime() const override { return targetVisibleTime; }
  float ReadTargetInvisibleTime() const override { return targetInvisibleTime; }
  bool HasTargetActor() const override { return targetActor; }
  Vec3 TargetActorRelativeTop() const override { return targetTop; }
  Vec3 TargetActorRelativeStandingTop() const override { return targetStandingTop; }
  bool IsTargetActorExposedTo(const Vec3& observer) const override {
    lastObserver = observer;
    return targetExposed;
  }

 private:
  // The pointer leads to the value in the map and not to a copy, so it sees later writes to that
  // id and is valid until the entry is erased.
  static const Value* Find(const std::unordered_map<int32_t, Value>& map, int32_t id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
  }
};

}  // namespace qorvan::ai::test
