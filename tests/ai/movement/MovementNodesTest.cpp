/*
 * Checks the movement nodes from two sides. First, the classes that RegisterMovementNodes puts
 * into a registry must have the expected folders, exits, output counts and permissions. Second, a
 * brain built from such nodes must give the same text when it is written, parsed and written
 * again. Each test fills a registry of its own, and the second hands it to the parser.
 */
#include "ai/library/movement/MovementNodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/graph/Brain.h"
#include "ai/graph/BrainAsset.h"
#include "ai/library/movement/Approach.h"
#include "ai/library/movement/CoverFinder.h"
#include "ai/library/movement/FindClosestCover.h"
#include "ai/library/movement/MaintainDistance.h"
#include "ai/library/movement/MaintainDistanceExtension.h"
#include "ai/library/movement/MoveToRandomAgainst.h"
#include "ai/library/movement/QueryCovers.h"
#include "ai/library/movement/TakeCover.h"
#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec3;

TEST(AiMovementNodes, ClassesAreDeclaredForTheGraph) {
  NodeRegistry registry;
  RegisterMovementNodes(registry);
  // One row per action class, with the values its declaration must have. An empty success or
  // failure name means the class has no such exit, as with MaintainDistance, which has neither.
  const struct {
    const char* name;
    const char* folder;
    const char* success;
    const char* failure;
    int outputs;
    // aimAndFire stands for three permissions that agree in every row: aim, fire and crouch. Move
    // has its own column because QueryCovers allows it and the other rows do not.
    bool immediate, move, aimAndFire;
  } classes[] = {
      {"Approach", "Move", "Done", "", 0, false, false, true},
      {"MaintainDistance", "Move", "", "", 0, false, false, true},
      {"MoveDistanceFrom", "Move", "Done", "", 0, false, false, true},
      {"MoveToRandomAgainst", "Move", "Done", "", 0, false, false, true},
      {"MoveToRandomFrom", "Move", "Done", "Failure", 0, false, false, true},
      {"TakeCover", "Cover", "Done", "Failed", 0, false, false, true},
      {"FindClosestCover", "Find", "Found", "Failed", 2, true, false, false},
      {"FindCoverAgainst", "Find", "Found", "Failed", 2, true, false, false},
      {"FindCoverFrom", "Find", "Found", "Failed", 2, true, false, false},
      {"QueryCovers", "Query", "Found", "None", 3, false, true, true},
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(c.name);
    const NodeClass* type = registry.Find(c.name);
    // Ends the test on a missing class, since the checks below read through the pointer.
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Folder, c.folder);
    EXPECT_EQ(type->Success, c.success);
    EXPECT_EQ(type->Failure, c.failure);
    EXPECT_EQ(static_cast<int>(type->SuccessParameters.size()), c.outputs);
    EXPECT_EQ(type->Immediate, c.immediate);
    EXPECT_EQ(type->AllowsMove(), c.move);
    EXPECT_EQ(type->AllowsAim(), c.aimAndFire);
    EXPECT_EQ(type->AllowsFire(), c.aimAndFire);
    EXPECT_EQ(type->AllowsCrouch(), c.aimAndFire);
  }
  const NodeClass* extension = registry.Find("MaintainDistanceExtension");
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->Kind, NodeKind::Extension);
  EXPECT_EQ(extension->GetClass(), ExtensionClass::Move);
  // The registry key and the shown name differ: the extension is found under its full key, yet its
  // name is the same as that of the MaintainDistance action.
  EXPECT_EQ(extension->GetName(), "MaintainDistance");
  // The found cover's place is handed on as a position, under the kind the graph declares.
  const NodeClass& finder = *registry.Find("FindCoverFrom");
  // Index 1 is the second of the two outputs that the table expects for this class.
  EXPECT_EQ(finder.SuccessParameters[1].Name, "Position");
  EXPECT_EQ(finder.SuccessParameters[1].Type, ValueType::Object);
  EXPECT_TRUE(registry.Find("QueryCovers")->SuccessParameters[0].IsArray);
}

