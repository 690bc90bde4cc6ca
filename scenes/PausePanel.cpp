/*
 * Builds the pause panel of the gameplay scene, the button that opens it and the loading screen
 * its exits use. The buttons and the volume slider call methods of one PausePanelEventListner,
 * which in turn gets handles to the widgets whose state it has to read or change. The panel
 * switcher, MainCanvasManager, supplies the objects to build into and keeps the loading screen, so
 * other panels can share it.
 */
#include "scenes/PausePanel.h"

#include "mission/MainCanvasManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MenuPanels.h"
#include "scenes/MenuScene.h"
#include "screens/loading/Loading.h"
#include "screens/panels/PausePanelEventListner.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;

// Asks the switcher first, so callers may come in any order: the first call builds the screen and
// stores it, and later ones get the same screen back.
Loading& GamePlayLoadingScreen(Scene& scene, MainCanvasManager& panels, const MenuDesign& d) {
  if (Loading* loading = panels.loadingScreen.get()) return *loading;
  Loading& loading = BuildLoadingScreen(scene, panels.gameObject(), kMenuScene, d);
  panels.loadingScreen = &loading;
  return loading;
}

// The icon font's pause sign (U+F04C).
constexpr const char* kPauseGlyph = "\xef\x81\x8c";

// The PausePanel and MainController slots of AllPanels must be filled before this call, as both
// are dereferenced here.
PausePanelEventListner& BuildPausePanel(Scene& scene, MainCanvasManager& panels,
                                        const MenuDesign& d) {
  GameObject& panel = *panels.AllPanels[MainCanvasManager::PausePanel];
  panel.AddComponent<platform::ui::RectTransform>().Stretch();
  // Its own canvas, drawn over the player controls.
  panel.AddComponent<platform::ui::Canvas>().sortOrder = 10;
  AddImage(panel, "").color = {0, 0, 0, 0.7f};
  auto& pause = panel.AddComponent<PausePanelEventListner>();
  pause.loadingScreen = &GamePlayLoadingScreen(scene, panels, d);
  Ref<PausePanelEventListner> self(&pause);
  const int font = d.fontSize;

  GameObject& box = Widget(scene, "Box", panel, {{0.5f, 0.5f}, {0, 0}, {640, 560}});
  AddImage(box, "").color = d.panel;
  AddText(Widget(scene, "Title", box, {{0.5f, 1}, {0, -45}, {500, 60}}), d.Text("pause"),
          font * 3 / 2);

  const struct {
    const char* name;
    const char* text;
    float y;
    void (PausePanelEventListner::*click)();
  } kButtons[] = {
      {"ResumeButton", "resume", 150, &PausePanelEventListner::OnClickResumeMenuButton},
      {"RestartButton", "restart", 75, &PausePanelEventListner::OnClickRestart},
      {"MainMenuButton", "mainMenu", 0, &PausePanelEventListner::OnClickMainMenuButton}};
  for (const auto& b : kButtons) {
    // Copied for the handler, since the table does not outlive this function.
    auto click = b.click;
    // The height doubles as the choice of colour: Resume at 150 gets the accent, while 75 and 0
    // get the plain one. Moving Resume to 100 or below would lose its accent.
    AddButton(scene, b.name, box, {{0.5f, 0.5f}, {0, b.y}, d.buttonSize}, d.Text(b.text), font,
              b.y > 100 ? d.accent : d.button, [self, click] {
                if (self) (self.get()->*click)();
              });
  }

  // The sound toggle: a scrollbar with two positions, off at the left.
  AddText(Widget(scene, "SoundLabel", box, {{0.5f, 0.5f}, {-200, -80}, {180, 50}}), d.Text("sound"),
          font);
  GameObject& toggle = Widget(scene, "SoundScroll", box, {{0.5f, 0.5f}, {-10, -80}, {120, 44}});
  AddImage(toggle, "").color = d.background;
  GameObject& knob = scene.CreateObject("Handle", &toggle.transform());
  auto& knobRect = knob.AddComponent<platform::ui::RectTransform>();
  knobRect.size = {0, 0};  // the scrollbar's anchors give its span
  AddImage(knob, "").color = d.accent;
  auto& scroll = toggle.AddComponent<platform::ui::Scrollbar>();
  scroll.handleRect = &knobRect;
  // The handle takes half of the track, 60 of its 120, and two steps leave just the values 0 and
  // 1, so it rests on one half or the other.
  scroll.SetSize(0.5f);
  scroll.SetNumberOfSteps(2);
  pause.SoundScroll = &scroll;
  auto& soundButton = AddButton(scene, "SoundButton", box, {{0.5f, 0.5f}, {150, -80}, {120, 50}},
                                d.Text("on"), font * 3 / 4, d.button, [self] {
                                  if (self) self->OnClickSoundButton();
                                });
  // The button says what the sound is now: ON or OFF.
  pause.onText = d.Text("on");
  pause.offText = d.Text("off");
  // AddButton returns the button and not its label, so the label is looked up among the button's
  // children.
  pause.soundStateText = soundButton.gameObject().GetComponentInChildren<platform::ui::Text>();

  auto& volume = BuildSlider(scene, "VolumeSlider", box, {{0.5f, 0.5f}, {0, -150}, {420, 28}}, d);
  pause.volume_value = &volume;
  // The new value is not passed on, as SettingVolume takes no argument. The slider is stored in
  // volume_value before this, so the listener already has it when the first change comes.
  volume.onValueChanged.Subscribe([self](float) {
    if (self) self->SettingVolume();
  });

  AddButton(scene, "PrevGraphicsButton", box, {{0.5f, 0.5f}, {-200, -220}, {70, 56}},
            d.Text("previous"), font, d.button, [self] {
              if (self) self->OnClickPrevGraphicsSettingsButton();
            });
  // Starts with the name for currentIndex as it stands while the panel is built.
  pause.GraphicsSettingsText =
      &AddText(Widget(scene, "GraphicsText", box, {{0.5f, 0.5f}, {0, -220}, {260, 56}}),
               PausePanelEventListner::NameOf(pause.currentIndex), font);
  AddButton(scene, "NextGraphicsButton", box, {{0.5f, 0.5f}, {200, -220}, {70, 56}}, d.Text("next"),
            font, d.button, [self] {
              if (self) self->OnClickNextGraphicsSettingsButton();
            });

  // The pause button sits on the player controls.
  GameObject& controls = *panels.AllPanels[MainCanvasManager::MainController];
  Ref<MainCanvasManager> switcher(&panels);
  GameObject* hud = nullptr;
  // Looks for a direct child of the controls that has a canvas, which must be built by now. There
  // is no early exit, so the last match wins: with canvases on children 1 and 3, the button goes
  // on 3. Without a match it goes on the controls themselves.
  for (int i = 0; i < controls.transform().childCount(); ++i)
    if (controls.transform().GetChild(i)->gameObject().GetComponent<platform::ui::Canvas>())
      hud = &controls.transform().GetChild(i)->gameObject();
  AddButton(scene, "PauseButton", hud ? *hud : controls, {{0, 1}, {60, -60}, {80, 80}}, kPauseGlyph,
            font, {0, 0, 0, 0.35f}, [switcher] {
              // Goes to the switcher and not to the pause listener, since opening the panel is a
              // change between panels.
              if (switcher) switcher->OnClickPauseButton();
            });
  return pause;
}

}  // namespace qorvan
