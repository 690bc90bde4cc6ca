/*
 * Builds controller descriptions, either from JSON or through the Add methods, and checks them on
 * the way in so that animators can index and divide without checking again. Parsing reads
 * parameters first, then states with their events, then transitions, because each later part
 * refers to earlier ones by name. The reader checks the JSON's shape and leaves most rules about
 * content to the same Add methods that code calls directly. Names are turned into list positions
 * here, so parameters and states are only ever appended; states leave all together, along with the
 * transitions that point at them.
 */
#include "platform/animation/AnimatorController.h"
#include "platform/data/JsonDocument.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace qorvan::platform::animation {

using nlohmann::json;

// Computed in unsigned arithmetic, where overflow wraps by definition; the final cast may give a
// negative number, which is as valid as any other.
int32_t AnimatorHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) {
    // Going through an unsigned byte gives the same hash whether the platform's char is signed or
    // not.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// Decides which tests AddTransition accepts. Equality is limited to ints, whose slots hold whole
// numbers, while a float is compared only by order. A trigger can be tested for being set but not
// for being unset.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEquals:
      return type == AnimatorParameterType::Int;
  }
  return false;
}

// Walks one JSON document, collecting "<label>: <path>: <what>" lines.
class Reader {
 public:
  // Keeps a reference to the caller's error list, which must outlive the reader.
  Reader(std::string_view label, std::vector<std::string>& errors)
      : label_(label), errors_(errors) {}

  // An empty path stands for the whole document and is left out of the line.
  void Error(const std::string& path, std::string_view what) {
    errors_.push_back(label_ + ": " + (path.empty() ? "" : path + ": ") + std::string(what));
  }

