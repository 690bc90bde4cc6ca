/*
 * Checks how a brain is turned into JSON text and back. RichBrain builds one densely filled brain
 * for the round-trip tests, which compare both the text and the loaded objects. Other tests feed
 * hand-written text through Parse to pin the error messages and the fallbacks for missing parts.
 * The registry passed to a load decides which node classes and fields it accepts, so the older and
 * newer classes can act as a changed game. The last test reads brain files from the folder named
 * by QORVAN_DATA and needs that variable to be set.
 */
#include "ai/graph/BrainAsset.h"
#include "ai/library/GameNodes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/value/BuiltinValue.h"
#include "platform/engine/Log.h"
#include "tests/ai/nodes/TestNodes.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec2;
using platform::engine::Vec3;

// The same classes as the game had them one version earlier or later.
namespace older {
// Carries the same registered name as test::Wait but describes no fields, so a stored Duration has
// nowhere to go when this class is the one registered.
class Wait final : public ActionOf<Wait> {
 public:
  static NodeClass Describe() { return NodeClassBuilder<Wait>("Wait").Success("Done"); }
  AIResult Update(State&, int32_t, ActionState&) const override { return AIResult::Finish(); }
};
}  // namespace older
namespace newer {
// Keeps Duration and adds Jitter, so that text written with test::Wait lacks one of the fields
// this class describes.
class Wait final : public ActionOf<Wait> {
 public:
  Value Duration = Value(1.0f);
  // The value a loaded Wait must show when its text has no Jitter.
  Value Jitter = Value(0.25f);
  static NodeClass Describe() {
    return NodeClassBuilder<Wait>("Wait")
        .Success("Done")
        .Field<&Wait::Duration>("Duration")
        .Field<&Wait::Jitter>("Jitter");
  }
  AIResult Update(State&, int32_t, ActionState&) const override { return AIResult::Finish(); }
};
// Describes no fields and a single success output, fewer than test::Probe has. Loading an old
// Probe with it tests both a refused field and an output that has gone.
class Probe final : public ActionOf<Probe> {
 public:
  static NodeClass Describe() {
    return NodeClassBuilder<Probe>("Probe")
        .Success("Found")
        .SuccessParameter("Where", ValueType::Vector3)
        .Failure("Lost");
  }
  AIResult Update(State&, int32_t, ActionState&) const override { return AIResult::Finish(); }
};
}  // namespace newer

// The fixed name "test.json" starts each error message, which lets the tests state a full position
// such as "test.json:1:4". On failure the result is null and error holds the message.
std::unique_ptr<Brain> Parse(const std::string& text, const NodeRegistry& registry,
                             std::string& error) {
  return BrainAsset::Parse(text, "test.json", registry, error);
}

