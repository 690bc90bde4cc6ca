#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "ai/value/EnumNames.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// What an action reports after an update; the layer runner decides what happens next.
enum class AIResultType : int32_t {
  Nothing = 0,
  Hold = 1,
  Success = 2,
  Failure = 3,
  TimeOut = 4,
  Finish = 5,
  Triggered = 6,
};

template <>
struct EnumNames<AIResultType> {
  static constexpr std::string_view names[] = {"Nothing", "Hold",   "Success",  "Failure",
                                               "TimeOut", "Finish", "Triggered"};
};

// The result of one action update. Values go to the result trigger's output variables, in the
// order the action class declares them.
struct AIResult {
  AIResultType Type = AIResultType::Nothing;
  float Time = 0;
  std::vector<Value> Values;
  bool CanHold = false;

  AIResult() = default;
  explicit AIResult(AIResultType type) : Type(type) {}
  AIResult(AIResultType type, float time) : Type(type), Time(time), CanHold(true) {}
  AIResult(AIResultType type, std::vector<Value> values) : Type(type), Values(std::move(values)) {}

  static AIResult Hold(float time) { return AIResult(AIResultType::Hold, time); }
  static AIResult Success(std::vector<Value> values = {}) {
    return AIResult(AIResultType::Success, std::move(values));
  }
  static AIResult Failure(std::vector<Value> values = {}) {
    return AIResult(AIResultType::Failure, std::move(values));
  }
  static AIResult Finish(std::vector<Value> values = {}) {
    return AIResult(AIResultType::Finish, std::move(values));
  }
  // A success that keeps the action running (updated again next frame) when its trigger does not
  // fire; the same for failures below.
  static AIResult SuccessOrHold(std::vector<Value> values = {}) {
    AIResult result(AIResultType::Success, std::move(values));
    result.CanHold = true;
    return result;
  }
  static AIResult FailureOrHold(std::vector<Value> values = {}) {
    AIResult result(AIResultType::Failure, std::move(values));
    result.CanHold = true;
    return result;
  }
};

}  // namespace qorvan::ai
