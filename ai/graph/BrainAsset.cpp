/*
 * Turns a brain into indented JSON text and builds one back from such text. Writing goes through
 * free functions that each return the JSON for one part of a const brain. Reading parses the text
 * into a tree which one Reader walks, keeping the current JSON path and the first error; its
 * methods return false on failure and that false travels straight up to Parse, which then yields
 * null instead of a half-filled brain. Checks that need several records, such as looping parents
 * and the id counter, run after the tables are filled, and the result triggers are refreshed last.
 * File access is a thin layer around this text conversion.
 */
#include "ai/graph/BrainAsset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ai/value/BuiltinValue.h"
#include "platform/engine/Log.h"

namespace qorvan::ai {

namespace {

namespace engine = platform::engine;
using Json = nlohmann::ordered_json;

// Deeper nesting of array values than this is refused on load and cut on write: values never
// legitimately nest this deep, and a storage that holds itself must not recurse forever.
constexpr int kMaxValueDepth = 32;
// Ids above this are refused: new ids count up from the highest one, and must never run past the
// end of the id range.
constexpr int32_t kMaxId = 1 << 30;

// The reaction settings in their order in the file.
struct Setting {
  const char* name;
  // One of flag and number is null in each row. Readers of the table test flag and otherwise use
  // number, so a row with both null would apply a null member pointer.
  bool Brain::*flag;
  float Brain::*number;
};
// ReadBrain and Write both loop over this table, so one new row makes a setting both stored and
// loaded. The name is the key in the file: after a rename, older files no longer match it, no
// warning is given, and the setting keeps the initial value it has in Brain.
constexpr Setting kSettings[] = {
    {"TriggerInvestigation", &Brain::TriggerInvestigation, nullptr},
    {"CoverInvestigationTimer", nullptr, &Brain::CoverInvestigationTimer},
    {"UncoveredInvestigationTimer", nullptr, &Brain::UncoveredInvestigationTimer},
    {"CoverCheckRange", nullptr, &Brain::CoverCheckRange},
    {"HandleReceivedHits", &Brain::HandleReceivedHits, nullptr},
    {"SetAttackerAsTarget", &Brain::SetAttackerAsTarget, nullptr},
    {"SearchIfUnknownEnemies", &Brain::SearchIfUnknownEnemies, nullptr},
    {"SetVisibleTargetIfNone", &Brain::SetVisibleTargetIfNone, nullptr},
    {"UnsetDeadTargets", &Brain::UnsetDeadTargets, nullptr},
    {"SetVeryCloseTargets", &Brain::SetVeryCloseTargets, nullptr},
    {"SetCloseTargetThreshold", nullptr, &Brain::SetCloseTargetThreshold},
    {"ReactToEnemySounds", &Brain::ReactToEnemySounds, nullptr},
    {"HearSoundSetTargetIfCurrentInvisible", &Brain::HearSoundSetTargetIfCurrentInvisible, nullptr},
    {"HearSoundSearchIfNoEnemies", &Brain::HearSoundSearchIfNoEnemies, nullptr},
    {"TriggerTargetTooClose", &Brain::TriggerTargetTooClose, nullptr},
    {"TargetTooCloseThreshold", nullptr, &Brain::TargetTooCloseThreshold},
    {"ReactToFriendTargets", &Brain::ReactToFriendTargets, nullptr},
    {"SetFriendTargetIfNone", &Brain::SetFriendTargetIfNone, nullptr},
    {"SetNewFriendTargetIfOwnInvisible", &Brain::SetNewFriendTargetIfOwnInvisible, nullptr},
    {"UpdateFriendTargetIfSameAndVisible", &Brain::UpdateFriendTargetIfSameAndVisible, nullptr},
    {"TellFriendsAboutTarget", &Brain::TellFriendsAboutTarget, nullptr},
    {"CommunicationDistance", nullptr, &Brain::CommunicationDistance},
    {"CommunicateDelay", nullptr, &Brain::CommunicateDelay},
    {"OnlyVisibleDeath", &Brain::OnlyVisibleDeath, nullptr},
    {"OnlyVisibleResurrection", &Brain::OnlyVisibleResurrection, nullptr},
    {"OnlyVisibleSpawn", &Brain::OnlyVisibleSpawn, nullptr},
    {"GenerateSpecificDeathEvents", &Brain::GenerateSpecificDeathEvents, nullptr},
    {"GenerateSpecificResurrectionEvents", &Brain::GenerateSpecificResurrectionEvents, nullptr},
    {"GenerateSpecificSpawnEvents", &Brain::GenerateSpecificSpawnEvents, nullptr},
    {"StopOnDeath", &Brain::StopOnDeath, nullptr},
    {"ContinueOnResurrection", &Brain::ContinueOnResurrection, nullptr},
    {"SearchIfFindDeathWithNoTarget", &Brain::SearchIfFindDeathWithNoTarget, nullptr},
};

// The payload key of each kind of value.
struct Payload {
  const char* key;
  ValueType type;
};
// ReadValue uses this to refuse a payload that belongs to another kind, for example "Bool" in a
// value of kind Float. The keys have to match the ones WriteValue emits. Unknown, Object and
// AudioClip have no row because they carry no payload.
constexpr Payload kPayloads[] = {
    {"Float", ValueType::Float},     {"Vector2", ValueType::Vector2},
    {"Vector3", ValueType::Vector3}, {"Bool", ValueType::Boolean},
    {"Text", ValueType::Text},       {"Direction", ValueType::RelativeDirection},
    {"Speed", ValueType::Speed},     {"Facing", ValueType::Facing},
    {"Team", ValueType::Team},       {"Weapon", ValueType::Weapon},
    {"Array", ValueType::Array},
};

// The article is part of the result so that messages read naturally, as in "is an action class,
// not an expression class".
std::string KindName(NodeKind kind) {
  switch (kind) {
    case NodeKind::Action:
      return "an action";
    case NodeKind::Expression:
      return "an expression";
    case NodeKind::Extension:
      return "an extension";
  }
  return "a node";
}

// ------------------------------------------------------------------------------------ writing

// The float as the shortest decimal that reads back as the same float, so files stay readable
// ("0.1", not "0.10000000149011612") and stable. Numbers JSON cannot hold are written as 0.
double Number(float value) {
  if (!std::isfinite(value)) return 0.0;
  char buffer[32];
  // Without a precision, to_chars gives the shortest digits that identify this float. It adds no
  // terminating zero, so from_chars gets written.ptr as the end of the text.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0;
  std::from_chars(buffer, written.ptr, shortest);
  // For 0.1f the text is "0.1", which parses to the double 0.1 and narrows back to the same float,
  // so the double 0.1 is what gets dumped. Should the narrowing not match, the float's exact value
  // is used, so the number never changes on the way.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

Json Vec(const engine::Vec2& v) {
  return Json::array({Number(v.x), Number(v.y)});
}
Json Vec(const engine::Vec3& v) {
  return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}
Json Rect(const EditorRect& r) {
  return Json::array({Number(r.x), Number(r.y), Number(r.width), Number(r.height)});
}
Json Ids(const std::vector<int32_t>& ids) {
  Json list = Json::array();
  for (int32_t id : ids) list.push_back(id);
  return list;
}

// Names are preferred over numbers because they survive a reordering of the enumeration. A value
// without a name is written as its raw number, so the output still shows what the brain held.
template <NamedEnum E>
Json EnumJson(E value) {
  const std::string_view name = NameOf(value);
  if (name.empty()) return static_cast<int32_t>(value);
  return std::string(name);
}

// Calls itself for array elements with depth + 1, while outside callers start at 0. The kind is
// written first, and the payload key follows from it.
Json WriteValue(const Value& value, int depth = 0) {
  Json j = Json::object();
  // Elements down to depth 32 are written in full, and one at depth 33 becomes a bare Unknown
  // without id or payload. This is what ends the recursion for an array that contains itself.
  if (depth > kMaxValueDepth) {
    j["Type"] = EnumJson(ValueType::Unknown);
    return j;
  }
  j["Type"] = EnumJson(value.Type);
  // Widened before the sign is flipped, since negating the lowest int32_t would overflow in 32
  // bits.
  const int64_t builtin = -static_cast<int64_t>(value.ID);
  // A negative ID is a built-in value with the sign flipped: ID -3 is the built-in numbered 3 and
  // is written under its name. The range is tested before the cast and the look-up. A negative ID
  // without a name falls through to the plain "ID" form, and an ID of 0 writes neither key.
  if (value.ID < 0 && builtin <= 21 && !NameOf(static_cast<BuiltinValue>(builtin)).empty())
    j["Builtin"] = std::string(NameOf(static_cast<BuiltinValue>(builtin)));
  else if (value.ID != 0)
    j["ID"] = value.ID;
  switch (value.Type) {
    case ValueType::Float:
      j["Float"] = Number(value.Float());
      break;
    case ValueType::Vector2:
      j["Vector2"] = Vec(value.Vector2());
      break;
    case ValueType::Vector3:
      j["Vector3"] = Vec(value.Vector3());
      break;
    case ValueType::Boolean:
      j["Bool"] = value.Bool();
      break;
    case ValueType::Text:
      // A null text and an empty one stay different in the file: null leaves the key out, and
      // ReadValue then does not touch Text.
      if (value.Text) j["Text"] = *value.Text;
      break;
    case ValueType::RelativeDirection:
      j["Direction"] = EnumJson(value.Direction());
      break;
    case ValueType::Speed:
      j["Speed"] = EnumJson(value.Speed());
      break;
    case ValueType::Facing:
      j["Facing"] = EnumJson(value.Facing());
      break;
    case ValueType::Team:
      j["Team"] = EnumJson(value.Team());
      break;
    case ValueType::Weapon:
      j["Weapon"] = EnumJson(value.Weapon());
      break;
    case ValueType::Array: {
      // Only the elements up to the count: the rest of a storage is scratch space.
      Json list = Json::array();
      const int32_t size = value.Array ? static_cast<int32_t>(value.Array->size()) : 0;
      // The count is kept apart from the storage, so it is limited to what is really there. A
      // count of 2 over 8 elements writes 2, a count of 5 over 3 elements writes 3, and a null
      // array has size 0 and writes an empty list.
      const int32_t count = std::clamp(value.Count(), 0, size);
      for (int32_t i = 0; i < count; ++i) list.push_back(WriteValue(value.ElementAt(i), depth + 1));
      j["Array"] = std::move(list);
      break;
    }
    case ValueType::Unknown:
    case ValueType::Object:
    case ValueType::AudioClip:
      // Brain assets cannot point at scene objects or clips; only the kind is kept.
      break;
  }
  if (value.SubType != ValueType::Unknown) j["SubType"] = EnumJson(value.SubType);
  if (value.LocalEditorRect != EditorRect()) j["LocalEditorRect"] = Rect(value.LocalEditorRect);
  return j;
}

// The field's Kind decides which C++ type Get is asked for, so a descriptor must state the kind
// that matches the member. Reader::Field is the mirror image: a new FieldKind needs a case in
// both, with the same JSON shape.
Json WriteField(const NodeField& field, const NodeBehaviour& node) {
  switch (field.Kind) {
    case FieldKind::Value:
      return WriteValue(*field.Get<Value>(node));
    case FieldKind::ValueList: {
      Json list = Json::array();
      for (const Value& value : *field.Get<std::vector<Value>>(node))
        list.push_back(WriteValue(value));
      return list;
    }
    case FieldKind::VariableReference:
      return field.Get<VariableReference>(node)->ID;
    case FieldKind::TriggerReference:
      return field.Get<TriggerReference>(node)->ID;
    case FieldKind::Event:
      return EnumJson(*field.Get<AIEvent>(node));
    case FieldKind::Float:
      return Number(*field.Get<float>(node));
    case FieldKind::Int:
      return *field.Get<int32_t>(node);
    case FieldKind::Bool:
      return *field.Get<bool>(node);
    case FieldKind::Text:
      return *field.Get<std::string>(node);
    case FieldKind::Enum: {
      const int32_t number = field.GetEnum(node);
      // Members may contain empty names for numbers that are not in use, so being in range is not
      // enough. Such numbers, and ones out of range, are written as plain integers.
      if (number >= 0 && static_cast<size_t>(number) < field.Members.size() &&
          !field.Members[static_cast<size_t>(number)].empty())
        return std::string(field.Members[static_cast<size_t>(number)]);
      return number;
    }
  }
  return nullptr;
}

// The numbers compared here have to equal the initial values of a fresh Editable, because an
// absent key leaves the member as constructed. With a default of 100, a LabelWidth of 120 is
// written and one of 100 is not. Changing a default in one place alone would alter widths on the
// next load.
void WriteEditable(Json& j, const Editable& e) {
  if (e.LabelWidth != 100) j["LabelWidth"] = Number(e.LabelWidth);
  if (e.CurrentLabelWidth != 0) j["CurrentLabelWidth"] = Number(e.CurrentLabelWidth);
  if (e.PropertyWidth != 200) j["PropertyWidth"] = Number(e.PropertyWidth);
  if (e.CurrentPropertyWidth != 0) j["CurrentPropertyWidth"] = Number(e.CurrentPropertyWidth);
}

// Writes the class name under which the registry finds the class again, then each field its
// descriptor lists, even those at their default. Members a class does not list in its descriptor
// do not reach the file. Without a behaviour object there is no key at all, which reads back as
// null.
void WriteAttachment(Json& j, const LayerNode& node) {
  const NodeBehaviour* attachment = node.Attachment();
  if (!attachment) return;
  Json fields = Json::object();
  for (const NodeField& field : attachment->Descriptor().Fields)
    fields[field.Name] = WriteField(field, *attachment);
  // A braced list made up of pairs that start with a string becomes a JSON object, not an array.
  // The trigger records further down rely on the same rule.
  j["Attachment"] = Json{{"Class", attachment->Descriptor().Name}, {"Fields", std::move(fields)}};
}

// The editor-only layout of a node, written only where it differs from the defaults.
void WriteLayout(Json& j, const LayerNode& node) {
  if (node.EditorPosition != engine::Vec2(0.0f)) j["EditorPosition"] = Vec(node.EditorPosition);
  if (node.EditorWidth != 100) j["EditorWidth"] = Number(node.EditorWidth);
  if (node.EditorHeight != 100) j["EditorHeight"] = Number(node.EditorHeight);
  if (node.HasEditorTopConnection) j["HasEditorTopConnection"] = true;
  if (node.HasEditorLeftConnection) j["HasEditorLeftConnection"] = true;
  if (node.HasEditorRightConnection) j["HasEditorRightConnection"] = true;
  if (node.HasEditorBottomConnection) j["HasEditorBottomConnection"] = true;
  WriteEditable(j, node);
}

// Serves a layer's Any node as well as the Any, Exit and Fail nodes of a super action. These have
// no id of their own because they are stored inside their owner.
Json WriteTriggered(const TriggeredNode& node) {
  Json j = Json::object();
  if (node.Parent != 0) j["Parent"] = node.Parent;
  j["Triggers"] = Ids(node.Triggers);
  WriteAttachment(j, node);
  WriteLayout(j, node);
  return j;
}

Json WriteEntry(const EntryNode& node) {
  Json j = Json::object();
  if (node.Parent != 0) j["Parent"] = node.Parent;
  j["Init"] = node.Init;
  j["Triggers"] = Ids(node.Triggers);
  WriteAttachment(j, node);
  WriteLayout(j, node);
  return j;
}

// Actions, expressions, saves and comments appear here as ids alone; their records are in the
// tables at the root of the file. Entry and Any belong to the layer itself and are written in
// place.
Json WriteLayer(const Layer& layer) {
  Json j = Json::object();
  j["Name"] = layer.Name;
  j["IsFreezingLayersAbove"] = layer.IsFreezingLayersAbove;
  j["Actions"] = Ids(layer.Actions);
  j["Expressions"] = Ids(layer.Expressions);
  j["GlobalSaves"] = Ids(layer.GlobalSaves);
  j["Comments"] = Ids(layer.Comments);
  j["Entry"] = WriteEntry(layer.Entry);
  j["Any"] = WriteTriggered(layer.Any);
  return j;
}

// The id comes in as a parameter because the record does not hold it; it is the key of the brain's
// table. TimeLimit is written even when HasLimitedTime is off, so a limit that is switched off is
// still there after a reload.
Json WriteAction(int32_t id, const ActionNode& node) {
  Json j = Json::object();
  j["id"] = id;
  j["Name"] = node.Name;
  j["Parent"] = node.Parent;
  j["Triggers"] = Ids(node.Triggers);
  j["HasLimitedTime"] = node.HasLimitedTime;
  j["TimeLimit"] = WriteValue(node.TimeLimit);
  j["TimeOutTrigger"] = node.TimeOutTrigger;
  j["SuccessTrigger"] = node.SuccessTrigger;
  j["FailureTrigger"] = node.FailureTrigger;
  j["Extensions"] = Ids(node.Extensions);
  WriteAttachment(j, node);
  // The nested nodes are optional pointers. A null one leaves its key out, and Reader::Owned then
  // leaves the pointer null, so the difference between having a nested node and having none
  // survives.
  if (node.Entry) j["Entry"] = WriteEntry(*node.Entry);
  if (node.Any) j["Any"] = WriteTriggered(*node.Any);
  if (node.Exit) j["Exit"] = WriteTriggered(*node.Exit);
  if (node.Fail) j["Fail"] = WriteTriggered(*node.Fail);
  if (node.EditorDebugValue != 0) j["EditorDebugValue"] = Number(node.EditorDebugValue);
  WriteLayout(j, node);
  return j;
}

Json WriteExpression(int32_t id, const ExpressionNode& node) {
  Json j = Json::object();
  j["id"] = id;
  j["Parent"] = node.Parent;
  WriteAttachment(j, node);
  WriteLayout(j, node);
  return j;
}

Json WriteExtension(int32_t id, const ExtensionNode& node) {
  Json j = Json::object();
  j["id"] = id;
  j["Parent"] = node.Parent;
  if (node.Owner != 0) j["Owner"] = node.Owner;
  WriteAttachment(j, node);
  WriteLayout(j, node);
  return j;
}

Json WriteComment(int32_t id, const CommentNode& node) {
  Json j = Json::object();
  j["id"] = id;
  j["Parent"] = node.Parent;
  j["Text"] = node.Text;
  WriteAttachment(j, node);
  WriteLayout(j, node);
  return j;
}

Json WriteVariable(int32_t id, const Variable& variable) {
  Json j = Json::object();
  j["id"] = id;
  j["Name"] = variable.Name;
  j["Value"] = WriteValue(variable.Value);
  j["Class"] = EnumJson(variable.Class);
  if (variable.LocalEditorRect != EditorRect())
    j["LocalEditorRect"] = Rect(variable.LocalEditorRect);
  if (variable.ScreenEditorRect != EditorRect())
    j["ScreenEditorRect"] = Rect(variable.ScreenEditorRect);
  if (variable.OwningNode != 0) j["OwningNode"] = variable.OwningNode;
  if (variable.HasConnection) j["HasConnection"] = true;
  return j;
}

Json WriteTrigger(int32_t id, const Trigger& trigger) {
  Json values = Json::array();
  for (const TriggerValue& value : trigger.Values)
    values.push_back(Json{{"Name", value.Name}, {"Type", EnumJson(value.Type)}});
  return Json{{"id", id}, {"Name", trigger.Name}, {"Values", std::move(values)}};
}

// ID, Event, Expression and ExpressionValue are written whatever the Type is, so the values of the
// kinds not in use are kept too.
Json WriteNodeTrigger(int32_t id, const NodeTrigger& trigger) {
  Json j = Json::object();
  j["id"] = id;
  j["Name"] = trigger.Name;
  j["Type"] = EnumJson(trigger.Type);
  j["Target"] = trigger.Target;
  j["ID"] = trigger.ID;
  j["Event"] = EnumJson(trigger.Event);
  j["Expression"] = WriteValue(trigger.Expression);
  j["ExpressionValue"] = trigger.ExpressionValue;
  j["Values"] = Ids(trigger.Values);
  j["Saves"] = Ids(trigger.Saves);
  if (trigger.Owner != 0) j["Owner"] = trigger.Owner;
  if (trigger.LocalEditorRect != EditorRect()) j["LocalEditorRect"] = Rect(trigger.LocalEditorRect);
  if (trigger.EditorDebugValue != 0) j["EditorDebugValue"] = Number(trigger.EditorDebugValue);
  WriteEditable(j, trigger);
  return j;
}

// An unordered_map has no dependable order, so the ids are collected and sorted first: keys 7, 2
// and 5 come out as 2, 5, 7. The same brain thus gives the same text each time, and a small edit
// stays a small difference in version control.
template <class Record, class WriteRecord>
Json WriteMap(const std::unordered_map<int32_t, Record>& map, WriteRecord write) {
  std::vector<int32_t> ids;
  ids.reserve(map.size());
  for (const auto& entry : map) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end());
  Json list = Json::array();
  for (int32_t id : ids) list.push_back(write(id, map.at(id)));
  return list;
}

// ------------------------------------------------------------------------------------ reading

class Reader {
 public:
  // source and registry are held by reference and must outlive the reader. notes may be null, in
  // which case warnings go to the log alone.
  Reader(const std::string& source, const NodeRegistry& registry, BrainAsset::LoadNotes* notes)
      : source_(source), registry_(registry), notes_(notes) {}

