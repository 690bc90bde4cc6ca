#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"

namespace qorvan::platform::window {

// A stable colour between 0.6 and 1 per channel for a texture's or a sprite's name: without
// image files, the game's textures and sprites show as tints that tell them apart.
inline engine::Vec3 NameTint(std::string_view name) {
  uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  auto channel = [](uint32_t bits) { return 0.6f + 0.4f * static_cast<float>(bits & 255) / 255; };
  return {channel(h), channel(h >> 8), channel(h >> 16)};
}

}  // namespace qorvan::platform::window