  // Returns a pointer into the document, valid as long as the document is. Null means either
  // absent or of the wrong kind; an absent optional member logs no error, so callers that must
  // tell the two apart also ask whether the key exists.
  const json* Member(const json& object, const std::string& path, const char* key, bool required,
                     json::value_t kind) {
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) Error(path + "/" + key, "missing");
      return nullptr;
    }
    // Asking for number_float accepts any JSON number, so a length written as 2 is as good as 2.0.
    const bool fits = kind == json::value_t::number_float ? it->is_number() : it->type() == kind;
    if (!fits) {
      Error(path + "/" + key, std::string("expected ") + KindName(kind));
      return nullptr;
    }
    return &*it;
  }

  // A mistake here skips only its own parameter and the loop goes on. A condition that names a
  // skipped parameter then fails later and takes the states with it.
  void ReadParameters(const json& root, AnimatorController& out) {
    const json* list = Member(root, "", "parameters", false, json::value_t::array);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = "/parameters/" + std::to_string(i);
      const json& p = (*list)[i];
      if (!p.is_object()) {
        Error(path, "expected an object");
        continue;
      }
      const json* name = Member(p, path, "name", true, json::value_t::string);
      const json* type = Member(p, path, "type", true, json::value_t::string);
      // Tested only after both lookups, so that a parameter lacking name and type gets both
      // errors.
      if (!name || !type) continue;
      AnimatorParameterType t;
      const std::string typeText = type->get<std::string>();
      if (typeText == "bool") {
        t = AnimatorParameterType::Bool;
      } else if (typeText == "float") {
        t = AnimatorParameterType::Float;
      } else if (typeText == "int") {
        t = AnimatorParameterType::Int;
      } else if (typeText == "trigger") {
        t = AnimatorParameterType::Trigger;
      } else {
        Error(path + "/type", "expected \"bool\", \"float\", \"int\" or \"trigger\"");
        continue;
      }
      float value = 0;
      // Optional, 0 when absent. A trigger accepts no default at all, and a bool takes true or
      // false but not 1 or 0. An int may be given as 2.6, which AddParameter rounds to 3.
      if (auto it = p.find("default"); it != p.end()) {
        if (it->is_boolean() && (t == AnimatorParameterType::Bool)) {
          value = it->get<bool>() ? 1.0f : 0.0f;
        } else if (it->is_number() &&
                   (t == AnimatorParameterType::Float || t == AnimatorParameterType::Int)) {
          value = it->get<float>();
        } else {
          Error(path + "/default", std::string("not a value for a ") + TypeName(t));
          continue;
        }
      }
      std::string why;
      if (!out.AddParameter(name->get<std::string>(), t, value, &why)) Error(path, why);
    }
  }

  // False at the first mistake: the graph is then dropped as a whole.
  bool ReadStates(const json& root, AnimatorController& out) {
    const json* list = Member(root, "", "states", true, json::value_t::array);
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = "/states/" + std::to_string(i);
      const json& s = (*list)[i];
      if (!s.is_object()) return Fail(path, "expected an object");
      const json* name = Member(s, path, "name", true, json::value_t::string);
      const json* length = Member(s, path, "length", true, json::value_t::number_float);
      const json* loop = Member(s, path, "loop", false, json::value_t::boolean);
      // An absent loop is fine, but one of the wrong kind is a mistake. It is checked after all
      // three lookups so their errors are reported together.
      if (!name || !length || (s.contains("loop") && !loop)) return false;
      std::string why;
      const std::string stateName = name->get<std::string>();
      const json* clip = Member(s, path, "clip", false, json::value_t::string);
      if (s.contains("clip") && !clip) return false;
      if (!out.AddState(stateName, length->get<float>(), loop && loop->get<bool>(), &why))
        return Fail(path, why);
      // Follows AddState because SetClip finds the state by its name; without a clip member the
      // state keeps its own name as the clip.
      if (clip && !out.SetClip(stateName, clip->get<std::string>(), &why)) return Fail(path, why);
      if (!s.contains("events")) continue;
      const json* events = Member(s, path, "events", false, json::value_t::array);
      if (!events) return false;
      for (size_t e = 0; e < events->size(); ++e) {
        const std::string epath = path + "/events/" + std::to_string(e);
        const json& ev = (*events)[e];
        if (!ev.is_object()) return Fail(epath, "expected an object");
        const json* time = Member(ev, epath, "time", true, json::value_t::number_float);
        const json* call = Member(ev, epath, "call", true, json::value_t::string);
        if (!time || !call) return false;
        // Events may stand in any order in the file, since AddEvent sorts them by time.
        if (!out.AddEvent(stateName, time->get<float>(), call->get<std::string>(), &why))
          return Fail(epath, why);
      }
    }
    // Read after the whole list, so it can name any state in it. When absent, the first state is
    // the default.
    if (root.contains("defaultState")) {
      const json* def = Member(root, "", "defaultState", false, json::value_t::string);
      std::string why;
      if (!def) return false;
      if (!out.SetDefaultState(def->get<std::string>(), &why)) return Fail("/defaultState", why);
    }
    return true;
  }

  // Needs the parameters and all the states in place, as both ends and each condition are looked
  // up by name. Stops at the first mistake, like ReadStates.
  bool ReadTransitions(const json& root, AnimatorController& out) {
    if (!root.contains("transitions")) return true;
    const json* list = Member(root, "", "transitions", false, json::value_t::array);
    if (!list) return false;
    std::vector<AnimatorCondition> conditions;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = "/transitions/" + std::to_string(i);
      const json& t = (*list)[i];
      if (!t.is_object()) return Fail(path, "expected an object");
      const json* from = Member(t, path, "from", true, json::value_t::string);
      const json* to = Member(t, path, "to", true, json::value_t::string);
      if (!from || !to) return false;
      // Negative means no exit time inside the controller, so a negative number in the file is
      // refused below rather than quietly read as "none".
      float exitTime = -1;
      if (t.contains("exitTime")) {
        const json* e = Member(t, path, "exitTime", false, json::value_t::number_float);
        if (!e) return false;
        exitTime = e->get<float>();
        if (exitTime < 0) return Fail(path + "/exitTime", "must not be negative");
      }
      // The list is reused between transitions; without clearing it, each would inherit the
      // conditions of those before it.
      conditions.clear();
      if (t.contains("when")) {
        const json* when = Member(t, path, "when", false, json::value_t::array);
        if (!when) return false;
        for (size_t c = 0; c < when->size(); ++c) {
          const std::string cpath = path + "/when/" + std::to_string(c);
          AnimatorCondition condition;
          if (!ReadCondition((*when)[c], cpath, out, condition)) return false;
          conditions.push_back(std::move(condition));
        }
      }
      std::string why;
      // The remaining rules are checked here: known state names, tests that suit their parameter's
      // type, and at least one condition or an exit time.
      if (!out.AddTransition(from->get<std::string>(), to->get<std::string>(), conditions, exitTime,
                             &why))
        return Fail(path, why);
    }
    return true;
  }

 private:
  static const char* KindName(json::value_t kind) {
    switch (kind) {
      case json::value_t::string:
        return "a text";
      case json::value_t::boolean:
        return "true or false";
      case json::value_t::array:
        return "a list";
      case json::value_t::object:
        return "an object";
      default:
        return "a number";
    }
  }

  bool Fail(const std::string& path, std::string_view what) {
    Error(path, what);
    return false;
  }

  // Reads one test. A "greater" of 0.5 becomes mode Greater with threshold 0.5, an "equals" of
  // false on a bool becomes IfNot, and a bare parameter name becomes If.
  bool ReadCondition(const json& c, const std::string& path, const AnimatorController& controller,
                     AnimatorCondition& out) {
    if (!c.is_object()) return Fail(path, "expected an object");
    const json* name = Member(c, path, "parameter", true, json::value_t::string);
    if (!name) return false;
    out.parameter = name->get<std::string>();
    const int index = controller.FindParameter(out.parameter);
    if (index < 0) return Fail(path + "/parameter", "no parameter \"" + out.parameter + "\"");
    const AnimatorParameterType type = controller.parameters()[static_cast<size_t>(index)].type;
    static constexpr const char* kOps[] = {"equals", "notEquals", "greater", "less"};
    int found = 0;
    for (const char* op : kOps) {
      auto it = c.find(op);
      if (it == c.end()) continue;
      // Each condition holds one mode and one threshold, so a range such as above 1 and below 5
      // has to be written as two conditions, which must both hold.
      if (++found > 1) return Fail(path, "more than one test");
      const std::string opPath = path + "/" + op;
      const std::string_view o = op;
      if (it->is_boolean()) {
        if (o != "equals" || type != AnimatorParameterType::Bool)
          return Fail(opPath, "true or false is only tested with \"equals\" on a bool");
        out.mode = it->get<bool>() ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
      } else if (it->is_number()) {
        // Whether a number suits the parameter's type is not decided here; AddTransition refuses
        // the mismatch, for instance "greater" on a bool.
        out.threshold = it->get<float>();
        out.mode = o == "equals"      ? AnimatorConditionMode::Equals
                   : o == "notEquals" ? AnimatorConditionMode::NotEquals
                   : o == "greater"   ? AnimatorConditionMode::Greater
                                      : AnimatorConditionMode::Less;
      } else {
        return Fail(opPath, "expected a number, or true or false");
      }
    }
    // On a float or int this mode does not fit, so AddTransition turns down a number parameter
    // without a test.
    if (found == 0) out.mode = AnimatorConditionMode::If;  // a trigger set, a bool true
    return true;
  }

  std::string label_;
  std::vector<std::string>& errors_;
};

}  // namespace