  const std::string& error() const { return error_; }
  bool ok() const { return error_.empty(); }

  // Extends the JSON path for as long as it lives.
  class At {
   public:
    // length_ takes the old path length before the body appends to it. Nested objects must go away
    // in reverse order of creation, which block scope ensures, or a path would be cut at the wrong
    // place.
    At(Reader& reader, std::string_view key) : reader_(reader), length_(reader.path_.size()) {
      reader_.path_ += '/';
      reader_.path_ += key;
    }
    // The temporary string lives until the delegated constructor has finished, and the key is
    // copied into the path there, so the string_view does not dangle.
    At(Reader& reader, size_t index) : At(reader, std::to_string(index)) {}
    ~At() { reader_.path_.resize(length_); }
    // A copy would cut the path a second time when destroyed, possibly after other parts had been
    // added.
    At(const At&) = delete;
    At& operator=(const At&) = delete;

   private:
    Reader& reader_;
    size_t length_;
  };

  // Always returns false so that callers can write "return Fail(...)". The first message wins, as
  // it names the exact spot. It has to be called while the At objects for that spot are still
  // alive, because the path is read here.
  bool Fail(const std::string& message) {
    if (error_.empty()) error_ = Where() + message;
    return false;
  }
  // lossy: what the warning is about is left out of the brain.
  void Warn(const std::string& message, bool lossy = false) {
    // Unlike Fail, this does not stop the load. Once a lossy warning has been seen, Lossy stays
    // true whatever follows, which tells the caller that writing this brain back would drop data
    // the file had.
    const std::string line = Where() + message;
    engine::Log::Warning(line);
    if (!notes_) return;
    notes_->Warnings.push_back(line);
    notes_->Lossy = notes_->Lossy || lossy;
  }

