#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/WindowRun.h"
#include "mission/ActionCamera.h"
#include "mission/BulletTravel.h"
#include "mission/GameHudEventListener.h"
#include "mission/MainCanvasManager.h"
#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "mission/StateManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/ModelShape.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderShape.h"
#include "platform/sdk/ads/AdCallbackQueue.h"
#include "platform/sdk/ads/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/FrameRenderer.h"
#include "platform/window/GameWindow.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/InputMapper.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlAudioBackend.h"
#include "platform/window/UiPainter.h"
#include "progress/GameSettings.h"
#include "progress/PrefsManager.h"
#include "scenes/GameData.h"
#include "screens/menu/ExitPanelEventListner.h"
#include "screens/menu/MainMenuCanvasManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"

namespace qorvan {
namespace {

using platform::engine::Vec3;
using platform::render::ModelShape;
using platform::render::RenderShape;
namespace window = platform::window;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60;

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool IsWhite(Rgb c) {
  return c.r > 235 && c.g > 235 && c.b > 235;
}
bool IsDark(Rgb c) {
  return c.r < 24 && c.g < 24 && c.b < 24;
}

// Lit, a colour keeps about its hue: the sun's and the sky's light tint it a little and scale
// it, but do not turn red into grey or blue.
bool ShowsHue(Rgb px, const Vec3& colour) {
  const Vec3 seen = Vec3(px.r, px.g, px.b) / 255.0f;
  if (glm::length(seen) < 0.08f || glm::length(colour) < 1e-3f) return false;
  return glm::dot(glm::normalize(seen), glm::normalize(colour)) > 0.985f;
}

std::string DataFolder() {
  const char* env = std::getenv("QORVAN_DATA");
  return env && *env ? env : "data";
}

SDL_Event Key(bool down, SDL_Keycode key) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

// One hidden window with its drawing for the whole suite, as the game makes them. Without a
// display or OpenGL every test fails with the reason: a machine that cannot draw does not pass.
class WindowShotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Mesa unloads its software driver when the display closes, and what the driver keeps for
    // the life of the process then reads as leaked from a library that no longer exists, which
    // no suppression can name. Kept loaded, its memory stays its own.
    if (*QORVAN_SOFTWARE_GL_DRIVER) dlopen(QORVAN_SOFTWARE_GL_DRIVER, RTLD_NOW | RTLD_NODELETE);
    window_ = std::make_unique<window::GameWindow>();
    window::WindowSettings settings;
    settings.hidden = true;
    settings.width = kWidth;
    settings.height = kHeight;
    if (!window_->Open(settings, openError_)) return;
    renderer_ = std::make_unique<window::FrameRenderer>();
    if (!renderer_->Init(*window_, openError_) ||
        !renderer_->scene().LoadModels(DataFolder() + "/models", openError_))
      renderer_.reset();
  }
  static void TearDownTestSuite() {
    renderer_.reset();  // its GL objects live in the window's context
    window_.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(renderer_) << "no display or OpenGL 3.3 to draw with (DISPLAY="
                           << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "unset")
                           << "): " << openError_;
    platform::prefs::Preferences::SetCurrent(&prefs_);
    auto loaded = LoadGameData(DataFolder());
    ASSERT_TRUE(loaded) << loaded.error().Text();
    data_ = std::move(loaded.value());
    data_.settings.Apply();
    UseDataIcons(DataFolder(), *renderer_);
  }
  void TearDown() override {
    engine_.reset();
    platform::prefs::Preferences::SetCurrent(nullptr);
  }

  void Start(int level, std::string_view scene = "GamePlay") {
    PrefsManager::SetCurrentLevel(level);
    engine_.reset();  // one engine at a time
    engine_ = std::make_unique<platform::engine::Engine>();
    StartWindowGame(*engine_, data_, std::make_unique<window::SdlAudioBackend>(data_.clips), kWidth,
                    kHeight, scene);
    mapper_ = std::make_unique<window::InputMapper>(
        engine_->System<platform::input::InputSystem>().feed());
    mapper_->SetViewport(kWidth, kHeight, kWidth, kHeight);
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine_->Step(kFrame);
  }
  // Steps until `done` holds; false after `limit` seconds of game frames.
  bool RunUntil(const std::function<bool()>& done, float limit = 30) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      engine_->Step(kFrame);
    }
    return done();
  }

  // The player's key, through the window's own mapping and shortcuts.
  void Press(SDL_Keycode key, bool down) {
    const auto action = mapper_->Handle(Key(down, key));
    if (action != window::InputMapper::Action::None) PressShortcut(*engine_, action);
  }

  // With QORVAN_SHOT_DIR set, every picture is kept there too, to look at when a check fails.
  // A drag with the left mouse button held, a few pixels a frame, as a hand moves; window
  // positions, y down.
  void Drag(platform::engine::Vec2 from, platform::engine::Vec2 to) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(from.x);
    e.button.y = static_cast<int>(from.y);
    mapper_->Handle(e);
    engine_->Step(kFrame);
    constexpr int kSteps = 40;
    for (int i = 1; i <= kSteps; ++i) {
      const platform::engine::Vec2 p = glm::mix(from, to, static_cast<float>(i) / kSteps);
      SDL_Event m{};
      m.type = SDL_MOUSEMOTION;
      m.motion.x = static_cast<int>(p.x);
      m.motion.y = static_cast<int>(p.y);
      mapper_->Handle(m);
      engine_->Step(kFrame);
    }
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = static_cast<int>(to.x);
    e.button.y = static_cast<int>(to.y);
    mapper_->Handle(e);
    engine_->Step(kFrame);
  }

  void Shoot() {
    renderer_->Render(*engine_, kWidth, kHeight, kFrame);
    renderer_->ReadPixels(pixels_);
    ASSERT_EQ(pixels_.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    if (const char* dir = std::getenv("QORVAN_SHOT_DIR"); dir && *dir) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      const std::string file =
          std::string(dir) + "/" + info->name() + "-" + std::to_string(shots_++) + ".png";
      std::string error;
      EXPECT_TRUE(window::Screenshot::WritePng(file, kWidth, kHeight, pixels_, error)) << error;
    }
  }
  // x from the left, y from the top.
  Rgb Pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  // Whether `colour` shows in a few pixels round where `point` lands on the last picture.
  bool ShowsNear(const Vec3& point, const Vec3& colour) const {
    int x = 0, y = 0;
    if (!OnScreenPoint(point, x, y)) return false;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -4; dx <= 4; ++dx)
        if (ShowsHue(Pixel(std::clamp(x + dx, 0, kWidth - 1), std::clamp(y + dy, 0, kHeight - 1)),
                     colour))
          return true;
    return false;
  }
  static bool OnScreenPoint(const Vec3& point, int& x, int& y);

  ReferenceManager& hub() { return *ReferenceManager::Instance; }
  // Runs the level until the agent has run to its first cover and the controls are back.
  bool ReachCover() {
    bool ran = false;
    return RunUntil([&] {
      const MainCanvasManager* panels = hub().mainCanvasManager.get();
      if (!panels) return false;
      ran = ran || panels->CurrentState == MainCanvasManager::RunningStatePanel;
      return ran && panels->CurrentState == MainCanvasManager::MainController;
    });
  }

  static inline std::unique_ptr<window::GameWindow> window_;
  static inline std::unique_ptr<window::FrameRenderer> renderer_;
  static inline std::string openError_;

  platform::prefs::MemoryPreferences prefs_;
  GameData data_;
  std::unique_ptr<platform::engine::Engine> engine_;
  std::unique_ptr<window::InputMapper> mapper_;
  std::vector<uint8_t> pixels_;
  int shots_ = 0;
};

