#pragma once

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {
class Actor;
}

namespace qorvan::ai {

class State;

// Keeping a character in a distance band around a position, shared by the action and the
// extension that do it: both declare the band's parameters under the same names.
class DistanceBand {
 public:
  // Declares Position, MinDistance, MaxDistance, ChargeDistance and the three speeds of Node.
  template <class Node>
  static NodeClassBuilder<Node>& Describe(NodeClassBuilder<Node>& builder) {
    return builder.template Field<&Node::Position>("Position")
        .Offers(ValueType::Object)
        .Offers(ValueType::Vector3)
        .template Field<&Node::MinDistance>("MinDistance")
        .Offers(ValueType::Float)
        .template Field<&Node::MaxDistance>("MaxDistance")
        .Offers(ValueType::Float)
        .template Field<&Node::ChargeDistance>("ChargeDistance")
        .Offers(ValueType::Float)
        .template Field<&Node::AvoidSpeed>("AvoidSpeed")
        .Offers(ValueType::Speed)
        .template Field<&Node::FollowSpeed>("FollowSpeed")
        .Offers(ValueType::Speed)
        .template Field<&Node::ChargeSpeed>("ChargeSpeed")
        .Offers(ValueType::Speed);
  }

  // One frame of keeping node's band around position: charge from beyond ChargeDistance, follow
  // from beyond MaxDistance, back off from within MinDistance, else stand.
  template <class Node>
  static void Keep(State& state, platform::shooter::Actor& actor,
                   const platform::engine::Vec3& position, const Node& node) {
    Keep(state, actor, position, node.MinDistance, node.MaxDistance, node.ChargeDistance,
         node.AvoidSpeed, node.FollowSpeed, node.ChargeSpeed);
  }

 private:
  static void Keep(State& state, platform::shooter::Actor& actor,
                   const platform::engine::Vec3& position, const Value& minDistance,
                   const Value& maxDistance, const Value& chargeDistance, const Value& avoidSpeed,
                   const Value& followSpeed, const Value& chargeSpeed);
};

}  // namespace qorvan::ai