  // Null means the key is absent. An explicit JSON null gives a non-null pointer, so it goes on to
  // the type check and fails there instead of counting as absent. On something that is not an
  // object, find returns end and the result is null as well. The pointer refers into the parsed
  // tree.
  static const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  // --- a JSON value at the current path
  bool Bool(const Json& j, bool& out) {
    if (!j.is_boolean()) return Fail("expected true or false");
    out = j.get<bool>();
    return true;
  }
  bool Float(const Json& j, float& out) {
    if (!j.is_number()) return Fail("expected a number");
    const double number = j.get<double>();
    // Tested on the double, because narrowing a number beyond the float range is undefined. 1e39
    // is refused here, while a whole number such as 3 is fine for a float member.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
      return Fail("number out of range");
    out = static_cast<float>(number);
    return true;
  }
  bool Int(const Json& j, int32_t& out) {
    if (!j.is_number_integer()) return Fail("expected a whole number");
    // Parsed numbers without a minus sign are stored as unsigned. They must be compared that way,
    // since 18446744073709551615 read as int64_t would turn into -1 and pass. A number such as 3.0
    // counts as floating point and has already been refused above.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t{INT32_MAX}
                               : (j.get<int64_t>() > INT32_MAX || j.get<int64_t>() < INT32_MIN))
      return Fail("number out of range");
    out = static_cast<int32_t>(j.get<int64_t>());
    return true;
  }
  bool Text(const Json& j, std::string& out) {
    if (!j.is_string()) return Fail("expected a text");
    out = j.get<std::string>();
    return true;
  }
  // Needs exactly count numbers, neither fewer nor more. out is filled as it goes, so after a
  // failure it may be partly overwritten; that does not matter because the whole brain is then
  // dropped.
  bool Floats(const Json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count)
      return Fail("expected a list of " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < count; ++i) {
      At at(*this, i);
      if (!Float(j[i], out[i])) return false;
    }
    return true;
  }
  // Floats writes on from &out.x, so the vector types must keep their components as consecutive
  // floats in x, y, z order.
  bool Vec(const Json& j, engine::Vec2& out) { return Floats(j, &out.x, 2); }
  bool Vec(const Json& j, engine::Vec3& out) { return Floats(j, &out.x, 3); }
  bool Rect(const Json& j, EditorRect& out) {
    float values[4];
    if (!Floats(j, values, 4)) return false;
    out = {values[0], values[1], values[2], values[3]};
    return true;
  }
  // Checks that each entry is a 32-bit whole number, not that it names a record: layers are read
  // before the tables, so there is nothing to look it up in yet.
  bool Ids(const Json& j, std::vector<int32_t>& out) {
    if (!j.is_array()) return Fail("expected a list of ids");
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      At at(*this, i);
      int32_t id = 0;
      if (!Int(j[i], id)) return false;
      out.push_back(id);
    }
    return true;
  }
  // A member name, or a number of the enumeration.
  bool EnumNumber(const Json& j, std::span<const std::string_view> members, int32_t& out) {
    if (j.is_string()) {
      const std::string name = j.get<std::string>();
      for (size_t i = 0; i < members.size(); ++i) {
        // Empty entries mark unused numbers and must not match an empty text. With the members
        // "A", "" and "C", the name "C" gives 2, while the numbers 1 and 3 are refused further
        // down. An empty member list accepts any number, as there is nothing to check against.
        if (!members[i].empty() && members[i] == name) {
          out = static_cast<int32_t>(i);
          return true;
        }
      }
      return Fail("unknown name \"" + name + "\"");
    }
    if (j.is_number_integer()) {
      int32_t number = 0;
      if (!Int(j, number)) return false;
      if (!members.empty() && (number < 0 || static_cast<size_t>(number) >= members.size() ||
                               members[static_cast<size_t>(number)].empty()))
        return Fail("no member has the number " + std::to_string(number));
      out = number;
      return true;
    }
    return Fail("expected a name");
  }
  template <NamedEnum E>
  bool Enum(const Json& j, E& out) {
    int32_t number = 0;
    if (!EnumNumber(j, std::span<const std::string_view>(EnumNames<E>::names), number))
      return false;
    out = static_cast<E>(number);
    return true;
  }

  // --- an optional member of an object: absent keeps out as it is
  template <class T, class Read>
  bool Optional(const Json& object, const char* key, T& out, Read read) {
    // The absent case returns before the path is extended and counts as success. That makes nearly
    // each key in the file optional, with the initial value of the C++ member as its default.
    const Json* member = Member(object, key);
    if (!member) return true;
    At at(*this, key);
    return (this->*read)(*member, out);
  }
  bool Get(const Json& o, const char* key, bool& out) {
    return Optional(o, key, out, &Reader::Bool);
  }
  bool Get(const Json& o, const char* key, float& out) {
    return Optional(o, key, out, &Reader::Float);
  }
  bool Get(const Json& o, const char* key, int32_t& out) {
    return Optional(o, key, out, &Reader::Int);
  }
  bool Get(const Json& o, const char* key, std::string& out) {
    return Optional(o, key, out, &Reader::Text);
  }
  // Spelled out because Vec is overloaded, and a template parameter cannot deduce which overload
  // &Reader::Vec means.
  bool Get(const Json& o, const char* key, engine::Vec2& out) {
    const Json* member = Member(o, key);
    if (!member) return true;
    At at(*this, key);
    return Vec(*member, out);
  }
  bool Get(const Json& o, const char* key, EditorRect& out) {
    return Optional(o, key, out, &Reader::Rect);
  }
  bool Get(const Json& o, const char* key, std::vector<int32_t>& out) {
    return Optional(o, key, out, &Reader::Ids);
  }
  // ReadValue needs a depth as well and so does not fit Optional. A value that is a member of a
  // record starts at depth 0; array elements get theirs inside ReadValue.
  bool Get(const Json& o, const char* key, Value& out) {
    const Json* member = Member(o, key);
    if (!member) return true;
    At at(*this, key);
    return ReadValue(*member, out, 0);
  }
  template <NamedEnum E>
  bool Get(const Json& o, const char* key, E& out) {
    const Json* member = Member(o, key);
    if (!member) return true;
    At at(*this, key);
    return Enum(*member, out);
  }

  bool Object(const Json& j, const char* what) {
    return j.is_object() || Fail("expected " + std::string(what));
  }

  // --- values
  bool ReadValue(const Json& j, Value& out, int depth) {
    if (!Object(j, "a value object")) return false;
    if (depth > kMaxValueDepth) return Fail("values are nested too deeply");
    // Read into a fresh local and moved to out at the very end, so a failure leaves out alone. It
    // also means that a value in the file replaces the old one as a whole: keys it leaves out take
    // the defaults of Value, not what out held before.
    Value value;
    // The kind has to be known first, since both the payload check and the switch below depend on
    // it.
    if (!Get(j, "Type", value.Type) || !Get(j, "ID", value.ID)) return false;
    if (const Json* builtin = Member(j, "Builtin")) {
      At at(*this, "Builtin");
      if (Member(j, "ID")) return Fail("a value has either \"ID\" or \"Builtin\", not both");
      BuiltinValue number = BuiltinValue::Self;
      if (!Enum(*builtin, number)) return false;
      // The reverse of WriteValue: the built-in numbered 3 becomes ID -3.
      value.ID = -static_cast<int32_t>(number);
    }
    // A payload of the wrong kind stops the load. Ignoring it would silently turn, say, a Boolean
    // value that carries a "Text" into false.
    for (const Payload& payload : kPayloads) {
      if (!Member(j, payload.key) || payload.type == value.Type) continue;
      At at(*this, payload.key);
      return Fail("does not fit a value of kind " + std::string(NameOf(value.Type)));
    }
    bool ok = true;
    switch (value.Type) {
      case ValueType::Float:
        ok = Get(j, "Float", value.Vector.x);
        break;
      case ValueType::Vector2: {
        // Starts from zero so that a Vector2 without its payload key gets a defined value. The
        // Boolean case below does the same with false.
        engine::Vec2 v(0.0f);
        ok = Get(j, "Vector2", v);
        value.SetVector2(v);
        break;
      }
      case ValueType::Vector3:
        if (const Json* member = Member(j, "Vector3")) {
          At at(*this, "Vector3");
          ok = Vec(*member, value.Vector);
        }
        break;
      case ValueType::Boolean: {
        bool flag = false;
        ok = Get(j, "Bool", flag);
        value.SetBool(flag);
        break;
      }
      case ValueType::Text:
        if (const Json* member = Member(j, "Text")) {
          At at(*this, "Text");
          std::string text;
          ok = Text(*member, text);
          value.Text = std::make_shared<const std::string>(std::move(text));
        }
        break;
      case ValueType::RelativeDirection:
        ok = EnumPayload<Direction>(j, "Direction", value);
        break;
      case ValueType::Speed:
        ok = EnumPayload<CharacterSpeed>(j, "Speed", value);
        break;
      case ValueType::Facing:
        ok = EnumPayload<CharacterFacing>(j, "Facing", value);
        break;
      case ValueType::Team:
        ok = EnumPayload<ActorTeam>(j, "Team", value);
        break;
      case ValueType::Weapon:
        ok = EnumPayload<WeaponType>(j, "Weapon", value);
        break;
      case ValueType::Array:
        if (const Json* member = Member(j, "Array")) {
          At at(*this, "Array");
          if (!member->is_array()) return Fail("expected a list of values");
          // Sized up front so that each element is read straight into its slot. The loop stops at
          // the first failure, and the unfinished storage is then thrown away with the local
          // value.
          auto storage = std::make_shared<std::vector<Value>>(member->size());
          for (size_t i = 0; i < member->size() && ok; ++i) {
            At element(*this, i);
            ok = ReadValue((*member)[i], (*storage)[i], depth + 1);
          }
          value.Array = std::move(storage);
          // The count is not in the file; it is the length of the list. Storage size and count are
          // therefore equal after loading, even if the storage had spare elements when it was
          // written.
          value.SetCount(static_cast<int32_t>(member->size()));
        }
        break;
      case ValueType::Unknown:
      case ValueType::Object:
      case ValueType::AudioClip:
        break;
    }
    if (!ok || !Get(j, "SubType", value.SubType) ||
        !Get(j, "LocalEditorRect", value.LocalEditorRect))
      return false;
    out = std::move(value);
    return true;
  }

  template <NamedEnum E>
  bool EnumPayload(const Json& j, const char* key, Value& value) {
    // E picks the set of names that is accepted, and SetInt stores the member's number. It must be
    // the same enumeration that WriteValue uses for this kind, or names would map to wrong
    // numbers.
    E member{};
    const Json* found = Member(j, key);
    if (!found) return true;
    At at(*this, key);
    if (!Enum(*found, member)) return false;
    value.SetInt(static_cast<int32_t>(member));
    return true;
  }

  // --- behaviour objects
  bool Field(const Json& j, const NodeField& field, NodeBehaviour& node) {
    // Writes into a behaviour object that Create has just built, so a field missing from the file
    // keeps the value its class gave it.
    switch (field.Kind) {
      case FieldKind::Value:
        return ReadValue(j, *field.Get<Value>(node), 0);
      case FieldKind::ValueList: {
        if (!j.is_array()) return Fail("expected a list of values");
        // Collected apart and moved in at the end, so the list from the file replaces the class's
        // default list instead of adding to it.
        std::vector<Value> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
          At at(*this, i);
          if (!ReadValue(j[i], values[i], 0)) return false;
        }
        *field.Get<std::vector<Value>>(node) = std::move(values);
        return true;
      }
      case FieldKind::VariableReference:
        return Int(j, field.Get<VariableReference>(node)->ID);
      case FieldKind::TriggerReference:
        return Int(j, field.Get<TriggerReference>(node)->ID);
      case FieldKind::Event:
        return Enum(j, *field.Get<AIEvent>(node));
      case FieldKind::Float:
        return Float(j, *field.Get<float>(node));
      case FieldKind::Int:
        return Int(j, *field.Get<int32_t>(node));
      case FieldKind::Bool:
        return Bool(j, *field.Get<bool>(node));
      case FieldKind::Text:
        return Text(j, *field.Get<std::string>(node));
      case FieldKind::Enum: {
        int32_t number = 0;
        if (!EnumNumber(j, field.Members, number)) return false;
        field.SetEnum(node, number);
        return true;
      }
    }
    return Fail("unsupported field");
  }

  // The node's behaviour object: null when the record has none or names an unknown class (the
  // node then runs without one, as an unknown class can only come from a newer or older game).
  bool Attachment(const Json& node, NodeKind kind, std::unique_ptr<NodeBehaviour>& out) {
    out.reset();
    const Json* record = Member(node, "Attachment");
    if (!record) return true;
    At at(*this, "Attachment");
    if (!Object(*record, "an attachment object")) return false;
    const Json* className = Member(*record, "Class");
    if (!className) return Fail("missing \"Class\"");
    std::string name;
    {
      // The block ends this path part before "Fields" is read; otherwise errors there would be
      // reported under /Attachment/Class/Fields.
      At classAt(*this, "Class");
      if (!Text(*className, name)) return false;
      const NodeClass* type = registry_.Find(name);
      if (!type) {
        Warn("unknown node class \"" + name + "\"; the node has no behaviour", true);
        return true;
      }
      // TypedAttachment casts the object without a run-time check and relies on this test. Without
      // it, an expression class named in an action record would be treated as a BaseAction.
      if (type->Kind != kind)
        return Fail("\"" + name + "\" is " + KindName(type->Kind) + " class, not " +
                    KindName(kind) + " class");
      out = type->Create();
    }
    const Json* fields = Member(*record, "Fields");
    if (!fields) return true;
    At fieldsAt(*this, "Fields");
    if (!Object(*fields, "an object of fields")) return false;
    for (const auto& [key, value] : fields->items()) {
      At fieldAt(*this, key);
      // A field the class does not know costs its value and a lossy warning, while a known field
      // with a malformed value fails the whole load.
      const NodeField* field = out->Descriptor().FindField(key);
      if (!field) {
        Warn("\"" + name + "\" has no field \"" + key + "\"; the value is ignored", true);
        continue;
      }
      if (!Field(value, *field, *out)) return false;
    }
    return true;
  }

  // Hands over ownership through a static_cast, which is valid because Attachment has compared the
  // class's Kind with kind. Callers must therefore pass the kind that goes with Typed. A null
  // object passes through as null and still counts as success.
  template <class Typed>
  bool TypedAttachment(const Json& node, NodeKind kind, std::unique_ptr<Typed>& out) {
    std::unique_ptr<NodeBehaviour> behaviour;
    if (!Attachment(node, kind, behaviour)) return false;
    out.reset(static_cast<Typed*>(behaviour.release()));
    return true;
  }

  // --- records
  bool LayerNodeFields(const Json& j, LayerNode& node) {
    return Get(j, "Parent", node.Parent) && Get(j, "EditorPosition", node.EditorPosition) &&
           Get(j, "EditorWidth", node.EditorWidth) && Get(j, "EditorHeight", node.EditorHeight) &&
           Get(j, "HasEditorTopConnection", node.HasEditorTopConnection) &&
           Get(j, "HasEditorLeftConnection", node.HasEditorLeftConnection) &&
           Get(j, "HasEditorRightConnection", node.HasEditorRightConnection) &&
           Get(j, "HasEditorBottomConnection", node.HasEditorBottomConnection) &&
           EditableFields(j, node);
  }
  bool EditableFields(const Json& j, Editable& e) {
    return Get(j, "LabelWidth", e.LabelWidth) && Get(j, "CurrentLabelWidth", e.CurrentLabelWidth) &&
           Get(j, "PropertyWidth", e.PropertyWidth) &&
           Get(j, "CurrentPropertyWidth", e.CurrentPropertyWidth);
  }
  // Owned nodes (entries, any, exit and fail nodes) have no behaviour object.
  bool Triggered(const Json& j, TriggeredNode& node) {
    return Object(j, "a node object") && LayerNodeFields(j, node) &&
           Get(j, "Triggers", node.Triggers);
  }
  bool Entry(const Json& j, EntryNode& node) {
    return Triggered(j, node) && Get(j, "Init", node.Init);
  }
  // The node is created when the key is present and not otherwise. For an action record, this is
  // what decides whether it has nested entry, any, exit and fail nodes.
  template <class Node, class Read>
  bool Owned(const Json& j, const char* key, std::unique_ptr<Node>& out, Read read) {
    const Json* member = Member(j, key);
    if (!member) return true;
    At at(*this, key);
    out = std::make_unique<Node>();
    return (this->*read)(*member, *out);
  }

  // Entry and Any are plain members of the layer, so a layer without these keys keeps
  // default-built nodes, not null ones.
  bool ReadLayer(const Json& j, Layer& layer) {
    if (!Object(j, "a layer object")) return false;
    if (!Get(j, "Name", layer.Name) ||
        !Get(j, "IsFreezingLayersAbove", layer.IsFreezingLayersAbove) ||
        !Get(j, "Actions", layer.Actions) || !Get(j, "Expressions", layer.Expressions) ||
        !Get(j, "GlobalSaves", layer.GlobalSaves) || !Get(j, "Comments", layer.Comments))
      return false;
    if (const Json* entry = Member(j, "Entry")) {
      At at(*this, "Entry");
      if (!Entry(*entry, layer.Entry)) return false;
    }
    if (const Json* any = Member(j, "Any")) {
      At at(*this, "Any");
      if (!Triggered(*any, layer.Any)) return false;
    }
    return true;
  }

  // Map has already made sure that j is an object, so the record readers do not test it again. The
  // behaviour object waits in a local and is handed to the node after everything else has been
  // read; it is null for a node without one.
  bool ReadAction(const Json& j, ActionNode& node) {
    std::unique_ptr<BaseAction> action;
    if (!LayerNodeFields(j, node) || !Get(j, "Name", node.Name) ||
        !Get(j, "Triggers", node.Triggers) || !Get(j, "HasLimitedTime", node.HasLimitedTime) ||
        !Get(j, "TimeLimit", node.TimeLimit) || !Get(j, "TimeOutTrigger", node.TimeOutTrigger) ||
        !Get(j, "SuccessTrigger", node.SuccessTrigger) ||
        !Get(j, "FailureTrigger", node.FailureTrigger) || !Get(j, "Extensions", node.Extensions) ||
        !Get(j, "EditorDebugValue", node.EditorDebugValue) ||
        !TypedAttachment(j, NodeKind::Action, action) ||
        !Owned(j, "Entry", node.Entry, &Reader::Entry) ||
        !Owned(j, "Any", node.Any, &Reader::Triggered) ||
        !Owned(j, "Exit", node.Exit, &Reader::Triggered) ||
        !Owned(j, "Fail", node.Fail, &Reader::Triggered))
      return false;
    node.SetAction(std::move(action));
    return true;
  }

  bool ReadExpression(const Json& j, ExpressionNode& node) {
    std::unique_ptr<BaseExpression> expression;
    if (!LayerNodeFields(j, node) || !TypedAttachment(j, NodeKind::Expression, expression))
      return false;
    node.SetExpression(std::move(expression));
    return true;
  }

  bool ReadExtension(const Json& j, ExtensionNode& node) {
    std::unique_ptr<BaseExtension> extension;
    if (!LayerNodeFields(j, node) || !Get(j, "Owner", node.Owner) ||
        !TypedAttachment(j, NodeKind::Extension, extension))
      return false;
    node.SetExtension(std::move(extension));
    return true;
  }

  bool ReadComment(const Json& j, CommentNode& node) {
    if (Member(j, "Attachment")) {
      At at(*this, "Attachment");
      return Fail("comments have no behaviour object");
    }
    return LayerNodeFields(j, node) && Get(j, "Text", node.Text);
  }

  bool ReadVariable(const Json& j, Variable& variable) {
    return Get(j, "Name", variable.Name) && Get(j, "Value", variable.Value) &&
           Get(j, "Class", variable.Class) && Get(j, "LocalEditorRect", variable.LocalEditorRect) &&
           Get(j, "ScreenEditorRect", variable.ScreenEditorRect) &&
           Get(j, "OwningNode", variable.OwningNode) &&
           Get(j, "HasConnection", variable.HasConnection);
  }

  bool ReadTrigger(const Json& j, Trigger& trigger) {
    if (!Get(j, "Name", trigger.Name)) return false;
    const Json* values = Member(j, "Values");
    if (!values) return true;
    At at(*this, "Values");
    if (!values->is_array()) return Fail("expected a list of trigger values");
    for (size_t i = 0; i < values->size(); ++i) {
      At element(*this, i);
      const Json& record = (*values)[i];
      TriggerValue value;
      if (!Object(record, "a trigger value object") || !Get(record, "Name", value.Name) ||
          !Get(record, "Type", value.Type))
        return false;
      // Appends without clearing first, which relies on Map passing in a newly built Trigger.
      trigger.Values.push_back(std::move(value));
    }
    return true;
  }

  bool ReadNodeTrigger(const Json& j, NodeTrigger& trigger) {
    return Get(j, "Name", trigger.Name) && Get(j, "Type", trigger.Type) &&
           Get(j, "Target", trigger.Target) && Get(j, "ID", trigger.ID) &&
           Get(j, "Event", trigger.Event) && Get(j, "Expression", trigger.Expression) &&
           Get(j, "ExpressionValue", trigger.ExpressionValue) && Get(j, "Values", trigger.Values) &&
           Get(j, "Saves", trigger.Saves) && Get(j, "Owner", trigger.Owner) &&
           Get(j, "LocalEditorRect", trigger.LocalEditorRect) &&
           Get(j, "EditorDebugValue", trigger.EditorDebugValue) && EditableFields(j, trigger);
  }

  // A list of records with their ids into an id-keyed table. All tables share one id space.
  template <class Record>
  bool Map(const Json& root, const char* key, std::unordered_map<int32_t, Record>& map,
           bool (Reader::*read)(const Json&, Record&)) {
    // A table missing from the file leaves the map empty and is no error.
    const Json* list = Member(root, key);
    if (!list) return true;
    At at(*this, key);
    if (!list->is_array()) return Fail("expected a list of records");
    map.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
      At element(*this, i);
      const Json& record = (*list)[i];
      if (!Object(record, "a record object")) return false;
      const Json* idJson = Member(record, "id");
      if (!idJson) return Fail("missing \"id\"");
      int32_t id = 0;
      {
        At idAt(*this, "id");
        if (!Int(*idJson, id)) return false;
        // 0 stands for "no node" in links such as Parent, and Brain gives -1 to -4 fixed meanings,
        // so neither may be the key of a record.
        if (id <= 0) return Fail("ids start at 1");
        if (id > kMaxId) return Fail("ids above " + std::to_string(kMaxId) + " are refused");
        // ids_ lives as long as the reader, across the calls for the different tables, so an
        // action and a variable that both use id 5 are refused just like two actions would be.
        if (!ids_.insert(id).second) return Fail("the id " + std::to_string(id) + " is used twice");
      }
      Record value;
      if (!(this->*read)(record, value)) return false;
      // Cannot meet an existing key, because the id was checked for repeats above.
      map.emplace(id, std::move(value));
      highestId_ = std::max(highestId_, id);
    }
    return true;
  }

  int32_t highestId() const { return highestId_; }

 private:
  // Gives prefixes such as "guard.json: /Actions/0/id: ", where the 0 is the position in the list
  // and not the record's id. At the root the path is shown as "/".
  std::string Where() const { return source_ + ": " + (path_.empty() ? "/" : path_) + ": "; }

  const std::string& source_;
  const NodeRegistry& registry_;
  BrainAsset::LoadNotes* notes_;
  std::string path_;
  std::string error_;
  std::unordered_set<int32_t> ids_;
  int32_t highestId_ = 0;
};

