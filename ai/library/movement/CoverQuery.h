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

  // Calls visit(object, cover) for each shape found that belongs to a cover, in the order the
  // physics world reports them, until visit returns false. visit must not start another query.
  template <class Visit>
  static void ForEach(const platform::engine::Vec3& center, float radius, Visit&& visit) {
    const std::span<platform::engine::GameObject*> found = Overlap(center, radius);
    for (platform::engine::GameObject* object : found) {
      platform::shooter::Cover* cover =
          object ? object->GetComponent<platform::shooter::Cover>() : nullptr;
      if (cover && !visit(*object, *cover)) return;
    }
  }

 private:
  static std::span<platform::engine::GameObject*> Overlap(const platform::engine::Vec3& center,
                                                          float radius);
};

}  // namespace qorvan::ai
