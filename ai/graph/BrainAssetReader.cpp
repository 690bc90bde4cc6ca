/*
 * Turns the JSON text of a brain asset into a Brain, or into error lines that name the place in
 * the file. Load reads the bytes, Parse and ParseUnchecked decide whether CheckBrain runs, and
 * Read does the work in order: parse the JSON, fill a Brain through ReadBrain and a Reader, report
 * warnings and check results, then let Reconcile refresh triggers and save lists. The Reader holds
 * the state these steps share: the JSON pointer of the member being read, the first error and its
 * pointer, the warnings, and the ids seen across the record tables. Its reading methods return
 * false on failure and callers pass that straight up, so a half-filled Brain is dropped in Read
 * and not handed out.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <span>
#include <sstream>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ai/graph/BrainAsset.h"
#include "ai/graph/BrainAssetFormat.h"
#include "ai/graph/BrainCheck.h"
#include "ai/graph/Suggest.h"
#include "ai/graph/TextPosition.h"
#include "ai/value/BuiltinValue.h"
#include "platform/engine/Log.h"

namespace qorvan::ai {

namespace {

namespace engine = platform::engine;
using asset::Json;
using asset::kMaxId;
using asset::kMaxValueDepth;
using asset::kPayloads;
using asset::kSettings;

// The keys each kind of record may hold. A key outside them is refused: a misspelt key would be
// skipped, and the record silently keep a default its designer meant to change.
using KeyList = std::span<const std::string_view>;
// These lists go together with the readers below. A key has to stand in a list its reader passes
// to Keys and also be fetched there: listed but not fetched, it is accepted and ignored; fetched
// but not listed, it makes Keys refuse the file. "id" is fetched by Map, not by the record
// readers.
constexpr std::string_view kRecordKeys[] = {"id"};
constexpr std::string_view kEditableKeys[] = {"LabelWidth", "CurrentLabelWidth", "PropertyWidth",
                                              "CurrentPropertyWidth"};
constexpr std::string_view kLayerNodeKeys[] = {"Parent",
                                               "EditorPosition",
                                               "EditorWidth",
                                               "EditorHeight",
                                               "HasEditorTopConnection",
                                               "HasEditorLeftConnection",
                                               "HasEditorRightConnection",
                                               "HasEditorBottomConnection"};
constexpr std::string_view kOwnedNodeKeys[] = {"Triggers"};
// Passed instead of kOwnedNodeKeys for entry nodes, so "Init" on an any, exit or fail node is
// refused as unknown.
constexpr std::string_view kEntryKeys[] = {"Triggers", "Init"};
constexpr std::string_view kAttachmentKeys[] = {"Attachment"};
// Only the frame of an attachment is fixed here; the names inside "Fields" are checked in
// Attachment against the descriptor of the node class.
constexpr std::string_view kAttachmentRecordKeys[] = {"Class", "Fields"};
constexpr std::string_view kLayerKeys[] = {
    "Name", "IsFreezingLayersAbove", "Actions", "Expressions", "GlobalSaves", "Comments", "Entry",
    "Any"};
constexpr std::string_view kActionKeys[] = {
    "Name",           "Triggers",       "HasLimitedTime",  "TimeLimit", "TimeOutTrigger",
    "SuccessTrigger", "FailureTrigger", "Extensions",      "Entry",     "Any",
    "Exit",           "Fail",           "EditorDebugValue"};
constexpr std::string_view kExtensionKeys[] = {"Owner"};
constexpr std::string_view kCommentKeys[] = {"Text"};
constexpr std::string_view kVariableKeys[] = {
    "Name", "Value", "Class", "LocalEditorRect", "ScreenEditorRect", "OwningNode", "HasConnection"};
constexpr std::string_view kTriggerKeys[] = {"Name", "Values"};
constexpr std::string_view kTriggerValueKeys[] = {"Name", "Type"};
constexpr std::string_view kNodeTriggerKeys[] = {
    "Name",  "Type",       "Target",          "ID",
    "Event", "Expression", "ExpressionValue", "Values",
    "Saves", "Owner",      "LocalEditorRect", "EditorDebugValue"};
// The payload keys ("Float", "Text" and so on) come from PayloadKeys instead, so kPayloads alone
// decides them. "Builtin" is a second way of giving the ID, see ReadValue.
constexpr std::string_view kValueKeys[] = {"Type", "ID", "Builtin", "SubType", "LocalEditorRect"};
constexpr std::string_view kBrainKeys[] = {"Format",    "Version",      "Layers",     "Actions",
                                           "Variables", "Expressions",  "Extensions", "Comments",
                                           "Triggers",  "NodeTriggers", "_id"};

// The payload keys of values, and the reaction settings, as key lists.
const std::vector<std::string_view>& PayloadKeys() {
  // Built on the first call and kept for the rest of the program, because a KeyList is a span and
  // owns nothing. The views point at string literals, so they stay valid too.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> list;
    for (const asset::Payload& payload : kPayloads) list.push_back(payload.key);
    return list;
  }();
  return keys;
}
const std::vector<std::string_view>& SettingKeys() {
  // Taking the names from kSettings means that a new row there is at once accepted by Keys and
  // read by the settings loop in ReadBrain.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> list;
    for (const asset::Setting& setting : kSettings) list.push_back(setting.name);
    return list;
  }();
  return keys;
}

// The article belongs to the name because Attachment builds sentences such as "is an action class,
// not an expression class" from it. The last return covers a number outside the three kinds.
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

// Walks parsed JSON and fills graph records from it. One Reader serves one file: the error, the
// warnings and the seen ids pile up and nothing resets them. The registry is held by reference and
// must outlive it.
class Reader {
 public:
  explicit Reader(const NodeRegistry& registry) : registry_(registry) {}

  const std::string& error() const { return error_; }
  const std::string& errorPointer() const { return errorPointer_; }
  // Pointer and message of each warning, in the order found.
  const std::vector<std::pair<std::string, std::string>>& warnings() const { return warnings_; }
  bool ok() const { return error_.empty(); }

  // Extends the JSON path for as long as it lives.
  class At {
   public:
    // length_ is taken in the initialiser list, before the body appends, so it is the old length.
    // With the path "/Actions" (8 characters) and the key "3" the path becomes "/Actions/3", and
    // the destructor cuts it back to 8.
    At(Reader& reader, std::string_view key) : reader_(reader), length_(reader.path_.size()) {
      reader_.path_ += '/';
      reader_.path_ += key;
    }
    At(Reader& reader, size_t index) : At(reader, std::to_string(index)) {}
    // Cutting to a stored length only works when guards end in the reverse order of their
    // creation, which block scope gives. A copy would cut the path a second time, hence the
    // deleted copy operations.
    ~At() { reader_.path_.resize(length_); }
    At(const At&) = delete;
    At& operator=(const At&) = delete;

   private:
    Reader& reader_;
    size_t length_;
  };

  // Only the first message is kept, so a later failure cannot cover up the cause. The path is
  // copied at once, because the At guards shorten it while the false travels up. The result is
  // always false, so callers can write "return Fail(...)".
  bool Fail(const std::string& message) {
    if (error_.empty()) {
      error_ = message;
      errorPointer_ = path_;
    }
    return false;
  }
  // lossy: what the warning is about is left out of the brain.
  void Warn(const std::string& message) { warnings_.push_back({path_, message}); }

  // The pointer leads into the parsed document and lives as long as that does. A member written as
  // JSON null counts as present, so "Name": null ends in "expected a text" and not in the default.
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
    // Checked as a double before the cast, since converting a value beyond float's range is
    // undefined. 1e39 is refused, as the largest float is about 3.4e38. Whole numbers are fine
    // here: 8 is read as 8.0.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
      return Fail("number out of range");
    out = static_cast<float>(number);
    return true;
  }
  bool Int(const Json& j, int32_t& out) {
    // The test goes by how the number is written: 3.0 is stored as a floating-point number and is
    // refused, 3 is accepted.
    if (!j.is_number_integer()) return Fail("expected a whole number");
    // Unsigned numbers are compared as uint64_t because a huge one would turn negative as int64_t:
    // 18446744073709551615 would become -1 and slip through the signed comparison.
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
  bool Floats(const Json& j, float* out, size_t count) {
    // The length must match exactly, so a missing or surplus coordinate is an error. Each element
    // gets its own path, such as "/EditorPosition/1". When element i fails, the ones before it
    // have already been written to out.
    if (!j.is_array() || j.size() != count)
      return Fail("expected a list of " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < count; ++i) {
      At at(*this, i);
      if (!Float(j[i], out[i])) return false;
    }
    return true;
  }
  // Both Vec readers write through the address of x and so rely on the components lying one after
  // another in memory as plain floats.
  bool Vec(const Json& j, engine::Vec2& out) { return Floats(j, &out.x, 2); }
  bool Vec(const Json& j, engine::Vec3& out) { return Floats(j, &out.x, 3); }
  bool Rect(const Json& j, EditorRect& out) {
    float values[4];
    if (!Floats(j, values, 4)) return false;
    out = {values[0], values[1], values[2], values[3]};
    return true;
  }
  bool Ids(const Json& j, std::vector<int32_t>& out) {
    if (!j.is_array()) return Fail("expected a list of ids");
    // The list replaces what out held and is not added to it.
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
    // A name must match exactly, and its position in members is its number. An empty entry marks a
    // number without a member: it is skipped as a name and refused as a number. With the members
    // {"A", "", "C"}, "C" gives 2 and the number 1 is refused.
    if (j.is_string()) {
      const std::string name = j.get<std::string>();
      for (size_t i = 0; i < members.size(); ++i) {
        if (!members[i].empty() && members[i] == name) {
          out = static_cast<int32_t>(i);
          return true;
        }
      }
      return Fail("unknown name \"" + name + "\"" + DidYouMean(name, members));
    }
    if (j.is_number_integer()) {
      int32_t number = 0;
      if (!Int(j, number)) return false;
      // An empty member list switches the range check off, and the number is then taken as it is.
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
    // The position of a name in EnumNames<E>::names is cast straight to E, so that list has to
    // follow the numeric values of the enumeration. On failure out stays as it was.
    int32_t number = 0;
    if (!EnumNumber(j, std::span<const std::string_view>(EnumNames<E>::names), number))
      return false;
    out = static_cast<E>(number);
    return true;
  }

  // --- an optional member of an object: absent keeps out as it is
  template <class T, class Read>
  bool Optional(const Json& object, const char* key, T& out, Read read) {
    // An absent key counts as success. The path grows only when the member exists, so an error
    // inside it points at the member itself.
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
  bool Get(const Json& o, const char* key, engine::Vec2& out) {
    // Written out in place of a call to Optional, because Vec is overloaded and a bare
    // &Reader::Vec would not tell the template which one is meant.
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
  bool Get(const Json& o, const char* key, Value& out) {
    const Json* member = Member(o, key);
    if (!member) return true;
    At at(*this, key);
    // Each value held directly by a record starts at depth 0; only nesting through "Array" adds to
    // it. The extra argument is also why this overload cannot go through Optional.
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
  bool Keys(const Json& j, std::initializer_list<KeyList> lists) {
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      // The lists count as one set: a key needs to be in just one of them.
      for (const KeyList list : lists)
        known = known || std::find(list.begin(), list.end(), key) != list.end();
      if (known) continue;
      // The suggestion is drawn from the same joined set, so a misspelt layout key on an action is
      // matched against the layout keys as well as the action's own. The stray key is added to the
      // path first, so the reported position is that of the key.
      std::vector<std::string_view> all;
      for (const KeyList list : lists) all.insert(all.end(), list.begin(), list.end());
      At at(*this, key);
      return Fail("unknown key \"" + key + "\"" + DidYouMean(key, all));
    }
    return true;
  }

  // --- values
  bool ReadValue(const Json& j, Value& out, int depth) {
    // Everything is read into a local value and moved to out at the very end, so a refused value
    // leaves out untouched. The early returns and half-filled payloads below rely on this.
    if (!Object(j, "a value object")) return false;
    // The outermost value has depth 0, so depth 32 is still read and 33 is refused. The test comes
    // before the recursion and thereby bounds the stack a file can use.
    if (depth > kMaxValueDepth) return Fail("values are nested too deeply");
    if (!Keys(j, {kValueKeys, PayloadKeys()})) return false;
    Value value;
    // Type has to be read before the payloads, as both the mismatch check and the switch depend on
    // it. Without the key, the type of a default-constructed Value applies.
    if (!Get(j, "Type", value.Type) || !Get(j, "ID", value.ID)) return false;
    if (const Json* builtin = Member(j, "Builtin")) {
      At at(*this, "Builtin");
      if (Member(j, "ID")) return Fail("a value has either \"ID\" or \"Builtin\", not both");
      BuiltinValue number = BuiltinValue::Self;
      if (!Enum(*builtin, number)) return false;
      // Built-in values share the ID field with graph records and take the negative side: a member
      // with the number 3 is stored as ID -3. Giving "ID" as well is refused above because this
      // line would overwrite it.
      value.ID = -static_cast<int32_t>(number);
    }
    // Keys lets through the payload keys of every kind, so one that does not fit the type would
    // otherwise go unread without notice. A Float value with a "Text" member fails here with a
    // pointer ending in "/Text". Unknown, Object and AudioClip have no row in kPayloads and so
    // accept no payload at all.
    for (const asset::Payload& payload : kPayloads) {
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
        // The payload goes through a local because Value is filled by a setter. If the key is
        // absent the starting value is stored; "Bool" below works the same way and stores false.
        // The setter also runs after a failed read, which has no effect because value is then
        // discarded.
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
        // The string is shared and const, so it is built completely before it is handed over. An
        // absent key leaves value.Text as a default-constructed Value has it.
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
          // The storage gets its full size first and each element is read in place. The loop ends
          // at the first failure through ok, and the partly filled storage goes away with value
          // after the switch. The count is set from the same size as the storage so that the two
          // agree.
          auto storage = std::make_shared<std::vector<Value>>(member->size());
          for (size_t i = 0; i < member->size() && ok; ++i) {
            At element(*this, i);
            ok = ReadValue((*member)[i], (*storage)[i], depth + 1);
          }
          value.Array = std::move(storage);
          value.SetCount(static_cast<int32_t>(member->size()));
        }
        break;
      case ValueType::Unknown:
      case ValueType::Object:
      case ValueType::AudioClip:
        break;
    }
    // ok is tested first, so nothing more is read once a payload has failed.
    if (!ok || !Get(j, "SubType", value.SubType) ||
        !Get(j, "LocalEditorRect", value.LocalEditorRect))
      return false;
    out = std::move(value);
    return true;
  }

  template <NamedEnum E>
  bool EnumPayload(const Json& j, const char* key, Value& value) {
    // The member is stored as a plain integer whatever enumeration it came from, so value.Type is
    // what tells later which one it belongs to. An absent key leaves the number of the default
    // Value.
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
    // field.Get<T> gives a pointer into the node, so each case must name the type that belongs to
    // the field's Kind. Most kinds are read straight into the node, and a failure can leave it
    // partly filled; TypedAttachment then drops the whole object.
    switch (field.Kind) {
      case FieldKind::Value:
        return ReadValue(j, *field.Get<Value>(node), 0);
      case FieldKind::ValueList: {
        if (!j.is_array()) return Fail("expected a list of values");
        // Collected apart and moved in once complete, replacing any list the class set up by
        // default. Each element starts at depth 0, so the list itself does not count towards the
        // nesting limit.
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
        // The concrete enumeration type is unknown here, so the number is checked against the
        // names the field carries, and SetEnum does the typed store.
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
    // A record without an attachment is valid and leaves out null.
    const Json* record = Member(node, "Attachment");
    if (!record) return true;
    At at(*this, "Attachment");
    if (!Object(*record, "an attachment object") || !Keys(*record, {kAttachmentRecordKeys}))
      return false;
    // The class is looked up before the fields whatever their order in the file, because the field
    // names can only be checked against an object of that class.
    const Json* className = Member(*record, "Class");
    if (!className) return Fail("missing \"Class\"");
    std::string name;
    {
      // The block ends this guard before "Fields" is entered; otherwise the path of a field error
      // would run through ".../Class/Fields".
      At classAt(*this, "Class");
      if (!Text(*className, name)) return false;
      const NodeClass* type = registry_.Find(name);
      if (!type) return Fail("unknown node class \"" + name + "\"" + SuggestClass(name, kind));
      // The registry holds classes of several kinds, so a known name is not enough.
      // TypedAttachment casts without a check of its own and depends on this one.
      if (type->Kind != kind)
        return Fail("\"" + name + "\" is " + KindName(type->Kind) + " class, not " +
                    KindName(kind) + " class");
      // The object starts with the defaults of its class, and fields the file does not mention
      // keep them.
      out = type->Create();
    }
    const Json* fields = Member(*record, "Fields");
    if (!fields) return true;
    At fieldsAt(*this, "Fields");
    if (!Object(*fields, "an object of fields")) return false;
    for (const auto& [key, value] : fields->items()) {
      At fieldAt(*this, key);
      const NodeField* field = out->Descriptor().FindField(key);
      if (!field) {
        std::vector<std::string_view> names;
        for (const NodeField& known : out->Descriptor().Fields) names.push_back(known.Name);
        return Fail("\"" + name + "\" has no field \"" + key + "\"" + DidYouMean(key, names));
      }
      if (!Field(value, *field, *out)) return false;
    }
    return true;
  }

  template <class Typed>
  bool TypedAttachment(const Json& node, NodeKind kind, std::unique_ptr<Typed>& out) {
    std::unique_ptr<NodeBehaviour> behaviour;
    if (!Attachment(node, kind, behaviour)) return false;
    // The cast is valid only if the caller passes the kind that belongs to Typed, such as
    // NodeKind::Action with BaseAction. Without an attachment, release() gives null and out
    // becomes null.
    out.reset(static_cast<Typed*>(behaviour.release()));
    return true;
  }

  // --- records
  bool LayerNodeFields(const Json& j, LayerNode& node) {
    // Callers run Keys before this, so a misspelt key is reported ahead of a bad value. The chain
    // stops at the first failure, with the fields before it already set.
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
    return Object(j, "a node object") && Keys(j, {kLayerNodeKeys, kEditableKeys, kOwnedNodeKeys}) &&
           LayerNodeFields(j, node) && Get(j, "Triggers", node.Triggers);
  }
  bool Entry(const Json& j, EntryNode& node) {
    return Object(j, "a node object") && Keys(j, {kLayerNodeKeys, kEditableKeys, kEntryKeys}) &&
           LayerNodeFields(j, node) && Get(j, "Triggers", node.Triggers) &&
           Get(j, "Init", node.Init);
  }
  template <class Node, class Read>
  bool Owned(const Json& j, const char* key, std::unique_ptr<Node>& out, Read read) {
    // The presence of the key decides whether the node exists: even {} creates one with default
    // fields, while an absent key leaves the pointer null. Brain::GetEntry and GetAny pass that
    // null on for the action and do not fall back to the layer's node.
    const Json* member = Member(j, key);
    if (!member) return true;
    At at(*this, key);
    out = std::make_unique<Node>();
    return (this->*read)(*member, *out);
  }

  bool ReadLayer(const Json& j, Layer& layer) {
    if (!Object(j, "a layer object") || !Keys(j, {kLayerKeys})) return false;
    if (!Get(j, "Name", layer.Name) ||
        !Get(j, "IsFreezingLayersAbove", layer.IsFreezingLayersAbove) ||
        !Get(j, "Actions", layer.Actions) || !Get(j, "Expressions", layer.Expressions) ||
        !Get(j, "GlobalSaves", layer.GlobalSaves) || !Get(j, "Comments", layer.Comments))
      return false;
    // A layer holds its entry and any nodes by value, so an absent key leaves a default node here,
    // where an action would have none.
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

  bool ReadAction(const Json& j, ActionNode& node) {
    // Map has already checked that j is an object. The behaviour object waits in a local and is
    // attached only after the rest of the record has been read; ReadExpression and ReadExtension
    // do the same.
    std::unique_ptr<BaseAction> action;
    if (!Keys(j, {kRecordKeys, kLayerNodeKeys, kEditableKeys, kAttachmentKeys, kActionKeys}) ||
        !LayerNodeFields(j, node) || !Get(j, "Name", node.Name) ||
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
    if (!Keys(j, {kRecordKeys, kLayerNodeKeys, kEditableKeys, kAttachmentKeys}) ||
        !LayerNodeFields(j, node) || !TypedAttachment(j, NodeKind::Expression, expression))
      return false;
    node.SetExpression(std::move(expression));
    return true;
  }

  bool ReadExtension(const Json& j, ExtensionNode& node) {
    std::unique_ptr<BaseExtension> extension;
    if (!Keys(j, {kRecordKeys, kLayerNodeKeys, kEditableKeys, kAttachmentKeys, kExtensionKeys}) ||
        !LayerNodeFields(j, node) || !Get(j, "Owner", node.Owner) ||
        !TypedAttachment(j, NodeKind::Extension, extension))
      return false;
    node.SetExtension(std::move(extension));
    return true;
  }

  bool ReadComment(const Json& j, CommentNode& node) {
    // Tested ahead of Keys so that the message gives the reason, where Keys would only call the
    // key unknown.
    if (Member(j, "Attachment")) {
      At at(*this, "Attachment");
      return Fail("comments have no behaviour object");
    }
    return Keys(j, {kRecordKeys, kLayerNodeKeys, kEditableKeys, kCommentKeys}) &&
           LayerNodeFields(j, node) && Get(j, "Text", node.Text);
  }

  bool ReadVariable(const Json& j, Variable& variable) {
    return Keys(j, {kRecordKeys, kVariableKeys}) && Get(j, "Name", variable.Name) &&
           Get(j, "Value", variable.Value) && Get(j, "Class", variable.Class) &&
           Get(j, "LocalEditorRect", variable.LocalEditorRect) &&
           Get(j, "ScreenEditorRect", variable.ScreenEditorRect) &&
           Get(j, "OwningNode", variable.OwningNode) &&
           Get(j, "HasConnection", variable.HasConnection);
  }

  bool ReadTrigger(const Json& j, Trigger& trigger) {
    if (!Keys(j, {kRecordKeys, kTriggerKeys}) || !Get(j, "Name", trigger.Name)) return false;
    const Json* values = Member(j, "Values");
    if (!values) return true;
    At at(*this, "Values");
    if (!values->is_array()) return Fail("expected a list of trigger values");
    for (size_t i = 0; i < values->size(); ++i) {
      At element(*this, i);
      const Json& record = (*values)[i];
      TriggerValue value;
      if (!Object(record, "a trigger value object") || !Keys(record, {kTriggerValueKeys}) ||
          !Get(record, "Name", value.Name) || !Get(record, "Type", value.Type))
        return false;
      // Appends and does not replace, so this counts on a freshly made trigger, which is what Map
      // passes in.
      trigger.Values.push_back(std::move(value));
    }
    return true;
  }

  bool ReadNodeTrigger(const Json& j, NodeTrigger& trigger) {
    // "Saves" is read so that the file's key is accepted, but the list does not last: Reconcile
    // has it recomputed from the graph, as it does for the "GlobalSaves" of layers.
    return Keys(j, {kRecordKeys, kNodeTriggerKeys, kEditableKeys}) &&
           Get(j, "Name", trigger.Name) && Get(j, "Type", trigger.Type) &&
           Get(j, "Target", trigger.Target) && Get(j, "ID", trigger.ID) &&
           Get(j, "Event", trigger.Event) && Get(j, "Expression", trigger.Expression) &&
           Get(j, "ExpressionValue", trigger.ExpressionValue) && Get(j, "Values", trigger.Values) &&
           Get(j, "Saves", trigger.Saves) && Get(j, "Owner", trigger.Owner) &&
           Get(j, "LocalEditorRect", trigger.LocalEditorRect) &&
           Get(j, "EditorDebugValue", trigger.EditorDebugValue) && EditableFields(j, trigger);
  }

  // A list of records with their ids into an id-keyed table. All tables share one id space.
  template <class Table, class Record>
  bool Map(const Json& root, const char* key, Table& map,
           bool (Reader::*read)(const Json&, Record&)) {
    // Works for IdMap and std::unordered_map alike, as it needs only reserve and emplace. Record
    // is deduced from the reader function. An absent list simply leaves the table empty.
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
        // Zero and negative numbers have other meanings where a node id is expected: 0 stands for
        // no node, and Brain uses -1 to -4 for entry, any, exit and fail.
        if (id <= 0) return Fail("ids start at 1");
        if (id > kMaxId) return Fail("ids above " + std::to_string(kMaxId) + " are refused");
        // ids_ spans the seven tables, so id 7 in both "Actions" and "Variables" is refused.
        // RecordPointer finds a record by its id alone and would otherwise be ambiguous.
        if (!ids_.insert(id).second) return Fail("the id " + std::to_string(id) + " is used twice");
      }
      Record value;
      if (!(this->*read)(record, value)) return false;
      map.emplace(id, std::move(value));
      // The position in the file's list is noted now because the table does not keep it, and
      // problems found later identify a record only by its id.
      pointers_.emplace(id, "/" + std::string(key) + "/" + std::to_string(i));
      highestId_ = std::max(highestId_, id);
    }
    return true;
  }

  int32_t highestId() const { return highestId_; }
  // "/Actions/3": where the record with this id sits in the file; empty for an unknown id.
  std::string RecordPointer(int32_t id) const {
    const auto found = pointers_.find(id);
    return found == pointers_.end() ? std::string() : found->second;
  }
  std::string SuggestClass(const std::string& name, NodeKind kind) const {
    // Only classes of the wanted kind are offered, so that a suggestion is one the kind check in
    // Attachment would accept.
    std::vector<std::string_view> names;
    for (const NodeClass* type : registry_.Classes())
      if (type->Kind == kind) names.push_back(type->Name);
    return DidYouMean(name, names);
  }

 private:
  const NodeRegistry& registry_;
  // JSON pointer of the value being read, empty at the root. Only At changes it.
  std::string path_;
  std::string error_;
  std::string errorPointer_;
  std::vector<std::pair<std::string, std::string>> warnings_;
  std::unordered_set<int32_t> ids_;
  std::unordered_map<int32_t, std::string> pointers_;
  // Starts at 0, so a file without records leaves the counter free to issue 1 as its first id.
  int32_t highestId_ = 0;
};

// Expects a freshly made brain: keys absent from the file leave its members alone, which is how
// the defaults in Brain apply. A false result means that the reader holds the error, and the brain
// is then only partly filled.
bool ReadBrain(Reader& reader, const Json& root, Brain& brain) {
  if (!reader.Object(root, "a brain object") || !reader.Keys(root, {kBrainKeys, SettingKeys()}))
    return false;
  if (const Json* format = Reader::Member(root, "Format")) {
    Reader::At at(reader, "Format");
    if (!format->is_string() || format->get<std::string>() != BrainAsset::kFormat)
      return reader.Fail("not a brain asset (expected \"" + std::string(BrainAsset::kFormat) +
                         "\")");
  }
  // A missing "Version" counts as the current one, just as a missing "Format" is accepted. Only
  // higher versions are refused; a lower number is read by the same code.
  int32_t version = BrainAsset::kVersion;
  if (!reader.Get(root, "Version", version)) return false;
  if (version > BrainAsset::kVersion) {
    Reader::At at(reader, "Version");
    return reader.Fail("made by a newer game (version " + std::to_string(version) + ")");
  }
  for (const asset::Setting& setting : kSettings) {
    // Each row of kSettings must set exactly one of its two member pointers. A non-null flag
    // selects the bool overload of Get, otherwise number is used, so a row with neither would go
    // through a null member pointer.
    const bool ok = setting.flag ? reader.Get(root, setting.name, brain.*setting.flag)
                                 : reader.Get(root, setting.name, brain.*setting.number);
    if (!ok) return false;
  }
  if (const Json* layers = Reader::Member(root, "Layers")) {
    Reader::At at(reader, "Layers");
    if (!layers->is_array()) return reader.Fail("expected a list of layers");
    // Sized once up front so that each layer is filled in place, in the order of the file; that
    // order is the layer index used elsewhere.
    brain.Layers.resize(layers->size());
    for (size_t i = 0; i < layers->size(); ++i) {
      Reader::At element(reader, i);
      if (!reader.ReadLayer((*layers)[i], brain.Layers[i])) return false;
    }
  }
  // The tables come before "_id" because the counter is compared further down with the highest id
  // that Map has seen in any of them.
  if (!reader.Map(root, "Actions", brain.Actions, &Reader::ReadAction) ||
      !reader.Map(root, "Variables", brain.Variables, &Reader::ReadVariable) ||
      !reader.Map(root, "Expressions", brain.Expressions, &Reader::ReadExpression) ||
      !reader.Map(root, "Extensions", brain.Extensions, &Reader::ReadExtension) ||
      !reader.Map(root, "Comments", brain.Comments, &Reader::ReadComment) ||
      !reader.Map(root, "Triggers", brain.Triggers, &Reader::ReadTrigger) ||
      !reader.Map(root, "NodeTriggers", brain.NodeTriggers, &Reader::ReadNodeTrigger) ||
      !reader.Get(root, "_id", brain._id))
    return false;

  // A node nested in itself would send every walk up its Parent chain round for ever. Walking
  // as many steps as there are nodes from any node in or below a loop ends inside the loop, so
  // the message names a node of the loop itself.
  std::vector<int32_t> actions;
  actions.reserve(brain.Actions.size());
  for (const auto& entry : brain.Actions) actions.push_back(entry.first);
  // Sorted so that the node named in the message depends on the ids and not on the iteration order
  // of the table.
  std::sort(actions.begin(), actions.end());
  for (int32_t id : actions) {
    int32_t current = id;
    for (size_t steps = 0; current != 0 && steps < brain.Actions.size(); ++steps) {
      const ActionNode* up = brain.GetAction(current);
      current = up ? up->Parent : 0;
    }
    if (current == 0) continue;
    const ActionNode& looped = brain.Actions.at(current);
    // RecordPointer starts with a slash and At adds one of its own, so the first character is
    // dropped: "/Actions/3" goes in as "Actions/3", and the pointer ends up as
    // "/Actions/3/Parent".
    Reader::At at(reader, reader.RecordPointer(current).substr(1));
    Reader::At parent(reader, "Parent");
    return reader.Fail("action node " + std::to_string(current) + " \"" + looped.Name + "\" " +
                       (looped.Parent == current ? "is its own parent"
                                                 : "sits inside itself (its Parent chain loops)"));
  }
  // The counter has the same ceiling as the ids. From 1073741824 there are still 1073741823
  // numbers left before int32_t ends.
  if (brain._id > kMaxId) {
    Reader::At at(reader, "_id");
    return reader.Fail("ids above " + std::to_string(kMaxId) + " are refused");
  }
  // Ids must never be issued twice, whatever the stored counter says.
  if (brain._id < reader.highestId()) {
    Reader::At at(reader, "_id");
    // With "_id" 5 and a highest id of 12 the counter becomes 12, and the next id issued is 13. A
    // missing "_id" goes the same way as soon as the file has records, since Brain starts the
    // counter at 0. This is a warning because the file can still be used.
    reader.Warn("below the highest id in use; raised to " + std::to_string(reader.highestId()));
    brain._id = reader.highestId();
  }
  return true;
}

// "line:column" of a byte the parser counts from 1.
std::string At(std::string_view text, size_t byte) {
  // Counts over the bytes before the failing one. For "{", a line break, a space and "x", byte 4
  // is the "x" and the result is "2:2". Columns count bytes, so a multi-byte UTF-8 character takes
  // up several. Byte 0 gives "1:1".
  int line = 1;
  int column = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    column = text[i] == '\n' ? 1 : column + 1;
    line += text[i] == '\n' ? 1 : 0;
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// Result triggers follow the current node classes (renamed triggers, changed outputs), and the
// save lists follow the graph: a designer never keeps them by hand.
void Reconcile(Brain& brain) {
  // The ids are copied first because the calls below receive the whole brain to change, and the
  // loop should not depend on iterating a table meanwhile. Sorting gives the same order of work on
  // every load.
  std::vector<int32_t> actions;
  actions.reserve(brain.Actions.size());
  for (const auto& entry : brain.Actions) actions.push_back(entry.first);
  std::sort(actions.begin(), actions.end());
  for (int32_t id : actions) {
    ActionNode& node = brain.Actions.at(id);
    node.ManageSuccessTrigger(brain);
    node.ManageFailureTrigger(brain);
  }
  // Comes last so that the save lists are worked out from the transitions as the trigger calls
  // have left them.
  brain.RebuildSaveDatabase();
}

}  // namespace

std::unique_ptr<Brain> BrainAsset::Parse(std::string_view text, const std::string& source,
                                         const NodeRegistry& registry, std::string& error,
                                         LoadNotes* notes) {
  return Read(text, source, registry, error, notes, true);
}

std::unique_ptr<Brain> BrainAsset::ParseUnchecked(std::string_view text, const std::string& source,
                                                  const NodeRegistry& registry, std::string& error,
                                                  LoadNotes* notes) {
  // Leaves out CheckBrain only. The refusals in ReadBrain still apply, and Reconcile still runs,
  // so the result can differ from the text in its triggers and save lists.
  return Read(text, source, registry, error, notes, false);
}

std::unique_ptr<Brain> BrainAsset::Read(std::string_view text, const std::string& source,
                                        const NodeRegistry& registry, std::string& error,
                                        LoadNotes* notes, bool check) {
  error.clear();
  LoadNotes scratch;
  // With a scratch object standing in for absent notes, the code below can record without testing
  // for null. Notes that a caller reuses are emptied here, so they describe this load alone.
  LoadNotes& found = notes ? *notes : scratch;
  found = LoadNotes();
  // "file:line:column: /pointer: message", the position found only for what is reported.
  const auto line = [&](const std::string& pointer, const std::string& message) {
    // The parsed document keeps no source positions, so the pointer is looked up again in the
    // original text, which must therefore still be the text that was parsed.
    const TextPosition at = FindJsonPointer(text, pointer);
    return source + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
           (pointer.empty() ? "/" : pointer) + ": " + message;
  };
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& failure) {
    // parse_error derives from exception and so has to be caught first. It is the one that carries
    // a byte position, from which the line and column are worked out.
    error = source + ":" + At(text, failure.byte) + ": not valid JSON: " + failure.what();
    found.Errors.push_back(error);
    return nullptr;
  } catch (const Json::exception& failure) {
    // Numbers too large for any field, and the parser's other refusals.
    error = source + ": not valid JSON: " + failure.what();
    found.Errors.push_back(error);
    return nullptr;
  }
  Reader reader(registry);
  auto brain = std::make_unique<Brain>();
  if (!ReadBrain(reader, root, *brain)) {
    // The reader stops at its first error, so a file with a format mistake reports just that one.
    // The checks further down collect several.
    error = line(reader.errorPointer(), reader.error());
    found.Errors.push_back(error);
    return nullptr;
  }
  for (const auto& [pointer, message] : reader.warnings()) {
    found.Warnings.push_back(line(pointer, message));
    engine::Log::Warning(found.Warnings.back());
  }
  // Runs on the graph as the file gave it, before Reconcile changes triggers, so that problems can
  // be traced back to positions in the file. It is not reached if ReadBrain failed.
  for (const BrainProblem& problem : check ? CheckBrain(*brain) : std::vector<BrainProblem>()) {
    std::string pointer;
    if (problem.Of == BrainProblem::Table::Layer)
      pointer = "/Layers/" + std::to_string(problem.Record);
    else if (problem.Of == BrainProblem::Table::Record)
      pointer = reader.RecordPointer(problem.Record);
    // Field is appended as it stands and has to bring its own leading slash. A problem tied to
    // neither a layer nor a record begins with an empty pointer, and line() shows a wholly empty
    // one as "/".
    pointer += problem.Field;
    // This text hides the parameter of the same name within the loop; the lambda line still
    // searches the file's text, which it captured earlier.
    const std::string text =
        line(pointer, "(" + DescribeRecord(*brain, problem) + ") " + problem.Message);
    if (problem.Level == BrainProblem::Severity::Error) {
      found.Errors.push_back(text);
    } else {
      engine::Log::Warning(text);
      found.Warnings.push_back(text);
    }
  }
  if (!found.Errors.empty()) {
    // The first few say enough to start mending; the tool lists them all.
    constexpr size_t kShown = 8;
    // With 11 errors, the string gets the first 8 lines and then "and 3 more errors", while the
    // notes keep all 11.
    for (size_t i = 0; i < found.Errors.size() && i < kShown; ++i)
      error += (i ? "\n" : "") + found.Errors[i];
    if (found.Errors.size() > kShown)
      error +=
          "\n" + source + ": and " + std::to_string(found.Errors.size() - kShown) + " more errors";
    return nullptr;
  }
  // Only reached without errors; warnings alone do not stop a load.
  Reconcile(*brain);
  return brain;
}

std::unique_ptr<Brain> BrainAsset::Load(const std::string& path, const NodeRegistry& registry,
                                        std::string& error, LoadNotes* notes) {
  // Emptied here as well because the return for a file that cannot be opened comes before Read
  // would do it.
  if (notes) *notes = LoadNotes();
  // Binary mode keeps the bytes as they are on disk, without newline translation, so the byte
  // counts behind the reported positions match the file.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be opened";
    if (notes) notes->Errors.push_back(error);
    return nullptr;
  }
  std::ostringstream text;
  // An empty file yields an empty string, which is then refused in Read as invalid JSON at 1:1.
  text << file.rdbuf();
  // The temporary string lives until Parse returns, which covers the string_view used during the
  // read. The path serves as the source name at the start of each error line.
  return Parse(text.str(), path, registry, error, notes);
}

}  // namespace qorvan::ai
