/*
 * Turns a Brain held in memory into JSON text and stores that text on disk. Small helpers each
 * convert one value, field, node or record, and BrainAsset::Write joins their results under one
 * root object. Tables keyed by id go out in ascending id order, so an unchanged brain gives the
 * same text again. Many keys are left out while they hold their default, so an absent key means
 * the default and not an error. BrainAsset::Save first tidies the brain, then calls Write, then
 * puts the text in place through a temporary file.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "ai/graph/BrainAsset.h"
#include "ai/graph/BrainAssetFormat.h"
#include "ai/value/BuiltinValue.h"

namespace qorvan::ai {

namespace {

namespace engine = platform::engine;
using asset::Json;
using asset::kMaxValueDepth;
using asset::kPayloads;
using asset::kSettings;

// The float as the shortest decimal that reads back as the same float, so files stay readable
// ("0.1", not "0.10000000149011612") and stable. Numbers JSON cannot hold are written as 0.
double Number(float value) {
  if (!std::isfinite(value)) return 0.0;
  char buffer[32];
  // The float overload yields the fewest digits that identify the float; widening to double first
  // would bring back the long tail. Nothing terminates the buffer, so written.ptr marks where the
  // parse has to stop.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0;
  std::from_chars(buffer, written.ptr, shortest);
  // Parsing to double and narrowing rounds twice, so the result is checked; on a mismatch the
  // exact widened value is used, longer but lossless.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// Vectors and rectangles are arrays without keys, so the order of the components is part of the
// format.
Json Vec(const engine::Vec2& v) {
  return Json::array({Number(v.x), Number(v.y)});
}
Json Vec(const engine::Vec3& v) {
  return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}
Json Rect(const EditorRect& r) {
  return Json::array({Number(r.x), Number(r.y), Number(r.width), Number(r.height)});
}
// Order and duplicates are kept. Starting from Json::array() makes an empty list come out as []
// and not as null.
Json Ids(const std::vector<int32_t>& ids) {
  Json list = Json::array();
  for (int32_t id : ids) list.push_back(id);
  return list;
}

// An enum value without a name is kept as its number, so it is not lost on the way to the file.
// Readers therefore have to accept both a string and an integer.
template <NamedEnum E>
Json EnumJson(E value) {
  const std::string_view name = NameOf(value);
  if (name.empty()) return static_cast<int32_t>(value);
  return std::string(name);
}

// Calls itself for array elements. The outermost value has depth 0, and one nested deeper than
// kMaxValueDepth shrinks to a bare Unknown type, which also ends the recursion if an array
// contains itself.
Json WriteValue(const Value& value, int depth = 0) {
  Json j = Json::object();
  if (depth > kMaxValueDepth) {
    j["Type"] = EnumJson(ValueType::Unknown);
    return j;
  }
  j["Type"] = EnumJson(value.Type);
  // Negative ids can stand for builtins: -3 becomes 3 and is written by name if that builtin has
  // one. An id of -40 exceeds the limit of 21 and stays a plain "ID", while 0 writes neither key.
  // Widening before the negation keeps the lowest 32-bit id from overflowing.
  const int64_t builtin = -static_cast<int64_t>(value.ID);
  if (value.ID < 0 && builtin <= 21 && !NameOf(static_cast<BuiltinValue>(builtin)).empty())
    j["Builtin"] = std::string(NameOf(static_cast<BuiltinValue>(builtin)));
  else if (value.ID != 0)
    j["ID"] = value.ID;
  // Type alone decides which payload is read and under which key it goes.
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
      // A null text leaves the key out, while an empty one writes "", so the two stay
      // distinguishable.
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
      // Count and storage size may disagree: with 8 stored elements, a count of 3 writes 3, a
      // count of 12 writes 8, and a negative count writes none. A null array has size 0 and gives
      // an empty list.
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

// Kind must match the member's real type, because it picks the type that Get is asked for.
// References are reduced to their bare id.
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
      // Members is indexed by the enum's number. With three members, 1 gives the second name,
      // while 5, a negative number or an unnamed member stays a number.
      const int32_t number = field.GetEnum(node);
      if (number >= 0 && static_cast<size_t>(number) < field.Members.size() &&
          !field.Members[static_cast<size_t>(number)].empty())
        return std::string(field.Members[static_cast<size_t>(number)]);
      return number;
    }
  }
  return nullptr;
}

// The numbers compared here are what a missing key means. Changing one alters how existing files
// have to be read.
void WriteEditable(Json& j, const Editable& e) {
  if (e.LabelWidth != 100) j["LabelWidth"] = Number(e.LabelWidth);
  if (e.CurrentLabelWidth != 0) j["CurrentLabelWidth"] = Number(e.CurrentLabelWidth);
  if (e.PropertyWidth != 200) j["PropertyWidth"] = Number(e.PropertyWidth);
  if (e.CurrentPropertyWidth != 0) j["CurrentPropertyWidth"] = Number(e.CurrentPropertyWidth);
}

// The descriptor drives the output, so a new field of a node class appears here once it is listed
// there. Fields are written even at their defaults, and a node without an attachment gets no key.
void WriteAttachment(Json& j, const LayerNode& node) {
  const NodeBehaviour* attachment = node.Attachment();
  if (!attachment) return;
  Json fields = Json::object();
  for (const NodeField& field : attachment->Descriptor().Fields)
    fields[field.Name] = WriteField(field, *attachment);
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

// Parent is dropped when 0, but Triggers is written even when empty.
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

// Actions, expressions, saves and comments are listed by id only, whereas Entry and Any belong to
// the layer itself and are written in place.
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

// The id comes from the table key. TimeLimit is written even when HasLimitedTime is false, so
// switching the limit off does not discard its value.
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
  // These four nodes are optional; a null one leaves no key.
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

// Unlike Owner, Parent is written even when it is 0.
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

// Sorting the keys makes the output independent of the table's iteration order: keys 7, 2, 5 are
// written as 2, 5, 7. The write callback receives the id separately and puts it into the record.
template <class Table, class WriteRecord>
Json WriteMap(const Table& map, WriteRecord write) {
  std::vector<int32_t> ids;
  ids.reserve(map.size());
  for (const auto& entry : map) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end());
  Json list = Json::array();
  for (int32_t id : ids) list.push_back(write(id, map.at(id)));
  return list;
}

}  // namespace

// Works on the brain as it stands and changes nothing; the tidying happens in Save.
std::string BrainAsset::Write(const Brain& brain) {
  Json root = Json::object();
  root["Format"] = kFormat;
  root["Version"] = kVersion;
  for (const asset::Setting& setting : kSettings) {
    // A setting holds pointers to Brain members. A non-null flag marks a boolean; otherwise number
    // must be set, since it is followed unchecked.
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
  root["_id"] = brain._id;
  // With the replace handler, invalid UTF-8 in a name or text becomes a replacement character; the
  // default handler would throw and lose the whole write.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Encodes a field just as it appears inside an attachment, but on a single line.
std::string BrainAsset::FieldText(const NodeField& field, const NodeBehaviour& node) {
  return WriteField(field, node).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Returns false and fills error on failure; on success error is left untouched. The brain is
// modified either way.
bool BrainAsset::Save(Brain& brain, const std::string& path, std::string& error) {
  // Both steps come before Write so that the text reflects their results.
  brain.CollectGarbage();
  brain.RebuildSaveDatabase();
  const std::string text = Write(brain);
  // Keeping the temporary file beside the target lets the rename stay within one directory, and
  // the old file remains intact until the new text is fully written.
  const std::string temporary = path + ".tmp";
  {
    // Binary mode prevents newline translation, so the bytes match on every platform. The
    // enclosing block closes the stream before the rename, which Windows may refuse on an open
    // file.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.flush();
    // Flushing first brings buffered write errors to light. A failed open is caught here too,
    // because the stream stays in its failed state.
    if (!file) {
      error = temporary + ": cannot be written";
      return false;
    }
  }
  std::error_code failure;
  std::filesystem::rename(temporary, path, failure);
  if (failure) {
    // The message is built before the cleanup, since remove reuses failure and would overwrite the
    // reason.
    error = path + ": cannot be replaced (" + failure.message() + ")";
    std::filesystem::remove(temporary, failure);
    return false;
  }
  return true;
}

}  // namespace qorvan::ai
