#include "app/campaign/ScreenBot.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progress/PrefsManager.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::Time;

namespace {

// A person takes a moment to read a screen before tapping.
constexpr float kReadSeconds = 0.4f;
// Seconds a tapped button gets to answer (an ad to load, a scene to start) before a second tap.
constexpr float kAnswerSeconds = 4;
// The finger that taps screens; the mission bot uses the first two.
constexpr int kTapFinger = 5;
// Guns the bot looks at in one shop visit before it gives up shopping.
constexpr int kBrowseLimit = 6;

std::string_view LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The buttons that ask for a rewarded ad.
bool IsAdButton(std::string_view name) {
  return name == "UnlockAdButton" || name == "ClaimButton" || name == "SkipButton";
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The first whole number in a label ("1500", "COST 3,000" reads 3000); -1 when there is none.
int NumberIn(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)))
      digits += c;
    else if (c != ',' && !digits.empty())
      break;
  }
  int value = -1;
  if (digits.empty() || digits.size() > 9) return -1;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The text of the first label at or under `path` (a price panel holds a coin and its number).
std::string LabelUnder(Engine& engine, std::string_view path) {
  GameObject* object = engine.activeScene().Find(path);
  if (!object || !object->activeInHierarchy()) return {};
  if (const auto* text = object->GetComponentInChildren<platform::ui::Text>()) return text->text();
  return {};
}

bool Shown(Engine& engine, std::string_view path) {
  GameObject* object = engine.activeScene().Find(path);
  return object && object->activeInHierarchy();
}

}  // namespace

bool ScreenBot::Screen::Has(std::string_view name) const {
  return Find(name) != nullptr;
}

std::string ScreenBot::Screen::Path(std::string_view name) const {
  const std::string* path = Find(name);
  return path ? *path : std::string();
}

const std::string* ScreenBot::Screen::Find(std::string_view name) const {
  for (const std::string& p : paths)
    if (LastPart(p) == name) return &p;
  return nullptr;
}

void ScreenBot::NewVisit() {
  done_.clear();
  browsed_ = 0;
}

bool ScreenBot::Chance(float p) {
  return std::uniform_real_distribution<float>(0, 1)(random_) < p;
}

bool ScreenBot::Once(const std::string& what) {
  if (std::find(done_.begin(), done_.end(), what) != done_.end()) return false;
  done_.push_back(what);
  return true;
}

bool ScreenBot::Tick(Engine& engine) {
  auto& feed = engine.System<platform::input::InputSystem>().feed();
  // A tap is a touch down one frame and up the next, where it went down.
  if (fingerDown_) {
    feed.TouchUp(kTapFinger, fingerAt_);
    fingerDown_ = false;
    nextLookAt_ = Time::unscaledTime() + kReadSeconds;
    return true;
  }
  if (Time::unscaledTime() < nextLookAt_ || Time::unscaledTime() < adWaitUntil_) return true;
  auto* ui = engine.FindSystem<platform::ui::UiSystem>();
  if (!ui) return false;
  paths_.clear();
  ui->ClickableButtons(paths_);
  Screen screen{std::move(paths_)};
  const std::string choice = Choose(engine, screen);
  paths_ = std::move(screen.paths);
  // A button that was just tapped is given time to answer before it is tapped again.
  const bool repeat = choice == lastTap_ && Time::unscaledTime() < lastTapAt_ + kAnswerSeconds;
  if (choice.empty() || repeat) {
    nextLookAt_ = Time::unscaledTime() + kReadSeconds;
    return false;
  }
  Tap(engine, choice);
  return true;
}

void ScreenBot::Tap(Engine& engine, const std::string& path) {
  GameObject* object = engine.activeScene().Find(path);
  if (!object) return;
  fingerAt_ = platform::ui::RectTransform::Of(*object).screenCenter();
  engine.System<platform::input::InputSystem>().feed().TouchDown(kTapFinger, fingerAt_);
  fingerDown_ = true;
  lastTap_ = path;
  lastTapAt_ = Time::unscaledTime();
  // An ad button's ad takes a moment to load; nothing else is pressed meanwhile.
  if (IsAdButton(LastPart(path))) adWaitUntil_ = lastTapAt_ + kAnswerSeconds;
  ++taps_;
}

