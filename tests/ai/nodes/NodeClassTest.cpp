/*
 * Checks the descriptors that node classes carry, the registry that creates nodes from them, and
 * the results that actions return. The first tests fill a NodeClass by hand and put it to the
 * static functions of BaseExtension. The next ones read descriptors produced by the Describe()
 * functions of the sample classes, either through an object's Descriptor() or through NodeClassOf,
 * which lead to the same instance. The registry tests depend on that shared instance, because they
 * compare descriptor addresses as well as names.
 */
#include "ai/nodes/NodeClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/NodeRegistry.h"
#include "platform/engine/Log.h"
#include "tests/ai/nodes/TestNodes.h"

namespace qorvan::ai {
namespace {

// Keeps the declarations in the order the case wrote them, since that order decides the answers;
// everything else in the descriptor stays at its default.
NodeClass WithAllows(std::vector<AllowDescriptor> allows) {
  NodeClass type;
  type.Allows = std::move(allows);
  return type;
}

// The first declaration whose kind covers the question decides, and with none the answer is no.
// For {Aim false, AimAndFire true}, aiming stops at the first entry and is refused, while firing
// is not covered by Aim and gets its yes from the second.
TEST(AiNodeClass, PermissionsTakeTheFirstMatchingDeclaration) {
  using K = AllowDescriptor::Kind;
  struct Case {
    const char* name;
    std::vector<AllowDescriptor> allows;
    bool move, aim, fire, crouch;
  };
  const std::vector<Case> cases = {
      {"none", {}, false, false, false, false},
      {"move only", {{K::Move, true}}, true, false, false, false},
      {"aim and fire", {{K::AimAndFire, true}}, false, true, true, false},
      {"aim before aim-and-fire",
       {{K::Aim, false}, {K::AimAndFire, true}},
       false,
       false,
       true,
       false},
      {"aim-and-fire before fire",
       {{K::AimAndFire, true}, {K::Fire, false}},
       false,
       true,
       true,
       false},
      {"crouch", {{K::Crouch, true}, {K::Crouch, false}}, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NodeClass type = WithAllows(c.allows);
    EXPECT_EQ(BaseExtension::AllowsMove(type), c.move);
    EXPECT_EQ(BaseExtension::AllowsAim(type), c.aim);
    EXPECT_EQ(BaseExtension::AllowsFire(type), c.fire);
    EXPECT_EQ(BaseExtension::AllowsCrouch(type), c.crouch);
  }
}

TEST(AiNodeClass, ExtensionNamesDropTheirSuffix) {
  struct Case {
    const char* className;
    const char* name;
  };
  // The suffix is dropped only from the end of the name and only if something remains:
  // "XExtension" gives "X", but "Extension" alone stays whole, and "ExtensionAim" has the word in
  // front and is left as it is.
  const std::vector<Case> cases = {{"MoveExtension", "Move"},
                                   {"Extension", "Extension"},
                                   {"BurstFire", "BurstFire"},
                                   {"ExtensionAim", "ExtensionAim"},
                                   {"XExtension", "X"}};
  for (const Case& c : cases) {
    NodeClass type;
    type.Name = c.className;
    EXPECT_EQ(BaseExtension::GetName(type), c.name);
  }
  // A descriptor that never names an extension class counts as Move.
  NodeClass plain;
  EXPECT_EQ(BaseExtension::GetClass(plain), ExtensionClass::Move);
}

TEST(AiNodeClass, ObjectsCarryTheirClassDescriptors) {
  const test::Probe probe;
  EXPECT_EQ(probe.Descriptor().Name, "Probe");
  EXPECT_EQ(probe.Descriptor().Kind, NodeKind::Action);
  EXPECT_EQ(probe.Descriptor().Folder, "Tests");
  EXPECT_FALSE(probe.AllowAimExtension());  // the plain Aim declaration came first
  // The refusal of Aim does not cover firing, so the later AimAndFire declaration grants it.
  EXPECT_TRUE(probe.AllowFireExtension());
  // Probe declares nothing about moving, and no declaration means no permission.
  EXPECT_FALSE(probe.AllowMoveExtension());

  const test::Wait wait;
  EXPECT_TRUE(wait.AllowMoveExtension());
  EXPECT_TRUE(wait.AllowAimExtension());
  EXPECT_TRUE(wait.AllowFireExtension());
  EXPECT_TRUE(wait.AllowCrouchExtension());
  // Compares addresses, not contents: an object refers to the one descriptor of its class instead
  // of holding its own copy.
  EXPECT_EQ(&wait.Descriptor(), &NodeClassOf<test::Wait>());

  const test::BurstExtension burst;
  EXPECT_EQ(burst.Class(), ExtensionClass::Fire);
  EXPECT_EQ(burst.Name(), "Burst");
  EXPECT_EQ(burst.Descriptor().Kind, NodeKind::Extension);

  // Sum does not override IsValueSaving, so this is the answer of the base class.
  EXPECT_FALSE(test::Sum().IsValueSaving());
  EXPECT_TRUE(test::SaveValue().IsValueSaving());
}

TEST(AiNodeClass, FieldsKnowTheirKindAndReachTheirObject) {
  const NodeClass& type = NodeClassOf<test::Probe>();
  struct Case {
    const char* name;
    FieldKind kind;
  };
  // The rows must follow the order of the Field calls in Probe::Describe(), because the loop below
  // pairs them by index. A field added there needs a row here at the same place.
  const std::vector<Case> cases = {
      {"Target", FieldKind::Value},
      {"Points", FieldKind::ValueList},
      {"Avoid", FieldKind::ValueList},
      {"Store", FieldKind::VariableReference},
      {"Signal", FieldKind::TriggerReference},
      {"Event", FieldKind::Event},
      {"Radius", FieldKind::Float},
      {"Tries", FieldKind::Int},
      {"Loud", FieldKind::Bool},
      {"Label", FieldKind::Text},
      {"Pace", FieldKind::Enum},
      {"Mode", FieldKind::Enum},
  };
  // Has to stop the test on a mismatch, or the loop could index past the end of Fields.
  ASSERT_EQ(type.Fields.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(type.Fields[i].Name, cases[i].name);  // declaration order
    EXPECT_EQ(type.Fields[i].Kind, cases[i].kind);
  }
  EXPECT_EQ(type.FindField("Nope"), nullptr);

  test::Probe probe;
  const NodeField& radius = *type.FindField("Radius");
  // Get hands out a pointer into the object itself, so the write through it below must show up in
  // probe.Radius.
  ASSERT_NE(radius.Get<float>(probe), nullptr);
  *radius.Get<float>(probe) = 7.0f;
  EXPECT_EQ(probe.Radius, 7.0f);
  EXPECT_EQ(radius.Get<int32_t>(probe), nullptr);  // asking for the wrong kind gives nothing

  const NodeField& pace = *type.FindField("Pace");
  // Enum fields are read and written as integers: Pace starts as Run, which reads as 1, and
  // writing 2 turns it into Sprint.
  EXPECT_EQ(pace.GetEnum(probe), 1);
  pace.SetEnum(probe, 2);
  EXPECT_EQ(probe.Pace, CharacterSpeed::Sprint);
  EXPECT_EQ(pace.Members.size(), 3u);
  EXPECT_TRUE(type.FindField("Mode")->Members.empty());  // no names: stored by number
}

TEST(AiNodeClass, ResultDescriptorsInDeclarationOrder) {
  const NodeClass& type = NodeClassOf<test::Probe>();
  EXPECT_EQ(type.Success, "Found");
  ASSERT_EQ(type.SuccessParameters.size(), 2u);
  EXPECT_EQ(type.SuccessParameters[0].Name, "Where");
  // Index 1 is "Seen", the parameter declared with a third argument of true, which is what makes
  // it an array.
  EXPECT_EQ(type.SuccessParameters[1].Type, ValueType::Object);
  EXPECT_TRUE(type.SuccessParameters[1].IsArray);
  EXPECT_EQ(type.Failure, "Lost");
  EXPECT_TRUE(NodeClassOf<test::If>().Immediate);
  EXPECT_TRUE(NodeClassOf<test::Hold>().Success.empty());
}

TEST(AiNodeRegistry, CreatesRegisteredClassesByName) {
  const NodeRegistry registry = test::MakeRegistry();
  EXPECT_EQ(registry.Find("Wait"), &NodeClassOf<test::Wait>());
  // Names are matched with their case, so "wait" does not find "Wait".
  EXPECT_EQ(registry.Find("wait"), nullptr);
  const auto made = registry.Create("Probe");
  ASSERT_NE(made, nullptr);
  // The cast relies on Create building the very class that was registered under the name.
  EXPECT_EQ(static_cast<test::Probe&>(*made).Radius, 2.5f);  // constructor values
  EXPECT_EQ(registry.Create("Missing"), nullptr);
  // Classes() keeps the order of registration, and MakeRegistry registers Wait first.
  EXPECT_EQ(registry.Classes().front()->Name, "Wait");
}

TEST(AiNodeRegistry, RefusesASecondClassWithTheSameName) {
  NodeRegistry registry;
  EXPECT_TRUE(registry.Register<test::Wait>());
  EXPECT_FALSE(registry.Register<test::Wait>());  // the same class again: quietly nothing
  // A copy with a changed name is a different descriptor at a different address, so the registry
  // sees a clash of names and not the same class again. Unlike the repeat above, this refusal is
  // logged.
  NodeClass impostor = NodeClassOf<test::Log>();
  impostor.Name = "Wait";
  // Has to exist before the refused call to catch its message.
  platform::engine::LogCapture log;
  EXPECT_FALSE(registry.Register(impostor));
  EXPECT_TRUE(log.AnyContaining("\"Wait\""));
  // The first registration stays in place; the refused one neither replaces it nor adds an entry.
  EXPECT_EQ(registry.Find("Wait"), &NodeClassOf<test::Wait>());
  EXPECT_EQ(registry.Classes().size(), 1u);
}

TEST(AiResultFactories, FillTheRecord) {
  // Only the number of values is compared, not what they contain.
  struct Case {
    const char* name;
    AIResult result;
    AIResultType type;
    float time;
    size_t values;
    bool canHold;
  };
  const std::vector<Value> two = {Value(1.0f), Value(2.0f)};
  // CanHold does not follow from the type alone: Success(two) leaves it false, while
  // SuccessOrHold() has the same type and sets it. Passing a time to the constructor sets it too,
  // as the "type and time" row shows with 3 seconds.
  const std::vector<Case> cases = {
      {"type", AIResult(AIResultType::Triggered), AIResultType::Triggered, 0, 0, false},
      {"type and time", AIResult(AIResultType::Success, 3.0f), AIResultType::Success, 3, 0, true},
      {"type and values", AIResult(AIResultType::Failure, two), AIResultType::Failure, 0, 2, false},
      {"hold", AIResult::Hold(2.0f), AIResultType::Hold, 2, 0, true},
      {"success", AIResult::Success(two), AIResultType::Success, 0, 2, false},
      {"failure", AIResult::Failure(), AIResultType::Failure, 0, 0, false},
      {"finish", AIResult::Finish(two), AIResultType::Finish, 0, 2, false},
      {"success or hold", AIResult::SuccessOrHold(), AIResultType::Success, 0, 0, true},
      {"failure or hold", AIResult::FailureOrHold(two), AIResultType::Failure, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result.Type, c.type);
    EXPECT_EQ(c.result.Time, c.time);
    EXPECT_EQ(c.result.Values.size(), c.values);
    EXPECT_EQ(c.result.CanHold, c.canHold);
  }
}

}  // namespace
}  // namespace qorvan::ai
