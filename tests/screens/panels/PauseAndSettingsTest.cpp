/*
 * Checks two panels by building their scene objects by hand, wiring the public fields and calling
 * the button and slider handlers directly, with no real input. A state change on the canvas
 * manager shows or hides a panel, which makes it read the stored preferences. The tests then
 * compare the widgets, the preferences, the audio listener and the time scale, because one handler
 * often has to keep several of these in step. In both fixtures the order of the panel names
 * matters, since the panels are looked up by position.
 */
#include <gtest/gtest.h>

#include <string>

#include "PanelFixture.h"
#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/menu/MainMenuCanvasManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"
#include "screens/panels/PausePanelEventListner.h"
#include "screens/panels/SettingMenuEventListner.h"

namespace qorvan {
namespace {

using platform::audio::AudioListener;
using platform::engine::GameObject;
using platform::engine::Time;
using platform::ui::Scrollbar;
using platform::ui::Slider;
using platform::ui::Text;

// A pause panel with its sound toggle, volume slider and quality label; a level script with
// three enemy groups, the first two out; and a gameplay panel switcher holding the pause panel.
class PausePanel : public PanelFixture {
 protected:
  // Only "Controls" starts active, so the scene begins in play with the pause panel hidden. The
  // pause panel's widgets are therefore all assigned before it is first shown.
  PausePanel() {
    GameObject& level = Object("Level");
    script = &level.AddComponent<LevelScript>();
    // Groups 0 and 1 are created active and group 2 inactive. Group 2 is what tells restoring the
    // earlier state apart from simply switching every group on.
    for (int i = 0; i < 3; ++i)
      script->enemiesObject.emplace_back(&Object("Enemies " + std::to_string(i), i < 2, &level));
    ReferenceManager::LevelScript = script;
    GameObject& canvas = Object("Canvas");
    panels = &canvas.AddComponent<MainCanvasManager>();
    for (const char* name : {"Win", "Fail", "Pause", "Controls"})
      panels->AllPanels.emplace_back(&Object(name, std::string(name) == "Controls", &canvas));
    GameObject& panel = *panels->AllPanels[MainCanvasManager::PausePanel];
    pause = &panel.AddComponent<PausePanelEventListner>();
    pause->SoundScroll = &Add<Scrollbar>("SoundScroll", &panel);
    pause->volume_value = &Add<Slider>("Volume", &panel);
    pause->GraphicsSettingsText = &Add<Text>("Quality", &panel);
  }
  // The reference is static and would otherwise outlive this fixture's level script.
  ~PausePanel() override { ReferenceManager::LevelScript.Reset(); }

  void Show() { panels->ChangeState(MainCanvasManager::PausePanel); }
  // Reads the group's own active flag, whatever the state of its parents.
  bool Out(int group) const { return script->enemiesObject[group]->activeSelf(); }