// A brain with something in every field the file keeps.
std::unique_ptr<Brain> RichBrain() {
  // Values are chosen to differ from defaults where that matters: TriggerInvestigation is true in
  // a fresh brain, so a false that comes back must have been stored. The tests compare against
  // this brain, so a field worth keeping should be filled here and checked in
  // LoadedBrainHoldsWhatWasSaved.
  auto brain = std::make_unique<Brain>();
  brain->TriggerInvestigation = false;
  brain->CoverInvestigationTimer = 6.5f;
  brain->CommunicateDelay = 0.1f;
  brain->StopOnDeath = false;
  // The layers are addressed by their index further down, 0 for Combat and 1 for Reactions, so
  // their order counts.
  brain->AddLayer("Combat");
  brain->AddLayer("Reactions");
  brain->Layers[1].IsFreezingLayersAbove = true;

  const int32_t home = brain->AddVariable(ValueType::Vector3, "Home", VariableClass::Visible);
  // This reference is finished with before the next variable is added, so it does not depend on
  // how the brain stores its variables.
  Variable& homeVar = *brain->GetVariable(home);
  homeVar.Value.Vector = Vec3(1.5f, 0, -3);
  homeVar.LocalEditorRect = {1, 2, 3, 4};
  homeVar.OwningNode = 3;
  homeVar.HasConnection = true;
  const int32_t waypoints = brain->AddVariable(ValueType::Array, "Path", VariableClass::Listed);
  // Three elements are stored but only two are counted, so the 9 lies outside the value. The
  // second element is a text although the list is marked as Vector3, which shows that elements
  // keep a kind of their own.
  brain->GetVariable(waypoints)->Value =
      Value(std::make_shared<std::vector<Value>>(std::vector<Value>{
                Value(Vec3(1, 2, 3), ValueType::Vector3), Value("x"), Value(9.0f)}),
            2, ValueType::Vector3);
  const int32_t mood = brain->AddVariable(ValueType::Speed, "Mood", VariableClass::Listed);
  brain->GetVariable(mood)->Value = Value(CharacterSpeed::Sprint);

  // Both the probe's Signal field and a custom node trigger refer to this trigger by its id, so it
  // has to exist before either.
  const int32_t alarm = brain->AddTrigger("Alarm");
  brain->GetTrigger(alarm)->AddValue("Where", ValueType::Vector3);

  // Becomes the parent of the probe below, so that the file contains a nested action as well as
  // top-level ones.
  const int32_t super = brain->AddSuperAction(0, 0, Vec2(10, 20));
  auto probe = std::make_unique<test::Probe>();
  probe->Target = Value::Builtin(static_cast<int32_t>(BuiltinValue::AimTarget));
  // Each element has a different payload: four enum kinds, a bool, a 2D vector and a variable
  // reference. One list thus exercises many ways of writing a value.
  probe->Points = {Value(Direction::BackwardLeft),
                   Value(ActorTeam::Enemy),
                   Value(WeaponType::Sniper),
                   Value(CharacterFacing::Back),
                   Value(true),
                   Value(Vec2(0.1f, -7)),
                   Value::Variable(ValueType::Vector3, home)};
  probe->Avoid = {Value(Vec3(0, 0, 9), ValueType::Vector3), Value("corner")};
  probe->Store.ID = home;
  probe->Signal.ID = alarm;
  probe->Event = AIEvent::HearFriendTarget;
  // 0.3 has no exact binary form, which makes it a good probe for how floats are written; the
  // byte-stability test looks for its short text.
  probe->Radius = 0.3f;
  probe->Tries = -12;
  probe->Loud = true;
  // The quotes and the line break must be escaped in JSON and come back unchanged.
  probe->Label = "quoted \"label\"\nwith a line";
  probe->Pace = CharacterSpeed::Walk;
  probe->Mode = test::ProbeMode::Angry;
  // The fields are set before this line because the move hands the probe over to the brain; from
  // here on it is reached through its id.
  const int32_t probeId = brain->AddAction(0, super, std::move(probe), Vec2(-5, 5));
  // Still used after the wait action is added further down, so it relies on the brain keeping
  // existing action nodes in place when another is inserted.
  ActionNode& probeNode = *brain->GetAction(probeId);
  probeNode.HasLimitedTime = true;
  probeNode.TimeLimit = Value(2.5f);
  // Takes the brain because the trigger is a record of its own there; the node keeps only its id
  // in TimeOutTrigger.
  probeNode.AddTimeOutTrigger(*brain);
  probeNode.EditorWidth = 140;
  probeNode.HasEditorLeftConnection = true;
  probeNode.LabelWidth = 80;
  // The link runs both ways: the extension names the probe as its owner, and the probe lists the
  // extension's id. Both sides are compared or checked after loading.
  const int32_t burst = brain->AddExtension(0, probeId, std::make_unique<test::BurstExtension>());
  brain->GetExtension(burst)->Owner = probeId;
  probeNode.AddExtension(burst);

  const int32_t wait = brain->AddAction(0, 0, std::make_unique<test::Wait>(), Vec2(0, 50));
  // Wires the flow by trigger targets: the layer's entry leads to wait, whose success leads to the
  // super action, whose own entry leads to the probe inside it.
  brain->GetNodeTrigger(brain->Layers[0].Entry.Init)->Target = wait;
  brain->GetNodeTrigger(brain->GetAction(wait)->SuccessTrigger)->Target = super;
  brain->GetNodeTrigger(brain->GetAction(super)->Entry->Init)->Target = probeId;
  // The probe's two results leave the super action through special ids that stand for success and
  // failure and belong to no node.
  brain->GetNodeTrigger(probeNode.SuccessTrigger)->Target = Brain::ExitID;
  brain->GetNodeTrigger(probeNode.FailureTrigger)->Target = Brain::FailID;

  const int32_t onHit = brain->AddNodeTrigger("Hit", AIEvent::GetHit);
  // Attached to the layer's Any node and not to a single action, so that its trigger list is
  // written with something in it too.
  brain->Layers[0].Any.Triggers.push_back(onHit);
  brain->GetNodeTrigger(onHit)->Target = wait;
  const int32_t heard = brain->AddNodeCustomTrigger("Alarm heard", alarm);
  brain->GetAction(wait)->Triggers.push_back(heard);
  const int32_t check = brain->AddNodeExpressionTrigger("Visible", false);
  // Of the three added triggers this one gets the most fields: an expression, an editor rectangle
  // and an owner.
  NodeTrigger& checkTrigger = *brain->GetNodeTrigger(check);
  checkTrigger.Expression = Value::Builtin(static_cast<int32_t>(BuiltinValue::IsTargetVisible));
  checkTrigger.Expression.Type = ValueType::Boolean;
  checkTrigger.LocalEditorRect = {5, 6, 7, 8};
  checkTrigger.Owner = wait;
  brain->GetAction(wait)->Triggers.push_back(check);

  auto save = std::make_unique<test::SaveValue>();
  save->Variable = home;
  // A node trigger's Values hold the ids of the variables that receive its outputs. This save
  // therefore copies the first output of the hit event into Home.
  save->Value = Value::Variable(ValueType::Vector3, brain->GetNodeTrigger(onHit)->Values[0]);
  brain->AddExpression(0, 0, std::move(save), Vec2(7, 7));
  // Gives the second layer an expression, so that content outside layer 0 is written as well.
  brain->AddExpression(1, 0, std::make_unique<test::Sum>(), Vec2(0));
  const int32_t note = brain->AddComment(0, super, Vec2(1, 1));
  brain->GetComment(note)->Text = "Engage when seen";
  // Runs last, once the save expression and the triggers it depends on are in place, so that the
  // brain matches the state a load leaves it in.
  brain->RebuildSaveDatabase();
  return brain;
}

