#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace qorvan::platform::engine {

class Scene;

namespace component_types {
uint32_t NextClassIndex();
// A dense number per component class, from 1, given on first use.
template <class U>
uint32_t ClassIndexOf() {
  static const uint32_t index = NextClassIndex();
  return index;
}
// Whether a component is a T. Per-frame lookups ask this of every component they pass, so the
// answer is worked out once per (T, class) and read from a table after; a component of unknown
// class is cast.
template <class T>
bool IsA(const Component& c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return true;
  } else {
    static std::vector<int8_t> known;  // by class index: 0 not yet known, 1 a T, -1 not
    const uint32_t index = c.classIndex();
    if (index == 0) return dynamic_cast<const T*>(&c) != nullptr;
    if (index >= known.size()) known.resize(index + 1, 0);
    int8_t& answer = known[index];
    if (answer == 0) answer = dynamic_cast<const T*>(&c) ? 1 : -1;
    return answer > 0;
  }
}
template <class T>
T* As(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}
}  // namespace component_types

// A node of the scene graph: a transform, a name, a tag, a layer, an active flag and the
// components it owns. The scene owns the object; everything else holds a Ref.
class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // 0 to 31; a layer mask has bit (1 << layer).
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // The component is created (OnCreate, OnEnable) at once if the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    static_cast<Component&>(component).classIndex_ = component_types::ClassIndexOf<T>();
    Attach(std::move(owned));
    return component;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed_ && component_types::IsA<T>(*c)) return component_types::As<T>(c.get());
    return nullptr;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_.childCount(); ++i)
      if (T* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->destroyed_ && component_types::IsA<T>(*c))
        out.push_back(component_types::As<T>(c.get()));
    for (int i = 0; i < transform_.childCount(); ++i)
      transform_.GetChild(i)->gameObject().GetComponentsInChildren(out, includeInactive);
  }

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component& componentAt(int index) const { return *components_[static_cast<size_t>(index)]; }

  // Calls the named operation on every component that has one; false if none had it.
  bool SendMessage(std::string_view operation);

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  // Recomputes activeInHierarchy for this subtree and runs the lifecycle calls that follow.
  void RefreshActivation();
  void CreateComponents();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

// Switches a referenced object, or a referenced component's object, on or off; an empty or
// destroyed reference is skipped, as designer-set references may be left empty.
inline void SetActive(const Ref<GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
template <class T>
void SetActive(const Ref<T>& component, bool on) {
  if (component) component->gameObject().SetActive(on);
}

}  // namespace qorvan::platform::engine
