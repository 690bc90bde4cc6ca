/*
 * Builds the objective box of the HUD and chooses, while the game runs, which text it shows.
 * BuildObjectivePanel prepares one string per level and hands them to a component on the box.
 * Whenever the box is enabled, that component looks up the current level and has the panel type
 * its string.
 */
#include "scenes/ObjectivePanel.h"

#include <string>
#include <utility>

#include "mission/ReferenceManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiWidgets.h"
#include "screens/menu/ObjectivePanelEventListener.h"

namespace qorvan {

using platform::engine::GameObject;

namespace {

// Writes the objective of the level the mission plays when the HUD comes up. The HUD goes away
// while the agent runs, which stops the typing, so each return finishes an objective not yet
// typed out.
class MissionObjective : public platform::engine::Component {
 public:
  platform::engine::Ref<ObjectivePanelEventListener> panel;
  // Levels without an objective keep an empty string here, which OnEnable treats like an unknown
  // level and hides the box.
  std::vector<std::string> objectives;  // by level index

 protected:
  void OnEnable() override {
    const int level = ReferenceManager::CurrentLevel;
    const bool known = level >= 0 && level < static_cast<int>(objectives.size()) &&
                       !objectives[static_cast<size_t>(level)].empty();
    if (!panel || !known) {
      gameObject().SetActive(false);
      return;
    }
    const std::string& objective = objectives[static_cast<size_t>(level)];
    // A text cut short differs from the full objective and is written again; a complete one is
    // left alone.
    if (!panel->objectiveText || panel->objectiveText->text() != objective)
      panel->ObjectiveWriter(objective);
  }
};

}  // namespace

ObjectivePanelEventListener& BuildObjectivePanel(platform::engine::Scene& scene, GameObject& hud,
                                                 const std::vector<LevelDesign>& levels,
                                                 int fontSize) {
  GameObject& layer = scene.CreateObject("Objective", &hud.transform());
  layer.AddComponent<platform::ui::Canvas>();
  GameObject& box = Widget(scene, "ObjectivePanel", layer, {{0, 1}, {290, -155}, {440, 96}});
  platform::ui::Image& back = AddImage(box, "");
  back.color = {0.05f, 0.07f, 0.1f, 0.7f};
  back.raycastTarget = false;
  auto& panel = box.AddComponent<ObjectivePanelEventListener>();
  panel.speed = 0.03f;
  platform::ui::Text& text = AddText(
      Widget(scene, "ObjectiveText", box, {{0, 0.5f}, {170, 0}, {320, 86}}), "", fontSize * 3 / 4);
  text.alignment = platform::ui::Text::Alignment::Left;
  panel.objectiveText = &text;
  platform::engine::Ref<GameObject> self(&box);
  panel.continueButton =
      &AddButton(scene, "ObjectiveContinueButton", box, {{1, 0.5f}, {-50, 0}, {80, 56}}, "OK",
                 fontSize * 3 / 4, {0.2f, 0.45f, 0.75f, 1}, [self] {
                   if (self) self->SetActive(false);
                 });

  auto& objective = box.AddComponent<MissionObjective>();
  objective.panel = &panel;
  for (const LevelDesign& level : levels) {
    // Grows the list to fit the index, whatever order the levels come in: indexes 0 and 2 give
    // three slots, with slot 1 empty. An index must not be negative.
    if (static_cast<int>(objective.objectives.size()) <= level.index)
      objective.objectives.resize(static_cast<size_t>(level.index) + 1);
    const LevelData& b = level.briefing;
    // Mission "Rescue" with target "Pilot" gives "Rescue: Pilot"; if one of them is empty, the
    // other stands alone without the colon.
    objective.objectives[static_cast<size_t>(level.index)] =
        b.mission.empty() ? b.target : b.mission + (b.target.empty() ? "" : ": " + b.target);
  }
  return panel;
}

}  // namespace qorvan