bool ReadBrain(Reader& reader, const Json& root, Brain& brain) {
  if (!reader.Object(root, "a brain object")) return false;
  // A file without "Format" is accepted; one that names a different format is refused before
  // anything else is read.
  if (const Json* format = Reader::Member(root, "Format")) {
    Reader::At at(reader, "Format");
    if (!format->is_string() || format->get<std::string>() != BrainAsset::kFormat)
      return reader.Fail("not a brain asset (expected \"" + std::string(BrainAsset::kFormat) +
                         "\")");
  }
  // A file without a version is taken to be of the current one. Older versions are read by the
  // same code with no conversion step, so a change of layout has to keep old keys readable or add
  // a conversion here.
  int32_t version = BrainAsset::kVersion;
  if (!reader.Get(root, "Version", version)) return false;
  if (version > BrainAsset::kVersion) {
    Reader::At at(reader, "Version");
    return reader.Fail("made by a newer game (version " + std::to_string(version) + ")");
  }
  for (const Setting& setting : kSettings) {
    // The member pointer type selects the Get overload: bool for flag, float for number.
    const bool ok = setting.flag ? reader.Get(root, setting.name, brain.*setting.flag)
                                 : reader.Get(root, setting.name, brain.*setting.number);
    if (!ok) return false;
  }
  if (const Json* layers = Reader::Member(root, "Layers")) {
    Reader::At at(reader, "Layers");
    if (!layers->is_array()) return reader.Fail("expected a list of layers");
    // Resized once before the loop, so each layer is filled in place and in file order, which is
    // also the order of the layer indices.
    brain.Layers.resize(layers->size());
    for (size_t i = 0; i < layers->size(); ++i) {
      Reader::At element(reader, i);
      if (!reader.ReadLayer((*layers)[i], brain.Layers[i])) return false;
    }
  }
  // The order of the tables is free, since links between records are plain ids that are not
  // followed while reading. The steps below do follow them or need the highest id, so they have to
  // come after this.
  if (!reader.Map(root, "Actions", brain.Actions, &Reader::ReadAction) ||
      !reader.Map(root, "Variables", brain.Variables, &Reader::ReadVariable) ||
      !reader.Map(root, "Expressions", brain.Expressions, &Reader::ReadExpression) ||
      !reader.Map(root, "Extensions", brain.Extensions, &Reader::ReadExtension) ||
      !reader.Map(root, "Comments", brain.Comments, &Reader::ReadComment) ||
      !reader.Map(root, "Triggers", brain.Triggers, &Reader::ReadTrigger) ||
      !reader.Map(root, "NodeTriggers", brain.NodeTriggers, &Reader::ReadNodeTrigger) ||
      !reader.Get(root, "_id", brain._id))
    return false;

  // A node nested in itself would send every walk up its Parent chain round for ever.
  for (const auto& [id, node] : brain.Actions) {
    // Among N actions a sound chain reaches 0 within N steps, and the loop allows N + 1. If nodes
    // 4 and 7 name each other as Parent, the three steps from 4 go 7, 4, 7 and end on a non-zero
    // id, which proves a loop. A Parent that names no action ends the chain. A node below the loop
    // fails too, so the id reported need not be part of the loop.
    int32_t current = id;
    for (size_t steps = 0; current != 0 && steps <= brain.Actions.size(); ++steps) {
      const ActionNode* up = brain.GetAction(current);
      current = up ? up->Parent : 0;
    }
    if (current != 0) {
      Reader::At at(reader, "Actions");
      return reader.Fail("the action node " + std::to_string(id) +
                         " sits inside itself (its Parent chain loops)");
    }
  }
  if (brain._id > kMaxId) {
    Reader::At at(reader, "_id");
    return reader.Fail("ids above " + std::to_string(kMaxId) + " are refused");
  }
  // Ids must never be issued twice, whatever the stored counter says.
  if (brain._id < reader.highestId()) {
    Reader::At at(reader, "_id");
    // With a highest id of 12 and a stored counter of 9, the counter becomes 12 and the next id is
    // 13. No data is lost, so the warning is not marked as lossy.
    reader.Warn("below the highest id in use; raised to " + std::to_string(reader.highestId()));
    brain._id = reader.highestId();
  }
  // Result triggers follow the current node classes (renamed triggers, changed outputs).
  std::vector<int32_t> actions;
  // The ids are copied out first, so the loop does not iterate the table while calls that receive
  // the whole brain are running. Ascending order keeps the result independent of the hash order.
  // The counter has been corrected before this point, so an id taken from it here cannot collide
  // with one from the file.
  actions.reserve(brain.Actions.size());
  for (const auto& entry : brain.Actions) actions.push_back(entry.first);
  std::sort(actions.begin(), actions.end());
  for (int32_t id : actions) {
    ActionNode& node = brain.Actions.at(id);
    node.ManageSuccessTrigger(brain);
    node.ManageFailureTrigger(brain);
  }
  return true;
}

}  // namespace

