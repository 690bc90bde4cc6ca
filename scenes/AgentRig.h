#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mission/CameraSettings.h"
#include "platform/data/DataError.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace qorvan {

class ReferenceManager;
class QorvanController;

// The designer values of the player's agent (data/agent.json). The defaults are those a scene
// built in code gets (tests), and match the shipped file.
struct AgentDesign {
  using Vec3 = platform::engine::Vec3;
  using Vec4 = platform::engine::Vec4;

  // Aim: degrees per 10 pixels of drag, and the vertical limits.
  float horizontalSensitivity = 6;
  float verticalSensitivity = 6;
  float aimSensitivity = 2;  // while the "Aim" button is held
  float minimumY = -70;
  float maximumY = 70;

  // At a cover: where the camera follower settles and how the body turns while zoomed, in the
  // body's frame; the easing rate of both.
  float swaySpeed = 2;
  Vec3 coverCameraMirror{-0.6f, 1.55f, -1.3f};
  Vec3 coverCameraNormal{0.6f, 1.55f, -1.3f};
  Vec3 rotationOffsetMirror{0, 15, 0};
  Vec3 rotationOffsetNormal{0, -15, 0};

  // Hands and muzzle points, in the body's frame.
  Vec3 leftHand{-0.3f, 1.3f, 0.35f};
  Vec3 rightHand{0.3f, 1.3f, 0.35f};
  Vec3 muzzleMirror{-0.3f, 1.35f, 0.9f};
  Vec3 muzzleNormal{0.3f, 1.35f, 0.9f};

  // The shot's ray sees these layers; the agent's own hit shape is on agentLayer, which enemy
  // projectiles aim at.
  uint32_t shotLayers = 1u << 0;
  int agentLayer = 8;

  float crosshairLineLength = 10;
  float crosshairLineWidth = 2;
  float crosshairSpace = 3;

  float maxHealth = 100;
  float damageMultiplier = 1;

  // Looks: the body, the gun models (4 pistols, then the snipers), the effects.
  Vec3 bodySize{0.5f, 1.8f, 0.5f};
  Vec4 bodyColour{0.25f, 0.3f, 0.35f, 1};
  Vec3 pistolSize{0.06f, 0.14f, 0.28f};
  Vec3 sniperSize{0.07f, 0.12f, 1.1f};
  std::vector<Vec4> pistolColours = std::vector<Vec4>(4, Vec4(0.2f, 0.2f, 0.2f, 1));
  std::vector<Vec4> sniperColours = std::vector<Vec4>(10, Vec4(0.15f, 0.18f, 0.15f, 1));
  // Models from data/models drawn in place of the plain shapes; "" keeps the shape.
  std::string bodyModel;
  std::vector<std::string> pistolModels;
  std::vector<std::string> sniperModels;
  Vec4 muzzleColour{1, 0.8f, 0.3f, 1};
  Vec4 impactColour{0.62f, 0.58f, 0.5f, 0.9f};  // dust where a shot meets scenery
  Vec4 bloodColour{0.7f, 0.05f, 0.05f, 1};

  std::string footstepsClip = "footsteps";

  // The third-person camera's tuning per level index (none: the camera keeps its own values).
  std::vector<CameraSettings> cameraSettings;
};

// Reads data/agent.json; errors name the file and the JSON path.
platform::data::DataResult<AgentDesign> LoadAgentDesign(const std::string& file);

// Builds the player's agent: its body, hands and guns, health, the camera rig with the gameplay
// camera, the muzzle flash and the blood effect, and wires them to the hub.
QorvanController& BuildAgentRig(platform::engine::Scene& scene, ReferenceManager& hub,
                                const AgentDesign& design);

}  // namespace qorvan
