/*
 * Builds the third-person character of a level beside the scripted agent, which must already be
 * complete because its health, body, guns, camera and hit layers are read from it. The character
 * gets its own movement, weapon and health components, wired to each other by hand. Two small
 * helper components keep it in step while playing: one advances the camera values at each phase,
 * the other mirrors which gun the scripted hand shows.
 */
#include "scenes/ThirdPersonRig.h"

#include <string>

#include "ai/shooter/ShooterCharacter.h"
#include "mission/CameraManager.h"
#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "mission/ScriptedAgentAside.h"
#include "mission/ThirdPersonFollow.h"
#include "mission/ThirdPersonGun.h"
#include "mission/ThirdPersonHealth.h"
#include "mission/TovinMovement.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelShape.h"
#include "platform/render/RenderShape.h"
#include "platform/render/ThirdPersonCamera.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/CharacterMotor.h"
#include "platform/shooter/CharacterPlatform.h"
#include "platform/shooter/Gun.h"
#include "platform/shooter/ThirdPersonController.h"
#include "platform/shooter/ThirdPersonInput.h"
#include "scenes/EnemyRig.h"
#include "scenes/Grip.h"
#include "scenes/SceneTree.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Scene;
using platform::engine::Vec3;

namespace {

// Every phase start of a third-person level steps the camera manager to that phase's camera
// values; the level's record is picked when the level is shown.
class CameraPhases : public platform::engine::Component {
 public:
  platform::engine::Ref<CameraManager> manager;

 protected:
  // Subscribes only when both the hub and the camera manager exist; otherwise the token stays 0
  // and OnDisable has nothing to undo. Init comes before the subscription, so no phase change
  // reaches an unprepared manager.
  void OnEnable() override {
    ReferenceManager* hub = ReferenceManager::Instance.get();
    CameraManager* camera = manager.get();
    if (!hub || !camera) return;
    camera->Init();
    // Remembered so that OnDisable unsubscribes from this same hub, even if Instance has changed
    // by then.
    hub_ = hub;
    platform::engine::Ref<CameraPhases> self(this);
    token_ = hub->PhaseChanged.Subscribe([self] {
      if (self && self->manager) self->manager->ChangeCameraSetting();
    });
  }
  // Clearing the token and the hub lets the next OnEnable subscribe afresh, without leaving two
  // subscriptions behind.
  void OnDisable() override {
    if (ReferenceManager* hub = hub_.get(); hub && token_) hub->PhaseChanged.Unsubscribe(token_);
    token_ = 0;
    hub_ = {};
  }

 private:
  platform::engine::Ref<ReferenceManager> hub_;
  int token_ = 0;
};

// A pose is applied in the parent's space. Pitch goes in as the x angle and yaw as the y angle, in
// degrees, with no roll.
void PlaceAt(GameObject& object, const Pose& pose) {
  object.transform().SetLocalPosition(pose.position);
  object.transform().SetLocalRotation(platform::engine::QuatFromEuler({pose.pitch, pose.yaw, 0}));
}

// The character carries the scripted agent's guns in its own hand: a copy of each right-hand gun
// model, held in this body's grip and shown while the scripted hand shows that gun (the HUD
// picks it there).
class CarriedGuns : public platform::engine::Component {
 public:
  struct Pair {
    // Either side may be destroyed on its own; the handles are tested each frame and a broken pair
    // is passed over.
    platform::engine::Ref<GameObject> source, copy;
  };
  std::vector<Pair> guns;

 protected:
  // Runs on the hand, not on the copies, since a hidden copy could not switch itself back on.
  // SetActive is called only when the two states differ.
  void OnFrame() override {
    for (const Pair& p : guns)
      if (p.source && p.copy && p.copy->activeSelf() != p.source->activeSelf())
        p.copy->SetActive(p.source->activeSelf());
  }
};

void CarryGuns(Scene& scene, GameObject& hand, const QorvanController& scripted,
               platform::render::ModelShape& body) {
  auto& carried = hand.AddComponent<CarriedGuns>();
  for (const auto& source : scripted.RightHandGuns) {
    // Empty entries and guns without a model are skipped, so positions in the carried list need
    // not match those in RightHandGuns.
    const auto* look = source ? source->GetComponent<platform::render::ModelShape>() : nullptr;
    if (!look) continue;
    GameObject& copy = scene.CreateObject(source->name(), &hand.transform());
    auto& gun = copy.AddComponent<platform::render::ModelShape>(look->model, look->tint);
    gun.fit = look->fit;
    gun.holder = &body;
    // The sign of the hand's local x picks the side, so the hand must be positioned before the
    // guns are added.
    gun.bone = GripOnSide(hand.transform().localPosition().x);
    // Copies start hidden, and the next frame shows the one whose source is active.
    copy.SetActive(false);
    carried.guns.push_back({source.get(), &copy});
  }
}

}  // namespace

