#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/graph/BrainAsset.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeRegistry.h"
#include "platform/engine/GameObject.h"
#include "tests/ai/state/PerceptionScene.h"

namespace qorvan::ai::test {

// The package's test level with AI characters, for nodes that look at the scene: evaluate an
// expression or run an action as a given character does.
class SenseScene : public PerceptionScene {
 protected:
  using ObjectRef = platform::engine::Ref<platform::engine::GameObject>;
  // The node id expressions keep their storage under.
  static constexpr int32_t kNode = 900;

  static Value V3(float x, float y, float z) { return Value(Vec3(x, y, z), ValueType::Vector3); }
  static Value Of(platform::engine::GameObject& object) { return Value(&object); }
  static Value Of(AIController& controller) { return Value(&controller.gameObject()); }
  // An Array value over its own storage, counting every element.
  static Value List(std::vector<Value> elements, ValueType subType = ValueType::Object) {
    const auto count = static_cast<int32_t>(elements.size());
    return Value(std::make_shared<std::vector<Value>>(std::move(elements)), count, subType);
  }

  platform::engine::GameObject& Thing(const std::string& name, const Vec3& position) {
    platform::engine::GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    return object;
  }
  Value Evaluate(const BaseExpression& expression, AIController& who) {
    return expression.Evaluate(kNode, who.State);
  }
  AIResultType Run(const BaseAction& action, AIController& who) {
    ActionState values;
    return action.Update(who.State, 0, values).Type;
  }
  bool Bool(const BaseExpression& expression, AIController& who) {
    const Value result = Evaluate(expression, who);
    EXPECT_EQ(result.Type, ValueType::Boolean);
    return result.Bool();
  }

  // Saving a brain that holds nodes of every registered class, loading it and saving it again
  // gives the same text.
  static void ExpectByteStable(const NodeRegistry& registry) {
    Brain brain;
    const int32_t layer = brain.AddLayer("Layer");
    for (const NodeClass* type : registry.Classes()) {
      std::unique_ptr<NodeBehaviour> node = type->Create();
      if (type->Kind == NodeKind::Action)
        brain.AddAction(layer, 0,
                        std::unique_ptr<BaseAction>(static_cast<BaseAction*>(node.release())),
                        {0, 0});
      else if (type->Kind == NodeKind::Expression)
        brain.AddExpression(
            layer, 0, std::unique_ptr<BaseExpression>(static_cast<BaseExpression*>(node.release())),
            {0, 0});
    }
    const std::string first = BrainAsset::Write(brain);
    std::string error;
    const auto loaded = BrainAsset::Parse(first, "sense.json", registry, error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(BrainAsset::Write(*loaded), first);
  }
};

}  // namespace qorvan::ai::test
