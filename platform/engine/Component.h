#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan::platform::engine {

class GameObject;
class Transform;
class Engine;

// A behaviour attached to a game object. The engine calls the hooks at fixed moments:
//   OnCreate   once, the moment the object is first active in the hierarchy (even when that
//              happens inside another component's call)
//   OnEnable   each time the component becomes live: created, its own flag on, object active
//   OnStart    once, just before the component's first frame update
//   OnFrame / OnPhysicsStep / OnLateFrame / OnGui   while live and started
//   OnPause    when the application pauses (true) or resumes (false)
//   OnDisable  each time it stops being live
//   OnDestroy  once, when it or its object is destroyed (if it was created)
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // A new component with this one's field values, not yet attached: for Engine::Instantiate of
  // a live object. Null for a component that cannot be copied (derive from Copyable to allow it).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Created, enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  // Delayed calls of an operation by its name, in game time (they stop while time is paused).
  // Several calls may be pending under one name.
  void Invoke(std::string_view operation, float delaySeconds);
  void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;
  bool IsInvoking() const;

  // Runs a registered operation now; false if this component has none of that name.
  bool CallOperation(std::string_view operation);
  bool HasOperation(std::string_view operation) const;

  // Timed routines stop when the object is deactivated or the component destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // The dense number of the component's class, which type lookups read; 0 when not known.
  uint32_t classIndex() const { return classIndex_; }

 protected:
  // For Copyable: the copy keeps the enabled flag and nothing of the engine's bookkeeping (its
  // object, its lifecycle, its named operations, which belong to the original's `this`). A
  // copyable component therefore registers its operations in OnCreate.
  Component(const Component& other) : Object(), enabled_(other.enabled_) {}

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // The pass hooks. Component's own do nothing, and their first call tells the engine that the
  // class has no use for that pass: the engine leaves the component out of it until it next
  // becomes live (most UI elements and markers use no pass at all). An override never calls them.
  virtual void OnFrame() { passUnused_ = true; }
  virtual void OnPhysicsStep() { passUnused_ = true; }
  virtual void OnLateFrame() { passUnused_ = true; }
  virtual void OnGui() { passUnused_ = true; }
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Makes an operation callable by name: delayed calls, animation clip events, scene bindings.
  void RegisterOperation(std::string name, std::function<void()> operation);

 private:
  friend class GameObject;
  friend class Engine;

  struct Operation {
    std::string name;
    std::function<void()> call;
  };

  // Brings the live state in line with the flags, calling OnEnable/OnDisable on a change.
  void RefreshLive();

  GameObject* owner_ = nullptr;
  std::vector<Operation> operations_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool passUnused_ = false;  // set by a pass hook this class does not override
  int liveIndex_ = -1;       // slot in the engine's list of live components
  // The dense number of the component's class (see ClassIndexOf), 0 when not known.
  uint32_t classIndex_ = 0;
};

// Base of a component that Engine::Instantiate may copy: T's copy constructor copies its fields.
// A field that refers to another scene object keeps referring to the same one.
template <class T, class Base = Component>
class Copyable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace qorvan::platform::engine
