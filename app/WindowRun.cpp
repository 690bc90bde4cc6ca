#include "app/WindowRun.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/AiView.h"
#include "app/GameRun.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/sdk/ads/LocalAdServices.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/FrameRenderer.h"
#include "platform/window/GameWindow.h"
#include "platform/window/InputMapper.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlAudioBackend.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenes.h"
#include "scenes/IconDesign.h"
#include "scenes/SplashScene.h"
#include "screens/menu/ExitPanelEventListner.h"
#include "screens/menu/MainMenuCanvasManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"
#include "screens/win/FailPanelEventListner.h"
#include "screens/win/WinPanelEventListener.h"
#include "services/ads/AdmobAdsManager.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::engine::Time;
namespace window = platform::window;

namespace {

// A long stall (a dragged window, a debugger) must not arrive as one huge step.
constexpr float kMaxFrameSeconds = 0.1f;
constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr int kShotWidth = 1280;
constexpr int kShotHeight = 720;

// Every character the designer data writes, so the UI font holds them from the first frame.
void AddDataGlyphs(const std::string& folder, window::ImGuiLayer& imgui) {
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    imgui.AddGlyphs(text.str());
  }
}

// The game data holds the clips' lengths only; the mixer needs their samples, decoded here
// (a screenshot plays nothing, so it decodes nothing).
std::shared_ptr<const platform::audio::ClipLibrary> PlayableClips(const GameData& data,
                                                                  bool decode) {
  if (!data.clips || !decode) return data.clips;
  auto clips = std::make_shared<platform::audio::ClipLibrary>(*data.clips);
  std::vector<std::string> errors;
  clips->LoadSamples(errors);
  for (const std::string& error : errors) Log::Warning("Window: a sound is silent (" + error + ")");
  return clips;
}

}  // namespace

void UseDataIcons(const std::string& folder, window::FrameRenderer& renderer) {
  auto icons = LoadIconDesign(folder + "/icons.json");
  if (!icons) {
    Log::Error(icons.error().Text() + " (sprites are drawn without icons)");
    return;
  }
  std::vector<window::UiPainter::SpriteIcon> table;
  for (const IconDesign& i : icons.value()) {
    table.push_back({i.sprite, i.codepoint, i.backdrop});
    renderer.imgui().RequestGlyph(i.codepoint);
  }
  renderer.painter().SetIcons(table);
}

