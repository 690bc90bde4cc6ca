// Components a level's objects wear: the navigation mesh of the level shown, and the scripted
// agent stepping aside while the third-person agent plays.
#include <gtest/gtest.h>

#include "mission/LevelNavigation.h"
#include "mission/QorvanController.h"
#include "mission/ScriptedAgentAside.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxShape.h"

namespace qorvan {
namespace {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::Vec3;
using platform::navigation::NavigationWorld;

// One starting state and the number of mesh builds that showing the level may add to it.
struct NavigationCase {
  const char* name;
  bool meshBefore;
  uint32_t buildsWhenShown;
};

class LevelNavigationShown : public testing::TestWithParam<NavigationCase> {};

TEST_P(LevelNavigationShown, BuildsTheMeshOnlyWhenThereIsNone) {
  Engine engine;
  GameObject& level = engine.CreateObject("Level");
  // Inactive before the component is added, so that nothing is built until the test shows the
  // level.
  level.SetActive(false);
  level.AddComponent<LevelNavigation>();
  // A child of the level, so the ground is shown and hidden together with it.
  GameObject& ground = engine.CreateObject("Ground", &level.transform());
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<platform::physics::BoxShape>(Vec3(20, 1, 20)).isStatic = true;
  auto& navigation = engine.System<NavigationWorld>();
  if (GetParam().meshBefore) {
    // The ground must be active for this build to find it. Hiding the level afterwards sets up the
    // showing that is measured.
    level.SetActive(true);
    ASSERT_TRUE(navigation.Build());
    level.SetActive(false);
  }
  // Read after the preparation, so builds made there do not count; only the difference made by the
  // next line is compared.
  const uint32_t before = navigation.buildCount();
  level.SetActive(true);
  EXPECT_EQ(navigation.buildCount() - before, GetParam().buildsWhenShown);
  EXPECT_TRUE(navigation.hasMesh()) << "the shown level's ground is walkable";
}

INSTANTIATE_TEST_SUITE_P(Table, LevelNavigationShown,
                         testing::Values(NavigationCase{"NoMeshYet", false, 1},
                                         NavigationCase{"MeshBuilt", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedAgentAside, HidesTheScriptedAgentWhilePlayingAndBringsItBack) {
  Engine engine;
  GameObject& scriptedObject = engine.CreateObject("Agent");
  GameObject& body = engine.CreateObject("Player");
  auto& scripted = scriptedObject.AddComponent<QorvanController>();
  scripted.Player = &body;
  GameObject& third = engine.CreateObject("ThirdPersonAgent");
  // The object is inactive while the component is added, so scripted is already set when the
  // component is first enabled.
  third.SetActive(false);
  third.AddComponent<ScriptedAgentAside>().scripted = &scripted;

  // Showing the third-person agent must both disable the scripted controller and hide its body;
  // hiding it must undo both.
  third.SetActive(true);
  EXPECT_FALSE(scripted.enabled());
  EXPECT_FALSE(body.activeSelf());
  third.SetActive(false);
  EXPECT_TRUE(scripted.enabled());
  EXPECT_TRUE(body.activeSelf());
}

TEST(ScriptedAgentAside, AGoneScriptedAgentIsSkipped) {
  Engine engine;
  GameObject& scriptedObject = engine.CreateObject("Agent");
  auto& aside = engine.CreateObject("ThirdPersonAgent").AddComponent<ScriptedAgentAside>();
  aside.scripted = &scriptedObject.AddComponent<QorvanController>();
  engine.Destroy(scriptedObject);
  // Gives the engine a step to carry out the destruction before the reference is used again.
  engine.Step(0.02f);
  // Off and on again takes the component through both of its paths with no scripted agent left.
  // Neither may touch the destroyed one, and the reference must then read as empty.
  aside.gameObject().SetActive(false);
  aside.gameObject().SetActive(true);
  EXPECT_FALSE(aside.scripted);
}

}  // namespace
}  // namespace qorvan