// Compares texts instead of objects, so a difference in order, number format or spacing fails as
// well.
TEST(AiBrainAsset, SaveLoadSaveIsByteStable) {
  const NodeRegistry registry = test::MakeRegistry();
  const auto brain = RichBrain();
  const std::string first = BrainAsset::Write(*brain);
  std::string error;
  const auto loaded = Parse(first, registry, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(BrainAsset::Write(*loaded), first);
  // Widened to a double, 0.3f would print as 0.30000001192092896; the file must hold the shortest
  // text that still reads back as the same float.
  EXPECT_NE(first.find("\"Radius\": 0.3,"), std::string::npos);  // short float texts
}

// Compares the loaded objects with the originals field by field, which catches content that the
// writer leaves out in both passes and that equal texts would hide.
TEST(AiBrainAsset, LoadedBrainHoldsWhatWasSaved) {
  const NodeRegistry registry = test::MakeRegistry();
  const auto brain = RichBrain();
  std::string error;
  const auto loaded = Parse(BrainAsset::Write(*brain), registry, error);
  ASSERT_NE(loaded, nullptr) << error;

  EXPECT_FALSE(loaded->TriggerInvestigation);
  EXPECT_EQ(loaded->CoverInvestigationTimer, 6.5f);
  EXPECT_EQ(loaded->CommunicateDelay, 0.1f);
  // The last id handed out must survive, or nodes added after a load could reuse ids that are
  // taken.
  EXPECT_EQ(loaded->_id, brain->_id);
  ASSERT_EQ(loaded->Layers.size(), 2u);
  EXPECT_TRUE(loaded->Layers[1].IsFreezingLayersAbove);
  EXPECT_EQ(loaded->Layers[0].Actions, brain->Layers[0].Actions);
  EXPECT_EQ(loaded->Layers[0].GlobalSaves, brain->Layers[0].GlobalSaves);
  EXPECT_EQ(loaded->Actions.size(), brain->Actions.size());
  EXPECT_EQ(loaded->NodeTriggers.size(), brain->NodeTriggers.size());
  EXPECT_EQ(loaded->Variables.size(), brain->Variables.size());

  // Walks the original's nodes and looks each up by id in the copy. The equal sizes checked above
  // rule out extra nodes on the other side.
  for (const auto& [id, node] : brain->Actions) {
    SCOPED_TRACE(id);
    const ActionNode* copy = loaded->GetAction(id);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, node.Name);
    EXPECT_EQ(copy->Parent, node.Parent);
    EXPECT_EQ(copy->Triggers, node.Triggers);
    EXPECT_EQ(copy->SuccessTrigger, node.SuccessTrigger);
    EXPECT_EQ(copy->TimeOutTrigger, node.TimeOutTrigger);
    EXPECT_EQ(copy->Extensions, node.Extensions);
    EXPECT_EQ(copy->IsSuperAction(), node.IsSuperAction());
    EXPECT_EQ(copy->EditorPosition, node.EditorPosition);
  }
  // RichBrain does not hand out the probe's id, so the node is found by its name, which only one
  // action carries.
  const auto& probe = *std::find_if(loaded->Actions.begin(), loaded->Actions.end(),
                                    [](const auto& e) { return e.second.Name == "Probe"; });
  // The cast relies on the registry having made a test::Probe for the stored class name "Probe".
  const auto& action = static_cast<const test::Probe&>(*probe.second.Action());
  // A built-in value is kept as the negated number of its enum member, which sets it apart from
  // variable and node ids, as those start at 1.
  EXPECT_EQ(action.Target.ID, -static_cast<int32_t>(BuiltinValue::AimTarget));
  ASSERT_EQ(action.Points.size(), 7u);
  EXPECT_EQ(action.Points[0].Direction(), Direction::BackwardLeft);
  EXPECT_EQ(action.Points[2].Weapon(), WeaponType::Sniper);
  EXPECT_EQ(action.Points[5].Vector2(), Vec2(0.1f, -7));
  ASSERT_EQ(action.Avoid.size(), 2u);  // a second list of values keeps its own elements
  EXPECT_EQ(action.Avoid[0].Vector3(), Vec3(0, 0, 9));
  EXPECT_EQ(action.Avoid[1].TextView(), "corner");
  EXPECT_EQ(action.Event, AIEvent::HearFriendTarget);
  // An exact comparison is right here, because the written text reads back to the very same float.
  EXPECT_EQ(action.Radius, 0.3f);
  EXPECT_EQ(action.Tries, -12);
  EXPECT_TRUE(action.Loud);
  EXPECT_EQ(action.Label, "quoted \"label\"\nwith a line");
  EXPECT_EQ(action.Pace, CharacterSpeed::Walk);
  EXPECT_EQ(action.Mode, test::ProbeMode::Angry);
  EXPECT_TRUE(probe.second.HasLimitedTime);
  EXPECT_EQ(probe.second.EditorWidth, 140);
  EXPECT_TRUE(probe.second.HasEditorLeftConnection);
  EXPECT_EQ(probe.second.LabelWidth, 80);

  // at() throws when an id is absent, so a lost variable fails the test instead of being created
  // empty.
  for (const auto& [id, variable] : brain->Variables) {
    SCOPED_TRACE(variable.Name);
    const Variable& copy = loaded->Variables.at(id);
    EXPECT_EQ(copy.Name, variable.Name);
    EXPECT_EQ(copy.Class, variable.Class);
    EXPECT_EQ(copy.OwningNode, variable.OwningNode);
    EXPECT_EQ(copy.LocalEditorRect, variable.LocalEditorRect);
    // Arrays may pass by Equals instead of IsEqual, since the loaded array has storage of its own;
    // other kinds must satisfy IsEqual.
    EXPECT_TRUE(copy.Value.IsEqual(variable.Value) ||
                (copy.Value.Type == ValueType::Array && copy.Value.Equals(variable.Value)));
  }
  // RichBrain adds a single extension, so the first entry is the one to check. The same goes for
  // the comment and the custom trigger below.
  const auto& extension = loaded->Extensions.begin()->second;
  EXPECT_EQ(static_cast<const test::BurstExtension*>(extension.Extension())->Shots.Float(), 3.0f);
  EXPECT_NE(extension.Owner, 0);
  EXPECT_EQ(loaded->Comments.begin()->second.Text, "Engage when seen");
  EXPECT_EQ(loaded->Triggers.begin()->second.Values[0].Name, "Where");
  // A save's target variable is a plain number field; it must come back, or the save stores
  // nothing.
  int saves = 0;
  // The expressions also include a Sum, so the cast picks out the saves. Counting them keeps the
  // loop from passing when no save was loaded.
  for (const auto& [id, node] : loaded->Expressions) {
    const auto* save = dynamic_cast<const test::SaveValue*>(node.Expression());
    if (!save) continue;
    ++saves;
    ASSERT_NE(loaded->GetVariable(save->Variable), nullptr);
    EXPECT_EQ(loaded->GetVariable(save->Variable)->Name, "Home");
  }
  EXPECT_EQ(saves, 1);
}

