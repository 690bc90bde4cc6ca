/*
 * Stores texture names by slot in a list searched in order, with at most one entry per slot and no
 * empty names.
 */
#include "platform/render/RenderShape.h"

namespace qorvan::platform::render {

namespace {
// GetTexture returns a reference, so its empty answer needs storage that outlives the call.
const std::string kNone;
}  // namespace

void RenderShape::SetTexture(std::string_view slot, std::string_view texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it)
    if (it->slot == slot) {
      if (texture.empty()) {
        textures_.erase(it);
      } else {
        it->name = std::string(texture);
      }
      // Leaving here matters after the erase, which invalidates the iterator.
      return;
    }
  if (!texture.empty()) textures_.push_back({std::string(slot), std::string(texture)});
}

const std::string& RenderShape::GetTexture(std::string_view slot) const {
  for (const Texture& t : textures_)
    if (t.slot == slot) return t.name;
  return kNone;
}

}  // namespace qorvan::platform::render
