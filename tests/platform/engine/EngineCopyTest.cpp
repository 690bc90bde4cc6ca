#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace qorvan::platform::engine {
namespace {

std::vector<std::string> copyJournal;

// A copyable component with a field, writing its hooks as "<label>.<hook>".
class Counter : public Copyable<Counter> {
 public:
  std::string label;
  int count = 0;
  Ref<GameObject> other;
  // Copies an object during its first frame, as a brain's action does mid-frame.
  GameObject* copyOnFrame = nullptr;

 protected:
  void OnCreate() override { copyJournal.push_back(label + ".create"); }
  void OnStart() override { copyJournal.push_back(label + ".start"); }
  void OnFrame() override {
    if (!copyOnFrame) return;
    GameObject* original = copyOnFrame;
    copyOnFrame = nullptr;
    Engine::Current().Instantiate(*original);
  }
};

// Not copyable: copies go without it.
class Private : public Component {};

class EngineCopy : public ::testing::Test {
 protected:
  void SetUp() override { copyJournal.clear(); }
  Engine engine;
};

TEST_F(EngineCopy, CopyKeepsFieldsAndChildrenAndStartsOnce) {
  GameObject& holder = engine.CreateObject("holder");
  GameObject& crate = engine.CreateObject("crate", &holder.transform());
  crate.SetTag("Props");
  crate.SetLayer(5);
  crate.transform().SetLocalPosition({1, 2, 3});
  Counter& counter = crate.AddComponent<Counter>();
  counter.label = "copy";
  counter.count = 7;
  counter.other = Ref<GameObject>(holder);
  crate.AddComponent<Private>();
  GameObject& lid = engine.CreateObject("lid", &crate.transform());
  lid.AddComponent<Counter>().label = "lid";
  GameObject& hidden = engine.CreateObject("hidden", &crate.transform());
  hidden.SetActive(false);
  engine.Step(0.016f);
  counter.label = "copy";  // the original's hooks have run; what follows is the copy's
  copyJournal.clear();

  GameObject& copy = engine.Instantiate(crate);
  EXPECT_NE(&copy, &crate);
  EXPECT_EQ(copy.name(), "crate");
  EXPECT_EQ(copy.tag(), "Props");
  EXPECT_EQ(copy.layer(), 5);
  EXPECT_EQ(copy.transform().parent(), &holder.transform());
  EXPECT_EQ(copy.transform().localPosition(), Vec3(1, 2, 3));
  const Counter* copied = copy.GetComponent<Counter>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &counter);
  EXPECT_EQ(copied->count, 7);
  EXPECT_EQ(copied->other, &holder);
  EXPECT_EQ(copy.GetComponent<Private>(), nullptr);
  ASSERT_EQ(copy.transform().childCount(), 2);
  EXPECT_EQ(copy.transform().GetChild(0)->gameObject().name(), "lid");
  EXPECT_NE(copy.transform().GetChild(0)->gameObject().GetComponent<Counter>(), nullptr);
  EXPECT_FALSE(copy.transform().GetChild(1)->gameObject().activeSelf());
  // The original keeps its own children.
  EXPECT_EQ(crate.transform().childCount(), 2);

  // Created at once, started once before its first frame, like any new object.
  EXPECT_EQ(copyJournal, (std::vector<std::string>{"copy.create", "lid.create"}));
  engine.Step(0.016f);
  engine.Step(0.016f);
  EXPECT_EQ(copyJournal,
            (std::vector<std::string>{"copy.create", "lid.create", "copy.start", "lid.start"}));

  // Placed: at the world point, with the rotation given.
  GameObject& placed = engine.Instantiate(crate, {5, 0, 5}, QuatFromEuler({0, 90, 0}));
  EXPECT_NEAR(glm::distance(placed.transform().position(), Vec3(5, 0, 5)), 0, 1e-4f);
}

TEST_F(EngineCopy, CopyingDuringAFrameIsSafe) {
  GameObject& crate = engine.CreateObject("crate");
  crate.AddComponent<Counter>().label = "crate";
  // Enough other objects that the scene's list must grow while the frame walks its components.
  for (int i = 0; i < 64; ++i) engine.CreateObject("filler " + std::to_string(i));
  GameObject& spawner = engine.CreateObject("spawner");
  Counter& spawn = spawner.AddComponent<Counter>();
  spawn.label = "spawner";
  spawn.copyOnFrame = &spawner;
  engine.Step(0.016f);
  std::vector<Counter*> counters;
  engine.FindObjectsOfType(counters);
  ASSERT_EQ(counters.size(), 3u);
  engine.Step(0.016f);
  EXPECT_EQ(std::count(copyJournal.begin(), copyJournal.end(), "spawner.start"), 2);
}

}  // namespace
}  // namespace qorvan::platform::engine
