/*
 * Declares a scene component that holds a reference to the agent and relays three control requests
 * to it, reachable through one static reference that is set on creation and handed back on
 * destruction.
 */
#pragma once

#include "mission/bl_LevelData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace qorvan {

namespace platform::audio {
class AudioSource;
}

class QorvanController;

// Scene-level switchboard that HUD controls may be bound to; forwards to the agent.
class QorvanGameManager : public platform::engine::Component {
 public:
  using GameObjectRef = platform::engine::Ref<platform::engine::GameObject>;

  static inline platform::engine::Ref<QorvanGameManager> instance;

  QorvanGameManager();

  GameObjectRef Scope;
  GameObjectRef TapToZoom;
  GameObjectRef Hand;
  GameObjectRef shootIcon;
  GameObjectRef EndCard;
  platform::engine::Ref<platform::audio::AudioSource> fireSOund;
  bool isZoomed = false;
  platform::engine::Ref<QorvanController> qorvanController;
  bl_LevelData levelData;
  // Stays 0 until OnCreate reads the mission's level, so it is not meaningful before then.
  int CurrentLevel = 0;

  void OnZoom();
  void ZoomOut();
  void OnShoot();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace qorvan
