/*
 * Builds the menu as one tree of objects and connects its buttons to the components that answer
 * them. BuildMenuScene makes the services and the hub, then the canvas with one inactive panel per
 * menu state, and then fills those panels through the helpers here and the builders of
 * MenuPanels.h. Click handlers run long after the build calls have returned, so they capture Ref
 * handles by value. A panel is found by the number of its MenuCanvasState.
 */
#include "scenes/MenuScene.h"

#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "progress/GameCoinsHandler.h"
#include "progress/LevelSelectionButton.h"
#include "progress/PrefsManager.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MenuPanels.h"
#include "scenes/PictureStages.h"
#include "scenes/ServiceObjects.h"
#include "screens/loading/Loading.h"
#include "screens/menu/ExitPanelEventListner.h"
#include "screens/menu/LowerBarEventListener.h"
#include "screens/menu/MainMenuCanvasManager.h"
#include "screens/menu/MainMenuEventListner.h"
#include "screens/menu/MainMenuSingoltonManager.h"
#include "screens/panels/RobotSelectionEventListner.h"
#include "screens/panels/SettingMenuEventListner.h"
#include "screens/panels/ShopPanelEventListner.h"
#include "services/connectivity/privacyPolicyHandler.h"
#include "shop/WeaponShopEventListener.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;
using platform::engine::Vec2;
using platform::ui::Image;
using platform::ui::Text;

