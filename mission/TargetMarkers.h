#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::render {
class RenderShape;
}

// Marks a sniper gun model; nothing reads its mesh.
class SniperScript : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::engine::GameObject> myMesh;
};

// Placed in the levels where objects were once spawned; it does nothing.
class ObjectSpawner : public platform::engine::Component {};

// The enemy look of each level colour; the values follow LevelScript::enemyColor.
class EnemiesTextureScript : public platform::engine::Component {
 public:
  enum EnemyColor { red = 0, white = 1, yellow = 2 };

  platform::engine::Ref<platform::render::RenderShape> enemyMaterial;
  std::string redTexture;
  std::string yellowTexture;
  std::string whiteTexture;
};

}  // namespace qorvan
