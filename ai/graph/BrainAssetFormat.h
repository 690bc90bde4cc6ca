#pragma once

// What the brain asset reader and writer agree on: the order of the reaction settings, the
// payload key of each kind of value and the limits both sides keep. Private to ai/graph.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "ai/graph/Brain.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai::asset {

// Ordered, so a written brain keeps the order of its keys and reads back byte for byte.
using Json = nlohmann::ordered_json;

// Deeper nesting of array values than this is refused on load and cut on write: values never
// legitimately nest this deep, and a storage that holds itself must not recurse forever.
inline constexpr int kMaxValueDepth = 32;
// Ids above this are refused: new ids count up from the highest one, and must never run past the
// end of the id range.
inline constexpr int32_t kMaxId = 1 << 30;

// The reaction settings in their order in the file.
struct Setting {
  const char* name;
  bool Brain::*flag;
  float Brain::*number;
};
inline constexpr Setting kSettings[] = {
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
inline constexpr Payload kPayloads[] = {
    {"Float", ValueType::Float},     {"Vector2", ValueType::Vector2},
    {"Vector3", ValueType::Vector3}, {"Bool", ValueType::Boolean},
    {"Text", ValueType::Text},       {"Direction", ValueType::RelativeDirection},
    {"Speed", ValueType::Speed},     {"Facing", ValueType::Facing},
    {"Team", ValueType::Team},       {"Weapon", ValueType::Weapon},
    {"Array", ValueType::Array},
};

}  // namespace qorvan::ai::asset
