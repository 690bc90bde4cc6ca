#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/render/Picture.h"
#include "progress/GunProperties.h"
#include "scenes/AgentRig.h"
#include "scenes/LevelDesign.h"

namespace qorvan {

// The level's light and sky, on its object: what a mission is drawn in, and its preview too.
void AddLevelLook(platform::engine::GameObject& level, const LevelLook& look);
// A static box's look: its model stretched over the box, or the box in its colour and pattern.
void AddBoxLook(platform::engine::GameObject& box, const StaticBox& b);

// The mission's preview named by its briefing's picture (levelImageChange): the level's static
// geometry and props in its light, seen from its first cover as the agent will see it; "" when
// the briefing names no picture. The stage is made the first time the window shows it.
platform::render::Picture* AddLevelPicture(platform::engine::Scene& scene,
                                           platform::engine::GameObject& parent,
                                           const LevelDesign& level);

// One model in a studio light, filling the picture: a gun across it (`size` its box in the
// agent's hands) or, `tall`, a character standing in it (`size` unused). The model is placed
// when the window first shows the picture.
platform::render::Picture& AddModelPicture(platform::engine::Scene& scene,
                                           platform::engine::GameObject& parent,
                                           const std::string& name, const std::string& model,
                                           const platform::engine::Vec4& tint,
                                           const platform::engine::Vec3& size, bool tall);

// Where a gun model sits in a gun picture's stage: across it, a metre long, seen from its side.
// The shop's turntable holds its guns there.
platform::engine::GameObject& AddGunModel(platform::engine::Scene& scene,
                                          platform::engine::GameObject& stage,
                                          const std::string& name, const std::string& model,
                                          const platform::engine::Vec4& tint,
                                          const platform::engine::Vec3& playSize);
// The view of a gun picture onto AddGunModel's guns, in a studio light before a pale backdrop.
void FrameGun(platform::render::Picture& picture);

// How the agent's design draws a gun of the catalogue: its model, tint and box in the hands.
struct GunLook {
  std::string model;
  platform::engine::Vec4 tint{1};
  platform::engine::Vec3 size{1};
};
GunLook LookOfGun(const AgentDesign& agent, Category category, int gunEnum);
// The gun's picture in lists and panels: "gun_" and its name.
std::string GunPictureName(const std::string& gunName);

}  // namespace qorvan
