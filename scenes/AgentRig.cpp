/*
 * Turns a JSON design file into the playable agent of a mission: body, guns, aim chain, camera and
 * shot effects. The work has two stages. LoadAgentDesign reads and checks the file into a plain
 * AgentDesign, and BuildAgentRig creates scene objects from such a design without checking it
 * again, so a design should pass the loader first. While building, it hands pointers to the new
 * objects to the QorvanController and to the ReferenceManager hub, through which other mission
 * code reaches them. Guns are told apart by array position, pistols before snipers, and that order
 * has to match in both hands and on the back.
 */
#include "scenes/AgentRig.h"

#include <string>

#include "mission/Agentcamerarotate.h"
#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "mission/playerrotate.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/JsonReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelShape.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderShape.h"
#include "platform/render/Tracer.h"
#include "platform/shooter/CharacterHealth.h"
#include "progress/PrefsManager.h"
#include "scenes/CameraSettingsDesign.h"
#include "scenes/Grip.h"
#include "scenes/SceneTree.h"
#include "shop/GunManager.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Scene;
using platform::engine::Vec3;
using platform::engine::Vec4;
using platform::render::ModelShape;
using platform::render::RenderShape;

namespace {

// LoadAgentDesign refuses a design with any other number of pistols, so the first sniper sits at
// index 4 of each hand's array.
constexpr int kPistolModels = 4;  // the sniper models follow them in the hands' arrays

// Reads one colour per gun entry. An entry without a colour still adds white, which keeps the list
// as long as the array, but it is also reported as a failure.
std::vector<Vec4> ReadColours(const platform::data::JsonReader& r, std::string_view key) {
  std::vector<Vec4> colours;
  platform::data::JsonReader list = r.Field(key);
  for (size_t i = 0; i < list.Size(); ++i) {
    platform::data::JsonReader entry = list.At(i);
    colours.push_back(entry.Colour("colour", Vec4(1)));
    if (!entry.Has("colour")) entry.Fail({}, "expected {\"colour\": [r, g, b]}");
  }
  return colours;
}

// Each gun entry's "model" (data/models), or "" for a plain box of the gun's size.
std::vector<std::string> ReadModels(const platform::data::JsonReader& r, std::string_view key) {
  // Walks the same array that ReadColours walks, so index i in both results describes the same
  // gun. A missing model is allowed here, unlike a missing colour.
  std::vector<std::string> models;
  platform::data::JsonReader list = r.Field(key);
  for (size_t i = 0; i < list.Size(); ++i) models.push_back(list.At(i).String("model", ""));
  return models;
}

// A gun or body drawn by its model when the design names one, else by the plain shape. A model
// held by `holder` hangs from its `bone` while the body has that bone.
void AddLook(GameObject& o, const std::string& model, RenderShape::Kind kind, const Vec3& size,
             const Vec4& colour, ModelShape* holder, const char* bone) {
  // The plain shape ignores holder and bone: it stays fixed to its parent object instead of
  // following a hand's bone.
  if (model.empty()) {
    o.AddComponent<RenderShape>(kind, size, colour);
    return;
  }
  auto& look = o.AddComponent<ModelShape>(model, colour);
  // The model is given the same size the plain box would have had, so the design's sizes hold for
  // either look.
  look.fit = size;
  if (holder && bone) {
    look.holder = holder;
    look.bone = bone;
  }
}

// Packs a list of layer numbers into one bit per layer: [0, 3] gives 1 | 8 = 9, a repeated layer
// changes nothing, and an empty list gives 0. A number out of range is reported and never shifted,
// because shifting a 32-bit value by a negative amount or by 32 or more is undefined.
uint32_t ReadLayerMask(const platform::data::JsonReader& r, std::string_view key) {
  uint32_t mask = 0;
  platform::data::JsonReader list = r.Field(key);
  for (size_t i = 0; i < list.Size(); ++i) {
    const int layer = list.IntAt(i);
    if (layer < 0 || layer >= platform::physics::Layers::kCount)
      list.Fail({}, "layer " + std::to_string(layer) + " is not in 0..31");
    else
      mask |= 1u << layer;
  }
  return mask;
}

// One gun model per catalogue entry under a hand: 4 pistols, then the snipers; all hidden until
// the HUD picks the current gun.
// In a hand (`holder` set) they follow the body's grip on that side.
void BuildGunModels(Scene& scene, GameObject& hand, const AgentDesign& d,
                    std::vector<QorvanController::GameObjectRef>& models,
                    ModelShape* holder = nullptr) {
  // The side comes from the hand's own local x, so the hand must already be in its place when this
  // runs. The holster also gets a bone name here, but it passes no holder and AddLook then drops
  // the name.
  const char* bone = GripOnSide(hand.transform().localPosition().x);
  // The colour list decides how many guns are built; a model list that is shorter just leaves the
  // remaining guns as boxes.
  for (size_t i = 0; i < d.pistolColours.size(); ++i) {
    GameObject& gun = Child(scene, "Pistol " + std::to_string(i), hand);
    AddLook(gun, i < d.pistolModels.size() ? d.pistolModels[i] : "", RenderShape::Kind::Box,
            d.pistolSize, d.pistolColours[i], holder, bone);
    gun.SetActive(false);
    // Append order is the gun's index from here on, so this loop has to stay ahead of the sniper
    // loop.
    models.emplace_back(&gun);
  }
  for (size_t i = 0; i < d.sniperColours.size(); ++i) {
    GameObject& gun = Child(scene, "Sniper " + std::to_string(i), hand);
    AddLook(gun, i < d.sniperModels.size() ? d.sniperModels[i] : "", RenderShape::Kind::Box,
            d.sniperSize, d.sniperColours[i], holder, bone);
    gun.SetActive(false);
    models.emplace_back(&gun);
  }
}

}  // namespace

