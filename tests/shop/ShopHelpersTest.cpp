/*
 * Checks three shop helpers that act over time without player input: showing the equipped guns,
 * lighting the unlock effects and turning the displayed model. The first two start on an inactive
 * holder, so their references are filled in before activation starts the clock. The checks then
 * fall on either side of the moment when something should change.
 */
#include <gtest/gtest.h>

#include <string>

#include "shop/GunManager.h"
#include "shop/GunUnlocked.h"
#include "shop/RotateModelInSelection.h"
#include "tests/progress/ProgressFixture.h"

namespace qorvan {
namespace {

struct EquippedCase {
  int sniper;
  int pistol;
  const char* shown;  // one letter per gun object that is on: S0 S1 S2, P0 P1
};

class EquippedGuns : public ProgressFixture, public ::testing::WithParamInterface<EquippedCase> {};

TEST_P(EquippedGuns, AreShownASecondAfterTheObjectIsAndDamagedValuesShowNone) {
  // Stored before the holder is activated, so the manager finds the choice when it acts.
  PrefsManager::SetCurrentSniper(GetParam().sniper);
  PrefsManager::SetCurrentPistol(GetParam().pistol);
  auto& holder = Object("Guns", false);
  auto& manager = holder.AddComponent<GunManager>();
  for (int i = 0; i < 3; ++i) manager.snipers.push_back(&Object("S" + std::to_string(i)));
  for (int i = 0; i < 2; ++i) manager.pistols.push_back(&Object("P" + std::to_string(i)));
  // Joins the names of the active guns, rifles first, so rifle 2 with pistol 1 reads "S2P1".
  auto shown = [&] {
    std::string s;
    for (const auto* list : {&manager.snipers, &manager.pistols})
      for (const auto& o : *list)
        if (o->activeSelf()) s += o->name();
    return s;
  };
  holder.SetActive(true);
  // The gun objects start active, so at 0.9 seconds the full set still shows; at 1.1 the choice
  // has been applied.
  Run(0.9f);
  EXPECT_EQ(shown(), "S0S1S2P0P1");
  Run(0.2f);
  EXPECT_EQ(shown(), GetParam().shown);
}

// Rifle 7 is past the list of three and pistol -1 is below it; either leaves its own list dark
// without affecting the other.
INSTANTIATE_TEST_SUITE_P(Stored, EquippedGuns,
                         ::testing::Values(EquippedCase{2, 1, "S2P1"}, EquippedCase{0, 0, "S0P0"},
                                           EquippedCase{7, 0, "P0"}, EquippedCase{1, -1, "S1"}));

TEST_F(ProgressFixture, TheCelebrationLightsItsThreeEffectsHalfASecondApart) {
  auto& holder = Object("Unlocked", false);
  auto& effect = holder.AddComponent<GunUnlocked>();
  effect.particle1 = &Object("One", false);
  effect.particle2 = &Object("Two", false);
  effect.particle3 = &Object("Three", false);
  auto lit = [&] {
    return int(effect.particle1->activeSelf()) + effect.particle2->activeSelf() +
           effect.particle3->activeSelf();
  };
  // The first effect lights on activation itself, the others by 0.55 and 1.05 seconds.
  holder.SetActive(true);
  EXPECT_EQ(lit(), 1);
  Run(0.55f);
  EXPECT_EQ(lit(), 2);
  Run(0.5f);
  EXPECT_EQ(lit(), 3);
}

TEST_F(ProgressFixture, TheTurntableTurnsThirtyDegreesASecondBackwardsByItself) {
  auto& model = Object("Model");
  model.AddComponent<RotateModelInSelection>();
  Run(1.0f);
  // Turning back 30 degrees from 0 reads as 330, because angles are reported from 0 to 360. The
  // tolerance of 0.6 degrees equals 0.02 seconds of turning.
  EXPECT_NEAR(model.transform().eulerAngles().y, 330.0f, 0.6f);
}

}  // namespace
}  // namespace qorvan