namespace {

// With `run` (the bot at the controls) the picture shows the mission as the bot has played it
// so far: a kill, the bullet camera; a run over before the time is pictured where it ended.
int TakeScreenshot(const Options& options, Engine& engine, window::FrameRenderer& renderer,
                   const window::AdOverlay& ads, RunDriver* run) {
  engine.screen().width = kShotWidth;
  engine.screen().height = kShotHeight;
  SDL_Event event;
  size_t clicked = 0;
  do {
    while (SDL_PollEvent(&event)) {
    }
    ads.BannerInsets(kShotWidth, kShotHeight, engine.screen().dpi, engine.screen().bottomInset,
                     engine.screen().topInset);
    if (run) run->BeforeFrame(engine);
    engine.Step(kFixedFrame);
    if (run && !run->AfterFrame(engine)) break;
    // The clicks are spread over the wait, so each one's panel is up before the next.
    const float share = static_cast<float>(clicked + 1) / (options.clicks.size() + 1);
    if (clicked < options.clicks.size() && Time::time() >= options.screenshotAt * share) {
      const std::string& name = options.clicks[clicked++];
      if (!engine.System<platform::ui::UiSystem>().Click(name))
        std::fprintf(stderr, "qorvan: no button '%s' to click\n", name.c_str());
    }
    // A paused game stops game time; the real clock ends the wait as well.
  } while (Time::time() < options.screenshotAt - 1e-4f &&
           Time::unscaledTime() < options.screenshotAt * 10 + 60);
  // Twice: glyphs the first picture lacked are in the font for the second.
  renderer.Render(engine, kShotWidth, kShotHeight, kFixedFrame);
  renderer.Render(engine, kShotWidth, kShotHeight, kFixedFrame);
  std::vector<uint8_t> pixels;
  renderer.ReadPixels(pixels);
  std::string error;
  if (!window::Screenshot::WritePng(options.screenshotFile, renderer.width(), renderer.height(),
                                    pixels, error)) {
    std::fprintf(stderr, "qorvan: screenshot failed: %s\n", error.c_str());
    return 1;
  }
  std::printf("qorvan: wrote %s (%dx%d) at game time %.2f s\n", options.screenshotFile.c_str(),
              renderer.width(), renderer.height(), Time::time());
  return 0;
}

// The test ads of this machine's ad SDKs, with the placement the game showed them for.
window::AdOverlay MakeAdOverlay() {
  auto* ads = platform::sdk::LocalAdServices::Current();
  return window::AdOverlay(ads ? &ads->network() : nullptr, ads ? &ads->mediation() : nullptr,
                           [](platform::sdk::AdFormat format) {
                             return format == platform::sdk::AdFormat::AppOpen
                                        ? std::string()
                                        : AdmobAdsManager::AdPlacement;
                           });
}

// One label per brain-driven character: its name, the active node of each layer, its target.
void LabelBrains(Engine& engine, std::vector<BrainView>& brains,
                 std::vector<window::WorldLabel>& labels) {
  ViewBrains(engine, brains);
  labels.resize(brains.size());
  for (size_t i = 0; i < brains.size(); ++i) {
    window::WorldLabel& label = labels[i];
    label.position = brains[i].top;
    label.lines.clear();
    label.lines.push_back(brains[i].name);
    label.lines.insert(label.lines.end(), brains[i].layers.begin(), brains[i].layers.end());
    label.lines.push_back("target: " + (brains[i].target.empty() ? "none" : brains[i].target));
  }
}

// `run`, when there is one, plays and watches the mission and ends the loop with it.
int Play(Engine& engine, window::GameWindow& window, window::FrameRenderer& renderer,
         window::AdOverlay& ads, RunDriver* run) {
  using Action = window::InputMapper::Action;
  window::InputMapper mapper(engine.System<platform::input::InputSystem>().feed());
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  bool paused = false;   // minimised: the phone's background
  bool covered = false;  // a full-screen ad is up
  // F3: what each brain-driven character does, drawn above it.
  bool brainView = false;
  std::vector<BrainView> brains;
  std::vector<window::WorldLabel> labels;
  while (running) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    window.WindowSize(ww, wh);
    window.DrawableSize(pw, ph);
    mapper.SetViewport(ww, wh, pw, ph);
    // What was held when the ad came up is let go: the ad has the screen now.
    if (ads.covering() && !covered) mapper.ReleaseAll();
    covered = ads.covering();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (ads.Takes(event, mapper, pw, ph)) continue;
      switch (const Action action = mapper.Handle(event)) {
        case Action::Quit:
          running = false;
          break;
        case Action::ToggleFullscreen:
          window.ToggleFullscreen();
          break;
        case Action::ToggleBrainView:
          brainView = !brainView;
          labels.clear();
          renderer.SetWorldLabels(brainView ? &labels : nullptr);
          break;
        case Action::Pause:
          PressBack(engine);
          break;
        case Action::SwapWeapon:
          PressShortcut(engine, action);
          break;
        case Action::None:
          break;
      }
      if (event.type == SDL_WINDOWEVENT) {
        // A phone game hears when it goes to the background; a minimised window is that.
        const bool hide = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
        const bool show = event.window.event == SDL_WINDOWEVENT_RESTORED;
        if ((hide && !paused) || (show && paused)) {
          paused = hide;
          engine.SetApplicationPaused(paused);
        }
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float seconds = std::clamp(
        static_cast<float>(static_cast<double>(now - last) / frequency), 0.0f, kMaxFrameSeconds);
    last = now;
    window.DrawableSize(pw, ph);
    if (pw > 0 && ph > 0) {
      engine.screen().width = pw;
      engine.screen().height = ph;
    }
    ads.BannerInsets(pw, ph, engine.screen().dpi, engine.screen().bottomInset,
                     engine.screen().topInset);
    if (run && !covered) run->BeforeFrame(engine);
    engine.Step(seconds);
    if (run && !run->AfterFrame(engine)) running = false;
    if (engine.quitRequested()) running = false;
    if (window.minimized() || pw <= 0 || ph <= 0) {
      SDL_Delay(16);  // no picture to wait for
      continue;
    }
    if (brainView) LabelBrains(engine, brains, labels);
    renderer.Render(engine, pw, ph, seconds);
    renderer.Present(pw, ph);
    window.Swap();
  }
  return 0;
}

}  // namespace

void StartWindowGame(Engine& engine, const GameData& data,
                     std::unique_ptr<platform::audio::AudioBackend> audio, int width, int height,
                     std::string_view scene, const std::filesystem::path& navigationCache) {
  engine.System<platform::audio::AudioSystem>().SetBackend(std::move(audio));
  StartGameEngine(engine, data, navigationCache);
  RegisterGameScenes(engine, data);
  engine.screen().width = std::max(1, width);
  engine.screen().height = std::max(1, height);
  engine.LoadScene(scene);
}