// An unreadable file still yields a usable, empty controller carrying the file's name; the caller
// learns of the failure from `errors`.
AnimatorController AnimatorController::LoadFile(const std::filesystem::path& file,
                                                std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file.string() + ": cannot be read");
    return AnimatorController(file.stem().string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  AnimatorController controller = Parse(text.str(), file.string(), errors);
  // The full path served as the label for error lines; from here on the controller goes by the
  // bare file name, "hero" for "data/hero.json".
  controller.name_ = file.stem().string();
  return controller;
}

// Always returns a controller, and mistakes show only in `errors`. If the text does not parse or
// its root is not an object, the controller stays empty.
AnimatorController AnimatorController::Parse(std::string_view text, std::string_view label,
                                             std::vector<std::string>& errors) {
  AnimatorController controller{std::string(label)};
  Reader reader(label, errors);
  const auto parsed = data::ParseJson(text, std::string(label));
  if (!parsed) {
    reader.Error("", parsed.error().Detail());
    return controller;
  }
  const json& root = parsed.value();
  if (!root.is_object()) {
    reader.Error("", "expected an object");
    return controller;
  }
  reader.ReadParameters(root, controller);
  // Transitions are not read once the states have failed, since names looked up in a half-filled
  // list would add misleading errors. Clearing also removes whatever was added before the mistake,
  // while the parameters stay.
  if (!reader.ReadStates(root, controller) || !reader.ReadTransitions(root, controller))
    controller.ClearStates();
  return controller;
}

