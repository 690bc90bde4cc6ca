/*
 * Keeps one process-wide table of 32 layer names, filled with the built-in ones on first use, and
 * translates between names, indices and masks through it.
 */
#include "platform/physics/Layers.h"

#include <array>

#include "platform/engine/Log.h"

namespace qorvan::platform::physics {
namespace {

using NameTable = std::array<std::string, Layers::kCount>;

void FillBuiltInNames(NameTable& names) {
  for (auto& n : names) n.clear();
  names[kDefaultLayer] = "Default";
  names[kIgnoreRaycastLayer] = "Ignore Raycast";
  names[kUILayer] = "UI";
}

NameTable& Names() {
  static NameTable names = [] {
    NameTable n;
    FillBuiltInNames(n);
    return n;
  }();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers are stored as empty strings, so without this check an empty name would match
  // the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

// The reference points into the shared table, so a later SetName or ResetNames changes the text
// the caller sees.
const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return Names()[static_cast<size_t>(layer)];
}

bool Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    engine::Log::Error("Layers::SetName: layer " + std::to_string(layer) + " is not in 0..31");
    return false;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

// With the built-in names, "Default" and "UI" give 1 | 32 = 33.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

void Layers::ResetNames() {
  FillBuiltInNames(Names());
}

}  // namespace qorvan::platform::physics
