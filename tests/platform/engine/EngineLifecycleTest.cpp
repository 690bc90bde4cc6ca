#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"

namespace qorvan::platform::engine {
namespace {

// Shared by the probes of a test and cleared in SetUp, since a global outlives each test's engine.
std::vector<std::string> journal;

// Writes every hook it receives to the journal as "<name>.<hook>".
class Probe : public Component {
 public:
  explicit Probe(std::string name) : name_(std::move(name)) {}
  std::function<void()> onCreate, onStart;

 protected:
  void OnCreate() override {
    Note("create");
    if (onCreate) onCreate();
  }
  void OnEnable() override { Note("enable"); }
  void OnStart() override {
    // Noted before the callback, so whatever the callback sets off appears after this entry.
    Note("start");
    if (onStart) onStart();
  }
  void OnFrame() override { Note("frame"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) { journal.push_back(name_ + "." + hook); }
  std::string name_;
};

class EngineLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

TEST_F(EngineLifecycle, CreateEnableStartFrameInOrder) {
  GameObject& a = engine.CreateObject("a");
  a.AddComponent<Probe>("a");
  engine.Step(0.016f);
  engine.Step(0.016f);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.frame", "a.frame"}));
}

TEST_F(EngineLifecycle, InactiveObjectIsCreatedWhenFirstActivatedEvenInsideAnotherStart) {
  GameObject& level = engine.CreateObject("level");
  level.SetActive(false);
  level.AddComponent<Probe>("level");
  GameObject& hub = engine.CreateObject("hub");
  auto& hubProbe = hub.AddComponent<Probe>("hub");
  GameObject& other = engine.CreateObject("other");
  other.AddComponent<Probe>("other");
  hubProbe.onStart = [&] {
    level.SetActive(true);
    journal.push_back("after-activate");
  };
  // Drops the create and enable entries of hub and other, written as soon as their probes were
  // added. Level has none yet, being inactive.
  journal.clear();
  engine.Step(0.016f);
  // The level is created at once inside the hub's start, and started later in the same pass.
  EXPECT_EQ(journal, (std::vector<std::string>{"hub.start", "level.create", "level.enable",
                                               "after-activate", "other.start", "level.start",
                                               "hub.frame", "other.frame", "level.frame"}));
}

TEST_F(EngineLifecycle, EnableFollowsBothObjectAndComponentFlags) {
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = engine.CreateObject("child", &parent.transform());
  auto& probe = child.AddComponent<Probe>("c");
  engine.Step(0.016f);
  journal.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  probe.SetEnabled(false);  // no call: it is not live anyway
  parent.SetActive(true);   // still disabled by its own flag
  probe.SetEnabled(true);
  engine.Step(0.016f);
  // There is no second c.start: the component started in the first step, and enabling it again
  // does not repeat that.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.disable", "c.enable", "c.frame"}));
}

TEST_F(EngineLifecycle, StartWaitsUntilTheComponentIsFirstLive) {
  GameObject& a = engine.CreateObject("a");
  auto& probe = a.AddComponent<Probe>("a");
  probe.SetEnabled(false);
  engine.Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.disable"}));
  probe.SetEnabled(true);
  engine.Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.disable", "a.enable",
                                               "a.start", "a.frame"}));
}

TEST_F(EngineLifecycle, DestroyAtEndOfFrameEmptiesHandles) {
  GameObject& a = engine.CreateObject("a");
  auto& probe = a.AddComponent<Probe>("a");
  // Handles are taken before the step because a and probe must not be used once the frame has
  // destroyed them.
  Ref<GameObject> objectRef(a);
  Ref<Probe> probeRef(probe);
  probe.onStart = [&] {
    engine.Destroy(a);
    EXPECT_TRUE(objectRef);  // still there until the frame ends
  };
  engine.Step(0.016f);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(journal.back(), "a.destroy");
  EXPECT_EQ(journal[journal.size() - 2], "a.disable");
}