TEST_F(WindowShotTest, CrosshairBarsAreWhiteAroundTheCentreAtCover) {
  Start(0);
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  // Aims off the enemies, whose markers would cover the centre: a drag across the touch area.
  Drag({300, 300}, {700, 300});
  Run(1);  // the bars spring in
  Shoot();
  const QorvanController& agent = *hub().qorvanController;
  const int L = static_cast<int>(agent.crosshairLineLength);
  const int S = static_cast<int>(agent.crosshairSpace);
  const int cx = kWidth / 2, cy = kHeight / 2;
  const int mid = S + L / 2;
  struct Bar {
    int x, y;
  };
  for (const Bar b :
       {Bar{cx - mid, cy}, Bar{cx + mid, cy}, Bar{cx - 1, cy - mid}, Bar{cx - 1, cy + mid}})
    EXPECT_TRUE(IsWhite(Pixel(b.x, b.y)))
        << "no bar at " << b.x << "," << b.y << ": " << Pixel(b.x, b.y);
  // The white is the crosshair's own: hidden, the same pixels show something else.
  hub().mainCanvasManager->DoHideCrosshair = true;
  Run(kFrame);
  Shoot();
  for (const Bar b :
       {Bar{cx - mid, cy}, Bar{cx + mid, cy}, Bar{cx - 1, cy - mid}, Bar{cx - 1, cy + mid}})
    EXPECT_FALSE(IsWhite(Pixel(b.x, b.y)))
        << "white without the crosshair at " << b.x << "," << b.y;
}

TEST_F(WindowShotTest, SniperZoomDarkensTheCornersAroundARoundView) {
  Start(0);
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  GameHudEventListener& hud = *hub().gameHudEventListener;
  if (hud.gunState != GameHudEventListener::Sniper) {
    Press(SDLK_q, true);
    Press(SDLK_q, false);
    Run(0.2f);
  }
  ASSERT_EQ(hud.gunState, GameHudEventListener::Sniper) << "Q did not swap to the sniper";
  Shoot();
  EXPECT_FALSE(IsDark(Pixel(4, 4))) << "dark before the zoom: " << Pixel(4, 4);

  Press(SDLK_SPACE, true);  // held: zoomed in
  Run(1);
  ASSERT_TRUE(hub().qorvanController->isZoomed) << "Space did not zoom";
  Shoot();
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{kWidth - 3, 2}, std::pair{2, kHeight - 3},
                             std::pair{kWidth - 3, kHeight - 3}})
    EXPECT_TRUE(IsDark(Pixel(x, y))) << "corner " << x << "," << y << ": " << Pixel(x, y);
  // Inside the circle, off the cross hairs, the scene shows.
  const int inside = kHeight / 5;
  EXPECT_FALSE(IsDark(Pixel(kWidth / 2 + inside, kHeight / 2 - inside)))
      << Pixel(kWidth / 2 + inside, kHeight / 2 - inside);
  // No crosshair bars over the scope.
  EXPECT_FALSE(IsWhite(Pixel(kWidth / 2 + 8, kHeight / 2)));
  Press(SDLK_SPACE, false);
}

// True when `object` or one of its parents carries the tag.
bool Tagged(const platform::engine::GameObject& object, std::string_view tag) {
  for (const platform::engine::Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().CompareTag(tag)) return true;
  return false;
}

// A drawn enemy's body: under an "Enemies" object and held by no one (its gun is).
bool IsEnemyBody(const ModelShape& m) {
  return m.isDrawn() && !m.holder && Tagged(m.gameObject(), "Enemies");
}

// Where a point lands on the screen, y from the top; false when it is not in view.
bool OnScreen(const Vec3& point, int& x, int& y) {
  const auto* camera = platform::render::Camera::main();
  if (!camera) return false;
  const Vec3 p = camera->WorldToScreenPoint(point);
  x = static_cast<int>(p.x);
  y = kHeight - 1 - static_cast<int>(p.y);
  return p.z > camera->nearClipPlane && x >= 8 && x < kWidth - 8 && y >= 8 && y < kHeight - 8;
}

bool WindowShotTest::OnScreenPoint(const Vec3& point, int& x, int& y) {
  return OnScreen(point, x, y);
}

TEST_F(WindowShotTest, EnemiesShowTheirColourWhereTheyStand) {
  Start(0);
  std::vector<ModelShape*> models;
  std::vector<ModelShape*> subjects;
  // The belly: clothes in the outfit's colour whatever the arms do.
  const auto belly = [](const ModelShape& m) {
    return m.transform().position() + Vec3(0, 0.6f * m.height, 0);
  };
  int x = 0, y = 0;
  const auto gather = [&] {
    models.clear();
    subjects.clear();
    engine_->FindObjectsOfType(models);
    for (ModelShape* m : models)
      if (IsEnemyBody(*m) && OnScreen(belly(*m), x, y)) subjects.push_back(m);
    return !subjects.empty();
  };
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  ASSERT_TRUE(RunUntil(gather, 10)) << "no enemy came into view";
  Shoot();
  // An enemy may stand behind cover; one in the open is enough, and a few pixels round its
  // belly will do.
  std::ostringstream seenText;
  int shown = 0;
  for (const ModelShape* m : subjects) {
    ASSERT_TRUE(OnScreen(belly(*m), x, y));
    const Vec3 c(m->tint);
    bool found = false;
    for (int dy = -6; dy <= 6 && !found; ++dy)
      for (int dx = -4; dx <= 4 && !found; ++dx)
        found = ShowsHue(
            Pixel(std::clamp(x + dx, 0, kWidth - 1), std::clamp(y + dy, 0, kHeight - 1)), c);
    if (found) ++shown;
    seenText << "\n  " << m->gameObject().name() << " of colour " << c.x << ", " << c.y << ", "
             << c.z << " at " << x << "," << y << ": " << Pixel(x, y);
  }
  EXPECT_GT(shown, 0) << "no enemy shows its colour:" << seenText.str();
}

TEST_F(WindowShotTest, AKilledEnemyFallsAndStaysDown) {
  Start(0);
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  const auto belly = [](const ModelShape& m, float at) {
    return m.transform().position() + Vec3(0, at * m.height, 0);
  };
  std::vector<ModelShape*> models;
  ModelShape* victim = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        models.clear();
        engine_->FindObjectsOfType(models);
        int x = 0, y = 0;
        for (ModelShape* m : models)
          if (IsEnemyBody(*m) && OnScreen(belly(*m, 0.6f), x, y)) return true;
        return false;
      },
      10))
      << "no enemy came into view";
  Shoot();
  for (ModelShape* m : models)
    if (IsEnemyBody(*m) && ShowsNear(belly(*m, 0.6f), Vec3(m->tint))) victim = m;
  ASSERT_NE(victim, nullptr) << "no enemy stands in the open";
  auto* enemy = victim->gameObject().GetComponentInParent<StateManager>();
  ASSERT_NE(enemy, nullptr);
  enemy->Dead();
  // Fallen, and still down a while later: no clothes where its belly and chest stood.
  for (const float wait : {2.5f, 3.0f}) {
    Run(wait);
    Shoot();
    for (const float at : {0.6f, 0.75f})
      EXPECT_FALSE(ShowsNear(belly(*victim, at), Vec3(victim->tint)))
          << victim->gameObject().name() << " still stands " << wait << " s on";
  }
}

