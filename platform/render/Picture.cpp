/*
 * Makes a picture's stage once, on demand, and moves its whole object tree to kLayer.
 */
#include "platform/render/Picture.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace qorvan::platform::render {

namespace {
void PutOnPictureLayer(engine::Transform& t) {
  t.gameObject().SetLayer(Picture::kLayer);
  for (int i = 0; i < t.childCount(); ++i) PutOnPictureLayer(*t.GetChild(i));
}
}  // namespace

void Picture::OnCreate() {
  gameObject().SetLayer(kLayer);
}

void Picture::Prepare() {
  if (!built_) {
    // Set before the call, so a build that calls Prepare again does not recurse.
    built_ = true;
    if (build) build(gameObject());
  }
  PutOnPictureLayer(transform());
}

}  // namespace qorvan::platform::render
