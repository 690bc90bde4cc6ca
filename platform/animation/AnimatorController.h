#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorvan::platform::animation {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

// How a transition tests one parameter. If: a bool is true or a trigger is set. IfNot: a bool is
// false. Greater / Less: a float or int against the threshold. Equals / NotEquals: an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorParameter {
  std::string name;
  int32_t hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1; ints are rounded
};

// A condition as written by designers, naming its parameter.
struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

// A condition bound to its parameter's slot, so the per-frame checks compare no names.
struct AnimatorCheck {
  int parameter = -1;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

// Calls an operation by name on the animator's object when the playhead passes `time`.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string operation;
};

struct AnimatorState {
  std::string name;
  std::string clip;  // the model's clip that draws this state; the state's name unless told
  float length = 1;  // clip length in seconds, > 0
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time
  int firstEvent = 0;                  // index of events[0] among all the controller's events
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state (never into the state it is already in)
  int to = 0;
  std::vector<AnimatorCheck> checks;  // all must hold
  float exitTime = -1;                // normalized time the state must reach first; < 0: none
};

// A controller's description: parameters with defaults, states with their clips' lengths,
// transitions and clip events. Immutable once handed to animators, which share it.
//
// The Add* builders check what they are given; on a mistake they return false, add nothing and
// write why to `error` (or to the log when `error` is null).
class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

  // Reads <file>; a file that cannot be read or parsed yields a controller without parameters or
  // states. Parameters are kept one by one; any mistake in the states, transitions or events drops
  // all of those (a partial graph would play wrongly). Every mistake goes to `errors` as
  // "<file>: <json path>: <what>".
  static AnimatorController LoadFile(const std::filesystem::path& file,
                                     std::vector<std::string>& errors);
  // The same from a JSON text; `label` names its source in the errors.
  static AnimatorController Parse(std::string_view text, std::string_view label,
                                  std::vector<std::string>& errors);

  bool AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue = 0,
                    std::string* error = nullptr);
  bool AddState(std::string_view name, float lengthSeconds, bool loop,
                std::string* error = nullptr);
  // Names the model clip that draws `state` (by default the clip of the state's own name).
  bool SetClip(std::string_view state, std::string_view clip, std::string* error = nullptr);
  // `from` may be "Any" for a transition out of every state.
  bool AddTransition(std::string_view from, std::string_view to,
                     const std::vector<AnimatorCondition>& conditions, float exitTime = -1,
                     std::string* error = nullptr);
  bool AddEvent(std::string_view state, float timeSeconds, std::string_view operation,
                std::string* error = nullptr);
  // The state animators start in; the first state added unless set.
  bool SetDefaultState(std::string_view state, std::string* error = nullptr);
  // Drops every state, transition and event, keeping the parameters.
  void ClearStates();

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return states_.empty() ? -1 : defaultState_; }
  int eventCount() const { return eventCount_; }

  int FindParameter(std::string_view name) const;
  int FindParameter(int32_t hash) const;
  int FindState(std::string_view name) const;

 private:
  bool Fail(std::string* error, std::string message) const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
  int eventCount_ = 0;
};

// The stable number of a parameter name, for callers that keep names as static numbers.
int32_t AnimatorHash(std::string_view name);

}  // namespace qorvan::platform::animation
