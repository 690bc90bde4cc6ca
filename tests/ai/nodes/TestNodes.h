/*
 * Supplies sample actions, expressions and an extension, and a registry filled with them. Each
 * class pairs its data members with a static Describe(), whose builder chain yields the
 * descriptor: the name, result triggers, permissions and fields bound through member pointers. The
 * actions return a fixed result from Update, so their descriptors are what sets them apart. Names,
 * defaults and the order of the builder calls are compared literally by the descriptor tests, so a
 * change here must be matched there.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/BaseExtension.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/nodes/NodeRegistry.h"
#include "ai/value/AIEvent.h"
#include "ai/value/TriggerReference.h"
#include "ai/value/Value.h"
#include "ai/value/VariableReference.h"

// Small node classes for the tests: stand-ins with the shapes of the game's real actions,
// expressions and extensions (names, result triggers, parameter fields).
namespace qorvan::ai::test {

// One AllowAimAndFire call answers for both aiming and firing, so these three declarations grant
// all four permissions.
class Wait final : public ActionOf<Wait> {
 public:
  Value Duration = Value(1.0f);

  static NodeClass Describe() {
    return NodeClassBuilder<Wait>("Wait")
        .Success("Done")
        .AllowMove(true)
        .AllowAimAndFire(true)
        .AllowCrouch(true)
        .Field<&Wait::Duration>("Duration");
  }
  AIResult Update(State&, int32_t, ActionState&) const override { return AIResult::Finish(); }
};

class If final : public ActionOf<If> {
 public:
  // The member has the same name as its type, so within this class the type must be written with
  // its namespace; a bare Value would mean the member.
  qorvan::ai::Value Value = qorvan::ai::Value(true);

  static NodeClass Describe() {
    return NodeClassBuilder<If>("If")
        .Success("True")
        .Failure("False")
        .Immediate()
        .Field<&If::Value>("Value");
  }
  // Returns Finish whatever Value holds, so the "True" and "False" outputs matter only as
  // descriptor data.
  AIResult Update(State&, int32_t, ActionState&) const override { return AIResult::Finish(); }
};

// The registry test copies this descriptor and renames the copy to provoke a clash of names.
class Log final : public ActionOf<Log> {
 public:
  qorvan::ai::Value Value;

  static NodeClass Describe() {
    return NodeClassBuilder<Log>("Log").Success("Done").Immediate().Field<&Log::Value>("Value");
  }
  AIResult Update(State&, int32_t, ActionState&) const override { return AIResult::Finish(); }
};

class SetValue final : public ActionOf<SetValue> {
 public:
  VariableReference Variable;
  qorvan::ai::Value Value;

  static NodeClass Describe() {
    return NodeClassBuilder<SetValue>("SetValue")
        .Success("Done")
        .Immediate()
        .Field<&SetValue::Variable>("Variable")
        .Field<&SetValue::Value>("Value");
  }
  AIResult Update(State&, int32_t, ActionState&) const override { return AIResult::Finish(); }
};

// No result triggers at all.
class Hold final : public ActionOf<Hold> {
 public:
  static NodeClass Describe() { return NodeClassBuilder<Hold>("Hold").AllowMove(true); }
  // Gives a result with a time of 10 and CanHold set, unlike the other actions here, which finish
  // at once.
  AIResult Update(State&, int32_t, ActionState&) const override { return AIResult::Hold(10); }
};

// The numbers jump from 0 to 7, so an enumerator's number cannot be taken for its position in a
// list.
enum class ProbeMode : int32_t { Calm = 0, Angry = 7 };

// One field of every kind, outputs on both result triggers.
class Probe final : public ActionOf<Probe> {
 public:
  Value Target;
  std::vector<Value> Points;
  std::vector<Value> Avoid;
  VariableReference Store;
  TriggerReference Signal;
  AIEvent Event = AIEvent::Investigate;
  // The registry test expects this 2.5 in a freshly created Probe, which shows that Create runs
  // the member initialisers.
  float Radius = 2.5f;
  int32_t Tries = 3;
  bool Loud = false;
  std::string Label = "probe";
  // Must start as Run, since the field test reads the number 1 from it before writing another.
  CharacterSpeed Pace = CharacterSpeed::Run;
  ProbeMode Mode = ProbeMode::Calm;

  // The order of the calls carries meaning twice. AllowAim(false) stands before
  // AllowAimAndFire(true), so aiming is refused and firing allowed; swapped, both would be
  // allowed. The Field calls set the order in which Fields lists them.
  static NodeClass Describe() {
    return NodeClassBuilder<Probe>("Probe")
        .Folder("Tests")
        .Success("Found")
        .SuccessParameter("Where", ValueType::Vector3)
        .SuccessParameter("Seen", ValueType::Object, true)
        .Failure("Lost")
        .FailureParameter("Why", ValueType::Text)
        .AllowAim(false)
        .AllowAimAndFire(true)
        .Field<&Probe::Target>("Target")
        .Field<&Probe::Points>("Points")
        .Field<&Probe::Avoid>("Avoid")
        .Field<&Probe::Store>("Store")
        .Field<&Probe::Signal>("Signal")
        .Field<&Probe::Event>("Event")
        .Field<&Probe::Radius>("Radius")
        .Field<&Probe::Tries>("Tries")
        .Field<&Probe::Loud>("Loud")
        .Field<&Probe::Label>("Label")
        .Field<&Probe::Pace>("Pace")
        .Field<&Probe::Mode>("Mode");
  }
  AIResult Update(State&, int32_t, ActionState&) const override { return AIResult::Finish(); }
};

// Stores Value into the variable Variable.
class SaveValue final : public ExpressionOf<SaveValue> {
 public:
  // A plain number, unlike the VariableReference that SetValue uses for its variable.
  int32_t Variable = 0;
  qorvan::ai::Value Value;

  static NodeClass Describe() {
    return NodeClassBuilder<SaveValue>("SaveValue")
        .Field<&SaveValue::Variable>("Variable")
        .Field<&SaveValue::Value>("Value");
  }
  qorvan::ai::Value Evaluate(int32_t, State&) const override { return Value; }
  std::string GetText(const Brain&) const override { return "SaveValue(...)"; }
  // Follows the type of the value currently held, so it can differ between two objects of this
  // class, while Sum reports Float for all of its objects.
  ValueType GetReturnType(const Brain&) const override { return Value.Type; }
  // Overrides the base class's answer of false.
  bool IsValueSaving() const override { return true; }
};

class Sum final : public ExpressionOf<Sum> {
 public:
  Value A;
  Value B;
  std::vector<Value> More;

  static NodeClass Describe() {
    return NodeClassBuilder<Sum>("Sum").Field<&Sum::A>("A").Field<&Sum::B>("B").Field<&Sum::More>(
        "More");
  }
  // Both operands are read as floats, which keeps the result in line with GetReturnType: 1 and 2
  // give a Float value of 3.
  Value Evaluate(int32_t, State&) const override { return Value(A.Float() + B.Float()); }
  ValueType GetReturnType(const Brain&) const override { return ValueType::Float; }
};

// The registered name keeps the "Extension" suffix, and Name() drops it to give "Burst". Without
// the Extension(ExtensionClass::Fire) call the class would count as Move.
class BurstExtension final : public ExtensionOf<BurstExtension> {
 public:
  Value Shots = Value(3.0f);

  static NodeClass Describe() {
    return NodeClassBuilder<BurstExtension>("BurstExtension")
        .Extension(ExtensionClass::Fire)
        .Field<&BurstExtension::Shots>("Shots");
  }
};

// The order of these calls is the order in which Classes() lists them, and a test expects Wait in
// front.
inline NodeRegistry MakeRegistry() {
  NodeRegistry registry;
  registry.Register<Wait>();
  registry.Register<If>();
  registry.Register<Log>();
  registry.Register<SetValue>();
  registry.Register<Hold>();
  registry.Register<Probe>();
  registry.Register<SaveValue>();
  registry.Register<Sum>();
  registry.Register<BurstExtension>();
  return registry;
}

}  // namespace qorvan::ai::test
