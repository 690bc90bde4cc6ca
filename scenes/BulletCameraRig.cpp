/*
 * Loads the tuning of the finishing shots and builds the objects that play them. The load turns a
 * JSON file into a BulletCameraDesign or an error. The build reads that design, creates the bullet
 * and the action camera as two scene objects, and adds the pistol's move to the existing gameplay
 * camera. The travel component gets pointers to the bullet's models, blood, sound and riding
 * camera, the action camera gets the bullet, and the hub gets both finishing cameras.
 */
#include "scenes/BulletCameraRig.h"

#include "mission/ActionCamera.h"
#include "mission/BulletTravel.h"
#include "mission/CameraManager.h"
#include "mission/PistolActionCamera.h"
#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/JsonReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelShape.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderShape.h"
#include "platform/render/ThirdPersonCamera.h"
#include "platform/render/Trail.h"
#include "scenes/SceneTree.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Scene;
using platform::engine::Vec3;
using platform::render::RenderShape;

// Values are read straight through and the verdict comes once, from Finish at the end, so a design
// read with mistakes is not returned.
platform::data::DataResult<BulletCameraDesign> LoadBulletCameraDesign(const std::string& file) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  BulletCameraDesign d;
  platform::data::JsonReader flight = root.Field("flight");
  d.cruiseSpeed = flight.Float("cruiseSpeed");
  d.approachSpeed = flight.Float("approachSpeed");
  // The range test waits for root.ok(), so an earlier mistake is not reported again as a bad
  // range. With speeds 5 and 0 the second comparison is false and the load fails; the negated form
  // refuses NaN too.
  if (root.ok() && !(d.cruiseSpeed > 0 && d.approachSpeed > 0))
    flight.Fail({}, "cruiseSpeed and approachSpeed must be above 0");
  d.actionDistance = flight.Float("actionDistance");
  d.maskDistance = flight.Float("maskDistance");
  if (root.ok() && !(d.actionDistance > 0)) flight.Fail("actionDistance", "must be above 0");
  platform::data::JsonReader camera = root.Field("camera");
  d.cameraOffset = camera.Vec3("offset");
  d.cameraFieldOfView = camera.Float("fieldOfView");
  d.motionBlur = camera.Float("motionBlur");
  d.bulletSize = root.Vec3("bulletSize", d.bulletSize);
  d.bulletModel = root.String("bulletModel", d.bulletModel);
  platform::data::JsonReader sounds = root.Field("sounds");
  d.fireSound = sounds.String("fire");
  d.hitSound = sounds.String("hit");
  d.trailSound = sounds.String("trail");
  d.pistolEndPosition = root.Field("pistol").Vec3("endPosition");
  if (!root.Finish()) return root.error();
  return d;
}

ActionCamera& BuildBulletCameraRig(Scene& scene, ReferenceManager& hub,
                                   platform::render::Camera& gameplayCamera,
                                   const BulletCameraDesign& d) {
  // The bullet: inactive until the finishing shot; its camera rig rides on it until released.
  GameObject& bullet = scene.CreateObject("Bullet");
  bullet.SetActive(false);
  // The bullet's launch and flight sounds.
  auto& flightAudio = bullet.AddComponent<platform::audio::AudioSource>();
  flightAudio.loop = true;
  auto& travel = bullet.AddComponent<BulletTravel>();
  travel.maxSpeed = d.cruiseSpeed;
  travel.minSpeed = d.approachSpeed;
  travel.actions = {{"Hit", d.actionDistance, d.maskDistance}};
  travel.fire = d.fireSound;
  travel.hit = d.hitSound;
  travel.trail = d.trailSound;
  travel.audioSource = &flightAudio;
  // The flight's bullet and the one that strikes over the last stretch, each with the air it
  // parts streaming behind it.
  const auto bulletLook = [&](const char* name, GameObject& parent) -> GameObject& {
    GameObject& o = Child(scene, name, parent);
    o.AddComponent<platform::render::ModelShape>(d.bulletModel).fit = d.bulletSize;
    o.AddComponent<platform::render::Trail>();
    return o;
  };
  // The holder carries no shape; the drawn bullet is its child Spin. Travel gets the holder, so
  // moving or hiding that object takes the mesh and its trail along.
  GameObject& model = Child(scene, "BulletModel", bullet);
  bulletLook("Spin", model);
  travel.bulletModel = &model;
  GameObject& strike = bulletLook("Strike", bullet);
  strike.SetActive(false);
  travel.strikeModel = &strike;
  GameObject& blood = Child(scene, "Blood", bullet);
  // Activating the bullet must not set off the blood, so the effect waits for an explicit start.
  blood.AddComponent<platform::render::ParticleEffect>().playOnEnable = false;
  travel.blood = &blood;

  GameObject& rig = Child(scene, "CameraRig", bullet);
  // The offset sits on the lens, so the rig's own origin stays at the bullet. With the defaults
  // the lens is at z -0.5 and the streak, a child of the rig, at z 0.3, which is 0.8 ahead of it.
  GameObject& lens = Child(scene, "CameraAnimator", rig, d.cameraOffset);
  travel.cameraAnimator = &lens.AddComponent<platform::animation::Animator>("bulletcamera");
  auto& view = lens.AddComponent<platform::render::Camera>();
  view.fieldOfView = d.cameraFieldOfView;
  lens.AddComponent<platform::render::MotionBlur>(d.motionBlur);
  // Hidden at the hit: the streak seen in front of the lens during the flight.
  Child(scene, "Streak", rig, {0, 0, 0.3f})
      .AddComponent<RenderShape>(RenderShape::Kind::Plane, Vec3(0.05f, 0.05f, 0.05f),
                                 platform::engine::Vec4(1, 1, 1, 0.3f));

  // A separate root object: as a child of the bullet it would be inactive whenever the bullet is.
  GameObject& cameraObject = scene.CreateObject("ActionCamera");
  auto& action = cameraObject.AddComponent<ActionCamera>();
  action.audioSource = &cameraObject.AddComponent<platform::audio::AudioSource>();
  action.Bullet = &bullet;
  action.MainCamera = &gameplayCamera;
  action.fireSound = d.fireSound;
  auto& smoke = action.BulletParticles;
  smoke.name = "BulletSmoke";
  // Only a recipe is stored here. It captures nothing, so it can run after this function has
  // returned.
  smoke.build = [](GameObject& o) {
    auto& effect = o.AddComponent<platform::render::ParticleEffect>();
    effect.color = {0.8f, 0.8f, 0.8f, 0.6f};
    effect.lifetime = 0.6f;
  };
  hub.actionCam = &action;

  // The pistol's finish moves the gameplay camera itself.
  auto& pistol = gameplayCamera.gameObject().AddComponent<PistolActionCamera>();
  // Starts disabled, because it shares its object with the components that run the gameplay
  // camera.
  pistol.SetEnabled(false);
  pistol.endPosition = d.pistolEndPosition;
  // Both lookups find only components already on the object, so BuildCameraManager has to run on
  // this camera first.
  pistol.camManager = gameplayCamera.gameObject().GetComponent<CameraManager>();
  pistol.thirdPersonCamera =
      gameplayCamera.gameObject().GetComponent<platform::render::ThirdPersonCamera>();
  hub.pistolActionCamera = &pistol;
  return action;
}

}  // namespace qorvan