// Path was stored with three elements of which two count, so a load must give a count of 2 and
// those two elements in their order.
TEST(AiBrainAsset, ArrayValuesKeepTheirCountedElements) {
  const NodeRegistry registry = test::MakeRegistry();
  const auto brain = RichBrain();
  std::string error;
  const auto loaded = Parse(BrainAsset::Write(*brain), registry, error);
  ASSERT_NE(loaded, nullptr) << error;
  // Found by name, as RichBrain does not return the id. The null check stops the test before a
  // missing variable would be dereferenced.
  const Variable* path = nullptr;
  for (const auto& [id, variable] : loaded->Variables)
    if (variable.Name == "Path") path = &variable;
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->Value.Count(), 2);
  EXPECT_EQ(path->Value.SubType, ValueType::Vector3);
  EXPECT_EQ(path->Value.ElementAt(0).Vector, Vec3(1, 2, 3));
  EXPECT_EQ(path->Value.ElementAt(1).TextView(), "x");
}

TEST(AiBrainAsset, FilesRoundTripThroughSaveAndLoad) {
  const NodeRegistry registry = test::MakeRegistry();
  const auto brain = RichBrain();
  // A fixed name in the temporary folder, which the error check below repeats. Two runs at the
  // same time on one machine would share this file.
  const auto path = std::filesystem::temp_directory_path() / "qorvan_ai_brain_asset_test.json";
  std::string error;
  ASSERT_TRUE(BrainAsset::Save(*brain, path.string(), error)) << error;
  const auto loaded = BrainAsset::Load(path.string(), registry, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(BrainAsset::Write(*loaded), BrainAsset::Write(*brain));
  // Besides tidying up, this turns the same path into a missing file for the next check.
  std::filesystem::remove(path);

  EXPECT_EQ(BrainAsset::Load(path.string(), registry, error), nullptr);
  EXPECT_NE(error.find("qorvan_ai_brain_asset_test.json: cannot be opened"), std::string::npos);
  // The parent folder does not exist, so the save must report failure through its result and
  // message.
  EXPECT_FALSE(BrainAsset::Save(*brain, "/no/such/folder/brain.json", error));
  EXPECT_NE(error.find("cannot be written"), std::string::npos);
}

// Each row holds a broken text and a part of the message it must produce. The parts name the spot
// as a path with indexes from 0, so "/Layers/0/Actions/1" is the second action id of the first
// layer.
TEST(AiBrainAsset, DamagedFilesGiveAClearError) {
  const NodeRegistry registry = test::MakeRegistry();
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  // The start of a brain with one Probe action, cut off where its Attachment object belongs. Each
  // row that uses it supplies that object and then "}]}" to close the action, the list and the
  // brain.
  const std::string probe = R"({"Actions": [{"id": 1, "Name": "Probe", "Attachment": )";
  // Some rows differ only in which limit they hit: the id 3000000000 does not fit a 32-bit whole
  // number and is out of range, while 2147483647 fits and is refused by the lower limit on ids.
  // Likewise 1e300 is a valid double but too large for a float.
  const std::vector<Case> cases = {
      {"not JSON", "{ this is not json", "test.json:1:4: not valid JSON: "},
      {"empty file", "", "test.json:1:1: not valid JSON: "},
      {"not an object", "[1, 2]", "test.json:1:1: /: expected a brain object"},
      {"other format", R"({"Format": "qorvan.level"})", "/Format: not a brain asset"},
      {"newer version", R"({"Version": 2})", "/Version: made by a newer game (version 2)"},
      {"setting of the wrong type", R"({"TriggerInvestigation": 3})",
       "/TriggerInvestigation: expected true or false"},
      {"number setting as text", R"({"CoverCheckRange": "far"})",
       "/CoverCheckRange: expected a number"},
      {"huge number", R"({"CoverCheckRange": 1e300})", "/CoverCheckRange: number out of range"},
      {"layers not a list", R"({"Layers": {}})", "/Layers: expected a list of layers"},
      {"layer ids not numbers", R"({"Layers": [{"Actions": [1, "two"]}]})",
       "/Layers/0/Actions/1: expected a whole number"},
      {"id out of range", R"({"Layers": [{"Actions": [3000000000]}]})",
       "/Layers/0/Actions/0: number out of range"},
      {"record without id", R"({"Actions": [{"Name": "x"}]})", "/Actions/0: missing \"id\""},
      {"id zero", R"({"Actions": [{"id": 0}]})", "/Actions/0/id: ids start at 1"},
      {"id at the end of the range", R"({"Actions": [{"id": 2147483647}]})",
       "/Actions/0/id: ids above 1073741824 are refused"},
      {"last id at the end of the range", R"({"_id": 2147483647})",
       "/_id: ids above 1073741824 are refused"},
      {"id used twice", R"({"Actions": [{"id": 3}], "Comments": [{"id": 3}]})",
       "/Comments/0/id: the id 3 is used twice"},
      {"parent loop", R"({"Actions": [{"id": 1, "Parent": 2}, {"id": 2, "Parent": 1}]})",
       "/Actions/0/Parent: action node 1 \"\" sits inside itself"},
      {"value not an object", R"({"Variables": [{"id": 1, "Value": 5}]})",
       "/Variables/0/Value: expected a value object"},
      {"unknown kind", R"({"Variables": [{"id": 1, "Value": {"Type": "Vector4"}}]})",
       "/Variables/0/Value/Type: unknown name \"Vector4\""},
      {"payload of another kind",
       R"({"Variables": [{"id": 1, "Value": {"Type": "Float", "Vector3": [1, 2, 3]}}]})",
       "/Variables/0/Value/Vector3: does not fit a value of kind Float"},
      {"short vector",
       R"({"Variables": [{"id": 1, "Value": {"Type": "Vector3", "Vector3": [1, 2]}}]})",
       "/Variables/0/Value/Vector3: expected a list of 3 numbers"},
      {"unknown built-in", R"({"Variables": [{"id": 1, "Value": {"Builtin": "Mood"}}]})",
       "/Variables/0/Value/Builtin: unknown name \"Mood\""},
      {"id and built-in", R"({"Variables": [{"id": 1, "Value": {"ID": 4, "Builtin": "Self"}}]})",
       "/Variables/0/Value/Builtin: a value has either"},
      {"enum payload by bad number",
       R"({"Variables": [{"id": 1, "Value": {"Type": "Speed", "Speed": 9}}]})",
       "/Variables/0/Value/Speed: no member has the number 9"},
      {"attachment without class", probe + R"({"Fields": {}}}]})",
       "/Actions/0/Attachment: missing \"Class\""},
      {"class of the wrong kind",
       R"({"Expressions": [{"id": 1, "Attachment": {"Class": "Wait"}}]})",
       "/Expressions/0/Attachment/Class: \"Wait\" is an action class, not an expression class"},
      {"field of the wrong type", probe + R"({"Class": "Probe", "Fields": {"Radius": "far"}}}]})",
       "/Actions/0/Attachment/Fields/Radius: expected a number"},
      {"unknown enum member", probe + R"({"Class": "Probe", "Fields": {"Pace": "Crawl"}}}]})",
       "/Actions/0/Attachment/Fields/Pace: unknown name \"Crawl\""},
      {"unknown event", probe + R"({"Class": "Probe", "Fields": {"Event": "Sneeze"}}}]})",
       "/Actions/0/Attachment/Fields/Event: unknown name \"Sneeze\""},
      {"value list element",
       probe + R"({"Class": "Probe", "Fields": {"Points": [{"Type": "Float"}, 3]}}}]})",
       "/Actions/0/Attachment/Fields/Points/1: expected a value object"},
      {"comment with behaviour", R"({"Comments": [{"id": 1, "Attachment": {"Class": "Wait"}}]})",
       "/Comments/0/Attachment: comments have no behaviour object"},
      {"trigger kind by number", R"({"NodeTriggers": [{"id": 1, "Type": 7}]})",
       "/NodeTriggers/0/Type: no member has the number 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for every case, so a message left by an earlier row cannot satisfy the checks.
    std::string error;
    EXPECT_EQ(Parse(c.text, registry, error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.rfind("test.json:1:", 0), 0u) << error;
  }
}

TEST(AiBrainAsset, DeeplyNestedValuesAreRefused) {
  std::string value = R"({"Type": "Float"})";
  // Every pass wraps the value so far in one more array, adding the opening in front and the
  // closing "]}" behind. After 40 passes the float sits 40 arrays deep in otherwise valid JSON, so
  // only the nesting can be the cause of the refusal.
  for (int i = 0; i < 40; ++i) value.insert(0, R"({"Type": "Array", "Array": [)").append("]}");
  std::string error;
  EXPECT_EQ(
      Parse(R"({"Variables": [{"id": 1, "Value": )" + value + "}]}", test::MakeRegistry(), error),
      nullptr);
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

// Shows what a load fills in by itself and what it refuses. Missing fields and a low id counter
// are repaired, while unknown class and field names are errors.
TEST(AiBrainAsset, FallbacksForWhatTheFileLeavesOut) {
  const NodeRegistry registry = test::MakeRegistry();
  platform::engine::LogCapture log;
  std::string error;
  const auto brain = Parse(R"({
    "Layers": [{"Name": "Main", "Actions": [1, 2, 3], "Entry": {"Init": 4}}],
    "Actions": [
      {"id": 1, "Name": "Ghost", "SuccessTrigger": 5, "FailureTrigger": 6},
      {"id": 2, "Name": "Probe", "Attachment": {"Class": "Probe", "Fields": {"Tries": 9}},
       "SuccessTrigger": 7, "FailureTrigger": 8},
      {"id": 3, "Name": "Bare", "SuccessTrigger": 9, "FailureTrigger": 10}
    ],
    "NodeTriggers": [{"id": 4, "Target": 1}, {"id": 5, "Target": 2}, {"id": 6, "Target": 3},
                     {"id": 7}, {"id": 8}, {"id": 9}, {"id": 10}],
    "_id": 2
  })",
                           registry, error);
  ASSERT_NE(brain, nullptr) << error;
  // Missing fields keep the class's own values.
  const auto& probe = static_cast<const test::Probe&>(*brain->GetAction(2)->Action());
  // Tries comes from the file; Radius and Label are absent there and show the values the class
  // itself starts with.
  EXPECT_EQ(probe.Tries, 9);
  EXPECT_EQ(probe.Radius, 2.5f);
  EXPECT_EQ(probe.Label, "probe");
  // Missing record fields keep their defaults.
  EXPECT_EQ(brain->GetAction(3)->TimeLimit.Float(), 1.0f);
  EXPECT_TRUE(brain->TriggerInvestigation);
  // The stored last id was below the ids in use: raised, and ids made afterwards are fresh.
  EXPECT_TRUE(log.AnyContaining("test.json:11:12: /_id: below the highest id in use"));
  // The highest id in the text is 10, so the stored counter of 2 would have led to ids that node
  // triggers already hold.
  EXPECT_GE(brain->_id, 10);
  // The result triggers were named for the current classes.
  EXPECT_EQ(brain->GetNodeTrigger(brain->GetAction(2)->SuccessTrigger)->Name, "Found");
  // Ghost has no behaviour object and so no class to name its result; its success trigger is
  // called "Done".
  EXPECT_EQ(brain->GetNodeTrigger(brain->GetAction(1)->SuccessTrigger)->Name, "Done");

  // A negative counter would hand out the special ids: raised too.
  BrainAsset::LoadNotes notes;
  const auto empty = BrainAsset::Parse(R"({"_id": -5})", "test.json", registry, error, &notes);
  ASSERT_NE(empty, nullptr) << error;
  // With no records in the brain the counter is raised from -5 to 0, so the first new id is 1.
  EXPECT_EQ(empty->generateId(), 1);
  EXPECT_EQ(notes.Warnings.size(), 1u);
  // An unknown class or field would be lost on the next save: refused, with the likely name.
  for (
      const auto& [text, expected] : std::initializer_list<std::pair<const char*, const char*>>{
          {R"({"Actions": [{"id": 1, "Attachment": {"Class": "Wiat"}}], "_id": 1})",
           R"(test.json:1:48: /Actions/0/Attachment/Class: unknown node class "Wiat"; did you mean "Wait"?)"},
          {R"({"Actions": [{"id": 1, "Attachment": {"Class": "Wait", "Fields": {"Long": 1}}}], "_id": 2})",
           R"(/Actions/0/Attachment/Fields/Long: "Wait" has no field "Long")"}}) {
    // Position 1:48 in the first expected message is the opening quote of the misspelt class name,
    // the value itself and not its key.
    SCOPED_TRACE(text);
    EXPECT_EQ(BrainAsset::Parse(text, "test.json", registry, error, &notes), nullptr);
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

// Writes a brain with the current classes and loads the text with registries that hold changed
// classes under the same names. The ids taken here stay valid in the loaded brains, which is how
// nodes are found again.
TEST(AiBrainAsset, ClassesThatChangedBetweenVersions) {
  const NodeRegistry current = test::MakeRegistry();
  Brain brain;
  brain.AddLayer("Main");
  auto wait = std::make_unique<test::Wait>();
  wait->Duration = Value(4.0f);
  const int32_t waitId = brain.AddAction(0, 0, std::move(wait), Vec2(0));
  const int32_t probeId = brain.AddAction(0, 0, std::make_unique<test::Probe>(), Vec2(0));
  const std::string text = BrainAsset::Write(brain);
  // The id of the variable behind the probe's second success output, which newer::Probe no longer
  // has.
  const int32_t seen = brain.GetNodeTrigger(brain.GetAction(probeId)->SuccessTrigger)->Values[1];

  NodeRegistry later;
  later.Register<newer::Wait>();
  // Knows the name Probe but none of its stored fields, which is what makes the first load below
  // fail.
  later.Register<newer::Probe>();
  std::string error;
  // A stored field the class no longer has is named, not silently dropped with its value.
  EXPECT_EQ(Parse(text, later, error), nullptr);
  EXPECT_NE(error.find("/Attachment/Fields/Target: \"Probe\" has no field \"Target\""),
            std::string::npos)
      << error;
  // The ordered variant keeps the keys in the order of the file; the plain json type would sort
  // them.
  nlohmann::ordered_json edited = nlohmann::ordered_json::parse(text);
  // Removes the probe's stored fields but leaves its triggers and their outputs as the old class
  // wrote them. The load then gets past the field check and has to adjust the outputs to the newer
  // class.
  for (auto& action : edited["Actions"])
    if (action["Attachment"]["Class"] == "Probe") action["Attachment"].erase("Fields");
  auto upgraded = Parse(edited.dump(), later, error);
  ASSERT_NE(upgraded, nullptr) << error;
  // Wait still has its stored fields, so the 4 must arrive in the newer class, whose own default
  // is 1.
  const auto& newWait = static_cast<const newer::Wait&>(*upgraded->GetAction(waitId)->Action());
  EXPECT_EQ(newWait.Duration.Float(), 4.0f);
  EXPECT_EQ(newWait.Jitter.Float(), 0.25f);  // a new field starts at its default
  const NodeTrigger& found =
      *upgraded->GetNodeTrigger(upgraded->GetAction(probeId)->SuccessTrigger);
  // Where is the one success output that remains. The output behind the id noted earlier is
  // dropped, and its variable must not stay in the brain without an owner.
  EXPECT_EQ(found.Values.size(), 1u);  // the dropped output went, with its variable
  EXPECT_EQ(upgraded->GetVariable(seen), nullptr);
  // newer::Probe describes its failure result without parameters, so that trigger must hold no
  // outputs.
  EXPECT_EQ(upgraded->GetNodeTrigger(upgraded->GetAction(probeId)->FailureTrigger)->Values.size(),
            0u);

  // Wait alone is enough here, since the load already stops at its stored Duration and the message
  // names that field.
  NodeRegistry earlier;
  earlier.Register<older::Wait>();
  EXPECT_EQ(Parse(text, earlier, error), nullptr);
  EXPECT_NE(error.find("\"Wait\" has no field \"Duration\""), std::string::npos) << error;
  (void)current;
}

// Reads in binary mode so that line ends arrive untranslated, as the result is compared byte for
// byte. A file that cannot be opened gives an empty text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(AiBrainAsset, ExampleBrainsLoadCleanlyAndAreCanonical) {
  const char* data = std::getenv("QORVAN_DATA");
  // Stops here when the variable is not set, because a path cannot be built from a null pointer.
  ASSERT_NE(data, nullptr);
  // The shipped brains name the node classes of the whole game.
  NodeRegistry registry;
  // A class name the registry does not know makes a load fail, so the small test registry would
  // not do for these files.
  brain::RegisterGameNodes(registry);
  int count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(data) / "brains")) {
    // Other files in the folder are passed over and do not count towards the total.
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    ++count;
    // Made anew for each file, so the number of logged lines can be compared with that file's own
    // warnings.
    platform::engine::LogCapture log;
    std::string error;
    BrainAsset::LoadNotes notes;
    const auto brain = BrainAsset::Load(entry.path().string(), registry, error, &notes);
    ASSERT_NE(brain, nullptr) << error;
    // Warnings (a variable written but never read) are the designer's to weigh; nothing else
    // may be logged.
    EXPECT_EQ(log.Lines().size(), notes.Warnings.size());
    EXPECT_FALSE(brain->Layers.empty());
    // Loading is not enough: the file must be exactly what the writer would produce. A brain
    // edited by hand with other spacing or key order fails here until it is saved again through
    // BrainAsset.
    EXPECT_EQ(BrainAsset::Write(*brain), ReadFile(entry.path()));
  }
  // Without this check an empty folder would pass, as the loop would have tested nothing.
  EXPECT_GE(count, 1);
}

}  // namespace
}  // namespace qorvan::ai
