/*
 * Tests the animator controllers at three depths. Parsing is checked on JSON text, where each
 * mistake must be reported with its file and path. The library is checked with files written to a
 * temporary folder, including broken and missing ones. Last, the game's own controller files are
 * loaded and played: tests set parameters, step the engine and watch which state the animator is
 * in and which operations its events call on a listener component.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace qorvan::platform::animation {
namespace {

using engine::Engine;

// Without QORVAN_DATA the folder is taken relative to the working directory, so the tests that
// read the game's files must then be run from the directory that holds data.
std::filesystem::path DataFolder() {
  const char* data = std::getenv("QORVAN_DATA");
  return data ? std::filesystem::path(data) : std::filesystem::path("data");
}

// Looks for a fragment in every line, so a case need not fix the whole wording or the order of the
// errors.
bool AnyErrorContains(const std::vector<std::string>& errors, const std::string& fragment) {
  for (const std::string& e : errors)
    if (e.find(fragment) != std::string::npos) return true;
  return false;
}

// State b leaves out "loop", so the test below also checks that it defaults to false. Its event at
// 0.1 lies within its length of 0.5, as the parser demands.
constexpr const char* kGood = R"({
  "parameters": [{"name": "Go", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
  "states": [{"name": "a", "length": 1, "loop": true},
             {"name": "b", "length": 0.5, "events": [{"time": 0.1, "call": "Shoot"}]}],
  "transitions": [{"from": "a", "to": "b", "when": [{"parameter": "Go", "equals": true}]}]
})";

TEST(AnimatorControllerParse, ReadsParametersStatesTransitionsAndEvents) {
  std::vector<std::string> errors;
  const AnimatorController c = AnimatorController::Parse(kGood, "good.json", errors);
  // The message after << is evaluated only when the check fails, and then the list has a first
  // entry.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(c.parameters().size(), 2u);
  EXPECT_EQ(c.parameters()[1].type, AnimatorParameterType::Trigger);
  ASSERT_EQ(c.states().size(), 2u);
  EXPECT_TRUE(c.states()[0].loop);
  EXPECT_FALSE(c.states()[1].loop);
  ASSERT_EQ(c.states()[1].events.size(), 1u);
  EXPECT_EQ(c.states()[1].events[0].operation, "Shoot");
  ASSERT_EQ(c.transitions().size(), 1u);
  EXPECT_EQ(c.transitions()[0].checks[0].mode, AnimatorConditionMode::If);
}

TEST(AnimatorControllerParse, MistakesNameTheFileAndTheJsonPath) {
  struct Case {
    const char* text;
    const char* error;  // a fragment of one error line
    size_t parametersKept;
  };
  // Indexes in the paths count from 0, so a bad second state is reported as /states/1. Parameters
  // that were read correctly survive a mistake elsewhere, while a parameter that is itself wrong
  // is dropped: the type "colour" keeps 0, the length -1 keeps 1.
  const std::vector<Case> cases{
      {"{ not json", "broken.json: not valid JSON", 0},
      {R"([1, 2])", "broken.json: expected an object", 0},
      {R"({"parameters": [{"name": "Go", "type": "bool"}]})", "broken.json: /states: missing", 1},
      {R"({"parameters": [{"name": "Go", "type": "colour"}], "states": []})",
       "broken.json: /parameters/0/type", 0},
      {R"({"parameters": [{"name": "Go", "type": "bool", "default": 2.5}], "states": []})",
       "broken.json: /parameters/0/default", 0},
      {R"({"parameters": [{"name": "Go", "type": "bool"}],
           "states": [{"name": "a", "length": 1}, {"name": "b", "length": -1}]})",
       "broken.json: /states/1: length must be a positive number", 1},
      {R"({"states": [{"name": "a", "length": "long"}]})",
       "broken.json: /states/0/length: expected a number", 0},
      {R"({"states": [{"name": "a", "length": 1, "events": [{"time": 3, "call": "Shoot"}]}]})",
       "broken.json: /states/0/events/0: event time must lie within the clip", 0},
      {R"({"parameters": [{"name": "Go", "type": "bool"}],
           "states": [{"name": "a", "length": 1}],
           "transitions": [{"from": "a", "to": "a", "when": [{"parameter": "Gone"}]}]})",
       "broken.json: /transitions/0/when/0/parameter: no parameter \"Gone\"", 1},
      {R"({"parameters": [{"name": "Go", "type": "bool"}],
           "states": [{"name": "a", "length": 1}],
           "transitions": [{"from": "a", "to": "a", "when": [{"parameter": "Go", "greater": 1}]}]})",
       "broken.json: /transitions/0: that test does not apply to bool \"Go\"", 1},
      {R"({"states": [{"name": "a", "length": 1}], "transitions": [{"from": "x", "to": "a", "exitTime": 1}]})",
       "broken.json: /transitions/0: no state \"x\" to leave", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    const AnimatorController controller = AnimatorController::Parse(c.text, "broken.json", errors);
    EXPECT_TRUE(AnyErrorContains(errors, c.error))
        << c.text << "\n  got: " << (errors.empty() ? "no error" : errors.front());
    // A single mistake costs the controller all its states, even correct ones. In the case with
    // length -1, state a is dropped along with b.
    EXPECT_TRUE(controller.states().empty()) << c.text;
    EXPECT_EQ(controller.parameters().size(), c.parametersKept) << c.text;
  }
}

class ControllerFiles : public ::testing::Test {
 protected:
  ControllerFiles() {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which the destructor deletes.
    folder = std::filesystem::temp_directory_path() / ("qorvan-anim-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine.System<AnimatorControllerLibrary>().SetFolder(folder);
  }
  ~ControllerFiles() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / (name + ".json")) << text;
  }

  Engine engine;
  std::filesystem::path folder;
};

TEST_F(ControllerFiles, BrokenFileIsReportedWithItsPathAndLeavesAnAnimatorWithoutStates) {
  // Length 0 is the edge of the rule that a length must be positive, and is refused just like a
  // negative one.
  Write("broken", R"({"parameters": [{"name": "Go", "type": "bool"}],
                      "states": [{"name": "a", "length": 0}]})");
  engine::LogCapture log;
  auto& object = engine.CreateObject("o");
  Animator& first = object.AddComponent<Animator>("broken");
  Animator& second = object.AddComponent<Animator>("broken");
  const std::string path = (folder / "broken.json").string();
  int reports = 0;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error &&
        line.text.find(path + ": /states/0") != std::string::npos)
      ++reports;
  EXPECT_EQ(reports, 1);  // read once, shared by both
  EXPECT_FALSE(first.hasStates());
  EXPECT_FALSE(second.LoadController("broken"));
  // The parameter was read before the bad state, so it still works on an animator without states.
  first.SetBool("Go", true);
  EXPECT_TRUE(first.GetBool("Go"));
  // Nothing is checked after these steps. They only have to run through with no state to play.
  engine.Step(0.1f);
  engine.Step(0.1f);
}

TEST_F(ControllerFiles, MissingFileIsReportedWithItsPath) {
  engine::LogCapture log;
  auto& object = engine.CreateObject("o");
  Animator& animator = object.AddComponent<Animator>("absent");
  EXPECT_TRUE(log.AnyContaining((folder / "absent.json").string() + ": cannot be read"));
  EXPECT_FALSE(animator.hasStates());
}

TEST_F(ControllerFiles, ControllerBuiltInCodeCanBeAddedByName) {
  auto c = std::make_shared<AnimatorController>("coded");
  c->AddState("only", 1, true);
  // The library files it under the name given to its constructor, so the animator finds "coded"
  // although no such file exists.
  engine.System<AnimatorControllerLibrary>().Add(c);
  auto& object = engine.CreateObject("o");
  // No step has been taken, so the animator must enter its state as soon as it is added.
  EXPECT_TRUE(object.AddComponent<Animator>("coded").IsInState("only"));
}

// Reads the game's real files through DataFolder(), so a mistake in the data fails here with its
// own message, before the behaviour tests below have to be puzzled over.
TEST(GameControllers, AllReadWithoutMistakes) {
  for (const char* name :
       {"agent", "enemy", "boss", "sniperboss", "victim", "walker", "bulletcamera"}) {
    std::vector<std::string> errors;
    const AnimatorController c = AnimatorController::LoadFile(
        DataFolder() / "animation" / (std::string(name) + ".json"), errors);
    EXPECT_TRUE(errors.empty()) << name << ": " << errors.front();
    EXPECT_FALSE(c.states().empty()) << name;
  }
}

// Calls the operations the game's controllers send.
class Listener : public engine::Component {
 public:
  // The names must match the "call" entries of the controllers' events. The lambdas hold this, so
  // the counters belong to the very component that was registered.
  Listener() {
    RegisterOperation("Shoot", [this] { ++shots; });
    RegisterOperation("MissionFailed", [this] { ++failed; });
  }
  int shots = 0;
  int failed = 0;
};

class GameControllerTest : public ::testing::Test {
 protected:
  void Run(float seconds) {
    // Rounds to the nearest number of steps, because a float quotient can fall just under a whole
    // number and lose a step if cut off. Run(0.1f) gives 2 steps.
    for (long n = std::lround(seconds / 0.05f); n > 0; --n) engine.Step(0.05f);
  }
  Engine engine;
  // Members are initialised in the order they are declared, so the engine must come before the
  // object, and the object before its listener.
  engine::GameObject& object = engine.CreateObject("actor");
  Listener& listener = object.AddComponent<Listener>();
};

TEST_F(GameControllerTest, EnemyShootsFromItsShootingStateUntilItDies) {
  Animator& enemy = object.AddComponent<Animator>("enemy");
  Run(1);
  EXPECT_EQ(listener.shots, 0);
  enemy.SetFloat("Run", 0);
  enemy.SetBool("Shoot", true);
  Run(2);
  EXPECT_TRUE(enemy.IsInState("Shoot"));
  EXPECT_GE(listener.shots, 2);
  enemy.SetBool("isDead", true);
  enemy.SetBool("Shoot", false);
  // Counted before the first step after the death, so a shot fired during the change to Dead would
  // be noticed as well.
  const int shots = listener.shots;
  Run(3);
  EXPECT_TRUE(enemy.IsInState("Dead"));
  EXPECT_EQ(listener.shots, shots);
}

TEST_F(GameControllerTest, EnemyHitReactionReturnsToShooting) {
  Animator& enemy = object.AddComponent<Animator>("enemy");
  enemy.SetBool("Shoot", true);
  Run(0.5f);
  enemy.SetTrigger("Hit");
  Run(0.1f);
  EXPECT_TRUE(enemy.IsInState("Hit"));
  // Shoot is still true, so once the hit reaction has run out the enemy goes back to firing
  // without being told again.
  Run(1);
  EXPECT_TRUE(enemy.IsInState("Shoot"));
}

TEST_F(GameControllerTest, VictimDeathEndsInMissionFailed) {
  Animator& victim = object.AddComponent<Animator>("victim");
  victim.SetBool("isDead", true);
  Run(1);
  EXPECT_EQ(listener.failed, 0);
  // The failure is called between 1 s and 2 s after the death. Comparing with exactly 1 also
  // catches a repeated call.
  Run(1);
  EXPECT_EQ(listener.failed, 1);
}

TEST_F(GameControllerTest, AgentZoomsFiresAndReturns) {
  Animator& agent = object.AddComponent<Animator>("agent");
  agent.SetBool("IsZoom", true);
  Run(0.1f);
  EXPECT_TRUE(agent.IsInState("Zoom"));
  agent.SetTrigger("Shoot");
  Run(0.1f);
  EXPECT_TRUE(agent.IsInState("Fire"));
  // The trigger is used up by the move to Fire while IsZoom stays true, so the agent returns to
  // Zoom and does not fire again.
  Run(0.5f);
  EXPECT_TRUE(agent.IsInState("Zoom"));
  // IsZoom has not been cleared, so death must win over zooming.
  agent.SetBool("IsDead", true);
  Run(0.1f);
  EXPECT_TRUE(agent.IsInState("Dead"));
}

}  // namespace
}  // namespace qorvan::platform::animation
