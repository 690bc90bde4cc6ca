#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::render {

// A model from data/models (by its file name without ".glb") that the window draws at the
// object's pose. A skinned model takes its pose from the animator on its object or the nearest
// parent: the current state's clip, blended in from the last state's. Nothing here needs the
// model's file: a run without a window never reads it.
class ModelShape : public engine::Component {
 public:
  ModelShape() = default;
  explicit ModelShape(std::string_view modelName, const engine::Vec4& modelTint = engine::Vec4(1))
      : model(modelName), tint(modelTint) {}

  std::string model;
  // Multiplies the colour of the model's materials named "Tint...": the level's enemy colour on
  // a soldier's clothes, the catalogue colour on a gun.
  engine::Vec4 tint{1};
  // Above 0: the model is scaled evenly so its rest pose is this tall, feet at the origin.
  float height = 0;
  // Any component above 0: the model is stretched to fill a box of this size centred on the
  // object (scenery that takes the place of a designer's box).
  engine::Vec3 fit{0};
  bool visible = true;
  // Both set: the model is held at that node of `holder`'s posed model (a gun at a hand's "Gun.R"
  // grip), so it follows aim, reload and fall, laid along the fingers with its grip (origin) at
  // the node and sized by `fit`. Without that node, or with the holder not drawn, it is drawn at
  // its own object as before.
  engine::Ref<ModelShape> holder;
  std::string bone;

  bool isDrawn() const { return visible && isActiveAndEnabled(); }
};

}  // namespace qorvan::platform::render
