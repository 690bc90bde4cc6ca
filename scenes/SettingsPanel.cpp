/*
 * Builds the settings panel: three sliders, a vibration switch, a row of quality buttons, and the
 * privacy and back buttons. The controls call methods of one SettingMenuEventListner on the panel,
 * which in turn holds the sliders, texts and images it has to read or repaint. The rows are 70
 * units apart, from y = 170 for the first slider down to -110 for quality.
 */
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MenuPanels.h"
#include "screens/panels/PausePanelEventListner.h"
#include "screens/panels/SettingMenuEventListner.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;

SettingMenuEventListner& BuildSettingsPanel(Scene& scene, GameObject& panel, const MenuDesign& d) {
  auto& settings = panel.AddComponent<SettingMenuEventListner>();
  // The callbacks hold this handle instead of the reference and test it first, so a control that
  // fires after the screen is gone does nothing.
  Ref<SettingMenuEventListner> self(&settings);
  const int font = d.fontSize;
  AddText(Widget(scene, "Title", panel, {{0.5f, 1}, {0, -45}, {600, 60}}), d.Text("settings"),
          font * 3 / 2);

  // One row per slider. The member pointers say which fields of the screen receive the widgets and
  // which method answers a change, so a new slider needs a row here and no new code in the loop.
  const struct {
    const char* name;
    const char* text;
    float y;
    Ref<platform::ui::Slider> SettingMenuEventListner::*slider;
    Ref<platform::ui::Text> SettingMenuEventListner::*percent;
    void (SettingMenuEventListner::*changed)();
  } kSliders[] = {
      {"VolumeSlider", "volume", 170, &SettingMenuEventListner::volume_value,
       &SettingMenuEventListner::percentageSound, &SettingMenuEventListner::SettingVolumeSlider},
      {"EffectsSlider", "effects", 100, &SettingMenuEventListner::Sfxvolume_value,
       &SettingMenuEventListner::percentageSfx, &SettingMenuEventListner::SettingMusicSlider},
      {"AimSlider", "aim", 30, &SettingMenuEventListner::aim_value,
       &SettingMenuEventListner::percentageAim, &SettingMenuEventListner::SettingAimSlider}};
  for (const auto& s : kSliders) {
    // Across a row the label spans x -450 to -210, the slider -180 to 240 and the percentage 260
    // to 380, so widening one means moving its neighbour.
    AddText(
        Widget(scene, std::string(s.name) + "Label", panel, {{0.5f, 0.5f}, {-330, s.y}, {240, 50}}),
        d.Text(s.text), font);
    auto& slider = BuildSlider(scene, s.name, panel, {{0.5f, 0.5f}, {30, s.y}, {420, 30}}, d);
    settings.*s.slider = &slider;
    settings.*s.percent = &AddText(Widget(scene, std::string(s.name) + "Percent", panel,
                                          {{0.5f, 0.5f}, {320, s.y}, {120, 50}}),
                                   "", font);
    // Copied out because s refers into the local table, which is gone by the time the slider
    // moves.
    auto changed = s.changed;
    // The new value is not passed on, as the handlers take no argument.
    slider.onValueChanged.Subscribe([self, changed](float) {
      if (self) (self.get()->*changed)();
    });
  }

  AddText(Widget(scene, "VibrationLabel", panel, {{0.5f, 0.5f}, {-330, -40}, {240, 50}}),
          d.Text("vibration"), font);
  auto& vibration = AddButton(scene, "VibrationButton", panel, {{0.5f, 0.5f}, {-90, -40}, {90, 60}},
                              "", font, {1, 1, 1, 1}, [self] {
                                if (self) self->TuringVibrationOn();
                              });
  // The screen keeps the button's image, not the button, as it does for the quality buttons below.
  settings.vibrationButton = vibration.gameObject().GetComponent<platform::ui::Image>();
  settings.onText = d.Text("on");
  settings.offText = d.Text("off");
  settings.vibrationText = &AddText(
      Widget(scene, "VibrationState", panel, {{0.5f, 0.5f}, {40, -40}, {140, 50}}), "", font);

  AddText(Widget(scene, "QualityLabel", panel, {{0.5f, 0.5f}, {-330, -110}, {240, 50}}),
          d.Text("quality"), font);
  for (int level = 0; level < PausePanelEventListner::kGraphicsSettingsCount; ++level) {
    const std::string name = PausePanelEventListner::NameOf(level);
    // Buttons are 120 wide at steps of 130, leaving gaps of 10: level 0 sits at x = -120, level 1
    // at 10. The level is captured by value, so each button keeps its own number.
    auto& button =
        AddButton(scene, "Quality" + name, panel,
                  {{0.5f, 0.5f}, {-120 + 130.0f * static_cast<float>(level), -110}, {120, 56}},
                  name, font * 3 / 4, d.button, [self, level] {
                    if (self) self->SetGraphicQuality(level);
                  });
    // Added in level order, so the index in qualityButtons equals the graphics level.
    settings.qualityButtons.emplace_back(button.gameObject().GetComponent<platform::ui::Image>());
  }

  AddButton(scene, "PrivacyButton", panel, {{0.5f, 0.5f}, {-160, -200}, d.buttonSize},
            d.Text("privacy"), font * 3 / 4, d.button, [self] {
              if (self) self->OnClickPrivacyPolicyButton();
            });
  AddButton(scene, "BackButton", panel, {{0.5f, 0.5f}, {160, -200}, d.buttonSize}, d.Text("back"),
            font, d.accent, [self] {
              if (self) self->OnClickBackButton();
            });
  return settings;
}

}  // namespace qorvan
