#pragma once

#include <string>

#include "platform/data/DataError.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace qorvan {

namespace platform::render {
class Camera;
}

class ActionCamera;
class ReferenceManager;

// The designer values of the finishing cameras (data/bullet_camera.json). The defaults are those
// a scene built in code gets (tests), and match the shipped file.
struct BulletCameraDesign {
  using Vec3 = platform::engine::Vec3;

  float cruiseSpeed = 5;    // BulletTravel.maxSpeed
  float approachSpeed = 5;  // BulletTravel.minSpeed
  float actionDistance = 1.4f;
  float maskDistance = 0.4f;
  // The camera riding on the bullet, in the bullet's frame.
  Vec3 cameraOffset{0.12f, 0.05f, -0.5f};
  float cameraFieldOfView = 40;
  float motionBlur = 0.6f;
  Vec3 bulletSize{0.02f, 0.02f, 0.08f};
  std::string bulletModel = "bullet";  // in data/models, stretched to bulletSize
  std::string fireSound = "sniper_fire";
  std::string hitSound = "bullet_hit";
  std::string trailSound = "bullet_trail";
  // Where the pistol's finishing camera glides to, in its parent's frame.
  Vec3 pistolEndPosition{0, 0.6f, -2.5f};
};

// Reads data/bullet_camera.json; errors name the file and the JSON path.
platform::data::DataResult<BulletCameraDesign> LoadBulletCameraDesign(const std::string& file);

// The bullet camera (its one bullet with the riding camera rig) and the pistol's finishing move
// on the gameplay camera, wired to the hub.
ActionCamera& BuildBulletCameraRig(platform::engine::Scene& scene, ReferenceManager& hub,
                                   platform::render::Camera& gameplayCamera,
                                   const BulletCameraDesign& design);

}  // namespace qorvan
