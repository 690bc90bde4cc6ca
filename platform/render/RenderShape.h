#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::render {

// Something the window draws at the object's pose: a plain shape in a colour, with named
// material textures ("_MainTex", "_BumpMap", ...) that the window looks up by name.
class RenderShape : public engine::Copyable<RenderShape> {
 public:
  enum class Kind { Box, Sphere, Capsule, Plane };

  RenderShape() = default;
  RenderShape(Kind shapeKind, const engine::Vec3& shapeSize, const engine::Vec4& shapeColor)
      : kind(shapeKind), size(shapeSize), color(shapeColor) {}

  Kind kind = Kind::Box;
  // Box: edge lengths. Sphere: x is the diameter. Capsule: x the diameter, y the height. Plane:
  // x and z the extent, facing +Y. Scaled by the object's scale.
  engine::Vec3 size{1};
  engine::Vec4 color{1, 1, 1, 1};  // linear RGB with alpha
  // Repeats of the main texture's pattern per metre of surface.
  float tiling = 1;
  bool visible = true;

  // An empty name clears the slot.
  void SetTexture(std::string_view slot, std::string_view texture);
  // Empty when the slot is not set.
  const std::string& GetTexture(std::string_view slot) const;
  bool HasTexture(std::string_view slot) const { return !GetTexture(slot).empty(); }

  // Drawn this frame: visible, enabled and on an active object.
  bool isDrawn() const { return visible && isActiveAndEnabled(); }

 private:
  struct Texture {
    std::string slot;
    std::string name;
  };
  std::vector<Texture> textures_;
};

}  // namespace qorvan::platform::render