// The finishing shot's flight: the camera rides behind a copper bullet; as the impact starts the
// bullet flies on into the body, and the blood bursts where it strikes.
TEST_F(WindowShotTest, TheBulletCameraRidesACopperBulletThatStrikesAndDrawsBlood) {
  Start(0);
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  const Vec3 copper{0.8f, 0.48f, 0.24f};
  const Vec3 blood(data_.agent.bloodColour);
  const auto bleeds = [&](const Vec3& c) {
    return glm::dot(glm::normalize(c), glm::normalize(blood)) > 0.97f;
  };
  std::vector<StateManager*> enemies;
  engine_->FindObjectsOfType(enemies);
  StateManager* target = nullptr;
  for (StateManager* e : enemies) {
    const auto* look = e->gameObject().GetComponentInChildren<ModelShape>();
    if (!e->isDead && look && !bleeds(Vec3(look->tint)) && !e->col.empty() && e->col[0]) target = e;
  }
  ASSERT_NE(target, nullptr) << "no enemy in clothes of another colour than blood";
  const Vec3 eye = platform::render::Camera::main()->transform().position();
  const Vec3 chest = target->transform().position() + Vec3(0, 1.2f, 0);
  auto& muzzle = engine_->CreateObject("TestMuzzle");
  muzzle.transform().SetPositionAndRotation(eye, platform::engine::LookRotation(chest - eye));
  ActionCamera& camera = *hub().actionCam;
  ASSERT_TRUE(camera.CanLaunch());
  camera.BulletStartPoint = &muzzle;
  // Where the shot's ray met the body: on its shape's near side.
  camera.TargetPoint = chest + glm::normalize(eye - chest);
  camera.hitCol = target->col[0].get();
  target->OnActionCamShot();
  camera.lastEnemy = target;
  camera.IsPlay = true;
  engine_->Step(kFrame);
  BulletTravel* travel = camera.bulletTravel.get();
  ASSERT_NE(travel, nullptr);

  Run(1.5f);  // past the creep, cruising
  ASSERT_FALSE(travel->isTrigger);
  Shoot();
  EXPECT_TRUE(ShowsNear(travel->bulletModel->transform().position(), copper))
      << "no copper bullet in front of the bullet camera";

  ASSERT_TRUE(RunUntil([&] { return travel->isTrigger; }));
  const Vec3 struck = travel->hitPoint;
  Shoot();
  EXPECT_FALSE(ShowsNear(struck, blood)) << "blood before the bullet is there";
  ASSERT_TRUE(RunUntil([&] { return !travel->strikeModel->activeSelf(); }, 2));
  Run(0.1f);
  Shoot();
  EXPECT_TRUE(ShowsNear(struck, blood)) << "no blood where the bullet struck";
}