// Reads the sections in turn and gives back either a full design or the reader's error. The range
// checks ask root.ok() first, so they judge values only while the reading has gone well and don't
// pile a second complaint on a missing field.
platform::data::DataResult<AgentDesign> LoadAgentDesign(const std::string& file) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  AgentDesign d;
  platform::data::JsonReader aim = root.Field("aim");
  d.horizontalSensitivity = aim.Float("horizontalSensitivity");
  d.verticalSensitivity = aim.Float("verticalSensitivity");
  d.aimSensitivity = aim.Float("aimSensitivity");
  d.minimumY = aim.Float("minimumY");
  d.maximumY = aim.Float("maximumY");
  // Equal limits pass, which pins the vertical aim to a single angle.
  if (root.ok() && d.minimumY > d.maximumY) aim.Fail("minimumY", "is above maximumY");

  platform::data::JsonReader cover = root.Field("cover");
  d.swaySpeed = cover.Float("swaySpeed");
  if (root.ok() && d.swaySpeed <= 0) cover.Fail("swaySpeed", "must be above 0");
  d.coverCameraMirror = cover.Vec3("cameraMirror");
  d.coverCameraNormal = cover.Vec3("cameraNormal");
  d.rotationOffsetMirror = cover.Vec3("rotationOffsetMirror");
  d.rotationOffsetNormal = cover.Vec3("rotationOffsetNormal");

  platform::data::JsonReader hands = root.Field("hands");
  d.leftHand = hands.Vec3("left");
  d.rightHand = hands.Vec3("right");
  d.muzzleMirror = hands.Vec3("muzzleMirror");
  d.muzzleNormal = hands.Vec3("muzzleNormal");

  platform::data::JsonReader shot = root.Field("shot");
  d.shotLayers = ReadLayerMask(shot, "layers");
  d.agentLayer = shot.Int("agentLayer");
  if (root.ok() && (d.agentLayer < 0 || d.agentLayer >= platform::physics::Layers::kCount))
    shot.Fail("agentLayer", "must be in 0..31");
  // The body is put on agentLayer and this mask becomes the controller's collision mask, so the
  // two must not overlap. With layers [0, 3] the mask is 9; an agentLayer of 3 gives 9 & 8 = 8 and
  // is refused, while 2 gives 9 & 4 = 0 and passes. The range check above must come first, since
  // this line shifts by agentLayer.
  if (root.ok() && (d.shotLayers & (1u << d.agentLayer)))
    shot.Fail("layers", "must not hold the agent's own layer");

  platform::data::JsonReader crosshair = root.Field("crosshair");
  d.crosshairLineLength = crosshair.Float("lineLength");
  d.crosshairLineWidth = crosshair.Float("lineWidth");
  d.crosshairSpace = crosshair.Float("space");
  if (root.ok() && (d.crosshairLineLength < 0 || d.crosshairLineWidth < 0))
    crosshair.Fail({}, "bar sizes must not be negative");

  platform::data::JsonReader health = root.Field("health");
  d.maxHealth = health.Float("maxHealth");
  d.damageMultiplier = health.Float("damageMultiplier");
  if (root.ok() && d.maxHealth <= 0) health.Fail("maxHealth", "must be above 0");

  platform::data::JsonReader looks = root.Field("looks");
  d.bodySize = looks.Vec3("bodySize");
  // The design's own initial value is passed as the fallback for an entry the file leaves out; the
  // other looks colours and the body model work the same way.
  d.bodyColour = looks.Colour("bodyColour", d.bodyColour);
  d.pistolSize = looks.Vec3("pistolSize");
  d.sniperSize = looks.Vec3("sniperSize");
  d.pistolColours = ReadColours(looks, "pistols");
  d.sniperColours = ReadColours(looks, "snipers");
  d.pistolModels = ReadModels(looks, "pistols");
  d.sniperModels = ReadModels(looks, "snipers");
  d.bodyModel = looks.String("model", d.bodyModel);
  if (root.ok() && static_cast<int>(d.pistolColours.size()) != kPistolModels)
    looks.Fail("pistols", "needs exactly " + std::to_string(kPistolModels) + " pistol models");
  // Unlike the pistols, the number of snipers is free as long as there is one, because they come
  // last in the arrays and shift nothing.
  if (root.ok() && d.sniperColours.empty()) looks.Fail("snipers", "needs a sniper model");
  d.muzzleColour = looks.Colour("muzzleColour", d.muzzleColour);
  d.impactColour = looks.Colour("impactColour", d.impactColour);
  d.bloodColour = looks.Colour("bloodColour", d.bloodColour);

  platform::data::JsonReader sounds = root.Field("sounds");
  d.footstepsClip = sounds.String("footsteps");
  if (root.Has("cameraSettings"))
    d.cameraSettings = ReadCameraSettings(root.Field("cameraSettings"));

  // Problems found along the way surface here. On failure the partly filled design is dropped and
  // the caller gets the error alone.
  if (!root.Finish()) return root.error();
  return d;
}

