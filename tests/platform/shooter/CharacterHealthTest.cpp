/*
 * Deals one amount of damage to a fresh character per table row and checks the answer, the health
 * left and the deaths told. A row sets the health, the multiplier and the damage switch first, so
 * the rows do not depend on each other. A character that died is then dealt the same amount again,
 * before the deaths are counted, so a second death would show in the count.
 */
#include "platform/shooter/CharacterHealth.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace qorvan::platform::shooter {
namespace {

struct DealCase {
  const char* name;
  float health;
  float multiplier;
  bool takingDamage;
  float amount;
  bool dealt;
  float after;
  int deaths;
};

class CharacterHealthDeal : public ::testing::TestWithParam<DealCase> {
 protected:
  engine::Engine engine;
  CharacterHealth& health = engine.CreateObject("Agent").AddComponent<CharacterHealth>();
};

TEST_P(CharacterHealthDeal, ScalesClampsAndDiesOnce) {
  const DealCase& c = GetParam();
  health.Health = c.health;
  health.DamageMultiplier = c.multiplier;
  health.IsTakingDamage = c.takingDamage;
  int deaths = 0;
  // Subscribed before the hit, because a death told earlier would be missed.
  health.Died.Subscribe([&deaths] { ++deaths; });
  EXPECT_EQ(health.Deal(c.amount), c.dealt);
  EXPECT_FLOAT_EQ(health.Health, c.after);
  // Once dead, nothing more is dealt and the death is not told again.
  EXPECT_FALSE(health.IsDead() && health.Deal(c.amount));
  EXPECT_EQ(deaths, c.deaths);
  EXPECT_EQ(health.IsDead(), c.deaths > 0);
}

// Multiplied: 30 * 1.5 = 45, so 100 falls to 55. A negative amount heals and still counts as
// dealt: 90 + 30 = 120 is cut to 100. An amount that is not finite is refused and leaves the
// health alone.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterHealthDeal,
    ::testing::ValuesIn(std::vector<DealCase>{
        {"hit", 100, 1, true, 30, true, 70, 0},
        {"multiplied", 100, 1.5f, true, 30, true, 55, 0},
        {"behind_cover", 100, 1, false, 30, false, 100, 0},
        {"last_hit_clamps_to_zero", 20, 1, true, 30, true, 0, 1},
        {"exactly_to_zero", 30, 1, true, 30, true, 0, 1},
        {"healing_stops_at_the_maximum", 90, 1, true, -30, true, 100, 0},
        {"not_a_number", 100, 1, true, std::numeric_limits<float>::quiet_NaN(), false, 100, 0},
        {"infinite", 100, 1, true, std::numeric_limits<float>::infinity(), false, 100, 0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan::platform::shooter
