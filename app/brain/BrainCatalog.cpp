/*
 * Turns a node registry into one indented JSON document. WriteCatalog hands each registered class
 * to Class, which creates a throwaway node where it can and passes it to Field, so that defaults
 * are read from a real instance. Result adds what an action's success and failure give out. The
 * JSON type keeps its keys in insertion order, so the order of the assignments is the order in the
 * text.
 */
#include "app/brain/BrainCatalog.h"

#include <nlohmann/json.hpp>

#include "ai/graph/Brain.h"
#include "ai/graph/BrainAsset.h"
#include "ai/nodes/BaseExpression.h"

namespace qorvan::brain {

namespace {

using Json = nlohmann::ordered_json;

const char* KindText(ai::NodeKind kind) {
  switch (kind) {
    case ai::NodeKind::Action:
      return "Action";
    case ai::NodeKind::Expression:
      return "Expression";
    case ai::NodeKind::Extension:
      return "Extension";
  }
  // Reached only by a value outside the enumeration, since each case returns.
  return "";
}

const char* FieldKindText(ai::FieldKind kind) {
  switch (kind) {
    case ai::FieldKind::Value:
      return "Value";
    case ai::FieldKind::ValueList:
      return "ValueList";
    case ai::FieldKind::VariableReference:
      return "VariableReference";
    case ai::FieldKind::TriggerReference:
      return "TriggerReference";
    case ai::FieldKind::Event:
      return "Event";
    case ai::FieldKind::Float:
      return "Float";
    case ai::FieldKind::Int:
      return "Int";
    case ai::FieldKind::Bool:
      return "Bool";
    case ai::FieldKind::Text:
      return "Text";
    case ai::FieldKind::Enum:
      return "Enum";
  }
  return "";
}

std::string TypeText(ai::ValueType type) {
  return std::string(ai::NameOf(type));
}

// Empty names are skipped, so a place in the list need not be the place in the input: "A", "", "C"
// gives ["A","C"], with C at index 1 rather than 2.
Json Names(std::span<const std::string_view> names) {
  Json list = Json::array();
  for (std::string_view name : names)
    if (!name.empty()) list.push_back(std::string(name));
  return list;
}

Json Field(const ai::NodeField& field, const ai::NodeBehaviour* defaults) {
  Json j = Json::object();
  j["Name"] = field.Name;
  j["Kind"] = FieldKindText(field.Kind);
  // An empty type list on a Value or ValueList field is written as "any"; on the other kinds the
  // key is left out.
  if (!field.ValueTypes.empty()) {
    Json takes = Json::array();
    for (const ai::ValueTypeDescriptor& offered : field.ValueTypes)
      takes.push_back(Json{{"Type", TypeText(offered.Type)}, {"Arrays", offered.AcceptArrays}});
    j["Takes"] = std::move(takes);
  } else if (field.Kind == ai::FieldKind::Value || field.Kind == ai::FieldKind::ValueList) {
    j["Takes"] = "any";
  }
  // Parsing the text nests the default as a JSON value instead of a quoted string. It must be
  // valid JSON, or parse throws.
  if (defaults) j["Default"] = Json::parse(ai::BrainAsset::FieldText(field, *defaults));
  if (field.Kind == ai::FieldKind::Enum) j["Names"] = Names(field.Members);
  if (field.Kind == ai::FieldKind::Event) j["Names"] = Names(ai::EnumNames<ai::AIEvent>::names);
  return j;
}

Json Result(const std::string& name, const std::vector<ai::ResultParameter>& outputs) {
  Json list = Json::array();
  for (const ai::ResultParameter& output : outputs)
    list.push_back(
        Json{{"Name", output.Name}, {"Type", TypeText(output.Type)}, {"Array", output.IsArray}});
  return Json{{"Name", name}, {"Outputs", std::move(list)}};
}

Json Class(const ai::NodeClass& type) {
  Json j = Json::object();
  j["Name"] = type.Name;
  j["Kind"] = KindText(type.Kind);
  j["Folder"] = type.Folder;
  j["Label"] = type.GetName();
  j["Description"] = std::string(DescribeNode(type.Name));
  // Null when the class has no Create; Default and Returns are then left out. The instance must
  // live until both have been read.
  const std::unique_ptr<ai::NodeBehaviour> defaults = type.Create ? type.Create() : nullptr;
  Json fields = Json::array();
  for (const ai::NodeField& field : type.Fields) fields.push_back(Field(field, defaults.get()));
  j["Fields"] = std::move(fields);
  switch (type.Kind) {
    case ai::NodeKind::Action: {
      j["Immediate"] = type.Immediate;
      if (!type.Success.empty()) j["Success"] = Result(type.Success, type.SuccessParameters);
      if (!type.Failure.empty()) j["Failure"] = Result(type.Failure, type.FailureParameters);
      Json allows = Json::array();
      if (type.AllowsMove()) allows.push_back("Move");
      if (type.AllowsAim()) allows.push_back("Aim");
      if (type.AllowsFire()) allows.push_back("Fire");
      // Derived, not a flag of its own: a class allowing aim and fire lists "Aim", "Fire" and
      // "AimAndFire".
      if (type.AllowsAim() && type.AllowsFire()) allows.push_back("AimAndFire");
      if (type.AllowsCrouch()) allows.push_back("Crouch");
      j["AllowsExtensions"] = std::move(allows);
      break;
    }
    case ai::NodeKind::Expression:
      if (defaults) {
        // GetReturnType needs a brain to ask, and none is at hand here, so an empty one stands in.
        // The cast is unchecked: a class of kind Expression must derive from BaseExpression.
        const ai::Brain empty;
        j["Returns"] =
            TypeText(static_cast<const ai::BaseExpression&>(*defaults).GetReturnType(empty));
      }
      break;
    case ai::NodeKind::Extension:
      j["Drives"] = std::string(ai::NameOf(type.GetClass()));
      break;
  }
  return j;
}

}  // namespace

std::string WriteCatalog(const ai::NodeRegistry& registry) {
  Json classes = Json::array();
  for (const ai::NodeClass* type : registry.Classes()) classes.push_back(Class(*type));
  Json root = Json::object();
  root["Format"] = "qorvan.brain-catalog";
  root["Count"] = registry.Classes().size();
  root["Classes"] = std::move(classes);
  // dump throws if a string is not valid UTF-8.
  return root.dump(2) + "\n";
}

}  // namespace qorvan::brain