  LevelScript* script = nullptr;
  MainCanvasManager* panels = nullptr;
  PausePanelEventListner* pause = nullptr;
};

TEST_F(PausePanel, TheGameStandsStillAndSilentWhileItIsShown) {
  // Stored before the panel is shown, because showing it is what fills the slider.
  PrefsManager::SetSound(0.6f);
  Show();
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(Out(0));
  EXPECT_FALSE(Out(1));
  // The listener is at 0 while the slider still shows 0.6, so the silence of the pause must not be
  // read back as the player's volume. The toggle shows 1 for the same 0.6, as it marks sound on or
  // off and not how loud it is.
  EXPECT_FLOAT_EQ(pause->volume_value->value(), 0.6f);
  EXPECT_EQ(pause->SoundScroll->value(), 1);
}

TEST_F(PausePanel, ResumingBringsBackOnlyTheGroupsThatWereOut) {
  Show();
  pause->OnClickResumeMenuButton();
  EXPECT_EQ(panels->CurrentState, MainCanvasManager::MainController);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(Out(0));
  EXPECT_TRUE(Out(1));
  // This group was not out before the pause, so resuming must leave it hidden.
  EXPECT_FALSE(Out(2));
}

TEST_F(PausePanel, ClosingRestoresThePlayersVolumeWhichTheSliderSet) {
  Show();
  pause->volume_value->SetValue(0.2f);
  // The handler stores the slider's value. Closing the panel then has to take the volume from the
  // store, since the listener was set to 0 when the panel opened.
  pause->SettingVolume();
  pause->OnClickResumeMenuButton();
  EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 0.2f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.2f);
}

TEST_F(PausePanel, TheSoundToggleFlipsBetweenSilentAndFull) {
  // The 0.4 row shows that the click is not computed as 1 minus the value, which would give 0.6: a
  // partly raised toggle goes to 0, and only 0 goes to 1.
  const struct { float from, to; } rows[] = {{0.4f, 0}, {0, 1}, {1, 0}};
  Show();
  for (const auto& row : rows) {
    // Sets the starting position without raising a change event, so that the results below come
    // from the click alone.
    pause->SoundScroll->SetValueWithoutNotify(row.from);
    pause->OnClickSoundButton();
    EXPECT_EQ(pause->SoundScroll->value(), row.to) << row.from;
    EXPECT_EQ(PrefsManager::GetSound(), row.to);
    EXPECT_EQ(AudioListener::volume(), row.to);
  }
}

// There are four settings, 0 to 3, so stepping back from 0 gives 3 and stepping on from 3 gives 0.
// Each step must update the index, the stored quality and the label together.
TEST_F(PausePanel, TheQualitySelectorWrapsAroundBothWays) {
  const struct {
    int from;
    bool next;
    int to;
    const char* label;
  } rows[] = {
      {0, false, 3, "Ultra"}, {3, true, 0, "Low"}, {1, true, 2, "High"}, {2, false, 1, "Med"}};
  for (const auto& row : rows) {
    pause->currentIndex = row.from;
    row.next ? pause->OnClickNextGraphicsSettingsButton()
             : pause->OnClickPrevGraphicsSettingsButton();
    EXPECT_EQ(pause->currentIndex, row.to);
    EXPECT_EQ(PrefsManager::GetGameQuality(), row.to);
    EXPECT_EQ(pause->GraphicsSettingsText->text(), row.label);
  }
  pause->OnClickGraphicsSettings(9);  // no such setting: the label stays
  // "Med" is left over from the last row above, so reordering the rows changes what is expected
  // here.
  EXPECT_EQ(pause->GraphicsSettingsText->text(), "Med");
}

// The fixture assigns no loading screen. Showing the panel stopped time, and restart must set the
// scale back to 1 even when there is nothing to load through.
TEST_F(PausePanel, RestartWithoutALoadingScreenStillSetsTimeGoing) {
  Show();
  pause->OnClickRestart();
  EXPECT_EQ(Time::timeScale(), 1);
}

// The menu's settings panel over the mission panel.
class Settings : public PanelFixture {
 protected:
  // The canvas is created inactive so that the components can be added and wired before it is
  // activated. The single step afterwards lets the tests begin from a scene that has already run a
  // frame.
  Settings() {
    hub = &Add<MainMenuSingoltonManager>("Hub");
    GameObject& canvas = Object("Canvas", false);
    states = &canvas.AddComponent<MainMenuCanvasManager>();
    for (const char* name : {"MainMenu", "Shop", "WeaponShop", "Settings"})
      states->mainMenuPanel.emplace_back(&Object(name, true, &canvas));
    // Index 3 is "Settings" in the list above; the tests use the same number to reach this panel.
    GameObject& panel = *states->mainMenuPanel[3];
    settings = &panel.AddComponent<SettingMenuEventListner>();
    settings->volume_value = &Add<Slider>("Volume", &panel);
    settings->Sfxvolume_value = &Add<Slider>("Effects", &panel);
    settings->percentageSound = &Add<Text>("VolumeText", &panel);
    settings->percentageSfx = &Add<Text>("EffectsText", &panel);
    settings->vibrationButton = &Add<platform::ui::Image>("Vibration", &panel);
    hub->canvasStateManager = states;
    canvas.SetActive(true);
    engine.Step(1.0f / 60);
  }

