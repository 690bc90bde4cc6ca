#include "scenes/PictureStages.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Environment.h"
#include "platform/render/ModelShape.h"
#include "platform/render/RenderShape.h"
#include "scenes/SceneTree.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::QuatFromEuler;
using platform::engine::Scene;
using platform::engine::Vec3;
using platform::engine::Vec4;
using PictureComponent = platform::render::Picture;

namespace {

// A mission's preview: wide, as the screen is, through the agent's eyes.
constexpr int kLevelPictureWidth = 320;
constexpr int kLevelPictureHeight = 200;
constexpr float kLevelPictureFov = 55;
constexpr float kStandingEyeHeight = 1.6f;
// Guns lie across their picture; characters stand in theirs.
constexpr int kGunPictureWidth = 200;
constexpr int kGunPictureHeight = 88;
// Every gun model in a picture is this long, or this high when its grip would stand taller;
// the view spans a little more than both.
constexpr float kGunLength = 0.95f;
constexpr float kGunHeight = 0.27f;
constexpr int kCharacterPictureSide = 300;
constexpr float kCharacterHeight = 1.8f;

// A studio for single models: the sun high behind the viewer's shoulder and a pale backdrop, so
// the dark guns and outfits stand out against it as they would not against a dark panel.
void Studio(PictureComponent& picture) {
  picture.sky = true;
  auto& light = picture.gameObject().AddComponent<platform::render::Environment>();
  light.sunDirection = platform::render::Environment::SunFrom(40, 235);
  light.sunStrength = 0.6f;
  light.ambient = 0.8f;
  light.skyTop = {0.58f, 0.64f, 0.72f};
  light.skyHorizon = {0.82f, 0.84f, 0.87f};
  light.groundTint = {0.62f, 0.63f, 0.66f};
}

}  // namespace

void AddLevelLook(GameObject& level, const LevelLook& look) {
  auto& air = level.AddComponent<platform::render::Environment>();
  air.sunDirection = platform::render::Environment::SunFrom(look.sunElevation, look.sunAzimuth);
  air.sunColour = look.sunColour;
  air.sunStrength = look.sunStrength;
  air.ambient = look.ambient;
  air.skyTop = look.skyTop;
  air.skyHorizon = look.skyHorizon;
  air.groundTint = look.groundTint;
  air.fogStart = look.fogStart;
  air.fogEnd = look.fogEnd;
}

void AddBoxLook(GameObject& box, const StaticBox& b) {
  if (!b.model.empty()) {
    box.AddComponent<platform::render::ModelShape>(b.model, b.colour).fit = b.size;
    return;
  }
  auto& shape = box.AddComponent<platform::render::RenderShape>(
      platform::render::RenderShape::Kind::Box, b.size, b.colour);
  shape.SetTexture("_MainTex", b.surface);
  shape.tiling = b.tiling;
}

PictureComponent* AddLevelPicture(Scene& scene, GameObject& parent, const LevelDesign& level) {
  const std::string& name = level.briefing.levelImageChange;
  if (name.empty()) return nullptr;
  GameObject& stage = Child(scene, "Picture " + name, parent);
  auto& picture = stage.AddComponent<PictureComponent>();
  picture.name = name;
  picture.width = kLevelPictureWidth;
  picture.height = kLevelPictureHeight;
  picture.fieldOfView = kLevelPictureFov;
  picture.sky = true;
  // The first cover's camera anchor, else the start with a standing agent's eyes.
  Pose view{level.playerStart.position + Vec3(0, kStandingEyeHeight, 0), level.playerStart.yaw,
            level.playerStart.pitch};
  if (!level.coverPointsIndexes.empty()) {
    const int stop = level.coverPointsIndexes.front();  // counted from 1
    if (stop >= 1 && static_cast<size_t>(stop) <= level.route.size())
      view = level.route[static_cast<size_t>(stop - 1)].camera;
  }
  picture.eye = view.position;
  picture.target = view.position + QuatFromEuler({view.pitch, view.yaw, 0}) * Vec3(0, 0, 10);
  // The level's design is kept by the game data for the whole run; the scene keeps the stage.
  const LevelDesign* design = &level;
  Scene* in = &scene;
  picture.build = [design, in](GameObject& root) {
    AddLevelLook(root, design->look);
    const auto place = [&](const StaticBox& b, const std::string& what) {
      GameObject& box = Child(*in, what, root, b.center);
      box.transform().SetLocalRotation(QuatFromEuler({0, b.yaw, 0}));
      AddBoxLook(box, b);
    };
    for (const StaticBox& b : design->geometry) place(b, "Box");
    for (const StaticBox& b : design->props) place(b, "Prop");
  };
  return &picture;
}

