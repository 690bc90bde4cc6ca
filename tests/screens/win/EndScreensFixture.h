#pragma once

#include <string>
#include <vector>

#include "mission/MainCanvasManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progress/PrefsManager.h"
#include "screens/loading/Loading.h"
#include "screens/win/FailPanelEventListner.h"
#include "screens/win/WinPanelEventListener.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {

// The gameplay scene at a chosen level, with reward rows whose totals tell the rows apart:
// row r pays 10r + 1 accuracy, 100 head shots and 10 health (fail rows: r + 1 health only).
class EndScreensFixture : public MissionFixture {
 protected:
  static std::vector<WinReward> Rows(bool fail) {
    std::vector<WinReward> rows(10);
    for (int r = 0; r < 10; ++r) {
      if (fail) {
        rows[static_cast<size_t>(r)].healthReward = r + 1;
      } else {
        rows[static_cast<size_t>(r)] = {10 * r + 1, 100, 10};
      }
    }
    return rows;
  }
  static int WinTotal(int row) { return 10 * row + 111; }

  void StartAt(int level) {
    Start(MakeLevel(level, {1}, 1));
    win().levelReward = Rows(false);
    hub().failPanel->levelReward = Rows(true);
  }
  WinPanelEventListener& win() { return *hub().winPanel; }
  FailPanelEventListner& fail() { return *hub().failPanel; }
  platform::engine::GameObject& Panel(int p) { return *canvas().AllPanels[static_cast<size_t>(p)]; }
  // An end screen comes with the mission's end, which keeps the agent's arrival at its cover
  // from bringing the player controls back over it.
  void Show(int panel) {
    hub().EndMission(panel == MainCanvasManager::FailPanel
                         ? ReferenceManager::MissionOutcome::Failed
                         : ReferenceManager::MissionOutcome::Won);
    canvas().ChangeState(panel);
  }
  bool Click(const std::string& button) {
    const bool ok = engine.System<platform::ui::UiSystem>().Click(button).ok;
    Run(1.0f / 60);
    return ok;
  }
  static std::string TextOf(const platform::engine::Ref<platform::ui::Text>& t) {
    return t ? t->text() : "<none>";
  }
  bool LoadingTowardsMenu() {
    Loading* l = canvas().loadingScreen.get();
    return l && l->gameObject().activeSelf() && l->target == "MenuScene";
  }
};

}  // namespace qorvan