namespace {

// The order follows the values of MenuCanvasState, because BuildMenuScene picks a panel by casting
// the state to an index. With two names swapped, the coin shop would be built into the object
// called WeaponShop; a new state needs its name here, or the lookup runs past the end of the list.
constexpr const char* kPanelNames[] = {"MainMenu", "Shop", "WeaponShop", "Settings"};

// The mission panel: coins, the level bar, the briefing and the play, settings and character
// buttons.
MainMenuEventListner& BuildMissionPanel(Scene& scene, GameObject& panel, const GameData& data,
                                        const MenuDesign& d, Loading& loading,
                                        GameObject& characters) {
  auto& listener = panel.AddComponent<MainMenuEventListner>();
  for (const LevelDesign& level : data.levels) listener.levelData.push_back(level.briefing);
  const int font = d.fontSize;
  Ref<Loading> load(&loading);

  Label(scene, "CoinsLabel", panel, {{0, 1}, {110, -40}, {200, 40}}, d.Text("coins"), font);
  listener.cash = &Label(scene, "CashText", panel, {{0, 1}, {300, -40}, {180, 40}}, "", font);
  // Reads the object behind listener.cash, so the label above has to be made and stored first.
  BuildDailyReward(scene, panel, {{0.5f, 1}, {0, -45}, {440, 76}}, listener.cash->gameObject(), d);
  Label(scene, "ReviveLabel", panel, {{0, 1}, {110, -85}, {200, 40}}, d.Text("reviveKits"),
        font * 3 / 4);
  listener.reviveKits =
      &Label(scene, "ReviveText", panel, {{0, 1}, {300, -85}, {180, 40}}, "", font * 3 / 4);

  // The level bar: one cell per level, marked completed or next; a tap plays it as on the map.
  GameObject& bar = Widget(scene, "LevelBar", panel, {{0.5f, 1}, {0, -130}, {700, 60}});
  const int cells = GameData::kLevelCount;
  for (int i = 0; i < cells; ++i) {
    // Centres the row: with 10 cells the first lies at (0 - 4.5) * 68 = -306 and the last at 306.
    // Cells 58 wide leave gaps of 10, and ten of them span 9 * 68 + 58 = 670 of the bar's 700; an
    // eleventh would stick out.
    const float x = (static_cast<float>(i) - (cells - 1) / 2.0f) * 68;
    GameObject& cell =
        Widget(scene, "Level " + std::to_string(i + 1), bar, {{0.5f, 0.5f}, {x, 0}, {58, 58}});
    AddImage(cell, "").color = d.panel * 1.5f;
    // The index is copied into the handler and counts from 0, while the cell's name and number
    // count from 1: the cell showing 3 calls TapLevel(2).
    cell.AddComponent<platform::ui::Button>().onClick.Subscribe([i, load] { TapLevel(i, load); });
    auto& button = cell.AddComponent<LevelSelectionButton>();
    GameObject& done = FullScreen(scene, "Comp_Img", cell);
    Image& doneImage = AddImage(done, "");
    doneImage.color = {0.25f, 0.7f, 0.35f, 1};
    GameObject& next = FullScreen(scene, "Selected_Img", cell);
    Image& nextImage = AddImage(next, "");
    nextImage.color = d.accent;
    doneImage.raycastTarget = nextImage.raycastTarget = false;
    button.Comp_Img = &doneImage;
    button.Selected_Img = &nextImage;
    AddText(FullScreen(scene, "Number", cell), std::to_string(i + 1), font * 3 / 4);
    listener.lvlBarImages.emplace_back(&button);
  }

  BuildLevelMap(scene, panel, {{0.5f, 1}, {0, -250}, {648, 110}}, d, load);

  // The briefing of the next mission.
  GameObject& briefing = Widget(scene, "Briefing", panel, {{0.5f, 0.5f}, {0, -65}, {900, 220}});
  AddImage(briefing, "").color = d.panel;
  Image& picture =
      AddImage(Widget(scene, "LevelImage", briefing, {{0, 0.5f}, {150, 0}, {260, 170}}), "");
  picture.raycastTarget = false;
  picture.color = {1, 1, 1, 1};  // the mission's preview in its own colours
  listener.levelImageHolder = &picture;
  // Ties a text key to the listener field that receives the value's label. The key also makes the
  // object names, as in targetLabel and targetText, so renaming one changes both.
  const struct {
    const char* key;
    Ref<Text>* field;
  } rows[] = {{"target", &listener.target},
              {"mission", &listener.mission},
              {"location", &listener.missionLocation},
              {"incentive", &listener.incentive}};
  // Four rows, 50 apart, land at 75, 25, -25 and -75; a fifth would not fit the box's height of
  // 220.
  float y = 75;
  for (const auto& row : rows) {
    Text& name = Label(scene, std::string(row.key) + "Label", briefing,
                       {{0, 0.5f}, {400, y}, {220, 50}}, d.Text(row.key), font * 3 / 4);
    name.color = d.accent;
    Text& value = Label(scene, std::string(row.key) + "Text", briefing,
                        {{0, 0.5f}, {680, y}, {360, 50}}, "", font);
    value.alignment = Text::Alignment::Left;
    *row.field = &value;
    y -= 50;
  }

  Ref<MainMenuEventListner> self(&listener);
  AddButton(scene, "PlayButton", panel, {{1, 0}, {-190, 150}, d.buttonSize}, d.Text("play"), font,
            d.accent, [self, load] {
              // Play runs before the loading screen is switched on, since switching it on starts
              // the way to the gameplay scene.
              if (self) self->Play();
              if (load) load->gameObject().SetActive(true);
            });
  AddButton(scene, "SettingsButton", panel, {{1, 1}, {-190, -45}, d.buttonSize}, d.Text("settings"),
            font, d.button, [self] {
              if (self) self->OnClickSetting();
            });
  // The character panel is not among the panels of the menu states, so the button switches it on
  // itself and leaves the menu state as it is.
  Ref<GameObject> characterPanel(&characters);
  AddButton(scene, "CharactersButton", panel, {{0, 0}, {190, 150}, d.buttonSize},
            d.Text("characters"), font, d.button, [self, characterPanel] {
              if (self) self->ClickSound();
              if (characterPanel) characterPanel->SetActive(true);
            });
  return listener;
}

// The bottom bar's three tabs, each with its highlight.
void BuildLowerBar(Scene& scene, GameObject& canvas, const MenuDesign& d) {
  GameObject& bar =
      Widget(scene, "LowerBar", canvas, {{0.5f, 0}, {0, 45}, {3 * d.buttonSize.x + 40, 80}});
  AddImage(bar, "").color = d.panel;
  auto& tabs = bar.AddComponent<LowerBarEventListener>();
  Ref<LowerBarEventListener> self(&tabs);
  // Pointers to members let one loop wire three different handlers and fields. The fields receive
  // the highlight strips made below, not the tab buttons, whatever shopButton and weaponButton
  // suggest.
  const struct {
    const char* name;
    const char* text;
    void (LowerBarEventListener::*click)();
    Ref<GameObject> LowerBarEventListener::*highlight;
  } kTabs[] = {{"MissionTab", "missionTab", &LowerBarEventListener::OnClickMissionButton,
                &LowerBarEventListener::missionObject},
               {"ShopTab", "shopTab", &LowerBarEventListener::OnClickShopButton,
                &LowerBarEventListener::shopButton},
               {"WeaponTab", "weaponTab", &LowerBarEventListener::OnClickWeaponButton,
                &LowerBarEventListener::weaponButton}};
  float x = -(d.buttonSize.x + 10);
  for (const auto& tab : kTabs) {
    // Copied out because the table is gone when this function returns, long before a tab is
    // clicked.
    auto click = tab.click;
    auto& button = AddButton(scene, tab.name, bar, {{0.5f, 0.5f}, {x, 0}, d.buttonSize},
                             d.Text(tab.text), d.fontSize, d.button, [self, click] {
                               if (self) (self.get()->*click)();
                             });
    GameObject& highlight =
        Widget(scene, "Highlight", button.gameObject(), {{0.5f, 0}, {0, 4}, {d.buttonSize.x, 8}});
    AddImage(highlight, "").color = d.accent;
    highlight.GetComponent<Image>()->raycastTarget = false;
    tabs.*tab.highlight = &highlight;
    x += d.buttonSize.x + 10;
  }
}

// The consent dialog of the first launch; once accepted it does not come back.
void BuildPrivacyDialog(Scene& scene, GameObject& canvas, const MenuDesign& d) {
  GameObject& dialog = FullScreen(scene, "PrivacyDialog", canvas);
  // The dialog is built whenever the menu is, and the stored answer just decides whether it shows:
  // any value but 1 counts as not accepted.
  dialog.SetActive(PrefsManager::GetPrivacyPolicy() != 1);
  AddImage(dialog, "").color = {0, 0, 0, 0.75f};
  GameObject& box = Widget(scene, "Box", dialog, {{0.5f, 0.5f}, {0, 0}, {760, 320}});
  AddImage(box, "").color = d.panel;
  Label(scene, "Title", box, {{0.5f, 1}, {0, -50}, {700, 60}}, d.Text("privacy"), d.fontSize);
  Label(scene, "Text", box, {{0.5f, 0.5f}, {0, 20}, {700, 80}}, d.Text("privacyText"),
        d.fontSize * 3 / 4);
  auto& handler = dialog.AddComponent<privacyPolicyHandler>();
  Ref<privacyPolicyHandler> self(&handler);
  Ref<GameObject> dialogRef(&dialog);
  // The two buttons below just call the handler. Within this function the dialog is closed by this
  // subscription alone, which hides the whole screen, backdrop included, and then moves the menu
  // to its main state.
  handler.ShowMainMenu.Subscribe([dialogRef] {
    if (dialogRef) dialogRef->SetActive(false);
    MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::MainMenu);
  });
  AddButton(scene, "AcceptButton", box, {{0.5f, 0}, {170, 60}, d.buttonSize}, d.Text("accept"),
            d.fontSize, d.accent, [self] {
              if (self) self->PolicyAccept();
            });
  AddButton(scene, "RejectButton", box, {{0.5f, 0}, {-170, 60}, d.buttonSize}, d.Text("reject"),
            d.fontSize, d.button, [self] {
              if (self) self->PolicyReject();
            });
}

