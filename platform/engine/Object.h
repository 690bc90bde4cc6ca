#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace qorvan::platform::engine {

// Identity of a live engine object. A destroyed object's slot gets a new generation, so handles
// taken before the destruction read as empty afterwards, even if the slot is reused.
struct HandleId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

namespace handles {
HandleId Acquire();
void Release(HandleId id);

// The generation of every slot, mirrored from the table that Acquire grows: every weak handle
// read asks IsAlive, so it is inline. Both start zero, before any object exists.
inline constinit const uint32_t* generations = nullptr;
inline constinit size_t slotCount = 0;

inline bool IsAlive(HandleId id) {
  return id.slot != 0 && id.slot < slotCount && generations[id.slot] == id.generation;
}
}  // namespace handles

// Base of everything a weak handle can point at: game objects and components.
class Object {
 public:
  Object() : id_(handles::Acquire()) {}
  virtual ~Object() { handles::Release(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HandleId id() const { return id_; }
  bool alive() const { return handles::IsAlive(id_); }

 protected:
  // Handles read as empty from here on, while the object finishes its teardown.
  void ReleaseHandle() { handles::Release(id_); }

 private:
  HandleId id_;
};

// A weak handle: reads as empty once its target is destroyed. Cheap to copy, never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) id_ = target->id();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return ptr_ && handles::IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void Reset() { *this = Ref(); }
  // Whether this handle names `target`, a live object: the identity says so without asking the
  // handle table, which makes long lists cheap to search.
  bool Names(const T* target) const { return target && ptr_ == target && id_ == target->id(); }

  // The target as a derived class, or an empty handle.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  T* ptr_ = nullptr;
  HandleId id_;
};

}  // namespace qorvan::platform::engine
