#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}
namespace platform::audio {
class AudioSource;
}

class ReferenceManager;

// A scripted walker: it loops round its waypoints and, once the level is alerted, turns to its
// target and fires its muzzle flash every 2 s.
class AgentmoveToWaypoint : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;

  std::vector<Ref<platform::engine::GameObject>> Waypoints;
  Ref<platform::audio::AudioSource> audio;
  Ref<platform::engine::GameObject> target;  // faced when alerted
  int index = 0;
  Ref<platform::animation::Animator> anim;
  bool isdead = false;
  bool isAlerted = false;
  Ref<platform::engine::GameObject> Muzzle;
  float time = 0;

  void setAlerted() { isAlerted = true; }
  // Replays the muzzle flash.
  void sparkMuzzle();

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  platform::engine::Transform* Waypoint(int i) const;
  // Turns over 0.5 s; asked again for the same heading it lets the running turn finish.
  void TurnTo(const platform::engine::Vec3& point);

  platform::tween::Tween turn_;
  platform::engine::Quat turnGoal_{1, 0, 0, 0};
  Ref<ReferenceManager> alarmHub_;
  int alarmToken_ = 0;
};

}  // namespace qorvan
