#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/engine/Math.h"

namespace qorvan {

// A character the player can buy in the character panel.
struct CharacterDesign {
  std::string name;         // the object's name, under which its ownership is stored
  std::string displayName;  // what the panel shows
  std::string sprite;
  int price = 0;
  bool free = false;  // the character every player has
  // The model of data/models the sprite's picture shows, in this tint ("" for no picture).
  std::string model;
  platform::engine::Vec4 tint{1};
};

// The designer values of the splash, the menu scene and the pause panel (data/menus.json). The
// defaults are those a scene built in code gets (tests), and match the shipped file.
struct MenuDesign {
  using Vec2 = platform::engine::Vec2;
  using Vec4 = platform::engine::Vec4;

  int fontSize = 28;
  Vec2 buttonSize{280, 64};
  Vec4 background{0.08f, 0.1f, 0.13f, 1};
  Vec4 panel{0.14f, 0.17f, 0.22f, 0.96f};
  Vec4 button{0.2f, 0.45f, 0.75f, 1};
  Vec4 accent{0.95f, 0.7f, 0.15f, 1};

  // The labels every screen of the menus shows, by key (see kTextKeys).
  std::vector<std::pair<std::string, std::string>> texts;
  const std::string& Text(std::string_view key) const;

  float shopScrollPosition = 1;
  // Rewarded ads to watch for each multi-view coin pack.
  int views750 = 3, views1550 = 4, views2400 = 5, views3700 = 6, views5000 = 8;

  std::vector<CharacterDesign> characters{{"Agent", "AGENT", "", 0, true, "", {1, 1, 1, 1}}};

  float splashDelay = 1;
  bool splashShowsAppOpen = true;
  float loadingDelay = 0.2f;
};

// Reads data/menus.json; errors name the file and the JSON path.
platform::data::DataResult<MenuDesign> LoadMenuDesign(const std::string& file);
// The design a scene built in code gets: every label shows its key.
MenuDesign DefaultMenuDesign();

}  // namespace qorvan
