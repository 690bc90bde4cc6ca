#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace qorvan {

// A new object under parent, at a position in parent's space: how the scene builders lay out
// their object trees.
platform::engine::GameObject& Child(
    platform::engine::Scene& scene, const std::string& name, platform::engine::GameObject& parent,
    const platform::engine::Vec3& localPosition = platform::engine::Vec3(0));

}  // namespace qorvan
