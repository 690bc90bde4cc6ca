#include "platform/engine/Singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace qorvan::platform::engine {
namespace {

// A long-lived singleton that every scene brings a copy of, as the game's managers are placed.
struct Manager : Component {
  static inline Ref<Manager> Instance;
  static inline int alive = 0;
  // What the last copy made was told: a copy that is not kept may be gone at once.
  static inline bool lastKept = false;
  bool kept = false;

  void OnCreate() override {
    ++alive;
    lastKept = kept = KeepOne(Instance, *this);
  }
  void OnDestroy() override {
    --alive;
    ReleaseOne(Instance, *this);
  }
};

class SingletonTest : public testing::Test {
 protected:
  SingletonTest() {
    Manager::Instance.Reset();
    Manager::alive = 0;
    for (const char* name : {"MenuScene", "GamePlay"})
      engine.RegisterScene(name,
                           [](Scene& s) { s.CreateObject("Manager").AddComponent<Manager>(); });
  }

  Engine engine;
};

TEST_F(SingletonTest, TheFirstCopyStaysInChargeAcrossLoadsAndLaterCopiesGo) {
  ASSERT_TRUE(engine.LoadScene("MenuScene"));
  Manager* first = Manager::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->kept);

  ASSERT_TRUE(engine.LoadScene("GamePlay"));
  engine.Step(0.02f);
  EXPECT_EQ(Manager::Instance.get(), first) << "kept across the load";
  EXPECT_EQ(Manager::alive, 1) << "the scene's own copy destroyed its object";
}

TEST_F(SingletonTest, OnlyTheInstanceReleasesItAndThenANewCopyTakesOver) {
  GameObject& a = engine.CreateObject("A");
  Manager& first = a.AddComponent<Manager>();
  engine.CreateObject("Copy").AddComponent<Manager>();
  EXPECT_FALSE(Manager::lastKept);
  engine.Step(0.02f);  // the copy's object is gone, and its release left the instance alone
  EXPECT_EQ(Manager::alive, 1);
  EXPECT_EQ(Manager::Instance.get(), &first);

  engine.Destroy(a);
  engine.Step(0.02f);
  EXPECT_FALSE(Manager::Instance);
  Manager& next = engine.CreateObject("B").AddComponent<Manager>();
  EXPECT_TRUE(next.kept);
  EXPECT_EQ(Manager::Instance.get(), &next);
}

}  // namespace
}  // namespace qorvan::platform::engine