std::unique_ptr<Brain> BrainAsset::Parse(std::string_view text, const std::string& source,
                                         const NodeRegistry& registry, std::string& error,
                                         LoadNotes* notes) {
  error.clear();
  // Cleared so that warnings from an earlier load do not mix with this one.
  if (notes) *notes = LoadNotes();
  Json root;
  // A syntax error arrives as an exception and is turned into an error text and null, the same way
  // other failures are reported.
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& failure) {
    error = source + ": not valid JSON: " + failure.what();
    return nullptr;
  }
  Reader reader(source, registry, notes);
  auto brain = std::make_unique<Brain>();
  // On failure the partly filled brain is destroyed with its unique_ptr, and the caller gets the
  // reader's first message.
  if (!ReadBrain(reader, root, *brain)) {
    error = reader.error();
    return nullptr;
  }
  return brain;
}

std::unique_ptr<Brain> BrainAsset::Load(const std::string& path, const NodeRegistry& registry,
                                        std::string& error, LoadNotes* notes) {
  // Parse resets the notes as well, but it is not reached when the file cannot be opened.
  if (notes) *notes = LoadNotes();
  // Binary mode hands the bytes to the parser unchanged on each platform. An empty file gives an
  // empty text, which Parse then reports as invalid JSON.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be opened";
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path, registry, error, notes);
}