// The "quit the game?" dialog, opened by the back button (Esc) from the mission panel.
void BuildExitDialog(Scene& scene, GameObject& canvas, const MenuDesign& d) {
  // Sits on the canvas and not on the dialog, because the dialog starts inactive and the listener
  // has to be awake to open it.
  auto& listener = canvas.AddComponent<ExitPanelEventListner>();
  GameObject& dialog = FullScreen(scene, "ExitDialog", canvas);
  dialog.SetActive(false);
  listener.exitPanel = &dialog;
  AddImage(dialog, "").color = {0, 0, 0, 0.75f};
  GameObject& box = Widget(scene, "Box", dialog, {{0.5f, 0.5f}, {0, 0}, {640, 280}});
  AddImage(box, "").color = d.panel;
  Label(scene, "Title", box, {{0.5f, 1}, {0, -70}, {600, 60}}, d.Text("quit"), d.fontSize);
  Ref<ExitPanelEventListner> self(&listener);
  AddButton(scene, "ExitYesButton", box, {{0.5f, 0}, {150, 70}, {240, 64}}, d.Text("yes"),
            d.fontSize, d.button, [self] {
              if (self) self->OnClickExitYesButton();
            });
  AddButton(scene, "ExitNoButton", box, {{0.5f, 0}, {-150, 70}, {240, 64}}, d.Text("no"),
            d.fontSize, d.accent, [self] {
              if (self) self->OnClickExitNoButton();
            });
}

}  // namespace

