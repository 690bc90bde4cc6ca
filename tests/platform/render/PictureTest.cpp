#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderShape.h"

namespace qorvan::platform::render {
namespace {

// The stage is made once, however often the window asks, and everything on it, made by the
// builder or added since, stands on the picture layer that the main view leaves out.
TEST(PictureTest, PrepareBuildsTheStageOnceAndPutsAllOfItOnThePictureLayer) {
  engine::Engine engine;
  engine::GameObject& root = engine.CreateObject("Picture");
  auto& picture = root.AddComponent<Picture>();
  int builds = 0;
  picture.build = [&](engine::GameObject& stage) {
    ++builds;
    engine::GameObject& box = engine.CreateObject("Box", &stage.transform());
    box.AddComponent<RenderShape>();
    engine.CreateObject("Inner", &box.transform());
  };
  EXPECT_EQ(root.transform().childCount(), 0) << "the stage was made before it was needed";
  picture.Prepare();
  engine::GameObject& late = engine.CreateObject("Late", &root.transform());
  picture.Prepare();
  EXPECT_EQ(builds, 1);
  ASSERT_EQ(root.transform().childCount(), 2);
  for (const engine::GameObject* o :
       {&root, &root.transform().GetChild(0)->gameObject(),
        &root.transform().GetChild(0)->GetChild(0)->gameObject(), &late})
    EXPECT_EQ(o->layer(), Picture::kLayer) << o->name();

  const unsigned version = picture.version();
  picture.Refresh();
  EXPECT_NE(picture.version(), version);
}

}  // namespace
}  // namespace qorvan::platform::render