// A coarse picture: the mean colour of each cell of a 32 x 18 grid.
std::vector<Vec3> Thumbnail(const std::vector<uint8_t>& rgba) {
  constexpr int kColumns = 32, kRows = 18;
  std::vector<Vec3> cells(kColumns * kRows, Vec3(0));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
      cells[static_cast<size_t>(y * kRows / kHeight * kColumns + x * kColumns / kWidth)] +=
          Vec3(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
  for (Vec3& c : cells) c /= static_cast<float>(kWidth / kColumns * (kHeight / kRows)) * 255.0f;
  return cells;
}

float MeanDistance(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  float sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += glm::length(a[i] - b[i]);
  return sum / static_cast<float>(a.size());
}

TEST_F(WindowShotTest, EveryLevelLooksItsOwnAtItsFirstCover) {
  constexpr int kLevels = 10;
  std::vector<std::vector<Vec3>> shots;
  for (int level = 0; level < kLevels; ++level) {
    engine_.reset();  // one game at a time
    Start(level);
    Run(7);
    Shoot();
    shots.push_back(Thumbnail(pixels_));
  }
  for (int a = 0; a < kLevels; ++a)
    for (int b = a + 1; b < kLevels; ++b)
      EXPECT_GT(MeanDistance(shots[static_cast<size_t>(a)], shots[static_cast<size_t>(b)]), 0.05f)
          << "levels " << a << " and " << b << " look alike";
}

// Runs the game program in `dir` on the data in `data`, its output in `log`; its exit code.
int RunProgram(const std::filesystem::path& dir, const std::string& data, const std::string& args,
               std::string& log) {
  // Its leaks are this program's, checked here; at its exit the driver goes as told in
  // SetUpTestSuite.
  const std::string command =
      "cd '" + dir.string() + "' && env -u QORVAN_DATA ASAN_OPTIONS=detect_leaks=0 '" +
      QORVAN_PROGRAM + "' --data '" + data + "' --data-dir '" + (dir / "user").string() + "' " +
      args + " >" + (dir / "log.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream logFile(dir / "log.txt");
  log.assign(std::istreambuf_iterator<char>(logFile), {});
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path FreshDir(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("qorvan-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST_F(WindowShotTest, ADamagedModelFileStopsTheGameAtStartNamingIt) {
  const std::filesystem::path dir = FreshDir("damaged-model");
  const std::filesystem::path data = dir / "data";
  std::filesystem::copy(DataFolder(), data, std::filesystem::copy_options::recursive);
  const std::filesystem::path crate = data / "models" / "crate.glb";
  std::filesystem::resize_file(crate, std::filesystem::file_size(crate) / 2);
  std::string log;
  EXPECT_EQ(RunProgram(dir, data.string(),
                       "--scene GamePlay --screenshot '" + (dir / "shot.png").string() + "'", log),
            1);
  EXPECT_NE(log.find("crate.glb"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
  std::filesystem::remove_all(dir);
}

TEST_F(WindowShotTest, ScreenshotOptionWritesThePictureAtTheGameTime) {
  const std::filesystem::path dir = FreshDir("shot");
  const std::filesystem::path png = dir / "shot.png";
  // Started elsewhere and told only --data, it finds all of the game's data there.
  std::string log;
  ASSERT_EQ(
      RunProgram(dir, DataFolder(),
                 "--level 0 --scene GamePlay --screenshot '" + png.string() + "' --at 7", log),
      0)
      << log;
  EXPECT_EQ(log.find("cannot be read"), std::string::npos) << log;
  int w = 0, h = 0, channels = 0;
  stbi_uc* image = stbi_load(png.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(image, nullptr) << "no PNG at " << png << ": " << stbi_failure_reason();
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  if (w == kWidth && h == kHeight) {
    // Seven seconds in, the agent is at its first cover: the crosshair is up.
    const auto at = [&](int x, int y) {
      const stbi_uc* p = image + (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 3;
      return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(IsWhite(at(kWidth / 2 + 10, kHeight / 2))) << at(kWidth / 2 + 10, kHeight / 2);
    EXPECT_FALSE(IsWhite(at(kWidth / 2 + 10, kHeight / 2 + 20)));
  }
  stbi_image_free(image);
  std::filesystem::remove_all(dir);
}

// With the bot at the controls the picture is of the mission it has played so far, as it played
// it: the kill it made is in the log before the picture.
TEST_F(WindowShotTest, ScreenshotWithTheBotPicturesTheMissionItHasPlayed) {
  const std::filesystem::path dir = FreshDir("botshot");
  const std::filesystem::path png = dir / "shot.png";
  std::string log;
  ASSERT_EQ(RunProgram(dir, DataFolder(),
                       "--level 0 --autoplay --screenshot '" + png.string() + "' --at 12", log),
            0)
      << log;
  const size_t kill = log.find("kill 1:");
  EXPECT_NE(kill, std::string::npos) << log;
  EXPECT_LT(kill, log.find("wrote")) << log;
  EXPECT_EQ(log.find("summary:"), std::string::npos) << "the mission was reported as over: " << log;
  EXPECT_TRUE(std::filesystem::exists(png));
  std::filesystem::remove_all(dir);
}

// Drawing rules checked on small scenes of their own, in the same window.
class PaintTest : public WindowShotTest {
 protected:
  void SetUp() override {
    WindowShotTest::SetUp();
    engine_ = std::make_unique<platform::engine::Engine>();
    engine_->System<platform::input::InputSystem>();
    engine_->System<platform::ui::UiSystem>();
    engine_->screen().width = kWidth;
    engine_->screen().height = kHeight;
    engine_->CreateObject("Camera").AddComponent<platform::render::Camera>();
  }

  // A soldier whose animator holds a looping "Idle" and the given state.
  platform::engine::GameObject& AnimatedSoldier(const char* state, float seconds, bool loops) {
    auto controller = std::make_shared<platform::animation::AnimatorController>("pose");
    EXPECT_TRUE(controller->AddState("Idle", 2, true));
    EXPECT_TRUE(controller->AddState(state, seconds, loops));
    auto& soldier = engine_->CreateObject("Soldier");
    soldier.AddComponent<platform::animation::Animator>().SetController(controller);
    return soldier;
  }

  // The camera on the right side of a soldier at the origin, three metres off, at chest height.
  static void LookAtTheRightSide() {
    platform::render::Camera::main()->transform().SetPositionAndRotation(
        {-3, 1.3f, 0}, platform::engine::LookRotation(Vec3(1, -0.05f, 0)));
  }
};

TEST_F(PaintTest, ASkinnedModelDrawsTheClipOfItsAnimatorsState) {
  LookAtTheRightSide();
  auto& soldier = AnimatedSoldier("Aim", 1, true);
  auto& animator = *soldier.GetComponent<platform::animation::Animator>();
  const Vec3 red{0.8f, 0.1f, 0.1f};
  soldier.AddComponent<ModelShape>("soldier_a", platform::engine::Vec4(red, 1)).height = 1.8f;
  // Where an arm raised to aim is and a hanging one is not: in front of the shoulder.
  const Vec3 forearm{-0.2f, 1.38f, 0.45f};
  for (const char* state : {"Idle", "Aim", "Idle"}) {
    ASSERT_TRUE(animator.Play(state));
    for (int i = 0; i < 30; ++i) engine_->Step(kFrame);
    Shoot();
    EXPECT_EQ(ShowsNear(forearm, red), std::string(state) == "Aim") << state;
  }
}

TEST_F(PaintTest, TheSunCastsShadowsAtHighQualityAndNoneAtLow) {
  auto* camera = platform::render::Camera::main();
  camera->transform().SetPositionAndRotation({0, 6, -8},
                                             platform::engine::LookRotation(Vec3(0, -0.6f, 1)));
  auto& air = engine_->CreateObject("Air").AddComponent<platform::render::Environment>();
  air.sunDirection = Vec3(0, -1, 0);
  auto& ground = engine_->CreateObject("Ground");
  ground.transform().SetLocalPosition({0, -0.5f, 0});
  ground.AddComponent<RenderShape>(RenderShape::Kind::Box, Vec3(40, 1, 40),
                                   platform::engine::Vec4(0.8f, 0.8f, 0.8f, 1));
  auto& roof = engine_->CreateObject("Roof");
  roof.transform().SetLocalPosition({0, 2, 2});
  roof.AddComponent<RenderShape>(RenderShape::Kind::Box, Vec3(2, 0.2f, 2),
                                 platform::engine::Vec4(0.8f, 0.8f, 0.8f, 1));
  const auto brightness = [&](const Vec3& at) {
    int x = 0, y = 0;
    EXPECT_TRUE(OnScreenPoint(at, x, y));
    const Rgb p = Pixel(x, y);
    return p.r + p.g + p.b;
  };
  // Under the roof, seen past its edge, and in the open beside it.
  const Vec3 under{0, 0, 2.6f}, open{4, 0, 2.6f};
  for (const int level : {2, 0}) {
    engine_->quality().SetLevel(level);
    engine_->Step(kFrame);
    Shoot();
    if (level == 2)
      EXPECT_LT(brightness(under), brightness(open) - 60) << "no shadow at High";
    else
      EXPECT_NEAR(brightness(under), brightness(open), 12) << "a shadow at Low";
  }
}

// What a hand holds follows the hand; a holder without the named node leaves the model where
// its own object is.
TEST_F(PaintTest, AHeldGunFollowsTheHandsPoseOrStaysAtItsObjectWithoutTheNode) {
  LookAtTheRightSide();
  auto& soldier = AnimatedSoldier("Aim", 1, true);
  auto& animator = *soldier.GetComponent<platform::animation::Animator>();
  auto& body =
      engine_->CreateObject("Body", &soldier.transform())
          .AddComponent<ModelShape>("soldier_a", platform::engine::Vec4(0.2f, 0.2f, 0.2f, 1));
  body.height = 1.8f;
  const Vec3 green{0.1f, 0.9f, 0.1f};
  auto& gunObject = engine_->CreateObject("Gun", &soldier.transform());
  gunObject.transform().SetLocalPosition({0, 0.3f, -1});  // low, behind the body
  auto& gun =
      gunObject.AddComponent<ModelShape>("sniper_compact", platform::engine::Vec4(green, 1));
  gun.holder = &body;
  // Aimed, the stock lies against the shoulder, in front of the chest; hanging, it does not.
  const Vec3 shoulder{-0.2f, 1.42f, 0.3f};
  const Vec3 own{0, 0.3f, -1};
  gun.bone = "Gun.R";
  for (const char* state : {"Idle", "Aim", "Idle"}) {
    ASSERT_TRUE(animator.Play(state));
    for (int i = 0; i < 30; ++i) engine_->Step(kFrame);
    Shoot();
    EXPECT_EQ(ShowsNear(shoulder, green), std::string(state) == "Aim") << state;
    EXPECT_FALSE(ShowsNear(own, green)) << state;
  }
  gun.bone = "NoSuchNode";
  Shoot();
  EXPECT_TRUE(ShowsNear(own, green));
}

// Counts the pixels of the whole picture that show `colour`'s hue.
int PixelsOfHue(const std::vector<uint8_t>& rgba, const Vec3& colour) {
  int n = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    if (ShowsHue({rgba[i], rgba[i + 1], rgba[i + 2]}, colour)) ++n;
  return n;
}

// A dead body lies in a pool that spreads under it; a standing one has none.
TEST_F(PaintTest, TheDeadLieInAPoolOfBloodTheLivingDoNot) {
  auto* camera = platform::render::Camera::main();
  // From above, where the body falls.
  camera->transform().SetPositionAndRotation({0, 5, -0.6f},
                                             platform::engine::LookRotation(Vec3(0, -1, 0.15f)));
  auto& ground = engine_->CreateObject("Ground");
  ground.transform().SetLocalPosition({0, -0.5f, 0});
  ground.AddComponent<RenderShape>(RenderShape::Kind::Box, Vec3(20, 1, 20),
                                   platform::engine::Vec4(0.6f, 0.6f, 0.6f, 1));
  auto& soldier = AnimatedSoldier("Dead", 1.6f, false);
  auto& animator = *soldier.GetComponent<platform::animation::Animator>();
  engine_->CreateObject("Body", &soldier.transform())
      .AddComponent<ModelShape>("soldier_a", platform::engine::Vec4(0.1f, 0.2f, 0.8f, 1))
      .height = 1.8f;
  const Vec3 blood{0.3f, 0.02f, 0.02f};
  struct Case {
    const char* state;
    float seconds;
    bool pool;
  };
  int spread = 0;
  for (const Case c : {Case{"Idle", 5, false}, Case{"Dead", 1.5f, true}, Case{"Dead", 4, true}}) {
    ASSERT_TRUE(animator.Play(c.state));
    for (float t = 0; t < c.seconds; t += kFrame) engine_->Step(kFrame);
    Shoot();
    const int pixels = PixelsOfHue(pixels_, blood);
    if (!c.pool) {
      EXPECT_EQ(pixels, 0) << c.state;
      continue;
    }
    EXPECT_GT(pixels, spread) << c.state << " " << c.seconds << " s: the pool did not spread";
    spread = pixels;
  }
  EXPECT_GT(spread, 2000) << "the pool is hardly there";
}

// A burst of blood draws all its droplets at High and fewer at Low.
TEST_F(PaintTest, TheGraphicsLevelSetsHowManyDropletsABurstDraws) {
  auto* camera = platform::render::Camera::main();
  camera->transform().SetPositionAndRotation({0, 1, -3},
                                             platform::engine::LookRotation(Vec3(0, 0, 1)));
  auto& splash = engine_->CreateObject("Blood").AddComponent<platform::render::ParticleEffect>();
  splash.transform().SetPositionAndRotation({0, 1, 0},
                                            platform::engine::LookRotation(Vec3(0, 0, -1)));
  splash.playOnEnable = false;
  splash.color = {0.7f, 0.05f, 0.05f, 1};
  splash.count = 36;
  splash.size = 0.035f;
  splash.lifetime = 2;
  std::vector<int> drawn;
  for (const int level : {2, 0}) {
    engine_->quality().SetLevel(level);
    splash.Play();
    for (int i = 0; i < 12; ++i) engine_->Step(kFrame);
    Shoot();
    drawn.push_back(PixelsOfHue(pixels_, Vec3(splash.color)));
  }
  EXPECT_GT(drawn[0], 0);
  EXPECT_LT(drawn[1], drawn[0] * 3 / 4) << "Low draws as many droplets as High";
  EXPECT_GT(drawn[1], 0) << "Low draws no blood at all";
}

// Far off, a brick wall's courses are finer than the pixels: it is drawn as their even mean,
// not in stripes and arcs that crawl as the view moves.
TEST_F(PaintTest, AFarBrickWallIsEvenNotStriped) {
  auto* camera = platform::render::Camera::main();
  camera->transform().SetPositionAndRotation({0, 5, 0},
                                             platform::engine::LookRotation(Vec3(0.4f, 0, 1)));
  auto& wall = engine_->CreateObject("Wall");
  wall.transform().SetLocalPosition({0, 5, 90});
  auto& shape = wall.AddComponent<RenderShape>(RenderShape::Kind::Box, Vec3(120, 30, 1),
                                               platform::engine::Vec4(0.6f, 0.35f, 0.3f, 1));
  shape.SetTexture("_MainTex", "brick");
  // The mean step in brightness between neighbouring rows over the middle of the picture, where
  // only the wall is.
  const auto rowSteps = [&] {
    double steps = 0;
    int count = 0;
    for (int y = kHeight / 2 - 100; y < kHeight / 2 + 100; ++y)
      for (int x = kWidth / 2 - 300; x < kWidth / 2 + 300; ++x, ++count) {
        const Rgb a = Pixel(x, y), b = Pixel(x, y + 1);
        steps += std::abs((a.r + a.g + a.b) - (b.r + b.g + b.b)) / 3.0;
      }
    return steps / count;
  };
  engine_->quality().SetLevel(3);
  engine_->Step(kFrame);
  Shoot();
  EXPECT_LT(rowSteps(), 2.0) << "the far wall shimmers";
  // Near, the courses and their mortar show.
  wall.transform().SetLocalPosition({0, 5, 6});
  engine_->Step(kFrame);
  Shoot();
  EXPECT_GT(rowSteps(), 2.0) << "the near wall shows no bricks";
}

TEST_F(PaintTest, AnImageOnNoCanvasIsABarOverItsObjectFilledAsItSays) {
  constexpr float kDistance = 5;
  auto& enemy = engine_->CreateObject("Enemy");
  enemy.transform().SetPosition({0, 0, kDistance});
  auto& bar =
      engine_->CreateObject("HealthBar", &enemy.transform()).AddComponent<platform::ui::Image>();
  bar.fillKind = platform::ui::Image::FillKind::Horizontal;
  bar.SetFillAmount(0.5f);
  bar.color = {1, 0, 0, 1};
  engine_->Step(kFrame);
  Shoot();
  const float metre = kHeight / (2 * std::tan(glm::radians(30.0f)) * kDistance);
  const int quarter = static_cast<int>(window::UiPainter::kWorldBarWidth * metre / 4);
  const Rgb full = Pixel(kWidth / 2 - quarter, kHeight / 2);
  const Rgb empty = Pixel(kWidth / 2 + quarter, kHeight / 2);
  EXPECT_TRUE(full.r > 240 && full.g < 16 && full.b < 16) << full;
  EXPECT_LT(empty.r, 128) << empty;
  // Half the back's darkness over the sky, not the bar's red.
  const Rgb sky = Pixel(kWidth / 2 + quarter, kHeight / 2 - static_cast<int>(metre));
  EXPECT_LT(empty.b, sky.b) << empty << " over " << sky;
  EXPECT_GT(empty.b, 0) << empty;
}

TEST_F(PaintTest, AButtonShowsItsPressWhileAFingerIsOnIt) {
  auto& canvas = engine_->CreateObject("Canvas");
  canvas.AddComponent<platform::ui::Canvas>();
  auto& button = engine_->CreateObject("Button", &canvas.transform());
  auto& rect = button.AddComponent<platform::ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = {100, 100};
  rect.size = {200, 100};
  button.AddComponent<platform::ui::Image>().color = {1, 1, 1, 1};
  button.AddComponent<platform::ui::Button>();
  engine_->Step(kFrame);
  Shoot();
  const Rgb idle = Pixel(200, kHeight - 150);  // the button's middle, y from the top
  EXPECT_TRUE(IsWhite(idle)) << idle;

  auto& feed = engine_->System<platform::input::InputSystem>().feed();
  feed.TouchDown(0, {200, 150});
  engine_->Step(kFrame);
  Shoot();
  const Rgb pressed = Pixel(200, kHeight - 150);
  EXPECT_NEAR(pressed.r, 0.7 * 255, 6) << pressed;
  EXPECT_EQ(pressed.r, pressed.g);

  feed.TouchUp(0, {200, 150});
  engine_->Step(kFrame);
  engine_->Step(kFrame);
  Shoot();
  EXPECT_FALSE(Pixel(200, kHeight - 150).r < 200) << Pixel(200, kHeight - 150);
}

// A picture's stage, its light and sky included, shows in the image that names the picture and
// nowhere in the main view, though it stands right before the main camera.
TEST_F(PaintTest, APicturesStageShowsInItsImageOnly) {
  const Vec3 red{0.8f, 0.1f, 0.1f}, green{0.1f, 0.8f, 0.1f}, magenta{0.9f, 0.1f, 0.9f};
  engine_->CreateObject("Wall").transform().SetLocalPosition({0, 0, 6});
  engine_->activeScene().Find("Wall")->AddComponent<RenderShape>(
      RenderShape::Kind::Box, Vec3(3, 3, 1), platform::engine::Vec4(red, 1));

  auto& stage = engine_->CreateObject("Stage");
  stage.transform().SetLocalPosition({0, 0, 2});
  auto& picture = stage.AddComponent<platform::render::Picture>();
  picture.name = "test_picture";
  picture.sky = true;
  picture.eye = {0, 0, -3};
  auto& light = stage.AddComponent<platform::render::Environment>();
  light.skyTop = light.skyHorizon = light.groundTint = magenta;
  picture.build = [&](platform::engine::GameObject& root) {
    engine_->CreateObject("Box", &root.transform())
        .AddComponent<RenderShape>(RenderShape::Kind::Box, Vec3(1),
                                   platform::engine::Vec4(green, 1));
  };

  auto& canvas = engine_->CreateObject("Canvas");
  canvas.AddComponent<platform::ui::Canvas>();
  auto& frame = engine_->CreateObject("Frame", &canvas.transform());
  auto& rect = frame.AddComponent<platform::ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = {40, 40};
  rect.size = {240, 240};
  frame.AddComponent<platform::ui::Image>().sprite = "test_picture";
  const auto hueAt = [&](int x, int y, const Vec3& colour) {
    return ShowsHue(Pixel(x, y), colour);
  };
  // Before the picture is first shown (its stage not yet made), and while it shows.
  for (const bool shown : {false, true}) {
    frame.SetActive(shown);
    engine_->Step(kFrame);
    Shoot();
    EXPECT_TRUE(hueAt(kWidth / 2, kHeight / 2, red)) << "the stage shows in the main view";
    EXPECT_FALSE(hueAt(kWidth - 40, 40, magenta)) << "the stage's sky lights the main view";
  }
  // The image, y from the top: its middle the stage's box, its corner the stage's sky.
  EXPECT_TRUE(hueAt(160, kHeight - 160, green)) << Pixel(160, kHeight - 160);
  EXPECT_TRUE(hueAt(50, kHeight - 270, magenta)) << Pixel(50, kHeight - 270);
}

// The local ad network's test ads over a small scene, on a clock the test moves.
class AdOverlayTest : public PaintTest {
 protected:
  using AdFormat = platform::sdk::AdFormat;

  void SetUp() override {
    PaintTest::SetUp();
    platform::sdk::AdCallbackQueue::Clear();
    if (renderer_) renderer_->SetAdOverlay(&overlay_);
  }
  void TearDown() override {
    if (renderer_) renderer_->SetAdOverlay(nullptr);
    platform::sdk::AdCallbackQueue::Clear();
    PaintTest::TearDown();
  }

  static platform::sdk::LocalAdSourceSettings Settings() {
    platform::sdk::LocalAdSourceSettings s;
    s.latencySeconds = 0;
    s.showSeconds = 5;
    s.rewardAfterSeconds = 3;
    return s;
  }
  void Advance(double seconds) {
    now_ += seconds;
    network_.Update();
    platform::sdk::AdCallbackQueue::Drain();
    engine_->Step(kFrame);
  }
  platform::sdk::AdId Load(AdFormat format) {
    platform::sdk::AdId loaded = 0;
    network_.Load(format, "test-unit", {},
                  [&](platform::sdk::AdId ad, const auto&) { loaded = ad; });
    Advance(0);
    return loaded;
  }
  // The frame's middle of the close button, y up as presses count.
  static platform::engine::Vec2 CloseButtonPress() {
    const auto r = window::AdOverlay::CloseButton(kWidth, kHeight);
    return {r.x + 0.5f * r.width, kHeight - (r.y + 0.5f * r.height)};
  }
  static SDL_Event Event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }

  double now_ = 10;
  platform::sdk::LocalAdNetwork network_{Settings(), 1, [this] { return now_; }};
  window::AdOverlay overlay_{&network_, nullptr, [](AdFormat) { return std::string("EndLevel"); }};
};

bool IsBackdrop(Rgb c) {
  return std::abs(c.r - 18) < 4 && std::abs(c.g - 22) < 4 && std::abs(c.b - 38) < 4;
}

// A rewarded ad closed by its button before its end: it covered the frame and the game's input
// until then, and it earned nothing.
TEST_F(AdOverlayTest, AFullScreenAdCoversTheFrameAndTheInputUntilItsCloseButton) {
  const platform::sdk::AdId ad = Load(AdFormat::Rewarded);
  ASSERT_NE(ad, 0u);
  bool rewarded = false;
  network_.Show(ad, [&](const platform::sdk::AdReward&) { rewarded = true; });
  Advance(1);
  ASSERT_TRUE(overlay_.covering());
  Shoot();
  for (const auto& [x, y] :
       {std::pair{2, 2}, std::pair{kWidth / 2, kHeight - 3}, std::pair{kWidth / 5, kHeight / 3}})
    EXPECT_TRUE(IsBackdrop(Pixel(x, y))) << x << "," << y << ": " << Pixel(x, y);
  const auto close = window::AdOverlay::CloseButton(kWidth, kHeight);
  const Rgb button = Pixel(static_cast<int>(close.x + 0.8f * close.width),
                           static_cast<int>(close.y + 0.5f * close.height));
  EXPECT_TRUE(button.r > 200 && button.g > 200 && button.b > 200) << button;

  // The game hears nothing: no finger, no key; the full-screen key still reaches the window.
  window::InputMapper mapper(engine_->System<platform::input::InputSystem>().feed());
  mapper.SetViewport(kWidth, kHeight, kWidth, kHeight);
  SDL_Event press = Event(SDL_MOUSEBUTTONDOWN);
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = kWidth / 2;
  press.button.y = kHeight / 2;
  EXPECT_TRUE(overlay_.Takes(press, mapper, kWidth, kHeight));
  EXPECT_TRUE(overlay_.Takes(Key(true, SDLK_ESCAPE), mapper, kWidth, kHeight));
  EXPECT_FALSE(overlay_.Takes(Key(true, SDLK_F11), mapper, kWidth, kHeight));
  EXPECT_FALSE(overlay_.Takes(Event(SDL_QUIT), mapper, kWidth, kHeight));
  Advance(0);
  EXPECT_EQ(engine_->System<platform::input::InputSystem>().touchCount(), 0);
  EXPECT_TRUE(overlay_.covering()) << "a press off the close button closed the ad";

  EXPECT_TRUE(overlay_.Press(CloseButtonPress(), kWidth, kHeight));
  Advance(0);
  EXPECT_FALSE(overlay_.covering());
  EXPECT_FALSE(rewarded) << "closed after 1 s of 3, yet rewarded";
  Shoot();
  EXPECT_FALSE(IsBackdrop(Pixel(2, 2))) << Pixel(2, 2);
  EXPECT_FALSE(overlay_.Takes(press, mapper, kWidth, kHeight));
}

TEST_F(AdOverlayTest, ShownBannersAreStripsAtTheirEdge) {
  const auto isStrip = [](Rgb c) { return c.r > 235 && c.g > 195 && c.g < 235 && c.b < 120; };
  struct Case {
    int position;  // the ad network's code
    bool top;
  };
  for (const Case c : {Case{0, true}, Case{3, true}, Case{1, false}, Case{5, false}}) {
    const platform::sdk::AdId banner =
        network_.CreateBanner("banner-unit", platform::sdk::BannerSize::Standard, c.position, {});
    network_.LoadBanner(banner, {});
    Advance(0);
    Shoot();
    EXPECT_EQ(isStrip(Pixel(4, 4)), c.top) << "position " << c.position << ": " << Pixel(4, 4);
    EXPECT_EQ(isStrip(Pixel(4, kHeight - 5)), !c.top)
        << "position " << c.position << ": " << Pixel(4, kHeight - 5);
    network_.HideBanner(banner);
    Shoot();
    EXPECT_FALSE(isStrip(Pixel(4, c.top ? 4 : kHeight - 5))) << "a hidden banner still shows";
    network_.DestroyBanner(banner);
  }
}

// Every control a player can press now shows something on it, an icon or a label: the pixels of
// its rect are not one flat colour.
void ExpectNoFlatControl(platform::engine::Engine& engine, const std::vector<uint8_t>& rgba,
                         int width, int height) {
  auto& ui = engine.System<platform::ui::UiSystem>();
  std::vector<std::string> controls;
  ui.ClickableButtons(controls);
  ASSERT_FALSE(controls.empty());
  for (const std::string& path : controls) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name == "TouchArea") continue;  // the view itself: a drag anywhere aims
    std::string error;
    auto* object = engine.activeScene().Find(path);
    if (!object) continue;
    const platform::ui::Rect r = platform::ui::RectTransform::Of(*object).screenRect();
    std::vector<uint32_t> seen;
    for (int y = static_cast<int>(r.y + 0.15f * r.height); y < r.y + 0.85f * r.height; y += 2)
      for (int x = static_cast<int>(r.x + 0.15f * r.width); x < r.x + 0.85f * r.width; x += 2) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;  // rows top down
        const uint32_t c = rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2];
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      }
    EXPECT_GT(seen.size(), 1u) << path << " is a flat square";
  }
}

TEST_F(WindowShotTest, EveryHudAndMenuControlHoldsAnIconOrALabel) {
  Start(0);
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  Shoot();
  ExpectNoFlatControl(*engine_, pixels_, kWidth, kHeight);

  PrefsManager::SetPrivacyPolicy(1);
  Start(0, "MenuScene");
  Run(2);
  Shoot();
  ExpectNoFlatControl(*engine_, pixels_, kWidth, kHeight);
}

TEST_F(WindowShotTest, CrosshairStaysAtTheCentreAfterAResize) {
  Start(0);
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  Drag({300, 300}, {700, 300});
  Run(1);
  constexpr int w = 960, h = 540;
  engine_->screen().width = w;
  engine_->screen().height = h;
  Run(kFrame);
  renderer_->Render(*engine_, w, h, kFrame);
  renderer_->ReadPixels(pixels_);
  ASSERT_EQ(pixels_.size(), static_cast<size_t>(w) * h * 4);
  const QorvanController& agent = *hub().qorvanController;
  const int mid = static_cast<int>(agent.crosshairSpace + agent.crosshairLineLength / 2);
  auto at = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
    return Rgb{pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  };
  EXPECT_TRUE(IsWhite(at(w / 2 - mid, h / 2))) << at(w / 2 - mid, h / 2);
  EXPECT_TRUE(IsWhite(at(w / 2 + mid, h / 2))) << at(w / 2 + mid, h / 2);
  EXPECT_FALSE(IsWhite(at(kWidth / 2 + mid, kHeight / 2))) << "a bar still at the old centre";
}

// Esc is the back button: the mission's pause panel and back, the menu's exit dialog and back;
// it never holds the game.
TEST_F(WindowShotTest, EscGoesBackInEveryState) {
  Start(0);
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  MainCanvasManager& panels = *hub().mainCanvasManager;
  const auto esc = [&] {
    Press(SDLK_ESCAPE, true);
    Press(SDLK_ESCAPE, false);
    Run(0.2f);
  };
  esc();
  EXPECT_EQ(panels.CurrentState, MainCanvasManager::PausePanel);
  esc();
  EXPECT_EQ(panels.CurrentState, MainCanvasManager::MainController);
  EXPECT_FLOAT_EQ(platform::engine::Time::timeScale(), 1);

  PrefsManager::SetPrivacyPolicy(1);
  Start(0, "MenuScene");
  Run(2);
  ASSERT_NE(ExitPanelEventListner::Instance.get(), nullptr);
  MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::Shop);
  Run(0.2f);
  esc();
  EXPECT_EQ(MainMenuSingoltonManager::States()->currentState, MenuCanvasState::MainMenu);
  esc();
  EXPECT_TRUE(ExitPanelEventListner::Instance->isOpen());
  esc();
  EXPECT_FALSE(ExitPanelEventListner::Instance->isOpen());
  EXPECT_FALSE(engine_->quitRequested());
  EXPECT_EQ(engine_->activeScene().name(), "MenuScene");  // no ad, no other scene
}

// On an end panel Esc takes the panel's way on that brings no ad, from the frame the panel shows:
// back to the menu, the reward kept, no interstitial and no rewarded ad asked for.
TEST_F(WindowShotTest, EscOnAnEndPanelGoesBackToTheMenuWithoutAnAd) {
  PrefsManager::SetPrivacyPolicy(1);
  for (const auto panel : {MainCanvasManager::WinPanel, MainCanvasManager::FailPanel}) {
    SCOPED_TRACE(panel == MainCanvasManager::WinPanel ? "win panel" : "fail panel");
    Start(1);
    ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
    const int coins = PrefsManager::GetCoinsValue();
    hub().mainCanvasManager->ChangeState(panel);  // the panel's own interstitial comes with it
    Run(kFrame);
    platform::engine::LogCapture log;
    ASSERT_TRUE(PressBack(*engine_)) << "Esc did nothing";
    const int paid = PrefsManager::GetCoinsValue();
    Run(kFrame);
    PressBack(*engine_);  // a second Esc on the way out pays nothing more
    EXPECT_EQ(PrefsManager::GetCoinsValue(), paid);
    EXPECT_EQ(platform::engine::Time::timeScale(), 1);
    ASSERT_TRUE(RunUntil([&] { return engine_->activeScene().name() == "MenuScene"; }, 20));
    Run(3);  // a delayed ad would be asked for by now
    EXPECT_FALSE(log.AnyContaining("ShowInterstitial")) << "an interstitial on the way out";
    EXPECT_FALSE(log.AnyContaining("ADS_")) << "an ad on the way out";
    EXPECT_GT(PrefsManager::GetCoinsValue(), coins) << "the panel's reward was lost";
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), panel == MainCanvasManager::WinPanel ? 2 : 1);
  }
}

// The colours of the widget at `path` on the last picture, every other pixel inside a margin of
// a tenth of its size, row by row.
std::vector<uint32_t> ColoursIn(platform::engine::Engine& engine, const std::vector<uint8_t>& rgba,
                                const std::string& path) {
  std::vector<uint32_t> out;
  auto* object = engine.activeScene().Find(path);
  if (!object) {
    ADD_FAILURE() << "no " << path;
    return out;
  }
  const platform::ui::Rect r = platform::ui::RectTransform::Of(*object).screenRect();
  for (int y = static_cast<int>(r.y + 0.1f * r.height); y < r.y + 0.9f * r.height; y += 2)
    for (int x = static_cast<int>(r.x + 0.1f * r.width); x < r.x + 0.9f * r.width; x += 2) {
      if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
      const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;  // rows top down
      out.push_back(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    }
  return out;
}

size_t DistinctColours(std::vector<uint32_t> colours) {
  std::sort(colours.begin(), colours.end());
  return static_cast<size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

// How many of the two pictures' pixels differ clearly (by more than 24 in some channel).
int ChangedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  EXPECT_EQ(a.size(), b.size());
  int changed = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    for (const int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((a[i] >> shift) & 255) -
                   static_cast<int>((b[i] >> shift) & 255)) > 24) {
        ++changed;
        break;
      }
  return changed;
}

constexpr const char* kMissionPicture = "Canvas/MainMenu/Briefing/LevelImage";

// The menu's mission picture is the level itself, rendered: many colours, another level looks
// otherwise, and frames that change nothing in it do not render it again.
TEST_F(WindowShotTest, TheMissionPictureIsItsLevelRendered) {
  PrefsManager::SetPrivacyPolicy(1);
  std::vector<uint32_t> first;
  for (const int level : {0, 3}) {
    SCOPED_TRACE("level index " + std::to_string(level));
    Start(level, "MenuScene");
    Run(2);
    Shoot();
    const std::vector<uint32_t> seen = ColoursIn(*engine_, pixels_, kMissionPicture);
    EXPECT_GT(DistinctColours(seen), 100u) << "a flat picture";
    if (first.empty())
      first = seen;
    else
      EXPECT_GT(ChangedPixels(first, seen), static_cast<int>(seen.size() / 4))
          << "two levels share one picture";
  }
  const int renders = renderer_->pictures().renders();
  Run(0.5f);
  Shoot();
  Shoot();
  EXPECT_EQ(renderer_->pictures().renders(), renders) << "an unchanged picture rendered again";
}

// The weapon shop pictures every gun in its list, and the selected one turns on its card.
TEST_F(WindowShotTest, TheShopsGunsArePicturedAndTheSelectedOneTurns) {
  PrefsManager::SetPrivacyPolicy(1);
  Start(0, "MenuScene");
  Run(2);
  MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::WeaponShop);
  Run(0.5f);
  Shoot();
  for (const char* gun : {"Sig516", "QBU88"})
    EXPECT_GT(DistinctColours(ColoursIn(
                  *engine_, pixels_,
                  std::string("Canvas/WeaponShop/SniperList/Content/Gun ") + gun + "/Picture")),
              20u)
        << gun << "'s picture is flat";
  constexpr const char* kCard = "Canvas/WeaponShop/GunCard/GunPicture";
  const std::vector<uint32_t> before = ColoursIn(*engine_, pixels_, kCard);
  EXPECT_GT(DistinctColours(before), 20u) << "no gun on the card";
  Run(1);
  Shoot();
  EXPECT_GT(ChangedPixels(before, ColoursIn(*engine_, pixels_, kCard)), 100)
      << "the gun stood still";
}

