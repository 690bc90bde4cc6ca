#pragma once

namespace qorvan {

// The menu's full-screen panels; also the index into the state machine's panel list.
enum class MenuCanvasState {
  MainMenu = 0,
  Shop = 1,
  WeaponShop = 2,
  Settings = 3,
};

}  // namespace qorvan