void BuildMenuScene(Scene& scene, const GameData& data) {
  BuildServiceObjects(scene, data.sounds);
  // The reward dispatcher and the coin notifier outlive the menu; a run that starts here needs
  // them (those made with an earlier scene keep their place).
  scene.CreateObject("Data_ZR").AddComponent<Data_ZR>();
  // Instance outlasts a scene, so a return to the menu finds it set; without the test a second
  // notifier would be made on each visit.
  if (!GameCoinsHandler::Instance)
    scene.CreateObject("GameCoinsHandler").AddComponent<GameCoinsHandler>();
  const MenuDesign& d = data.menus;

  // The hub comes before every other menu component, so it is created first.
  GameObject& hubObject = scene.CreateObject("MainMenuSingoltonManager");
  auto& hub = hubObject.AddComponent<MainMenuSingoltonManager>();

  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<platform::ui::Canvas>();
  auto& states = canvas.AddComponent<MainMenuCanvasManager>();
  hub.canvasStateManager = &states;
  AddImage(FullScreen(scene, "Background", canvas), "").color = d.background;

  std::vector<GameObject*> panels;
  for (const char* name : kPanelNames) {
    GameObject& panel = FullScreen(scene, name, canvas);
    panel.SetActive(false);
    states.mainMenuPanel.emplace_back(&panel);
    panels.push_back(&panel);
  }
  // Settings opens over the panel below it, so it needs its own backdrop.
  AddImage(*panels[static_cast<size_t>(MenuCanvasState::Settings)], "").color = d.background;

  BuildLowerBar(scene, canvas, d);
  GameObject& characters = FullScreen(scene, "CharacterPanel", canvas);
  characters.SetActive(false);
  BuildCharacterPanel(scene, characters, d);
  BuildPrivacyDialog(scene, canvas, d);
  BuildExitDialog(scene, canvas, d);
  // Made ahead of the mission panel, whose play button and level bar need it, just as the
  // characters button needs the character panel above. The mission panel's own object already
  // exists from the loop, so it can be filled this late.
  Loading& loading = BuildLoadingScreen(scene, canvas, kGamePlayScene, d);

  BuildMissionPanel(scene, *panels[static_cast<size_t>(MenuCanvasState::MainMenu)], data, d,
                    loading, characters);
  hub.shopPanel =
      &BuildCoinShopPanel(scene, *panels[static_cast<size_t>(MenuCanvasState::Shop)], d);
  // What the menu pictures: each mission's preview, each agent, each gun.
  GameObject& pictures = scene.CreateObject("Pictures");
  // AddLevelPicture keeps the address of the level for a build that runs later, so the loop must
  // go by reference and `data` must outlive the scene. A level without an image name gets no
  // stage.
  for (const LevelDesign& level : data.levels) AddLevelPicture(scene, pictures, level);
  // A character needs both a sprite, which names the picture, and a model to be pictured. The
  // empty size has no effect here: with `tall` set the model is scaled by its height.
  for (const CharacterDesign& c : d.characters)
    if (!c.sprite.empty() && !c.model.empty())
      AddModelPicture(scene, pictures, c.sprite, c.model, c.tint, {}, true);
  hub.weaponPanel =
      &BuildWeaponShopPanel(scene, *panels[static_cast<size_t>(MenuCanvasState::WeaponShop)],
                            data.guns, d, data.agent, pictures);
  BuildSettingsPanel(scene, *panels[static_cast<size_t>(MenuCanvasState::Settings)], d);
}

}  // namespace qorvan