PictureComponent& AddModelPicture(Scene& scene, GameObject& parent, const std::string& name,
                                  const std::string& model, const Vec4& tint, const Vec3& size,
                                  bool tall) {
  GameObject& stage = Child(scene, "Picture " + name, parent);
  auto& picture = stage.AddComponent<PictureComponent>();
  picture.name = name;
  Scene* in = &scene;
  if (tall) {
    picture.width = picture.height = kCharacterPictureSide;
    picture.fieldOfView = 40;
    picture.eye = {0, 1.1f, 3.1f};
    picture.target = {0, 0.9f, 0};
    Studio(picture);
    picture.build = [in, model, tint](GameObject& root) {
      GameObject& body = Child(*in, "Model", root);
      // Facing the viewer, turned a little to show its depth.
      body.transform().SetLocalRotation(QuatFromEuler({0, 20, 0}));
      body.AddComponent<platform::render::ModelShape>(model, tint).height = kCharacterHeight;
    };
    return picture;
  }
  FrameGun(picture);
  picture.build = [in, model, tint, size](GameObject& root) {
    AddGunModel(*in, root, "Model", model, tint, size);
  };
  return picture;
}

GameObject& AddGunModel(Scene& scene, GameObject& stage, const std::string& name,
                        const std::string& model, const Vec4& tint, const Vec3& playSize) {
  GameObject& gun = Child(scene, name, stage);
  gun.SetLayer(PictureComponent::kLayer);  // made at once, not by the stage's builder
  // In the proportions it has in the agent's hands, every gun spans the same length, or the
  // same height when that would stand taller than the view (a pistol): each fills its picture.
  const Vec3 size = glm::max(playSize, Vec3(1e-3f));
  gun.AddComponent<platform::render::ModelShape>(model, tint).fit =
      size * std::min(kGunLength / size.z, kGunHeight / size.y);
  return gun;
}

void FrameGun(PictureComponent& picture) {
  Studio(picture);
  picture.width = kGunPictureWidth;
  picture.height = kGunPictureHeight;
  picture.fieldOfView = 24;
  // From the gun's left side, a little above: its muzzle (+z) points to the picture's right.
  // At this distance the view is 0.46 m high and, in the picture's proportions, 1.05 m wide.
  picture.eye = {1.08f, 0.1f, 0};
  picture.target = {0, 0, 0};
}

GunLook LookOfGun(const AgentDesign& agent, Category category, int gunEnum) {
  const bool pistol = category == Category::Pistol;
  const auto& models = pistol ? agent.pistolModels : agent.sniperModels;
  const auto& tints = pistol ? agent.pistolColours : agent.sniperColours;
  GunLook look;
  look.size = pistol ? agent.pistolSize : agent.sniperSize;
  const auto i = static_cast<size_t>(std::max(gunEnum, 0));
  if (i < models.size()) look.model = models[i];
  if (i < tints.size()) look.tint = tints[i];
  return look;
}

std::string GunPictureName(const std::string& gunName) {
  return "gun_" + gunName;
}

}  // namespace qorvan