// The returned controller is a component of the new Agent object, so the reference is good only as
// long as that object lives.
QorvanController& BuildAgentRig(Scene& scene, ReferenceManager& hub, const AgentDesign& d) {
  // The agent: its object stays at the level's start pose, its body runs the route.
  GameObject& agent = scene.CreateObject("Agent");
  auto& controller = agent.AddComponent<QorvanController>();
  hub.qorvanController = &controller;
  auto& health = agent.AddComponent<platform::shooter::CharacterHealth>();
  health.MaxHealth = d.maxHealth;
  health.Health = d.maxHealth;
  health.DamageMultiplier = d.damageMultiplier;
  health.IsTakingDamage = false;  // behind cover until the first zoom
  hub.characterHealth = &health;

  GameObject& body = Child(scene, "Body", agent);
  body.SetLayer(d.agentLayer);
  body.AddComponent<platform::animation::Animator>("agent");
  // The body's origin is at its feet; its shape and model stand on it.
  const Vec3 middle{0, 0.5f * d.bodySize.y, 0};
  // The capsule takes half the body's width as its radius. For a body 0.6 wide and 1.8 high that
  // is 0.3, with the centre raised to 0.9.
  body.AddComponent<platform::physics::CapsuleShape>(0.5f * d.bodySize.x, d.bodySize.y).center =
      middle;
  // Stays null for a plain body. The hand guns then get no holder and keep to the fixed hand
  // positions of the design.
  ModelShape* look = nullptr;
  if (d.bodyModel.empty()) {
    Child(scene, "Model", body, middle)
        .AddComponent<RenderShape>(RenderShape::Kind::Capsule, d.bodySize, d.bodyColour);
  } else {
    // No offset here, in contrast to the capsule look above: the model is placed by its feet, the
    // capsule by its middle.
    look = &Child(scene, "Model", body).AddComponent<ModelShape>(d.bodyModel);
    look->height = d.bodySize.y;
  }
  controller.Player = &body;
  controller._playeranim = body.GetComponent<platform::animation::Animator>();
  hub.playerObject = &body;
  auto& footsteps = body.AddComponent<platform::audio::AudioSource>(d.footstepsClip);
  footsteps.loop = true;
  controller.footStepsSound = &footsteps;

  controller.cameraTargetPositionIsMirror =
      &Child(scene, "CoverCameraMirror", body, d.coverCameraMirror);
  controller.cameraTargetPositionIsNotMirror =
      &Child(scene, "CoverCameraNormal", body, d.coverCameraNormal);
  // The field without a suffix holds the mirrored offset, so the pair must not be swapped by going
  // on the names alone.
  controller.agentCharacterRotationOffset = d.rotationOffsetMirror;
  controller.agentCharacterRotationOffsetNotMirror = d.rotationOffsetNormal;
  controller.swaySpeed = d.swaySpeed;

  GameObject& leftHand = Child(scene, "LeftHandGuns", body, d.leftHand);
  GameObject& rightHand = Child(scene, "RightHandGuns", body, d.rightHand);
  controller.LeftHandGunParent = &leftHand;
  controller.RigtHandGunParent = &rightHand;
  // Both hands get a full set in the same order, so one index means the same gun on either side.
  BuildGunModels(scene, leftHand, d, controller.LeftHandGuns, look);
  BuildGunModels(scene, rightHand, d, controller.RightHandGuns, look);
  // The equipped guns carried on the back, shown by the gun manager as the mission starts.
  // Slung upright across the back, so from behind it shows as a strip over the shoulder.
  GameObject& holster = Child(scene, "Holster", body, {0.12f, 1.1f, -0.28f});
  holster.transform().SetLocalRotation(platform::engine::QuatFromEuler({90, 0, 15}));
  std::vector<QorvanController::GameObjectRef> carried;
  // Built without a holder, so these copies stay on the holster and don't follow the hands' grip.
  BuildGunModels(scene, holster, d, carried);
  auto& guns = holster.AddComponent<GunManager>();
  const auto pistols = static_cast<std::ptrdiff_t>(d.pistolColours.size());
  // Cuts the combined list at the pistol count: with 4 pistols and 3 snipers, entries 0 to 3 go to
  // pistols and 4 to 6 to snipers. The list must hold at least that many guns, which it does
  // because BuildGunModels adds one per colour.
  guns.pistols.assign(carried.begin(), carried.begin() + pistols);
  guns.snipers.assign(carried.begin() + pistols, carried.end());
  hub.gunManager = &guns;
  // Slot 0 is the mirrored side and slot 1 the normal one. Both hang from the body, so they move
  // and turn with it.
  controller.Aimpoint[0] = &Child(scene, "AimpointMirror", body, d.muzzleMirror);
  controller.Aimpoint[1] = &Child(scene, "AimpointNormal", body, d.muzzleNormal);

  // The camera rig: follower → horizontal aim → vertical aim → zoom rig → zoom arm → camera.
  GameObject& follower = scene.CreateObject("CameraFollower");
  controller.CameraFollower = &follower;
  GameObject& horizontal = Child(scene, "HorizontalAim", follower);
  auto& aimX = horizontal.AddComponent<playerrotate>();
  // The player's stored sensitivity scales the rig's full turn, from the mission's start.
  const float feel = PrefsManager::GetAimSensitivity();
  // A design value of 8 with the default stored feel of 0.25 gives 2. The current and the normal
  // sensitivity start out equal, and the aiming one is scaled by the same factor, so their ratio
  // stays as designed.
  aimX.normalSens = aimX.sensitivityX = d.horizontalSensitivity * feel;
  aimX.aimSens = d.aimSensitivity * feel;
  aimX.SetEnabled(false);  // only aims while standing at a cover
  controller._playerRotate = &aimX;
  GameObject& vertical = Child(scene, "VerticalAim", horizontal);
  auto& aimY = vertical.AddComponent<Agentcamerarotate>();
  aimY.normalSens = aimY.sensitivityY = d.verticalSensitivity * feel;
  aimY.aimSens = d.aimSensitivity * feel;
  // The loader has made sure that the minimum is not above the maximum.
  aimY.minimumY = d.minimumY;
  aimY.maximumY = d.maximumY;
  controller._agentRotate = &aimY;
  GameObject& zoomRig = Child(scene, "ZoomRig", vertical, {0, 0.3f, 0});
  GameObject& zoomArm = Child(scene, "ZoomArm", zoomRig);
  GameObject& camera = Child(scene, "Camera", zoomArm);
  camera.SetTag("MainCamera");
  controller._camera = &camera.AddComponent<platform::render::Camera>();
  BuildCameraManager(camera, d.cameraSettings);

  controller._collisionLayer = d.shotLayers;
  controller.crosshairLineLength = d.crosshairLineLength;
  controller.crosshairLineWidth = d.crosshairLineWidth;
  controller.crosshairSpace = controller.orignalCrosshairSpace = d.crosshairSpace;

  GameObject& muzzle = scene.CreateObject("Muzzle");
  auto& flash = muzzle.AddComponent<platform::render::ParticleEffect>();
  // Keeps the flash from going off as soon as its object is enabled; the controller gets a pointer
  // to play it when needed.
  flash.playOnEnable = false;
  flash.color = d.muzzleColour;
  flash.lifetime = 0.08f;
  controller.Muzzle = &flash;
  controller.tracer = &scene.CreateObject("Tracer").AddComponent<platform::render::Tracer>();
  // Makes one idle effect on an object of its own. The pointer it returns stays good after the
  // call because the component belongs to the scene object, not to this lambda.
  const auto impact = [&](const char* name, const Vec4& colour, int count, float size,
                          float lifetime) {
    auto& puff = scene.CreateObject(name).AddComponent<platform::render::ParticleEffect>();
    puff.playOnEnable = false;
    puff.color = colour;
    puff.count = count;
    puff.size = size;
    puff.lifetime = lifetime;
    return &puff;
  };
  controller.impactDust = impact("ImpactDust", d.impactColour, 14, 0.06f, 0.45f);
  // Sparks share the muzzle flash's colour and are fewer, smaller and shorter-lived than the dust.
  controller.impactSparks = impact("ImpactSparks", d.muzzleColour, 8, 0.02f, 0.2f);

  // One blood effect, moved to every hit and played again there.
  GameObject& blood = scene.CreateObject("BloodEffect");
  auto& splash = blood.AddComponent<platform::render::ParticleEffect>();
  splash.playOnEnable = false;
  splash.color = d.bloodColour;
  // Droplets, not chunks: many and small, thinned out at the lower graphics levels.
  splash.count = 36;
  splash.size = 0.035f;
  splash.lifetime = 0.6f;
  // The hub gets the object and not the effect component, since a hit has to move the object
  // before the effect plays.
  hub.bloodParticle = &blood;
  return controller;
}

}  // namespace qorvan
