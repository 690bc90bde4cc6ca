#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qorvan::platform::physics {

// A layer mask has bit (1 << layer) set for every layer a query should see.
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUILayer = 5;
// What a ray sees when the caller has no particular layers in mind.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// The names of the 32 layers, shared by the whole game. Unnamed layers read as "".
class Layers {
 public:
  static constexpr int kCount = 32;

  // -1 when no layer has that name (or the name is empty).
  static int NameToLayer(std::string_view name);
  // "" for an unnamed layer or an index outside 0..31.
  static const std::string& LayerToName(int layer);
  // False (and nothing changes) for an index outside 0..31.
  static bool SetName(int layer, std::string name);
  // The mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  // Back to the built-in names (tests that rename layers restore them with this).
  static void ResetNames();
};

}  // namespace qorvan::platform::physics
