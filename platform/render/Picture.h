#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::render {

// A picture the window renders off screen from a small still stage of its own and shows in every
// UI image whose sprite is the picture's name: a mission's preview, a gun, an agent. The stage is
// the picture object's children, seen from `eye` towards `target` (both in the object's space);
// it stands on kLayer, which the main view never draws, and an Environment in it gives its light.
// A run without a window never draws a picture, so a stage that costs anything to make is made
// by `build`, the first time the window shows the picture. The window keeps what it rendered and
// renders again only after Refresh(), or every frame while `live` (a model on a turntable).
class Picture : public engine::Component {
 public:
  static constexpr int kLayer = 30;

  std::string name;
  int width = 256;  // pixels
  int height = 256;
  engine::Vec3 eye{0, 0, -3};
  engine::Vec3 target{0};
  float fieldOfView = 30;  // vertical, degrees
  // Drawn behind the stage: the sky of its light, or else clear (the image's own colour shows).
  bool sky = false;
  bool live = false;
  std::function<void(engine::GameObject& stage)> build;

  // Asks for the picture to be rendered again: its stage changed.
  void Refresh() { ++version_; }
  unsigned version() const { return version_; }
  // Makes the stage when it is still to be made (`build`, once) and puts every object of it on
  // kLayer, those that `build` or anyone since added included.
  void Prepare();

 protected:
  // The picture's own object stands on kLayer from the start: the light of its stage must not
  // light the main view before the stage is first made.
  void OnCreate() override;

 private:
  unsigned version_ = 1;
  bool built_ = false;
};

}  // namespace qorvan::platform::render