// Returns the character's movement, or null when the design has no third-person agent, in which
// case nothing is created. The objects belong to the scene under the level; the caller gets only a
// pointer.
TovinMovement* BuildThirdPersonRig(Scene& scene, GameObject& level, const LevelDesign& design,
                                   QorvanController& scripted) {
  if (!design.thirdPersonAgent) return nullptr;
  GameObject& agent = scene.CreateObject("ThirdPersonAgent", &level.transform());
  PlaceAt(agent, design.playerStart);
  // The centre is raised by 0.9, half the height of 1.8, so the capsule stands on the object's
  // origin at the feet.
  agent.AddComponent<platform::physics::CapsuleShape>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
  auto& health = agent.AddComponent<platform::shooter::CharacterHealth>();
  // The agent's health and damage rule are the designer's, whichever agent plays.
  if (const auto* designed =
          scripted.gameObject().GetComponent<platform::shooter::CharacterHealth>()) {
    // Health starts from the designed maximum, not from the scripted agent's current health, so
    // the character begins unhurt.
    health.MaxHealth = health.Health = designed->MaxHealth;
    health.DamageMultiplier = designed->DamageMultiplier;
  }
  auto& navigation = agent.AddComponent<platform::navigation::NavMeshAgent>();
  agent.AddComponent<platform::shooter::CharacterMotor>();
  auto& actor = agent.AddComponent<platform::shooter::Actor>();
  actor.Side = kAgentSide;
  auto& input = agent.AddComponent<platform::shooter::ThirdPersonInput>();
  agent.AddComponent<platform::shooter::ThirdPersonController>();
  auto& platformRide = agent.AddComponent<platform::shooter::CharacterPlatform>();
  auto& animator = agent.AddComponent<platform::animation::Animator>("agent");
  // The character wears the agent's body as designed: its model (posed by this character's
  // animator), or the plain shape of a design without one.
  platform::render::ModelShape* carrier = nullptr;
  // Three outcomes: a model is copied and can carry guns, a plain shape is copied, or no body is
  // made when there is no Player or "Model" child. Only the first sets carrier.
  if (scripted.Player)
    if (platform::engine::Transform* model = scripted.Player->transform().Find("Model")) {
      const GameObject& designed = model->gameObject();
      if (const auto* look = designed.GetComponent<platform::render::ModelShape>()) {
        auto& body = Child(scene, "Model", agent, model->localPosition())
                         .AddComponent<platform::render::ModelShape>(look->model, look->tint);
        body.height = look->height;
        body.fit = look->fit;
        carrier = &body;
      } else if (const auto* shape = designed.GetComponent<platform::render::RenderShape>()) {
        Child(scene, "Model", agent, model->localPosition())
            .AddComponent<platform::render::RenderShape>(shape->kind, shape->size, shape->color);
      }
    }
  auto& aside = agent.AddComponent<ScriptedAgentAside>();
  aside.scripted = &scripted;
  aside.health = &health;
  // The brains of the enemies see, hear and aim at the agent as a character of the other side.
  agent.AddComponent<ai::ShooterCharacter>().Side = kAgentSide;
  auto& hurt = agent.AddComponent<ThirdPersonHealth>();
  hurt.actor = &actor;
  hurt.animator = &animator;

  GameObject& gunObject = scene.CreateObject("Gun", &agent.transform());
  // Set before CarryGuns, which reads the x of 0.3 to choose the grip.
  gunObject.transform().SetLocalPosition({0.3f, 1.35f, 0.5f});
  // Guns are held by a model's grip, so a character with a plain shape or no body carries no
  // copies.
  if (carrier) CarryGuns(scene, gunObject, scripted, *carrier);
  auto& gun = gunObject.AddComponent<platform::shooter::Gun>();
  // Shots use the scripted agent's layers, so both agents can hit the same things.
  gun.HitMask = scripted._collisionLayer;
  gunObject.AddComponent<ThirdPersonGun>().gun = &gun;
  actor.Weapons.push_back({&gun, {}});

  auto& movement = agent.AddComponent<TovinMovement>();
  movement.myNavMeshAgent = &navigation;
  movement.actor = &actor;
  movement.characterPlatform = &platformRide;
  movement.myAnimator = &animator;
  // The list is indexed by level: for index 2 it grows to three entries, and only entry 2 is
  // filled while 0 and 1 stay empty. It must not be resized again while the reference below is in
  // use.
  movement.pointToMove.resize(static_cast<size_t>(design.index) + 1);
  MovementPoint& points = movement.pointToMove[static_cast<size_t>(design.index)];
  for (size_t i = 0; i < design.agentPoints.size(); ++i) {
    // Points hang under the level, not the agent, so they stay put while the character walks.
    // Their order is the design's order.
    GameObject& point = scene.CreateObject("AgentPoint " + std::to_string(i), &level.transform());
    PlaceAt(point, design.agentPoints[i]);
    points.pointToMove.emplace_back(&point);
  }

  auto& follow = agent.AddComponent<ThirdPersonFollow>();
  follow.follower = scripted.CameraFollower;
  follow.input = &input;
  // Without a camera the character is still built, but follow gets no camera values and no phase
  // stepping is added.
  if (platform::render::Camera* camera = scripted._camera.get()) {
    follow.cameraValues = camera->gameObject().GetComponent<platform::render::ThirdPersonCamera>();
    // The manager is assigned after the component is added, and OnEnable gives up without one, so
    // the level must be enabled after this line for the phases to be followed.
    agent.AddComponent<CameraPhases>().manager = camera->gameObject().GetComponent<CameraManager>();
  }
  return &movement;
}

}  // namespace qorvan