// Always false, so a builder can report and return in one statement.
bool AnimatorController::Fail(std::string* error, std::string message) const {
  if (error) {
    *error = std::move(message);
  } else {
    engine::Log::Error("Animator controller " + name_ + ": " + message);
  }
  return false;
}

// The stored default is brought into the form the animator's slots use: a bool becomes exactly 0
// or 1 and an int a whole number, with halves rounded away from zero (2.5 to 3).
bool AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type,
                                      float defaultValue, std::string* error) {
  if (name.empty()) return Fail(error, "a parameter needs a name");
  // Lookups return the first match, so a second parameter of the same name could never be reached
  // by name.
  if (FindParameter(name) >= 0)
    return Fail(error, "parameter \"" + std::string(name) + "\" is declared twice");
  if (!std::isfinite(defaultValue)) return Fail(error, "default is not a finite number");
  switch (type) {
    case AnimatorParameterType::Bool:
      defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
      break;
    case AnimatorParameterType::Trigger:
      defaultValue = 0;  // triggers start unset: a set trigger would fire on the first frame
      break;
    case AnimatorParameterType::Int:
      defaultValue = std::round(defaultValue);
      break;
    case AnimatorParameterType::Float:
      break;
  }
  parameters_.push_back({std::string(name), AnimatorHash(name), type, defaultValue});
  return true;
}

bool AnimatorController::AddState(std::string_view name, float lengthSeconds, bool loop,
                                  std::string* error) {
  if (name.empty()) return Fail(error, "a state needs a name");
  // AddTransition reads this word as "from any state", so a real state of that name could never be
  // left by its own transitions.
  if (name == "Any") return Fail(error, "\"Any\" names every state and cannot be a state");
  if (FindState(name) >= 0)
    return Fail(error, "state \"" + std::string(name) + "\" is declared twice");
  // Animators divide by the length and wrap the playhead with it, so zero must not get in. The
  // negated comparison also refuses NaN.
  if (!(lengthSeconds > 0) || !std::isfinite(lengthSeconds))
    return Fail(error, "length must be a positive number of seconds");
  AnimatorState state;
  state.name = std::string(name);
  state.clip = state.name;
  state.length = lengthSeconds;
  state.loop = loop;
  // The new state has no events yet and comes last, so its range starts after all the existing
  // ones.
  state.firstEvent = eventCount_;
  states_.push_back(std::move(state));
  return true;
}

bool AnimatorController::SetClip(std::string_view state, std::string_view clip,
                                 std::string* error) {
  const int s = FindState(state);
  if (s < 0) return Fail(error, "no state \"" + std::string(state) + "\" to draw");
  if (clip.empty()) return Fail(error, "a clip needs a name");
  states_[static_cast<size_t>(s)].clip = std::string(clip);
  return true;
}