// No two labels of the weapon shop are drawn over one another, whichever gun is shown, in either
// category, short of coins (the ad labels) or rich (the prices).
TEST_F(WindowShotTest, TheShopsLabelsNeverOverlap) {
  PrefsManager::SetPrivacyPolicy(1);
  for (const int coins : {0, 1000000}) {
    PrefsManager::SetCoinsValue(coins);
    Start(0, "MenuScene");
    Run(1);
    MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::WeaponShop);
    Run(0.5f);
    auto& ui = engine_->System<platform::ui::UiSystem>();
    const platform::engine::GameObject* shop = engine_->activeScene().Find("Canvas/WeaponShop");
    ASSERT_TRUE(shop);
    auto inShop = [&](const platform::ui::Text* text) {
      return text->transform().IsChildOf(shop->transform());
    };
    for (const char* category : {"SniperCategory", "PistolCategory"}) {
      ASSERT_TRUE(ui.Click(category)) << category;
      Run(0.2f);
      const std::string list = std::string("Canvas/WeaponShop/") +
                               (category[0] == 'S' ? "SniperList" : "PistolList") + "/Content";
      const platform::engine::GameObject* content = engine_->activeScene().Find(list);
      ASSERT_TRUE(content) << list;
      for (int e = 0; e < content->transform().childCount(); ++e) {
        // Entries out of the list's view cannot be tapped: pressed as the tap would.
        const platform::engine::GameObject& entry = content->transform().GetChild(e)->gameObject();
        const std::string path = list + "/" + entry.name();
        auto* button = entry.GetComponent<platform::ui::Button>();
        ASSERT_TRUE(button) << path;
        button->onClick.Invoke();
        Run(0.2f);
        Shoot();
        const auto& texts = renderer_->painter().drawnTexts();
        int seen = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
          if (!inShop(texts[i].widget)) continue;
          ++seen;
          for (size_t j = i + 1; j < texts.size(); ++j) {
            if (!inShop(texts[j].widget)) continue;
            const platform::ui::Rect both = platform::ui::Intersect(texts[i].box, texts[j].box);
            EXPECT_FALSE(both.width > 1 && both.height > 1)
                << coins << " coins, " << path << ": \"" << texts[i].widget->text() << "\" over \""
                << texts[j].widget->text() << "\"";
          }
        }
        EXPECT_GT(seen, 10) << path << ": the shop drew few labels";
      }
    }
  }
}

