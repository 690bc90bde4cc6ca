#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace qorvan::platform::engine {
class Engine;
}

namespace qorvan {

// The bot's hand on the screens around the missions: the consent dialog, the menu, the shops and
// the end panels. It reads what a player sees (which buttons are on screen and can be pressed,
// the prices and the coin balance shown) and answers with one tap at a time, a real touch at the
// button's centre, with a pause between taps as a person reading the screen would make.
class ScreenBot {
 public:
  explicit ScreenBot(unsigned seed) : random_(seed) {}

  // Once before every frame outside mission play. True while it has something to do here.
  bool Tick(platform::engine::Engine& engine);
  // A new screen visit: the menu after a mission, a new end panel. Resets what was tried.
  void NewVisit();

  // The last button tapped, for a stuck-screen report.
  const std::string& lastTap() const { return lastTap_; }
  int taps() const { return taps_; }

 private:
  struct Screen {
    std::vector<std::string> paths;  // clickable buttons, full paths
    bool Has(std::string_view name) const;
    const std::string* Find(std::string_view name) const;
    // The full path of the button of that name, or empty when it is not on screen.
    std::string Path(std::string_view name) const;
  };

  // The button to press now, or empty to wait.
  std::string Choose(platform::engine::Engine& engine, const Screen& screen);
  std::string ChooseInMenu(platform::engine::Engine& engine, const Screen& screen);
  std::string ChooseInWeaponShop(platform::engine::Engine& engine, const Screen& screen);
  bool Chance(float p);
  bool Once(const std::string& what);
  void Tap(platform::engine::Engine& engine, const std::string& path);

  std::mt19937 random_;
  std::vector<std::string> done_;  // what this visit already did
  std::vector<std::string> paths_;
  int browsed_ = 0;  // guns of the shop's list looked at in this visit
  float nextLookAt_ = 0;
  bool fingerDown_ = false;
  platform::engine::Vec2 fingerAt_{0};
  std::string lastTap_;
  float lastTapAt_ = 0;
  float adWaitUntil_ = 0;
  int taps_ = 0;
};

}  // namespace qorvan
