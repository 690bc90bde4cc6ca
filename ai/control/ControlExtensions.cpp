/*
 * Gives the character orders through extensions, which report no result: one that cannot act
 * simply does nothing in that update. Each Update wraps the character in a new CharacterOrders,
 * resolves its fields through the state and gives its order afresh, so a moving target is followed
 * from update to update. Turning is expressed as looking at a distant point, and melee orders
 * share a helper that arms the weapon first. Only burst fire carries anything from one update to
 * the next, in its ExtensionState.
 */
#include "ai/control/ControlExtensions.h"

#include "ai/control/CharacterOrders.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

using platform::engine::Vec3;

namespace {

// Look takes a point, not a direction, so one is set 100 units out: from (2, 0, 3) along (0, 0, 1)
// it is (2, 0, 103). The distance scales with the length of direction, so callers with a
// difference of positions normalise it first.
void LookAlong(const CharacterOrders& orders, const Vec3& direction) {
  orders.Look(orders.Position() + 100.0f * direction);
}

// Melee orders need the weapon in hand: until it is, the weapon is armed instead.
template <class Order>
void MeleeOrder(State& state, Order order) {
  // HasMelee is also true for a put-away weapon, hence the separate IsEquipped test. An update
  // that arms the weapon gives no melee order; that follows once the weapon is in hand.
  const CharacterOrders orders(state);
  if (!orders.HasMelee()) return;
  if (orders.IsEquipped())
    order(orders);
  else
    orders.Equip();
}

}  // namespace

NodeClass AimExtension::Describe() {
  return NodeClassBuilder<AimExtension>("AimExtension")
      .Extension(ExtensionClass::Aim)
      .Field<&AimExtension::Target>("Target")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object);
}

void AimExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  CharacterOrders(state).Aim(AimPoint(state, Target));
}

NodeClass TurnExtension::Describe() {
  return NodeClassBuilder<TurnExtension>("TurnExtension")
      .Extension(ExtensionClass::Aim)
      .Field<&TurnExtension::Direction>("Direction")
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Vector3);
}

void TurnExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  // The direction is used as GetDirection returns it, with no normalising here.
  LookAlong(CharacterOrders(state), state.GetDirection(Direction));
}

NodeClass TurnFromExtension::Describe() {
  return NodeClassBuilder<TurnFromExtension>("TurnFromExtension")
      .Extension(ExtensionClass::Aim)
      .Field<&TurnFromExtension::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3);
}

void TurnFromExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  const CharacterOrders orders(state);
  // Own position minus the other gives the way that leads off: standing at the origin with the
  // other at (0, 0, 5), the direction is (0, 0, -1) and the character looks at (0, 0, -100). A
  // difference in height stays in the direction.
  LookAlong(orders, Normalised(orders.Position() - state.GetPosition(Position)));
}

NodeClass TurnTowardsExtension::Describe() {
  return NodeClassBuilder<TurnTowardsExtension>("TurnTowardsExtension")
      .Extension(ExtensionClass::Aim)
      .Field<&TurnTowardsExtension::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3);
}

void TurnTowardsExtension::Update(State& state, int32_t /*layer*/,
                                  ExtensionState& /*values*/) const {
  const CharacterOrders orders(state);
  // The same difference as in TurnFromExtension with its sides swapped, so the character faces the
  // position.
  LookAlong(orders, Normalised(state.GetPosition(Position) - orders.Position()));
}

NodeClass FireExtension::Describe() {
  return NodeClassBuilder<FireExtension>("FireExtension")
      .Extension(ExtensionClass::AimAndFire)
      .Field<&FireExtension::Target>("Target")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3);
}

// Arms a put-away gun before firing. Bullets are not checked and no reload is ordered here;
// BurstFireExtension does that through BurstStep.
void FireExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  const CharacterOrders orders(state);
  if (!orders.Gun()) return;
  if (orders.IsEquipped())
    orders.FireAvoidingFriends(AimPoint(state, Target));
  else
    orders.Equip();
}

NodeClass BurstFireExtension::Describe() {
  return NodeClassBuilder<BurstFireExtension>("BurstFireExtension")
      .Extension(ExtensionClass::AimAndFire)
      .Field<&BurstFireExtension::Target>("Target")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&BurstFireExtension::Wait>("Wait")
      .Offers(ValueType::Float)
      .Field<&BurstFireExtension::Duration>("Duration")
      .Offers(ValueType::Float);
}

