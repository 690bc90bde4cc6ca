#pragma once

#include <span>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/shooter/Cover.h"

namespace qorvan::ai {

// The covers whose shapes lie within a radius of a point: one sphere overlap on the cover layer,
// trigger shapes included, into a buffer of 256 shapes that every query shares.
class CoverQuery {
 public:
  static constexpr int kCapacity = 256;

  // The objects of the shapes found, in the order the physics world reports them; valid until
  // the next query. Not every one need be a cover.
  static std::span<platform::engine::GameObject* const> Run(const platform::engine::Vec3& center,
                                                            float radius);
  static platform::shooter::Cover* CoverOn(platform::engine::GameObject* object) {
    return object ? object->GetComponent<platform::shooter::Cover>() : nullptr;
  }

  // Calls visit(object, cover) for each shape found that belongs to a cover, in order, until
  // visit returns false. visit must not start another query.
  template <class Visit>
  static void ForEach(const platform::engine::Vec3& center, float radius, Visit&& visit) {
    for (platform::engine::GameObject* object : Run(center, radius)) {
      platform::shooter::Cover* cover = CoverOn(object);
      if (cover && !visit(*object, *cover)) return;
    }
  }
};

}  // namespace qorvan::ai