bool PressBack(Engine& engine) {
  auto* ui = engine.FindSystem<platform::ui::UiSystem>();
  if (!ui) return false;
  // The way out of what lies on top: a mission's pause control, the pause panel's resume, the
  // dialogs' no and close, a panel's back, and the gun progression's no thanks or continue.
  if (ui->ClickFirstReachable({kPauseControl, "ResumeButton", "ExitNoButton", "RateCloseButton",
                               "BackButton", "NoThanksButton", "ProgressionContinueButton"}))
    return true;
  // The win and fail panels go back to the menu without an ad from the moment they show, before
  // their buttons come up (the win panel's continue would bring an interstitial).
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) {
    const MainCanvasManager* panels = hub->mainCanvasManager.get();
    const int shown = panels ? panels->CurrentState : -1;
    if (shown == MainCanvasManager::WinPanel && hub->winPanel) {
      hub->winPanel->OnBackButton();
      return true;
    }
    if (shown == MainCanvasManager::FailPanel && hub->failPanel) {
      hub->failPanel->OnBackButton();
      return true;
    }
  }
  // The menu: a shop tab goes back to the mission tab, the mission tab asks to quit.
  if (MainMenuCanvasManager* states = MainMenuSingoltonManager::States()) {
    if (states->currentState == MenuCanvasState::Shop ||
        states->currentState == MenuCanvasState::WeaponShop) {
      MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::MainMenu);
      return true;
    }
    if (ExitPanelEventListner::Instance && !ExitPanelEventListner::Instance->isOpen()) {
      ExitPanelEventListner::Instance->Open();
      return true;
    }
  }
  return false;
}

bool PressShortcut(Engine& engine, window::InputMapper::Action action) {
  using Action = window::InputMapper::Action;
  if (action == Action::Pause) return PressBack(engine);
  auto* ui = engine.FindSystem<platform::ui::UiSystem>();
  return action == Action::SwapWeapon && ui && ui->ClickFirstReachable({kSwapWeaponControl});
}

int RunWindow(const Options& options, const GameData& data, const std::string& dataFolder) {
  const bool screenshot = !options.screenshotFile.empty();
  window::GameWindow window;
  window::WindowSettings settings;
  settings.hidden = screenshot;
  settings.width = kShotWidth;
  settings.height = kShotHeight;
  std::string error;
  if (!window.Open(settings, error)) {
    std::fprintf(stderr, "qorvan: cannot open the window: %s\n", error.c_str());
    return 1;
  }
  // Drawing objects go before the window, which owns their context.
  auto renderer = std::make_unique<window::FrameRenderer>();
  if (!renderer->Init(window, error)) {
    std::fprintf(stderr, "qorvan: cannot draw in the window: %s\n", error.c_str());
    return 1;
  }
  // A damaged model stops the game at start, as a damaged data file does.
  if (!renderer->scene().LoadModels(dataFolder + "/models", error)) {
    std::fprintf(stderr, "qorvan: %s\n", error.c_str());
    return 1;
  }
  AddDataGlyphs(dataFolder, renderer->imgui());
  UseDataIcons(dataFolder, *renderer);
  Log::Info("Window: OpenGL on " + window.renderer());

  window::AdOverlay ads = MakeAdOverlay();
  renderer->SetAdOverlay(&ads);
  int code = 0;
  {
    Engine engine;
    // With the bot at the controls the window plays one mission as the headless run does, and
    // ends with it; or a whole campaign from the splash.
    std::optional<MissionRun> mission;
    std::optional<CampaignRun> campaign;
    CampaignSettings campaignSettings;
    RunDriver* run = nullptr;
    if (options.autoplay && !screenshot && options.campaign) {
      campaignSettings = CampaignSettingsOf(options, data);
      run = &campaign.emplace(campaignSettings, PrintLine);
    } else if (options.autoplay) {
      run = &mission.emplace(MissionSettingsOf(options), PrintLine);
    }
    engine.screen().dpi = window.dpi();
    auto audio = std::make_unique<window::SdlAudioBackend>(PlayableClips(data, !screenshot));
    if (!screenshot && !audio->Open(error)) Log::Warning("Window: no sound (" + error + ")");
    int pw = 0, ph = 0;
    window.DrawableSize(pw, ph);
    // A player starts at the splash, and so does a campaign; the bot goes straight to its
    // mission.
    const std::string scene = !options.scene.empty() ? options.scene
                              : mission              ? kGamePlayScene
                                                     : kSplashScene;
    StartWindowGame(engine, data, std::move(audio), screenshot ? kShotWidth : pw,
                    screenshot ? kShotHeight : ph, scene, NavigationCacheOf(options));
    code = screenshot ? TakeScreenshot(options, engine, *renderer, ads, run)
                      : Play(engine, window, *renderer, ads, run);
    if (mission && !screenshot) code = ReportMission(mission->result());
    if (campaign) code = ReportCampaign(campaign->result(), campaignSettings);
  }
  renderer.reset();
  return code;
}

}  // namespace qorvan