void BurstFireExtension::Update(State& state, int32_t /*layer*/, ExtensionState& values) const {
  const CharacterOrders orders(state);
  // Aiming comes first because BurstStep fires at the current aim. It also keeps the character on
  // target during pauses, while arming, and when it has no gun at all.
  orders.Aim(AimPoint(state, Target));
  if (!orders.Gun()) return;
  // Returning before BurstStep leaves the burst clock standing, so the time spent arming does not
  // count toward the first pause.
  if (!orders.IsEquipped()) {
    orders.Equip();
    return;
  }
  // Without this, the pauses of BurstStep would go on ordering reloads for a gun that can take no
  // more bullets. An empty gun that can still load passes, since BurstStep is what reloads it.
  if (orders.IsOutOfAmmunition()) return;
  // Time and Count are passed by reference and hold the seconds in the phase and the phase number;
  // an even Count is a pause, an odd one a burst. Wait and Duration are read anew on every update,
  // so a change applies to the phase in progress.
  orders.BurstStep(values.Time, values.Count, state.Dereference(Wait).Float(),
                   state.Dereference(Duration).Float(), state.FrameTime());
}

NodeClass HitExtension::Describe() {
  return NodeClassBuilder<HitExtension>("HitExtension").Extension(ExtensionClass::Fire);
}

void HitExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  MeleeOrder(state, [](const CharacterOrders& orders) { orders.Melee(); });
}

NodeClass BlockExtension::Describe() {
  return NodeClassBuilder<BlockExtension>("BlockExtension").Extension(ExtensionClass::Fire);
}

void BlockExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  MeleeOrder(state, [](const CharacterOrders& orders) { orders.Block(); });
}

NodeClass CrouchExtension::Describe() {
  return NodeClassBuilder<CrouchExtension>("CrouchExtension").Extension(ExtensionClass::Crouch);
}

void CrouchExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  CharacterOrders(state).Crouch();
}

NodeClass MoveExtension::Describe() {
  return NodeClassBuilder<MoveExtension>("MoveExtension")
      .Extension(ExtensionClass::Move)
      .Field<&MoveExtension::Direction>("Direction")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::RelativeDirection)
      .Field<&MoveExtension::Speed>("Speed")
      .Offers(ValueType::Speed);
}

void MoveExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  // Unlike the extensions that compute a difference of positions, this one passes the direction on
  // without normalising it.
  CharacterOrders(state).Move(state.GetDirection(Direction), state.Dereference(Speed).Speed());
}

NodeClass MoveFromExtension::Describe() {
  return NodeClassBuilder<MoveFromExtension>("MoveFromExtension")
      .Extension(ExtensionClass::Move)
      .Field<&MoveFromExtension::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&MoveFromExtension::Speed>("Speed")
      .Offers(ValueType::Speed);
}

void MoveFromExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  const CharacterOrders orders(state);
  // Normalising makes the order independent of distance: from (3, 0, 0) away from (1, 0, 0) it is
  // (1, 0, 0), just as from (9, 0, 0). There is no distance at which the character stops
  // retreating.
  orders.Move(Normalised(orders.Position() - state.GetPosition(Position)),
              state.Dereference(Speed).Speed());
}

NodeClass MoveToExtension::Describe() {
  return NodeClassBuilder<MoveToExtension>("MoveToExtension")
      .Extension(ExtensionClass::Move)
      .Field<&MoveToExtension::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&MoveToExtension::Speed>("Speed")
      .Offers(ValueType::Speed);
}

void MoveToExtension::Update(State& state, int32_t /*layer*/, ExtensionState& /*values*/) const {
  // Hands over the goal itself and not a direction, so the way there is left to the actor's
  // InputMoveTo.
  CharacterOrders(state).MoveTo(state.GetPosition(Position), state.Dereference(Speed).Speed());
}

NodeClass MoveTowardsExtension::Describe() {
  return NodeClassBuilder<MoveTowardsExtension>("MoveTowardsExtension")
      .Extension(ExtensionClass::Move)
      .Field<&MoveTowardsExtension::Position>("Position")
      .Offers(ValueType::Vector3)
      .Field<&MoveTowardsExtension::Speed>("Speed")
      .Offers(ValueType::Speed);
}

void MoveTowardsExtension::Update(State& state, int32_t /*layer*/,
                                  ExtensionState& /*values*/) const {
  const CharacterOrders orders(state);
  // Steers in a straight line, worked out again on every update, with no test for arrival.
  // Position is read as a plain vector and not through GetPosition, which is why Describe offers
  // no object for it.
  orders.Move(Normalised(state.Dereference(Position).Vector3() - orders.Position()),
              state.Dereference(Speed).Speed());
}

}  // namespace qorvan::ai