std::string BrainAsset::Write(const Brain& brain) {
  // ordered_json keeps keys in the order they are added, so the order of the statements here is
  // the order in the file.
  Json root = Json::object();
  root["Format"] = kFormat;
  root["Version"] = kVersion;
  for (const Setting& setting : kSettings) {
    if (setting.flag)
      root[setting.name] = brain.*setting.flag;
    else
      root[setting.name] = Number(brain.*setting.number);
  }
  Json layers = Json::array();
  for (const Layer& layer : brain.Layers) layers.push_back(WriteLayer(layer));
  root["Layers"] = std::move(layers);
  root["Actions"] = WriteMap(brain.Actions, WriteAction);
  root["Variables"] = WriteMap(brain.Variables, WriteVariable);
  root["Expressions"] = WriteMap(brain.Expressions, WriteExpression);
  root["Extensions"] = WriteMap(brain.Extensions, WriteExtension);
  root["Comments"] = WriteMap(brain.Comments, WriteComment);
  root["Triggers"] = WriteMap(brain.Triggers, WriteTrigger);
  root["NodeTriggers"] = WriteMap(brain.NodeTriggers, WriteNodeTrigger);
  // Stored separately because the highest id in use is not enough: if the record with id 20 was
  // removed and 12 is now the highest, the next id must still be 21.
  root["_id"] = brain._id;
  // Indents by two spaces and leaves non-ASCII characters as UTF-8. Bytes that are not valid UTF-8
  // are swapped for the replacement character; with the default handler, dump would throw on them.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool BrainAsset::Save(const Brain& brain, const std::string& path, std::string& error) {
  const std::string text = Write(brain);
  // Written next to the target and then renamed over it, so an error while writing leaves the
  // existing file as it was. Being in the same directory keeps both names on one file system,
  // which a plain rename needs.
  const std::string temporary = path + ".tmp";
  {
    // The block closes the stream before the rename, since Windows does not rename a file that is
    // open this way.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed before the check, because a full disk may not show until the buffer is written out.
    // A file that could not be opened is caught by the same check, as the stream is then already
    // in a failed state.
    file.flush();
    if (!file) {
      error = temporary + ": cannot be written";
      return false;
    }
  }
  std::error_code failure;
  std::filesystem::rename(temporary, path, failure);
  if (failure) {
    // The message is built before the clean-up, because remove reuses failure and would overwrite
    // the reason.
    error = path + ": cannot be replaced (" + failure.message() + ")";
    std::filesystem::remove(temporary, failure);
    return false;
  }
  return true;
}

}  // namespace qorvan::ai