// The transition is built in a local and appended only when every check has passed, so a failure
// leaves the controller as it was. Both states must already have been added.
bool AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       const std::vector<AnimatorCondition>& conditions,
                                       float exitTime, std::string* error) {
  AnimatorTransition t;
  t.from = from == "Any" ? kAnyState : FindState(from);
  // An unknown name also gives -1, the same value as kAnyState. Without this test a misspelt state
  // would become a transition out of every state.
  if (from != "Any" && t.from < 0)
    return Fail(error, "no state \"" + std::string(from) + "\" to leave");
  t.to = FindState(to);
  if (t.to < 0) return Fail(error, "no state \"" + std::string(to) + "\" to enter");
  // With neither, nothing would hold the transition back and it would fire the first time it was
  // tried.
  if (conditions.empty() && exitTime < 0)
    return Fail(error, "a transition needs a condition or an exit time");
  t.exitTime = exitTime < 0 ? -1 : exitTime;
  for (const AnimatorCondition& c : conditions) {
    const int p = FindParameter(c.parameter);
    if (p < 0) return Fail(error, "no parameter \"" + c.parameter + "\"");
    const AnimatorParameterType type = parameters_[static_cast<size_t>(p)].type;
    if (!ModeFits(c.mode, type))
      return Fail(error, "that test does not apply to " + std::string(TypeName(type)) + " \"" +
                             c.parameter + "\"");
    // Stores the parameter's position instead of its name; it stays right because parameters are
    // never removed or reordered.
    t.checks.push_back({p, c.mode, c.threshold});
  }
  transitions_.push_back(std::move(t));
  return true;
}

bool AnimatorController::AddEvent(std::string_view state, float timeSeconds,
                                  std::string_view operation, std::string* error) {
  const int s = FindState(state);
  if (s < 0) return Fail(error, "no state \"" + std::string(state) + "\"");
  if (operation.empty()) return Fail(error, "an event needs an operation to call");
  AnimatorState& st = states_[static_cast<size_t>(s)];
  // Both ends are allowed: an event at exactly the clip's length plays as the pass ends. The
  // negated comparison refuses NaN, which would also break the sorted order.
  if (!(timeSeconds >= 0) || timeSeconds > st.length)
    return Fail(error,
                "event time must lie within the clip (0 to " + std::to_string(st.length) + " s)");
  // Finds the first later event, so those at equal times keep the order they were added in:
  // another 0.2 into 0.2 and 0.5 goes between them.
  auto at = std::upper_bound(st.events.begin(), st.events.end(), timeSeconds,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  st.events.insert(at, {timeSeconds, std::string(operation)});
  // An insertion shifts the events of all later states, so every range is counted anew. If two
  // states hold 2 and 1 events, their ranges start at 0 and 2; one more in the first moves the
  // second to 3. Animators size their per-event list from this count when they take the
  // controller, so events must be added before that.
  eventCount_ = 0;
  for (AnimatorState& each : states_) {
    each.firstEvent = eventCount_;
    eventCount_ += static_cast<int>(each.events.size());
  }
  return true;
}

// Keeps a position, so the state has to exist already; on an unknown name the earlier default
// stays.
bool AnimatorController::SetDefaultState(std::string_view state, std::string* error) {
  const int s = FindState(state);
  if (s < 0) return Fail(error, "no state \"" + std::string(state) + "\"");
  defaultState_ = s;
  return true;
}

// Transitions hold state positions and must go together with the states. The default returns to
// the first position, which defaultState reports as -1 until a state is added.
void AnimatorController::ClearStates() {
  states_.clear();
  transitions_.clear();
  defaultState_ = 0;
  eventCount_ = 0;
}

// A linear search whose result also indexes an animator's slots; -1 when not found.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// If two declared names had the same hash, the one declared first would be found; lookup by name
// still tells them apart.
int AnimatorController::FindParameter(int32_t hash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// Compares names exactly, case included. Positions stay valid until ClearStates, because states
// are only appended.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace qorvan::platform::animation
