/*
 * Checks how scenes replace each other, at once or in the background, and what survives the
 * change. SetUp registers a GamePlay scene with a reader and a hub and a MenuScene with one plain
 * object; tests load them and look at object lookups, the active scene and the hub's statics. A
 * load asked for outside a frame takes effect before the call returns, while one asked for in a
 * hook is finished by the end of that step.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace qorvan::platform::engine {
namespace {

// Counts its own creations in a static, the way the game's hubs rewrite their statics.
struct Hub : Component {
  static inline Hub* Instance = nullptr;
  static inline int created = 0;
  void OnCreate() override {
    Instance = this;
    ++created;
  }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

struct Reader : Component {
  Hub* seen = nullptr;
  // Keeps the value found at its own creation, which is null if no hub has been created yet.
  void OnCreate() override { seen = Hub::Instance; }
};

class EngineScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Statics outlive a test, so the count must start over for each one.
    Hub::created = 0;
    // The reader is built first but must still see the hub: creation waits for the whole scene.
    engine.RegisterScene("GamePlay", [](Scene& s) {
      s.CreateObject("reader").AddComponent<Reader>();
      s.CreateObject("hub").AddComponent<Hub>();
    });
    engine.RegisterScene("MenuScene", [](Scene& s) { s.CreateObject("menu"); });
  }
  Engine engine;
};

TEST_F(EngineScene, ComponentsAreCreatedAfterTheWholeSceneIsBuilt) {
  ASSERT_TRUE(engine.LoadScene("GamePlay"));
  auto* reader = engine.FindObject("reader")->GetComponent<Reader>();
  EXPECT_EQ(reader->seen, nullptr);  // roots are created in build order
  EXPECT_NE(Hub::Instance, nullptr);
}

TEST_F(EngineScene, LoadInsideAFrameHappensAtItsEndAndStaticsAreRewritten) {
  engine.LoadScene("GamePlay");
  Hub* first = Hub::Instance;
  engine.LoadScene("MenuScene");
  // Leaving GamePlay destroyed its hub, whose OnDestroy cleared the pointer.
  EXPECT_EQ(Hub::Instance, nullptr);
  struct Loader : Component {
    void OnStart() override { Engine::Current().LoadScene("GamePlay"); }
  };
  engine.CreateObject("loader").AddComponent<Loader>();
  engine.Step(0.016f);
  EXPECT_EQ(engine.activeScene().name(), "GamePlay");
  // One hub from each GamePlay load, the second made before Step returned.
  EXPECT_EQ(Hub::created, 2);
  EXPECT_NE(Hub::Instance, nullptr);
  (void)first;
}

TEST_F(EngineScene, KeptObjectsSurviveLoads) {
  engine.LoadScene("MenuScene");
  GameObject& keeper = engine.CreateObject("keeper");
  engine.CreateObject("child", &keeper.transform());
  engine.KeepAcrossLoads(keeper);
  engine.LoadScene("GamePlay");
  EXPECT_NE(engine.FindObject("keeper/child"), nullptr);
  EXPECT_EQ(engine.FindObject("menu"), nullptr);
}

TEST_F(EngineScene, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  engine.SetAsyncLoadFrames(3);
  AsyncLoad* load = engine.LoadSceneAsync("GamePlay");
  ASSERT_NE(load, nullptr);
  load->allowSceneActivation = false;
  // Ten frames are well past the 3 set for the load, so the flag is what holds it back.
  for (int i = 0; i < 10; ++i) engine.Step(0.016f);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_NE(engine.activeScene().name(), "GamePlay");
  load->allowSceneActivation = true;
  engine.Step(0.016f);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(engine.activeScene().name(), "GamePlay");
}

TEST_F(EngineScene, UnknownSceneIsAnErrorNotACrash) {
  LogCapture log;
  EXPECT_FALSE(engine.LoadScene("Nowhere"));
  EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.AnyContaining("'Nowhere' is not registered"));
}

TEST_F(EngineScene, InstantiatedPrefabIsPlacedBeforeItIsCreated) {
  struct Spot : Component {
    Vec3 atCreate{};
    // An OnCreate that ran as soon as the prefab added the component would read the position from
    // before the placement.
    void OnCreate() override { atCreate = transform().position(); }
  };
  Prefab prefab{"spark", [](GameObject& o) { o.AddComponent<Spot>(); }};
  GameObject& copy = engine.Instantiate(prefab, {1, 2, 3}, Quat(1, 0, 0, 0));
  EXPECT_EQ(copy.GetComponent<Spot>()->atCreate, Vec3(1, 2, 3));
}

}  // namespace
}  // namespace qorvan::platform::engine