TEST(AiMovementNodes, ABrainOfThemSavesLoadsAndSavesAlike) {
  NodeRegistry registry;
  RegisterMovementNodes(registry);
  Brain brain;
  const int32_t layer = brain.AddLayer("Move");
  const int32_t enemy = brain.AddVariable(ValueType::Vector3, "Enemy", VariableClass::Visible);
  int32_t previous = 0;
  // Adds a top-level node and points the success transition of the node placed before it here, so
  // the order of the calls is the order of the chain. For the first node previous is still 0 and
  // nothing is linked; a node without a success transition is skipped in the same way.
  auto place = [&](std::unique_ptr<BaseAction> action) {
    const int32_t id = brain.AddAction(layer, 0, std::move(action), {0, 0});
    if (previous != 0 && brain.GetAction(previous)->SuccessTrigger != 0)
      brain.GetNodeTrigger(brain.GetAction(previous)->SuccessTrigger)->Target = id;
    previous = id;
    return id;
  };
  auto approach = std::make_unique<Approach>();
  approach->Position = Value::Builtin(static_cast<int32_t>(BuiltinValue::TargetPosition));
  approach->StopDistance = Value(1.25f);
  approach->Facing = Value(Direction::ForwardLeft);
  const int32_t first = place(std::move(approach));
  // Parent 0 selects the layer's own entry. place links only node to node, so the start of the
  // chain is connected by hand.
  brain.GetNodeTrigger(brain.GetEntry(layer, 0)->Init)->Target = first;
  auto finder = std::make_unique<FindCoverAgainst>();
  finder->EnemyPosition = Value::Variable(ValueType::Vector3, enemy);
  finder->AvoidDistance = Value(3.5f);
  place(std::move(finder));
  place(std::make_unique<FindCoverFrom>());
  place(std::make_unique<FindClosestCover>());
  auto take = std::make_unique<TakeCover>();
  take->Speed = Value(CharacterSpeed::Sprint);
  take->Cover = Value::Variable(ValueType::Object, enemy);
  place(std::move(take));
  place(std::make_unique<MoveToRandomAgainst>());
  place(std::make_unique<QueryCovers>());
  // Placed last because this class has no success exit, so no later node could be chained to it.
  const int32_t keeping = place(std::make_unique<MaintainDistance>());
  auto band = std::make_unique<MaintainDistanceExtension>();
  band->Position = Value(Vec3(1, 2, 3), ValueType::Vector3);
  band->ChargeSpeed = Value(CharacterSpeed::Walk);
  const int32_t extension = brain.AddExtension(layer, keeping, std::move(band));
  // AddExtension on the brain only makes the record; the action must also list its id.
  brain.GetAction(keeping)->AddExtension(extension);

  // The nodes carry a mix of builtin, variable, number, enum and vector values, and some keep
  // their defaults, so the text covers each of these forms.
  const std::string saved = BrainAsset::Write(brain);
  std::string error;
  const auto loaded = BrainAsset::ParseUnchecked(saved, "movement.json", registry, error);
  ASSERT_NE(loaded, nullptr) << error;
  // Comparing text with text shows that whatever the first write put down came through parsing,
  // without comparing the nodes field by field. A field that Write left out altogether would go
  // unnoticed.
  EXPECT_EQ(BrainAsset::Write(*loaded), saved);
  const MoveToRandomAgainst* again = nullptr;
  // The cast gives null for nodes of other classes, so the search goes on until the first match
  // and then keeps it.
  for (const auto& [id, node] : loaded->Actions)
    if (!again) again = dynamic_cast<const MoveToRandomAgainst*>(node.Action());
  ASSERT_NE(again, nullptr);
  // SightDistance was not set above, so this is its default, still there after loading. A builtin
  // is held as the negative of its enum value, which keeps it apart from the positive ids of
  // variables.
  EXPECT_EQ(again->SightDistance.ID, -static_cast<int32_t>(BuiltinValue::ViewDistance));
}

}  // namespace
}  // namespace qorvan::ai
