/*
 * Creates objects and looks them up in one flat owning list, kept in creation order. Children are
 * in that list too; a root is recognised by having no parent.
 */
#include "platform/engine/Scene.h"

namespace qorvan::platform::engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  // Both branches end in RefreshActivation, the first through SetParent. The new object keeps its
  // local values under the parent.
  if (parent)
    object.transform().SetParent(parent, false);
  else
    object.RefreshActivation();
  return object;
}

GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->transform().parent() || o->name() != head || !o->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) return o.get();
    Transform* t = o->transform().Find(path.substr(slash + 1));
    // If the match is missing or inactive, the search goes on to the next root of the same name.
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

void Scene::Roots(std::vector<GameObject*>& out) const {
  for (const auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
}

}  // namespace qorvan::platform::engine