  MainMenuSingoltonManager* hub = nullptr;
  MainMenuCanvasManager* states = nullptr;
  SettingMenuEventListner* settings = nullptr;
};

// Filling a slider from the store could trigger its handler and write the value back. The stored
// values are therefore read again after the panel has opened.
TEST_F(Settings, OpeningShowsTheStoredValuesAndWritesNothing) {
  PrefsManager::SetSound(0.3f);
  PrefsManager::SetSfxSound(0.8f);
  PrefsManager::Vibration(0);
  states->ChangeState(MenuCanvasState::Settings);
  EXPECT_FLOAT_EQ(settings->volume_value->value(), 0.3f);
  EXPECT_FLOAT_EQ(settings->Sfxvolume_value->value(), 0.8f);
  EXPECT_EQ(settings->percentageSound->text(), "30%");
  EXPECT_EQ(settings->percentageSfx->text(), "80%");
  EXPECT_EQ(settings->vibrationButton->sprite, settings->vibOffButtonOff);
  EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 0.3f);
  EXPECT_FLOAT_EQ(PrefsManager::GetSfxSound(), 0.8f);
}

TEST_F(Settings, TheSlidersWriteTheirKeysAndTheVolumeIsHeardAtOnce) {
  states->ChangeState(MenuCanvasState::Settings);
  settings->volume_value->SetValue(0.456f);
  settings->SettingVolumeSlider();
  settings->Sfxvolume_value->SetValue(0.25f);
  // Going by what it stores, this handler belongs to the effects slider: it writes the effects
  // volume and leaves the 0.456 of the other slider alone.
  settings->SettingMusicSlider();
  EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 0.456f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.456f);
  // The percentage is cut, not rounded: 0.456 is 45.6 percent and is shown as 45%.
  EXPECT_EQ(settings->percentageSound->text(), "45%");
  EXPECT_FLOAT_EQ(PrefsManager::GetSfxSound(), 0.25f);
}

TEST_F(Settings, VibrationTogglesAndBackReturnsToThePanelBelow) {
  // Settings is opened from the weapon shop and not from the main menu, so going back to a fixed
  // panel would fail the check below.
  states->ChangeState(MenuCanvasState::WeaponShop);
  states->ChangeState(MenuCanvasState::Settings);
  // The starting value is read and not assumed; two toggles must lead back to it.
  const bool was = PrefsManager::Vibration();
  settings->TuringVibrationOn();
  EXPECT_NE(PrefsManager::Vibration(), was);
  settings->TuringVibrationOn();
  EXPECT_EQ(PrefsManager::Vibration(), was);
  settings->OnClickBackButton();
  EXPECT_EQ(states->currentState, MenuCanvasState::WeaponShop);
  EXPECT_FALSE(states->mainMenuPanel[3]->activeSelf());
}

TEST_F(Settings, TheQualityGoesToTheStoreAndTheEngineAndThePanelShowsIt) {
  std::vector<platform::ui::Image*> buttons;
  for (int level = 0; level < 4; ++level) {
    buttons.push_back(&Add<platform::ui::Image>("Quality" + std::to_string(level),
                                                states->mainMenuPanel[3].get()));
    settings->qualityButtons.emplace_back(buttons.back());
  }
  // Returns the index of the one button that is nearly opaque, -1 if there is none and 99 if there
  // are several. With buttons 0 and 2 solid, the loop first stores 0 and then turns it into 99, so
  // a highlight left on an old button cannot pass as a valid level.
  const auto shown = [&] {
    int solid = -1;
    for (int i = 0; i < 4; ++i)
      if (buttons[static_cast<size_t>(i)]->color.a > 0.9f) solid = solid < 0 ? i : 99;
    return solid;
  };
  settings->SetGraphicQuality(1);
  EXPECT_EQ(PrefsManager::GetGameQuality(), 1);
  EXPECT_EQ(engine.quality().level, 1);
  EXPECT_EQ(shown(), 1);
  // Every one of the panel's four levels is a level of its own, the stored one shown on return.
  settings->SetGraphicQuality(3);
  EXPECT_EQ(engine.quality().level, 3);
  states->ChangeState(MenuCanvasState::MainMenu);
  states->ChangeState(MenuCanvasState::Settings);
  EXPECT_EQ(shown(), 3);
}

}  // namespace
}  // namespace qorvan
