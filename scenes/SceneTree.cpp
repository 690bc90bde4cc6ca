/*
 * Creates a named object with its transform under the given parent's, then sets its position in
 * the parent's space and returns it.
 */
#include "scenes/SceneTree.h"

namespace qorvan {

platform::engine::GameObject& Child(platform::engine::Scene& scene, const std::string& name,
                                    platform::engine::GameObject& parent,
                                    const platform::engine::Vec3& localPosition) {
  platform::engine::GameObject& child = scene.CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  return child;
}

}  // namespace qorvan
