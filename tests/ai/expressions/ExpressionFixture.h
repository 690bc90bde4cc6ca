#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ai/nodes/BaseExpression.h"
#include "ai/value/Value.h"
#include "tests/ai/runtime/RuntimeFixture.h"

namespace qorvan::ai::test {

using Vec2 = platform::engine::Vec2;
using Vec3 = platform::engine::Vec3;
using ObjectRef = platform::engine::Ref<platform::engine::GameObject>;

inline const float kInf = std::numeric_limits<float>::infinity();
inline const float kNaN = std::numeric_limits<float>::quiet_NaN();

inline Value F(float value) {
  return Value(value);
}
inline Value B(bool value) {
  return Value(value);
}
inline Value V2(float x, float y) {
  return Value(Vec2(x, y));
}
inline Value V3(float x, float y, float z) {
  return Value(Vec3(x, y, z), ValueType::Vector3);
}
// An Array value over a storage of its own, counting every element unless told otherwise.
inline Value List(std::vector<Value> elements, ValueType subType = ValueType::Unknown,
                  std::optional<int32_t> count = std::nullopt) {
  const int32_t counted = count.value_or(static_cast<int32_t>(elements.size()));
  return Value(std::make_shared<std::vector<Value>>(std::move(elements)), counted, subType);
}

// Makes a fresh expression for one case of a table.
using Maker = std::function<std::unique_ptr<BaseExpression>()>;

// An expression of class T over the list values (its Values, or its Objects).
template <class T>
Maker Over(std::vector<Value> values) {
  return [values] {
    auto expression = std::make_unique<T>();
    if constexpr (requires { expression->Values; })
      expression->Values = values;
    else
      expression->Objects = values;
    return std::unique_ptr<BaseExpression>(std::move(expression));
  };
}

// An expression of class T with its fields set by setup.
template <class T>
Maker With(std::function<void(T&)> setup) {
  return [setup] {
    auto expression = std::make_unique<T>();
    setup(*expression);
    return std::unique_ptr<BaseExpression>(std::move(expression));
  };
}

struct EvaluationCase {
  const char* name;
  Maker make;
  Value expected;
};

inline std::string CaseName(const ::testing::TestParamInfo<EvaluationCase>& info) {
  return info.param.name;
}

// Same kind and payload; not-a-number matches not-a-number, so the documented fallbacks of
// empty lists and division by zero can be stated.
inline void ExpectSameValue(const Value& actual, const Value& expected) {
  EXPECT_EQ(actual.Type, expected.Type);
  EXPECT_EQ(actual.ID, expected.ID);
  for (int i = 0; i < 3; ++i) {
    const float a = actual.Vector[i];
    const float e = expected.Vector[i];
    if (std::isnan(e))
      EXPECT_TRUE(std::isnan(a)) << "component " << i << " is " << a;
    else if (std::isinf(e))
      EXPECT_EQ(a, e) << "component " << i;
    else
      EXPECT_NEAR(a, e, 1e-5f) << "component " << i;
  }
  EXPECT_EQ(actual.SceneObject().get(), expected.SceneObject().get());
}

// Evaluates expressions on a running character (one without a graph of its own unless a test
// adds one).
class ExpressionFixture : public RuntimeFixture {
 protected:
  ExpressionFixture() { layer = AddLayer(); }

  // Places expression in the brain and gives a reference to it.
  Value Place(std::unique_ptr<BaseExpression> expression) {
    const ValueType type = expression->GetReturnType(brain);
    return Value::Variable(type, brain.AddExpression(layer, 0, std::move(expression), {0, 0}));
  }
  Value Variable(const std::string& name, const Value& initial) {
    const int32_t id = brain.AddVariable(initial.Type, name, VariableClass::Listed);
    brain.GetVariable(id)->Value = initial;
    return Value::Variable(initial.Type, id);
  }
  ObjectRef Object(const std::string& name, Vec3 position) {
    auto& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    return ObjectRef(&object);
  }
  // Evaluates as the graph does: through the state, so references resolve in turn.
  Value Evaluate(const Maker& make) {
    const Value node = Place(make());
    if (!state.Brain()) Run(actor);
    return state.Dereference(node);
  }

  int32_t layer = 0;
  BaseActor* actor = nullptr;
};

class ExpressionTable : public ExpressionFixture,
                        public ::testing::WithParamInterface<EvaluationCase> {
 protected:
  void Check() { ExpectSameValue(Evaluate(GetParam().make), GetParam().expected); }
};

}  // namespace qorvan::ai::test
