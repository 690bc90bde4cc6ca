/*
 * Drives component lifecycle from the object's active state. SetActive and a parent change both
 * lead to RefreshActivation, which recomputes the effective state and, if it flipped, updates the
 * components and then recurses into the children. Attach creates a component at once on an active
 * object; otherwise creation waits for activation.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace qorvan::platform::engine {

uint32_t component_types::NextClassIndex() {
  static uint32_t next = 0;
  // Pre-increment makes the first index 1, leaving 0 to mean unknown class in IsA.
  return ++next;
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
  ReleaseHandle();
  // Components go first, while the transform they may read still exists.
  components_.clear();
}

void GameObject::SetLayer(int layer) {
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Engine::DeferDestroys defer;
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    // Set before the hook, so a RefreshActivation triggered inside OnCreate does not create the
    // component again.
    c.created_ = true;
    c.OnCreate();
    c.RefreshLive();
  }
}

void GameObject::OnParentChanged() {
  RefreshActivation();
}

void GameObject::RefreshActivation() {
  const Transform* parent = transform_.parent();
  const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  const bool now = activeSelf_ && parentActive && !scene_->building_ && !destroyPending_;
  // Ends the recursion too: children take nothing but this flag from their parent.
  if (now == activeInHierarchy_) return;
  Engine::DeferDestroys defer;
  activeInHierarchy_ = now;
  // Index loops throughout: a hook may add components or children while we walk them.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (now) {
      if (!activeInHierarchy_) break;  // a hook switched the object off again
      if (!c.created_ && !c.destroyed_) {
        c.created_ = true;
        c.OnCreate();
      }
    } else {
      c.StopAllRoutines();
    }
    c.RefreshLive();
  }
  // Runs after the flag and components are settled, since each child reads this object's
  // activeInHierarchy_.
  for (int i = 0; i < transform_.childCount(); ++i)
    transform_.GetChild(i)->gameObject().RefreshActivation();
}

bool GameObject::SendMessage(std::string_view operation) {
  // The |= below does not short-circuit, so a component that answers does not stop later ones
  // being called.
  bool any = false;
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_) any |= components_[i]->CallOperation(operation);
  return any;
}

}  // namespace qorvan::platform::engine
