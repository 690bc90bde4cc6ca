/*
 * Plays the coin fly-in of the win panel and times each coin by the moment it is switched off.
 * SetUp wins the mission, shows the panel, puts an EndRecorder on it and notes where the coins
 * start; a test then activates the coin group to launch them. The recorder counts the calls made
 * at the end, which should come once after a full flight and not at all after one cut short.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mission/CashCollectionControll.h"
#include "mission/SaveCoinStartingPos.h"
#include "platform/engine/Transform.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {
namespace {

using platform::engine::GameObject;
using platform::engine::Transform;

// Counts the win panel operations the coin fly-in calls at its end.
class EndRecorder : public platform::engine::Component {
 public:
  int cashUpdates = 0;
  int nextScenes = 0;
  // The operations are registered by name, so the recorder receives the calls without the fly-in
  // knowing its type.
  EndRecorder() {
    RegisterOperation("CashUpdate", [this] { ++cashUpdates; });
    RegisterOperation("InvokeableNextScene", [this] { ++nextScenes; });
  }
};

// The gameplay scene's coin fly-in on the win panel, with a recorder beside the win screen.
class CoinFly : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    Start(MakeLevel(1, {1}, 1));
    hub().EndMission(ReferenceManager::MissionOutcome::Won);
    GameObject& panel = *canvas().AllPanels[MainCanvasManager::WinPanel];
    panel.SetActive(true);
    recorder = &panel.AddComponent<EndRecorder>();
    // The argument includes inactive children: the group is found without being launched.
    coins = panel.GetComponentInChildren<CashCollectionControll>(true);
    ASSERT_NE(coins, nullptr);
    for (int i = 0; i < coins->transform().childCount(); ++i)
      starts.push_back(coins->transform().GetChild(i)->localPosition());
  }

  EndRecorder* recorder = nullptr;
  CashCollectionControll* coins = nullptr;
  std::vector<platform::engine::Vec3> starts;
};

TEST_F(CoinFly, EachCoinLandsInTurnAndTheEndRunsOnceAfterTheLast) {
  const int n = coins->transform().childCount();
  ASSERT_GE(n, 2);
  coins->gameObject().SetActive(true);
  const float launched = platform::engine::Time::unscaledTime() + 0.01f;  // NextCashFloat
  std::vector<float> landed(static_cast<size_t>(n), -1);
  // Steps of 2.5 ms make the tolerance of two steps 5 ms, a tenth of the 50 ms between coins, so a
  // coin landing out of turn can't pass. 2000 frames allow 5 s.
  const float step = 1.0f / 400;
  for (int frame = 0; frame < 2000; ++frame) {
    engine.Step(step);
    for (int i = 0; i < n; ++i) {
      GameObject& coin = coins->transform().GetChild(i)->gameObject();
      // Only the first frame in which a coin is off counts; the negative start value marks a coin
      // still in flight.
      if (landed[static_cast<size_t>(i)] < 0 && !coin.activeSelf())
        landed[static_cast<size_t>(i)] = platform::engine::Time::unscaledTime() - launched;
    }
    if (!coins->gameObject().activeSelf()) break;
  }
  for (int i = 0; i < n; ++i)
    EXPECT_NEAR(landed[static_cast<size_t>(i)], 1.35f + 0.05f * static_cast<float>(i), 2 * step)
        << "coin " << i;
  EXPECT_FALSE(coins->gameObject().activeSelf());
  // Time for a repeated end call to show up before the counts are read.
  Run(2);
  EXPECT_EQ(recorder->cashUpdates, 1);
  EXPECT_EQ(recorder->nextScenes, 1);
  for (int i = 0; i < n; ++i) {
    const Transform& coin = *coins->transform().GetChild(i);
    // The coins are back at their starting places and scale, ready for another showing.
    EXPECT_EQ(coin.localPosition(), starts[static_cast<size_t>(i)]) << "coin " << i;
    EXPECT_NEAR(coin.localScale().x, 3.413662f, 1e-5f);
  }
}

TEST_F(CoinFly, PutAwayMidFlightTheGroupNeverReportsAnEnd) {
  coins->gameObject().SetActive(true);
  // Well before the first landing, at about 1.36 s. The 3 s after it would cover the rest of the
  // flight.
  Run(0.8f);
  coins->gameObject().SetActive(false);
  Run(3);
  EXPECT_EQ(recorder->cashUpdates, 0);
  EXPECT_EQ(recorder->nextScenes, 0);
}

}  // namespace
}  // namespace qorvan
