/*
 * Tests the reading, checking, writing and drawing of AI brains, which are JSON graphs of action
 * nodes, expressions and extensions joined by transitions. A fixture registers the game's node
 * classes, and the tests parse text against that registry, taking a null brain plus an error text
 * as refusal. One small brain is edited by text replacement to make broken graphs and a nested
 * one. Other tests compare output: the class catalogue with the registry, a drawing with the
 * committed file, and a saved brain with its second save. The last two tests find the shipped data
 * through QORVAN_DATA.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ai/graph/BrainAsset.h"
#include "ai/library/GameNodes.h"
#include "app/brain/BrainCatalog.h"
#include "app/brain/BrainDot.h"

namespace qorvan::brain {
namespace {

using Json = nlohmann::ordered_json;

// A small sound brain of the game's own classes: rest, look, chase while aiming, back to rest;
// a hit sends it chasing at once.
constexpr const char* kBase = R"({
  "Layers": [
    {"Name": "Main", "Actions": [2, 4, 6], "Expressions": [8],
     "Entry": {"Init": 1, "Triggers": []}, "Any": {"Triggers": [10]}}
  ],
  "Actions": [
    {"id": 2, "Name": "Rest", "SuccessTrigger": 3,
     "Attachment": {"Class": "Wait", "Fields": {"Duration": {"Type": "Float", "Float": 2}}}},
    {"id": 4, "Name": "Look", "SuccessTrigger": 5, "FailureTrigger": 11,
     "Attachment": {"Class": "If", "Fields": {"Value": {"Type": "Boolean", "ID": 8}}}},
    {"id": 6, "Name": "Chase", "SuccessTrigger": 7, "Extensions": [9],
     "Attachment": {"Class": "MoveTo",
                    "Fields": {"Position": {"Type": "Vector3", "Builtin": "TargetPosition"}}}}
  ],
  "Expressions": [
    {"id": 8, "Attachment": {"Class": "IsPositionVisible",
                             "Fields": {"Target": {"Type": "Vector3", "Builtin": "TargetPosition"}}}}
  ],
  "Extensions": [
    {"id": 9, "Attachment": {"Class": "AimExtension",
                             "Fields": {"Target": {"Type": "Object", "Builtin": "Target"}}}}
  ],
  "NodeTriggers": [
    {"id": 1, "Name": "Init", "Target": 2},
    {"id": 3, "Name": "Done", "Target": 4},
    {"id": 5, "Name": "True", "Target": 6},
    {"id": 7, "Name": "Done", "Target": 2},
    {"id": 10, "Name": "Hit", "Type": "Event", "Event": "GetHit", "Target": 6},
    {"id": 11, "Name": "False", "Target": 2}
  ],
  "_id": 11
})";

// GoogleTest builds a new fixture for each test, so each starts with a freshly filled registry and
// an empty error.
class BrainChecks : public ::testing::Test {
 protected:
  BrainChecks() { RegisterGameNodes(registry); }

  std::unique_ptr<ai::Brain> Parse(const std::string& text) {
    return ai::BrainAsset::Parse(text, "brain.json", registry, error, &notes);
  }

  ai::NodeRegistry registry;
  std::string error;
  ai::BrainAsset::LoadNotes notes;
};

// First proves that the unedited brain loads without warnings, so that each refusal below comes
// from the row's own edit.
TEST_F(BrainChecks, RefuseEveryBrokenBrainNamingPointerRecordAndLine) {
  ASSERT_NE(Parse(kBase), nullptr) << error;
  EXPECT_TRUE(notes.Warnings.empty()) << notes.Warnings.front();

  // Each row changes the base brain in the given places (each text replaced once) and names a
  // fragment of the error it must then give.
  struct Case {
    // Applied in order to the text as edited so far, each at its first match only: "Target": 2}
    // occurs in transitions 1, 7 and 11, and the edit lands in transition 1, hence /NodeTriggers/0
    // in the error.
    std::vector<std::pair<const char*, const char*>> edits;
    const char* error;
  };
  // Line and column count from 1 in the edited text, so the layout of the base brain is part of
  // these expectations. In 25:41 the line is that of transition 3 and column 41 is where 44
  // begins. An absent key has no place of its own, so 7:5 is the opening brace of the record that
  // lacks it.
  const std::vector<Case> cases = {
      // A Float expression fed to a Bool field.
      {{{"\"Class\": \"IsPositionVisible\"", "\"Class\": \"DistanceTo\""}},
       "brain.json:10:56: /Actions/1/Attachment/Fields/Value: (action node 4 \"Look\") the field "
       "\"Value\" takes Boolean, not Float (expression node 8 DistanceTo)"},
      // An object reference where a number is expected.
      {{{"\"Duration\": {\"Type\": \"Float\", \"Float\": 2}",
         "\"Duration\": {\"Type\": \"Object\", \"Builtin\": \"Target\"}"}},
       "/Actions/0/Attachment/Fields/Duration: (action node 2 \"Rest\") the field \"Duration\" "
       "takes Float, not Object (the built-in Target)"},
      {{{"\"Name\": \"Done\", \"Target\": 4", "\"Name\": \"Done\", \"Target\": 44"}},
       "brain.json:25:41: /NodeTriggers/1/Target: (transition 3 \"Done\") 44 names no action "
       "node"},
      {{{"\"SuccessTrigger\": 3,", "\"SuccessTrigger\": 33,"}},
       "/Actions/0/SuccessTrigger: (action node 2 \"Rest\") 33 names no transition"},
      {{{"\"SuccessTrigger\": 3,", ""}},
       "brain.json:7:5: /Actions/0/SuccessTrigger: (action node 2 \"Rest\") names no transition, "
       "but the node ends with "
       "\"Done\""},
      // A misspelt key would leave the brain in its first node for ever.
      {{{"\"Target\": 2}", "\"Taget\": 2}"}},
       "brain.json:24:40: /NodeTriggers/0/Taget: unknown key \"Taget\"; did you mean "
       "\"Target\"?"},
      {{{"\"Layers\": [", "\"Layers\": [{\"Name\": \"Other\", \"Actions\": [6]},"},
        {"\"Actions\": [2, 4, 6]", "\"Actions\": [2, 4]"}},
       "/NodeTriggers/2/Target: (transition 5 \"True\") leads from layer \"Main\" to action node "
       "6 \"Chase\" in layer \"Other\"; a transition stays in its layer"},
      {{{"\"Actions\": [2, 4, 6]", "\"Actions\": [2, 4]"}},
       "/Actions/2: (action node 6 \"Chase\") is in no layer"},
      {{{"\"Layers\": [", "\"Layers\": [{\"Name\": \"Other\", \"Actions\": [4]},"}},
       "/Layers/1/Actions/1: (layer 1 \"Main\") action node 4 \"Look\" is already listed in "
       "layer \"Other\""},
      {{{"\"Expressions\": [8]", "\"Expressions\": []"}},
       "/Expressions/0: (expression node 8 \"IsPositionVisible\") is in no layer"},
      {{{"{\"Class\": \"AimExtension\",", "{\"Class\": \"MoveToExtension\","},
        {"\"Fields\": {\"Target\": {\"Type\": \"Object\"",
         "\"Fields\": {\"Position\": {\"Type\": \"Object\""}},
       "/Actions/2/Extensions/0: (action node 6 \"Chase\") \"MoveTo\" does not allow Move "
       "extensions such as \"MoveToExtension\""},
      {{{"\"Event\": \"GetHit\"", "\"Event\": \"GetHti\""}},
       "/NodeTriggers/4/Event: unknown name \"GetHti\"; did you mean \"GetHit\"?"},
      {{{"\"Class\": \"Wait\"", "\"Class\": \"Wiat\""}},
       "brain.json:8:30: /Actions/0/Attachment/Class: unknown node class \"Wiat\"; did you mean "
       "\"Wait\"?"},
      {{{"\"Type\": \"Float\", \"Float\": 2", "\"Type\": \"Flaot\", \"Float\": 2"}},
       "/Actions/0/Attachment/Fields/Duration/Type: unknown name \"Flaot\"; did you mean "
       "\"Float\"?"},
      // One transition held by two nodes: saving would keep it in one place only.
      {{{"\"Any\": {\"Triggers\": [10]}", "\"Any\": {\"Triggers\": [1]}"}},
       "/Layers/0/Any/Triggers/0: (layer 0 \"Main\") transition 1 already belongs to layer "
       "\"Main\" (Entry/Init)"},
      {{{"{\"id\": 2, \"Name\": \"Rest\",", "{\"id\": 2, \"Name\": \"Rest\", \"Parent\": 2,"}},
       "/Actions/0/Parent: action node 2 \"Rest\" is its own parent"},
      {{{"\"Target\": 2}", "\"Target\": -3}"}},
       "/NodeTriggers/0/Target: (transition 1 \"Init\") leads to the super action's exit, but it "
       "leaves a node at the top level of a layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string text = kBase;
    for (const auto& [from, to] : c.edits) {
      const size_t at = text.find(from);
      // A reworded base brain could make an edit miss; this reports the text that was not found
      // rather than a puzzling parse result.
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, std::string(from).size(), to);
    }
    EXPECT_EQ(Parse(text), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(BrainChecks, CatalogueListsEveryClassAndItsDefaultsLoadBack) {
  const Json catalogue = Json::parse(WriteCatalog(registry));
  ASSERT_EQ(catalogue["Classes"].size(), registry.Classes().size());
  // A fixed total, to be changed together with the registered classes; the line above alone would
  // accept a class lost from both sides.
  EXPECT_EQ(catalogue["Count"], 155);

  // Every class once, in registry order, described, with its fields; and a node of every
  // class built from the catalogue's defaults alone loads and writes those defaults back.
  Json brain = {
      {"Actions", Json::array()}, {"Expressions", Json::array()}, {"Extensions", Json::array()}};
  int32_t id = 0;
  for (size_t i = 0; i < registry.Classes().size(); ++i) {
    const ai::NodeClass& type = *registry.Classes()[i];
    const Json& entry = catalogue["Classes"][i];
    SCOPED_TRACE(type.Name);
    EXPECT_EQ(entry["Name"], type.Name);
    EXPECT_FALSE(entry["Description"].get<std::string>().empty());
    ASSERT_EQ(entry["Fields"].size(), type.Fields.size());
    Json fields = Json::object();
    for (const Json& field : entry["Fields"])
      fields[field["Name"].get<std::string>()] = field["Default"];
    const char* table = entry["Kind"] == "Action"       ? "Actions"
                        : entry["Kind"] == "Expression" ? "Expressions"
                                                        : "Extensions";
    brain[table].push_back(
        {{"id", ++id}, {"Attachment", {{"Class", type.Name}, {"Fields", std::move(fields)}}}});
  }
  // These nodes belong to no layer and have no transitions, which the checked Parse refuses, so
  // the unchecked form is needed.
  const auto loaded =
      ai::BrainAsset::ParseUnchecked(brain.dump(), "catalogue.json", registry, error);
  ASSERT_NE(loaded, nullptr) << error;
  // The comparison pairs nodes by index, so writing must keep their order within each table.
  // ordered_json also compares the order of keys, so the fields must come back in the catalogue's
  // order.
  const Json written = Json::parse(ai::BrainAsset::Write(*loaded));
  for (const char* table : {"Actions", "Expressions", "Extensions"})
    for (size_t i = 0; i < brain[table].size(); ++i)
      EXPECT_EQ(written[table][i]["Attachment"]["Fields"], brain[table][i]["Attachment"]["Fields"])
          << written[table][i]["Attachment"]["Class"];
}

TEST_F(BrainChecks, DotDrawsEveryNodeAndTransitionOnce) {
  // A super action around the look and the chase, so nested drawing is covered too.
  std::string text = kBase;
  // A failed ASSERT inside a lambda leaves only the lambda: the test goes on with the later edits,
  // though it is already marked as failed.
  const auto edit = [&](const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  edit("\"Actions\": [2, 4, 6]", "\"Actions\": [2, 4, 6, 12]");
  edit("{\"id\": 4, \"Name\": \"Look\",", "{\"id\": 4, \"Name\": \"Look\", \"Parent\": 12,");
  edit("{\"id\": 6, \"Name\": \"Chase\",", "{\"id\": 6, \"Name\": \"Chase\", \"Parent\": 12,");
  // The line break in the search text picks the Actions table; the layer's own list has numbers
  // right after its bracket.
  edit("\"Actions\": [\n",
       "\"Actions\": [\n    {\"id\": 12, \"Name\": \"Hunt\", \"SuccessTrigger\": 14, "
       "\"FailureTrigger\": 15, \"Entry\": {\"Init\": 13, \"Triggers\": []}},\n");
  // Transition 3 now enters the super action 12, 13 is its way in to node 4, 14 its success and 15
  // its failure, which has no target.
  edit("{\"id\": 3, \"Name\": \"Done\", \"Target\": 4}",
       "{\"id\": 3, \"Name\": \"Done\", \"Target\": 12}, {\"id\": 13, \"Target\": 4}, "
       "{\"id\": 14, \"Target\": 2}, {\"id\": 15}");
  // Targets -3 and -4 stand for the super action's exit and failure. Only transition 7 matches
  // here, since 3 now leads to 12 and 14 has no name.
  edit("\"Name\": \"Done\", \"Target\": 2}", "\"Name\": \"Done\", \"Target\": -3}");
  edit("\"Name\": \"False\", \"Target\": 2}", "\"Name\": \"False\", \"Target\": -4}");
  edit("\"Event\": \"GetHit\", \"Target\": 6}", "\"Event\": \"GetHit\", \"Target\": 12}");
  edit("\"_id\": 11", "\"_id\": 15");
  const auto brain = Parse(text);
  ASSERT_NE(brain, nullptr) << error;

  // Of the nine transitions 15 has no target, which leaves eight edges. Edges carry a label as
  // nodes do, so with nine nodes there are 17 labels in all.
  const std::string dot = WriteDot(*brain);
  const auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = dot.find(what); at != std::string::npos; at = dot.find(what, at + 1)) ++n;
    return n;
  };
  // Nodes: three actions, the layer's entry and any, the super action's entry, any, exit, fail.
  EXPECT_EQ(count("[label="), 9u + count(" -> "));
  EXPECT_EQ(count("shape=box"), 3u);
  EXPECT_EQ(count("subgraph cluster_"), 2u);
  // Edges: every transition with a target (the unconnected failure 15 is not drawn).
  EXPECT_EQ(count(" -> "), 8u);
  EXPECT_EQ(count("a6 -> a12_exit [label=\"Done\"]"), 1u);
  // A Graphviz edge joins nodes, not clusters, so one that leaves or enters the super action is
  // tied to its entry point, and ltail or lhead clips it at the cluster's border. This is
  // transition 14, which has no name of its own and is labelled "Done" as the success of its node.
  EXPECT_EQ(count("a12_entry -> a2 [label=\"Done\", ltail=cluster_a12]"), 1u);
  EXPECT_EQ(count("l0_any -> a12_entry [label=\"Hit (GetHit)\", lhead=cluster_a12]"), 1u);
  EXPECT_EQ(count("a4 -> a12_fail [label=\"False\"]"), 1u);
}

// The picture in the data README is drawn from this graph: it must follow the brain.
TEST_F(BrainChecks, TheDocumentedGraphIsTheShippedBrains) {
  const char* data = std::getenv("QORVAN_DATA");
  ASSERT_NE(data, nullptr);
  // Takes the parent of the data folder as the project's root, so QORVAN_DATA must not end in a
  // slash: parent_path would then strip just the slash.
  const std::filesystem::path root = std::filesystem::path(data).parent_path();
  const auto brain =
      ai::BrainAsset::Load((root / "data/brains/guard.json").string(), registry, error);
  ASSERT_NE(brain, nullptr) << error;
  std::ifstream file(root / "docs/brains/guard.dot", std::ios::binary);
  const std::string committed{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(WriteDot(*brain), committed)
      << "redraw with: qorvan-brain --dot docs/brains/guard.dot --svg docs/brains/guard.svg "
         "data/brains/guard.json";
}

// Every leaf of a JSON document, by pointer, for the damage below to pick from.
void Leaves(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  // Empty objects and arrays yield nothing, while a null counts as a leaf like a number or a
  // string.
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) Leaves(value, at / key, out);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) Leaves(j[i], at / i, out);
  } else {
    out.push_back(at);
  }
}

TEST_F(BrainChecks, SaveLoadSaveIsByteStableForShippedAndDamagedBrains) {
  const char* data = std::getenv("QORVAN_DATA");
  ASSERT_NE(data, nullptr);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qorvan-brain-stable-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string first = (folder / "first.json").string();
  const std::string second = (folder / "second.json").string();
  const auto readAll = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  // What loads, saved, loaded and saved again, gives the same bytes.
  const auto stable = [&](const std::string& text, const std::string& name) {
    // A refused text is not a failure here: false lets the caller decide, which demands success
    // for shipped brains and merely counts it for damaged ones.
    auto brain = Parse(text);
    if (!brain) return false;
    EXPECT_TRUE(ai::BrainAsset::Save(*brain, first, error)) << error;
    auto again = ai::BrainAsset::Load(first, registry, error);
    EXPECT_NE(again, nullptr) << name << ": " << error;
    if (!again) return true;
    EXPECT_TRUE(ai::BrainAsset::Save(*again, second, error)) << error;
    // Compares the two saves, not the source text, whose layout need not survive the first save.
    EXPECT_EQ(readAll(first), readAll(second)) << name;
    return true;
  };

  int shipped = 0;
  int damagedLoaded = 0;
  // The fixed seed repeats the same numbers in every run. The order in which directory_iterator
  // visits files is unspecified, though, so with several brains the damage each receives can
  // differ between systems.
  std::mt19937 random(7);
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(data) / "brains")) {
    if (entry.path().extension() != ".json") continue;
    ++shipped;
    const std::string text = readAll(entry.path().string());
    EXPECT_TRUE(stable(text, entry.path().string())) << error;
    const Json original = Json::parse(text);
    std::vector<Json::json_pointer> leaves;
    Leaves(original, Json::json_pointer(), leaves);
    // Damage of the kinds hand edits make: a number changed, a flag flipped, a record dropped.
    for (int round = 0; round < 60; ++round) {
      Json damaged = original;
      for (int edit = 0; edit < 1 + round % 3; ++edit) {
        const Json::json_pointer& at = leaves[random() % leaves.size()];
        // An earlier edit of this round may have erased this leaf, and operator[] would bring it
        // back as null.
        if (!damaged.contains(at)) continue;
        Json& leaf = damaged[at];
        // Integers become -4 to 25, which takes in the special targets -3 and -4; the cast comes
        // before the subtraction because unsigned arithmetic would wrap. Leaves that are neither
        // integers nor flags, such as strings, are erased from their object, except at the top
        // level or inside an array.
        if (leaf.is_number_integer())
          leaf = static_cast<int>(random() % 30) - 4;
        else if (leaf.is_boolean())
          leaf = !leaf.get<bool>();
        else if (!at.parent_pointer().empty() && damaged[at.parent_pointer()].is_object())
          damaged[at.parent_pointer()].erase(at.back());
      }
      damagedLoaded += stable(damaged.dump(), entry.path().string() + " #" + std::to_string(round));
    }
  }
  std::filesystem::remove_all(folder);
  // Without these two checks, an empty folder or damage that was refused every time would let the
  // test pass with little or nothing compared.
  EXPECT_GE(shipped, 1);
  EXPECT_GT(damagedLoaded, 0);  // some damage is harmless, and those brains must be stable too
}

}  // namespace
}  // namespace qorvan::brain
