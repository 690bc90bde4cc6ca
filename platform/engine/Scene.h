#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace qorvan::platform::engine {

// The objects of one loaded scene. While a scene is being built its objects stay inactive, so
// every component is created only once the whole scene exists, root by root, in build order.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool building() const { return building_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // An active object by name, or by a path from a root ("Canvas/HUD/Fire").
  GameObject* Find(std::string_view path) const;
  // Roots in creation order.
  void Roots(std::vector<GameObject*>& out) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class Engine;
  friend class GameObject;

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool building_ = false;
  // Set while the whole scene is torn down: its objects are freed together at the end rather
  // than one by one, which would be quadratic in the scene's size.
  bool tearingDown_ = false;
};

}  // namespace qorvan::platform::engine
