#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace qorvan {

namespace platform::ui {
class Text;
}

class LevelScript;
class LevelController;
class MainCanvasManager;
class GameHudEventListener;
class QorvanController;
class AiStateMachineManager;
class ActionCamera;
class PistolActionCamera;
class SniperBossScript;
class VictimAi;
class HealthDepleteEffectEventListner;
class FailPanelEventListner;
class WinPanelEventListener;
class ProgressionEventListner;
class ObjPanelEventListener;
class FeedbackHandler;
class RewardMultipliyerPanelManager;
class GunManager;
namespace platform::shooter {
class CharacterHealth;
}

// The gameplay scene's hub. Every gameplay component reaches its neighbours through Instance;
// it owns the phase counter that moves the agent from cover to cover.
class ReferenceManager : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  static inline platform::engine::Ref<ReferenceManager> Instance;
  static inline int LevelPhase = -1;
  static inline int CurrentLevel = 0;
  static inline Ref<qorvan::LevelScript> LevelScript;

  float CrosshairAlpha = 0;
  Ref<GunManager> gunManager;
  Ref<FailPanelEventListner> failPanel;
  Ref<qorvan::GameHudEventListener> gameHudEventListener;
  bool isStandingLeft = false;
  bool isStandingRight = false;
  Ref<qorvan::AiStateMachineManager> aiStateMachineManager;
  platform::engine::Event<> Alarm;
  // A new phase began (LevelPhase holds it): what walks the agent there listens.
  platform::engine::Event<> PhaseChanged;
  Ref<platform::shooter::CharacterHealth> characterHealth;
  // The agent's hit damage on an enemy, pistol and sniper; the agent's guns set them when the
  // mission starts.
  float damageToEnemies = 30;
  float sniperDamageToEnemies = 1000;
  float WeaponDamage(bool sniper) const { return sniper ? sniperDamageToEnemies : damageToEnemies; }
  float damageByEnemies = 30;
  GameObjectRef playerObject;
  Ref<qorvan::LevelController> levelController;
  Ref<ObjPanelEventListener> objPanel;
  Ref<qorvan::MainCanvasManager> mainCanvasManager;
  Ref<WinPanelEventListener> winPanel;
  Ref<ProgressionEventListner> progressionEventListner;
  Ref<HealthDepleteEffectEventListner> healthDepleteEffectEventListner;
  GameObjectRef bloodParticle;
  int cosairSize = 100;
  Ref<FeedbackHandler> feedbackHandler;
  Ref<ActionCamera> actionCam;
  Ref<qorvan::PistolActionCamera> pistolActionCamera;
  bool rewardSniper = false;
  Ref<qorvan::SniperBossScript> sniperBossScript;
  Ref<qorvan::VictimAi> victimAi;
  Ref<platform::ui::Text> AmmoTxt;
  GameObjectRef ReloadTxt;
  Ref<RewardMultipliyerPanelManager> rewardMultipliyerPanelManager;
  Ref<qorvan::QorvanController> qorvanController;
  float wait = 0;

  // Starts the next phase: at once for the first, 0.3 s of real time later for the others.
  void PhaseChanger();

  enum class MissionOutcome { None, Won, Failed };
  // A mission ends once: the first caller that wins or fails it gets true, every later one
  // false. The win screen's later panel switches do not go through here.
  bool EndMission(MissionOutcome outcome);
  MissionOutcome missionOutcome() const { return outcome_; }
  // The agent died: the fail panel follows after a second, unless the mission already ended.
  void AgentDied();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void PhaseStep();
  bool HasPhase(int phase) const;

  MissionOutcome outcome_ = MissionOutcome::None;
};

}  // namespace qorvan