std::string ScreenBot::Choose(Engine& engine, const Screen& s) {
  // Dialogs that stand in front of everything else.
  if (s.Has("AcceptButton")) return s.Path("AcceptButton");
  if (s.Has("OkButton")) return s.Path("OkButton");
  // Rate us: a star, then close what is left of the panel.
  for (const char* star : {"Star5", "Star4"})
    if (s.Has(star) && Once("rate")) return s.Path(Chance(0.5f) ? "Star5" : "Star4");
  if (s.Has("RateCloseButton")) return s.Path("RateCloseButton");
  // The gun-progression reward: sometimes watch the ad for the gun.
  if (s.Has("UnlockAdButton") && Once("unlock")) {
    if (Chance(0.3f)) return s.Path("UnlockAdButton");
    if (s.Has("NoThanksButton")) return s.Path("NoThanksButton");
  }
  if (s.Has("NoThanksButton")) return s.Path("NoThanksButton");
  if (s.Has("ProgressionContinueButton")) return s.Path("ProgressionContinueButton");
  // The win panel: sometimes the reward multiplier ad, then continue.
  if (s.Has("ClaimButton") && s.Has("ContinueButton") && Once("claim") && Chance(0.35f))
    return s.Path("ClaimButton");
  if (s.Has("ContinueButton") && !s.Has("PlayButton")) return s.Path("ContinueButton");
  // The fail panel: sometimes skip the level with an ad.
  if (s.Has("SkipButton") && Once("skip") && Chance(0.4f)) return s.Path("SkipButton");
  if (s.Has("FailContinueButton")) return s.Path("FailContinueButton");
  if (engine.activeScene().name() == "MenuScene") return ChooseInMenu(engine, s);
  return {};
}

std::string ScreenBot::ChooseInMenu(Engine& engine, const Screen& s) {
  // A daily reward on offer is taken.
  for (const std::string& p : s.paths)
    if (Contains(p, "Daily") && Once("reward:" + p)) return p;
  if (Shown(engine, "Canvas/WeaponShop")) return ChooseInWeaponShop(engine, s);
  // With coins to spend, a look in the weapon shop before the mission.
  if (s.Has("WeaponTab") && PrefsManager::GetCoinsValue() >= 500 && Once("shop"))
    return s.Path("WeaponTab");
  return s.Path("PlayButton");
}

std::string ScreenBot::ChooseInWeaponShop(Engine& engine, const Screen& s) {
  const int coins = PrefsManager::GetCoinsValue();
  const int price = NumberIn(LabelUnder(engine, "Canvas/WeaponShop/PurchaseButton/PricePanel"));
  const int upgrade = NumberIn(LabelUnder(engine, "Canvas/WeaponShop/UpgradeButton/UpgradePrice"));
  const std::string gun = std::to_string(browsed_);
  if (s.Has("PurchaseButton") && price > 0 && price <= coins && Once("buy" + gun))
    return s.Path("PurchaseButton");
  // A gun just bought goes into the hand.
  const bool bought = std::find(done_.begin(), done_.end(), "buy" + gun) != done_.end();
  if (bought && s.Has("EquipButton") && Once("equip" + gun)) return s.Path("EquipButton");
  if (s.Has("UpgradeButton") && upgrade > 0 && upgrade <= coins && Once("upgrade" + gun))
    return s.Path("UpgradeButton");
  // The next gun of the list, as far as a look through the shop goes.
  if (browsed_ < kBrowseLimit) {
    int index = 0;
    for (const std::string& p : s.paths) {
      if (!Contains(p, "List/Content/Gun ")) continue;
      if (index++ == browsed_ + 1) {
        ++browsed_;
        return p;
      }
    }
  }
  return s.Path("MissionTab");
}

}  // namespace qorvan