// The gun progression's panel shows the gun it fills towards, rendered from its model.
TEST_F(WindowShotTest, TheProgressionPanelShowsItsGun) {
  Start(1);
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  hub().mainCanvasManager->ChangeState(MainCanvasManager::ProgressionPanel);
  Run(0.5f);
  Shoot();
  EXPECT_GT(DistinctColours(ColoursIn(*engine_, pixels_, "Canvas/ProgressionPanel/GunShadow")), 20u)
      << "the gun's picture is flat";
}

// The gun progression's way on without an ad is its continue (or no thanks), which shows once
// the bar has filled: from then Esc takes it, on to the win panel.
TEST_F(WindowShotTest, EscOnTheGunProgressionGoesOnToTheWinPanelWithoutAnAd) {
  Start(1);
  ASSERT_TRUE(ReachCover()) << "the agent never reached its cover";
  MainCanvasManager& panels = *hub().mainCanvasManager;
  panels.ChangeState(MainCanvasManager::ProgressionPanel);
  Run(kFrame);
  platform::engine::LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return PressBack(*engine_); }, 10)) << "Esc never went on";
  EXPECT_TRUE(RunUntil([&] { return panels.CurrentState == MainCanvasManager::WinPanel; }, 3));
  EXPECT_FALSE(log.AnyContaining("ADS_")) << "an ad on the way on";
}

TEST_F(WindowShotTest, TheUiFontHoldsTheShopsChineseTexts) {
  const ImFont& font = renderer_->imgui().font();
  for (const char32_t c : std::u32string(U"看广告解锁升级"))
    EXPECT_NE(font.FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
        << "no glyph for U+" << std::hex << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace qorvan
