/*
 * Puts one skin's main and normal textures on the bullet's shape, once the shape is present and
 * the index in range.
 */
#include "mission/BulletDetail.h"

#include "platform/render/RenderShape.h"

namespace qorvan {

void BulletDetail::ApplySkin(int index) {
  platform::render::RenderShape* shape = material.get();
  if (!shape || index < 0 || index >= static_cast<int>(skins.size())) return;
  const Skin& skin = skins[static_cast<size_t>(index)];
  shape->SetTexture("_MainTex", skin.Main);
  shape->SetTexture("_BumpMap", skin.Normal);
}

}  // namespace qorvan