struct Single : Component {
  static inline Single* Instance = nullptr;
  void OnCreate() override {
    // A later copy removes its whole object and returns early, leaving Instance on the first one.
    if (Instance) {
      Engine::Current().Destroy(gameObject());
      return;
    }
    Instance = this;
  }
  void OnDestroy() override {
    // The check keeps a dying second copy from clearing the first one's pointer.
    if (Instance == this) Instance = nullptr;
  }
};

TEST_F(EngineLifecycle, SecondSingletonCopyDestroysItselfOnCreate) {
  engine.CreateObject("first").AddComponent<Single>();
  Single* first = Single::Instance;
  engine.CreateObject("second").AddComponent<Single>();
  engine.Step(0.016f);
  EXPECT_EQ(Single::Instance, first);
  EXPECT_EQ(engine.FindObject("second"), nullptr);
}

TEST(EventTest, UnsubscribeDuringRaiseSkipsTheRemovedListener) {
  Event<int> event;
  std::vector<int> seen;
  int second = 0;
  event.Subscribe([&](int v) {
    seen.push_back(v);
    // The id is captured by reference because it is known only after the next Subscribe. The
    // second raise passes an id that is already removed, which must do no harm.
    event.Unsubscribe(second);
  });
  second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
  event.Invoke(1);
  event.Invoke(2);
  // A removed listener that still ran in the first raise would add 10 after the 1.
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace qorvan::platform::engine

namespace qorvan::platform::engine {
namespace {

// A second copy that destroys itself while a scene loads must not be torn down mid-creation.
struct SelfDestroying : Component {
  bool afterDestroy = false;
  void OnCreate() override {
    Engine::Current().Destroy(gameObject());
    afterDestroy = true;  // still safe to touch: destruction waits until activation is over
  }
};

TEST(EngineDeferredDestroy, DestroyDuringCreationOutsideAFrameWaits) {
  Engine engine;
  engine.RegisterScene("S",
                       [](Scene& s) { s.CreateObject("copy").AddComponent<SelfDestroying>(); });
  engine.LoadScene("S");
  // No frame is stepped in between: the copy is already gone when LoadScene returns.
  EXPECT_EQ(engine.FindObject("copy"), nullptr);
  GameObject& direct = engine.CreateObject("direct");
  // Taken before the component is added, because the object is destroyed by the time that call
  // returns and direct can no longer be used.
  Ref<GameObject> ref(direct);
  direct.AddComponent<SelfDestroying>();
  EXPECT_FALSE(ref);
}

// Uses only the frame and late passes, and tells which one called it.
class PassProbe : public Component {
 public:
  explicit PassProbe(std::string name) : name_(std::move(name)) {}

 protected:
  void OnFrame() override { journal.push_back(name_ + ".frame"); }
  void OnLateFrame() override { journal.push_back(name_ + ".late"); }

 private:
  std::string name_;
};

class Quiet : public Component {};

// Components that leave a pass out keep their neighbours in it while the live list is compacted
// and while they go out of and come back into play.
TEST_F(EngineLifecycle, PassesKeepCallingTheirHooksAcrossCompactionAndReenabling) {
  GameObject& quietFirst = engine.CreateObject("q1");
  quietFirst.AddComponent<Quiet>();
  auto& a = engine.CreateObject("a").AddComponent<PassProbe>("a");
  engine.CreateObject("q2").AddComponent<Quiet>();
  auto& b = engine.CreateObject("b").AddComponent<PassProbe>("b");
  engine.Step(0.016f);
  engine.Step(0.016f);
  journal.clear();
  engine.Destroy(quietFirst);  // a hole before both probes: their slots move down
  a.SetEnabled(false);
  a.SetEnabled(true);  // live again in a new slot, at the end
  engine.Step(0.016f);
  engine.Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"b.frame", "a.frame", "b.late", "a.late", "b.frame",
                                               "a.frame", "b.late", "a.late"}));
  EXPECT_TRUE(b.isActiveAndEnabled());
}

}  // namespace
}  // namespace qorvan::platform::engine
