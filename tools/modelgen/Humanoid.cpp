/*
 * Builds complete character models from code: one skeleton, a body of tapered blocks and a shared
 * set of animation clips, varied by an Outfit's size, colours and extras. HumanoidGlb joins them:
 * Body fills a MeshBuilder with blocks tied to single bones, Rig gives the bones, Clips turns
 * tables of angles into tracks through MakeClip, and GlbWriter packs the result. Bones and
 * materials travel as plain indices, so the enums, the Rig table and the material list must keep
 * the same order.
 */
#include "tools/modelgen/Humanoid.h"

#include <algorithm>
#include <map>

#include "tools/modelgen/Mesh.h"

namespace qorvan::tools {
namespace {

// Each value is a row number in Rig's table and serves as parent, block joint and track bone
// alike. Upper arm, lower arm and hand must stay consecutive on each side, and so must the leg
// bones, since Body reaches them with + 1 and + 2.
enum BoneId {
  kHips,
  kSpine,
  kChest,
  kNeck,
  kHead,
  kUpperArmL,
  kLowerArmL,
  kHandL,
  kUpperArmR,
  kLowerArmR,
  kHandR,
  kUpperLegL,
  kLowerLegL,
  kFootL,
  kUpperLegR,
  kLowerLegR,
  kFootR,
  kGunR,
  kGunL,
  kBoneCount
};

// Indexes both the builder's parts and the material list in HumanoidGlb, so a new entry needs the
// same place in each.
enum MaterialId { kSkin, kTop, kTrousers, kBoots, kGear, kMaterialCount };

// The rest pose: standing, arms down, facing +z, feet on y = 0; +x is the character's left.
std::vector<Bone> Rig(float s) {
  const auto at = [s](float x, float y, float z) { return glm::vec3(x, y, z) * s; };
  // Rows follow BoneId. Positions are absolute, not relative to the parent; GlbWriter takes the
  // difference.
  return {
      {"Hips", -1, at(0, 0.95f, 0)},
      {"Spine", kHips, at(0, 1.08f, 0)},
      {"Chest", kSpine, at(0, 1.28f, 0)},
      {"Neck", kChest, at(0, 1.52f, 0)},
      {"Head", kNeck, at(0, 1.6f, 0)},
      {"UpperArm.L", kChest, at(0.22f, 1.47f, 0)},
      {"LowerArm.L", kUpperArmL, at(0.22f, 1.19f, 0)},
      {"Hand.L", kLowerArmL, at(0.22f, 0.95f, 0)},
      {"UpperArm.R", kChest, at(-0.22f, 1.47f, 0)},
      {"LowerArm.R", kUpperArmR, at(-0.22f, 1.19f, 0)},
      {"Hand.R", kLowerArmR, at(-0.22f, 0.95f, 0)},
      {"UpperLeg.L", kHips, at(0.1f, 0.92f, 0)},
      {"LowerLeg.L", kUpperLegL, at(0.1f, 0.5f, 0)},
      {"Foot.L", kLowerLegL, at(0.1f, 0.09f, 0)},
      {"UpperLeg.R", kHips, at(-0.1f, 0.92f, 0)},
      {"LowerLeg.R", kUpperLegR, at(-0.1f, 0.5f, 0)},
      {"Foot.R", kLowerLegR, at(-0.1f, 0.09f, 0)},
      // Where a held gun's grip sits in each fist; the renderer lays the gun along the fingers.
      {"Gun.R", kHandR, at(-0.22f, 0.87f, 0.02f)},
      {"Gun.L", kHandL, at(0.22f, 0.87f, 0.02f)},
  };
}

void Body(MeshBuilder& m, const Outfit& o) {
  const float s = o.scale, b = o.bulk;
  const auto p = [s](float x, float y, float z) { return glm::vec3(x, y, z) * s; };
  const auto h = [s, b](float x, float z) { return glm::vec2(x * b, z * b) * s; };
  // Torso, narrow at the waist.
  m.Block(kTrousers, kHips, p(0, 0.86f, 0), p(0, 1.04f, 0), h(0.16f, 0.1f), h(0.15f, 0.095f));
  m.Block(kTop, kSpine, p(0, 1.02f, 0), p(0, 1.24f, 0), h(0.145f, 0.09f), h(0.16f, 0.1f));
  m.Block(kTop, kChest, p(0, 1.22f, 0), p(0, 1.5f, 0), h(0.165f, 0.105f), h(0.2f, 0.11f));
  m.Block(kSkin, kNeck, p(0, 1.48f, 0), p(0, 1.62f, 0), h(0.05f, 0.05f));
  // Head with a jaw narrower than the skull, and a nose that says which way it faces.
  m.Block(kSkin, kHead, p(0, 1.6f, 0.01f), p(0, 1.86f, 0), glm::vec2(0.075f, 0.09f) * s,
          glm::vec2(0.095f, 0.11f) * s);
  m.Block(kSkin, kHead, p(0, 1.68f, 0.1f), p(0, 1.74f, 0.12f), glm::vec2(0.015f, 0.015f) * s);
  for (const float side : {1.f, -1.f}) {
    // The first bone of each limb; for the left arm 5 is the upper arm, 6 the forearm and 7 the
    // hand.
    const int up = side > 0 ? kUpperArmL : kUpperArmR;
    const int leg = side > 0 ? kUpperLegL : kUpperLegR;
    const float x = 0.22f * side;
    m.Block(kTop, up, p(x, 1.5f, 0), p(x, 1.18f, 0), h(0.06f, 0.06f), h(0.048f, 0.05f));
    m.Block(kTop, up + 1, p(x, 1.2f, 0), p(x, 0.95f, 0), h(0.047f, 0.048f), h(0.038f, 0.04f));
    m.Block(kSkin, up + 2, p(x, 0.96f, 0), p(x, 0.82f, 0.01f), glm::vec2(0.03f, 0.045f) * s,
            glm::vec2(0.025f, 0.04f) * s);
    const float lx = 0.1f * side;
    m.Block(kTrousers, leg, p(lx, 0.94f, 0), p(lx, 0.5f, 0), h(0.085f, 0.09f), h(0.06f, 0.065f));
    m.Block(kTrousers, leg + 1, p(lx, 0.52f, 0), p(lx, 0.12f, 0), h(0.06f, 0.065f),
            h(0.045f, 0.05f));
    // Centred ahead of the ankle so that the foot points along +z: the sole runs from about -0.08
    // to 0.18.
    m.Block(kBoots, leg + 2, p(lx, 0, 0.05f), p(lx, 0.13f, 0.04f), glm::vec2(0.055f, 0.13f) * s,
            glm::vec2(0.05f, 0.08f) * s);
  }
  if (o.helmet)
    m.Block(kGear, kHead, p(0, 1.78f, -0.005f), p(0, 1.9f, -0.01f), glm::vec2(0.115f, 0.13f) * s,
            glm::vec2(0.09f, 0.1f) * s);
  if (o.cap) {
    m.Block(kGear, kHead, p(0, 1.82f, 0), p(0, 1.9f, 0), glm::vec2(0.1f, 0.115f) * s,
            glm::vec2(0.09f, 0.1f) * s);
    // This block runs forward instead of up, so Block turns its depth into thickness: the peak is
    // 0.16 wide and 0.02 thick.
    m.Block(kGear, kHead, p(0, 1.81f, 0.1f), p(0, 1.83f, 0.19f), glm::vec2(0.08f, 0.01f) * s);
  }
  if (o.beret)
    m.Block(kGear, kHead, p(0.02f, 1.84f, 0), p(0.04f, 1.9f, 0), glm::vec2(0.11f, 0.11f) * s,
            glm::vec2(0.08f, 0.09f) * s);
  if (o.hood)
    m.Block(kGear, kHead, p(0, 1.62f, -0.03f), p(0, 1.92f, -0.02f), glm::vec2(0.12f, 0.12f) * s,
            glm::vec2(0.1f, 0.11f) * s);
  if (o.hair)
    m.Block(kGear, kHead, p(0, 1.76f, -0.01f), p(0, 1.89f, -0.02f), glm::vec2(0.1f, 0.115f) * s,
            glm::vec2(0.085f, 0.1f) * s);
  if (o.glasses)
    m.Block(kGear, kHead, p(0, 1.75f, 0.1f), p(0, 1.79f, 0.1f), glm::vec2(0.09f, 0.015f) * s);
  if (o.vest)
    m.Block(kGear, kChest, p(0, 1.14f, 0), p(0, 1.46f, 0), h(0.18f, 0.125f), h(0.2f, 0.125f));
  if (o.backpack) m.Block(kGear, kChest, p(0, 1.16f, -0.17f), p(0, 1.46f, -0.17f), h(0.14f, 0.07f));
  if (o.coat) {
    // The skirt follows the hips bone alone and flares from a half-width of 0.17 at the top to
    // 0.22 at the hem, around the thighs. It shares the top's material and so its tint.
    m.Block(kTop, kHips, p(0, 0.55f, -0.01f), p(0, 1.04f, 0), h(0.22f, 0.15f), h(0.17f, 0.11f));
  }
}

// Keyed poses: bone rotations in degrees (x pitches forward limbs back, see Aim) and the hips'
// offset from rest.
struct Key {
  float time;
  std::map<int, glm::vec3> degrees;
  // Measured on a body of scale 1; MakeClip multiplies it by the scale.
  glm::vec3 hips{0};
};

// Turns whole-body keys into one track per bone. The first pass collects the bones named in any
// key, because a track gets a rotation at every key time. The hips are added even if no key names
// them, since they carry the translation. Sorting puts the tracks in bone order, whatever order
// the keys name them in.
Clip MakeClip(const std::string& name, const std::vector<Key>& keys, float scale) {
  Clip clip{name, {}};
  std::vector<int> bones;
  for (const Key& k : keys)
    for (const auto& [bone, _] : k.degrees)
      if (std::find(bones.begin(), bones.end(), bone) == bones.end()) bones.push_back(bone);
  if (std::find(bones.begin(), bones.end(), int{kHips}) == bones.end()) bones.push_back(kHips);
  std::sort(bones.begin(), bones.end());
  const glm::vec3 hipsRest = Rig(scale)[kHips].restPosition;
  for (const int bone : bones) {
    Track t{bone, {}, {}, {}};
    for (const Key& k : keys) {
      t.times.push_back(k.time);
      const auto it = k.degrees.find(bone);
      // A bone missing from a key goes back to zero rotation; it doesn't hold its last angle. In
      // the backward fall the right shin is at 40 degrees at 0.35 s, isn't listed at 0.8 s, and so
      // straightens in between.
      const glm::vec3 d = it == k.degrees.end() ? glm::vec3(0) : it->second;
      t.rotations.push_back(glm::quat(glm::radians(d)));
      // An animated translation replaces the node's own, so the rest position is added in. At
      // scale 1.1 a crouch of -0.42 gives 1.045 - 0.462 = 0.583.
      if (bone == kHips) t.translations.push_back(hipsRest + k.hips * scale);
    }
    clip.tracks.push_back(std::move(t));
  }
  return clip;
}

// Arms raised along +z holding a long gun at the shoulder.
std::map<int, glm::vec3> AimArms(float kick = 0) {
  // Negative x lifts a hanging arm forward, -90 being level; a kick of 14 takes the right upper
  // arm from -85 to -99. Without a kick the head's 10 degrees undo the chest's -10, so the face
  // points straight ahead.
  return {{kUpperArmR, {-85 - kick, 0, -10}}, {kLowerArmR, {-10, 0, 0}},
          {kUpperArmL, {-80 - kick, 0, 35}},  {kLowerArmL, {-25, 0, 0}},
          {kChest, {kick * 0.5f, -10, 0}},    {kHead, {0, 10, 0}}};
}

// Where both maps name a bone, the angles in b replace those in a; they are not added.
std::map<int, glm::vec3> Merge(std::map<int, glm::vec3> a, const std::map<int, glm::vec3>& b) {
  for (const auto& [k, v] : b) a[k] = v;
  return a;
}

// A stride: left leg forward at the start, swinging arms opposite; `lift` bends the knees.
std::vector<Key> Stride(float length, float swing, float lift, float lean, float elbows) {
  std::vector<Key> keys;
  // Five keys at quarter steps, the last posed like the first so that the cycle can repeat without
  // a jump. For the walk (1.2 s, swing 25) they fall at 0, 0.3, 0.6, 0.9 and 1.2 with the left
  // thigh at -25, 0, 25, 0 and -25.
  for (int i = 0; i <= 4; ++i) {
    const float phase = static_cast<float>(i) / 4.f;
    const float c = i == 0 || i == 4 ? 1.f : i == 2 ? -1.f : 0.f;  // which leg leads
    // On odd keys the legs pass each other: the hips rise by 0.03 and both shins bend alike. On
    // even keys the hips sink by 0.02 and the trailing shin bends more: with a lift of 30, by 12.6
    // degrees against 3.6 for the leading one.
    const float knee = i % 2 ? lift : lift * 0.3f;
    Key k{phase * length, {}, glm::vec3(0, i % 2 ? 0.03f : -0.02f, 0)};
    k.degrees[kUpperLegL] = {-swing * c, 0, 0};
    k.degrees[kUpperLegR] = {swing * c, 0, 0};
    k.degrees[kLowerLegL] = {c < 0 ? knee * 1.4f : knee * 0.4f, 0, 0};
    k.degrees[kLowerLegR] = {c > 0 ? knee * 1.4f : knee * 0.4f, 0, 0};
    k.degrees[kUpperArmL] = {swing * 0.8f * c, 0, 5};
    k.degrees[kUpperArmR] = {-swing * 0.8f * c, 0, -5};
    k.degrees[kLowerArmL] = {-elbows, 0, 0};
    k.degrees[kLowerArmR] = {-elbows, 0, 0};
    k.degrees[kSpine] = {lean, 8 * c, 0};
    keys.push_back(std::move(k));
  }
  return keys;
}

std::vector<Clip> Clips(float s) {
  const std::map<int, glm::vec3> rest = {{kUpperArmL, {0, 0, 6}},
                                         {kUpperArmR, {0, 0, -6}},
                                         {kLowerArmL, {-8, 0, 0}},
                                         {kLowerArmR, {-8, 0, 0}}};
  // The head takes the opposite pitch, so it stays level while the chest moves.
  const auto breathe = [&](float chest) {
    return Merge(rest, {{kChest, {chest, 0, 0}}, {kHead, {-chest, 0, 0}}});
  };
  // Kneels on the right knee. Angles add up along the chain, so a thigh at -20 and a shin at 110
  // leave that shin level with the floor. With the hips lowered by 0.42 in the clip, the knee ends
  // about 0.1 above the floor at scale 1, so change the angles and the drop together.
  const auto crouch = Merge(AimArms(), {{kUpperLegL, {-95, 0, 4}},
                                        {kLowerLegL, {120, 0, 0}},
                                        {kUpperLegR, {-20, 0, -4}},
                                        {kLowerLegR, {110, 0, 0}},
                                        {kFootR, {-60, 0, 0}},
                                        {kSpine, {25, 0, 0}}});
  // What the left upper arm gains, the forearm gives back: their pitches are -30 and -60, or -60
  // and -30 with hand at 30. The sum stays -90, so the forearm shifts without turning.
  const auto reloading = [&](float hand) {
    return std::map<int, glm::vec3>{{kUpperArmR, {-50, 0, -10}},
                                    {kLowerArmR, {-40, 0, 0}},
                                    {kUpperArmL, {-30 - hand, 0, 25}},
                                    {kLowerArmL, {-60 + hand, 0, 0}},
                                    {kHead, {15, 0, 0}}};
  };
  // The signs differ because the arms mirror each other: a sway of 8 gives rolls of 28 and -28.
  const auto handsUp = [&](float sway) {
    return std::map<int, glm::vec3>{{kUpperArmL, {-160, 0, 20 + sway}},
                                    {kLowerArmL, {-30, 0, 0}},
                                    {kUpperArmR, {-160, 0, -20 - sway}},
                                    {kLowerArmR, {-30, 0, 0}},
                                    {kHead, {10, 0, 0}}};
  };
  // Falls: the hips drop and turn the body flat; limbs splay as it lands.
  const auto fall = [&](float pitch, float z, float knees, float arms) {
    // Opens with the idle clip's first pose and ends lying down, so it isn't a loop. A pitch of
    // -90 lays the torso toward -z and 90 toward +z, and z slides the hips the same way. The hips
    // end 0.82 below rest, at a height of 0.13 for scale 1; without that drop the body would lie
    // flat in mid-air.
    return std::vector<Key>{
        {0, breathe(0), {}},
        {0.35f,
         {{kHips, {pitch * 0.25f, 0, 0}},
          {kLowerLegL, {knees, 0, 0}},
          {kLowerLegR, {knees, 0, 0}},
          {kUpperArmL, {arms * 0.5f, 0, 30}},
          {kUpperArmR, {arms * 0.5f, 0, -30}},
          {kHead, {-pitch * 0.2f, 0, 0}}},
         {0, -0.35f, z * 0.3f}},
        {0.8f,
         {{kHips, {pitch, 0, 0}},
          {kLowerLegL, {20, 0, 0}},
          {kUpperArmL, {arms, 0, 60}},
          {kUpperArmR, {arms, 0, -70}},
          {kLowerArmL, {-20, 0, 0}},
          {kHead, {0, 25, 0}}},
         {0, -0.8f, z}},
        {1.2f,
         {{kHips, {pitch, 0, 0}},
          {kLowerLegL, {10, 0, 0}},
          {kUpperArmL, {arms, 0, 70}},
          {kUpperArmR, {arms, 0, -80}},
          {kLowerArmL, {-10, 0, 0}},
          {kHead, {0, 30, 0}}},
         {0, -0.82f, z}},
    };
  };
  // Apart from the two falls, each clip ends in the pose it began with. Angles are the same for
  // any body size; s only scales the path of the hips.
  return {
      MakeClip("Idle", {{0, breathe(0), {}}, {1, breathe(3), {0, -0.01f, 0}}, {2, breathe(0), {}}},
               s),
      MakeClip("Walk", Stride(1.2f, 25, 30, 3, 15), s),
      MakeClip("Run", Stride(0.7f, 45, 55, 12, 80), s),
      MakeClip("Crouch", {{0, crouch, {0, -0.42f, 0}}, {2, crouch, {0, -0.42f, 0}}}, s),
      MakeClip("Aim", {{0, AimArms(), {}}, {1, AimArms(), {}}}, s),
      MakeClip("Fire",
               {{0, AimArms(), {}}, {0.06f, AimArms(14), {0, 0, -0.03f}}, {0.3f, AimArms(), {}}},
               s),
      MakeClip("Reload",
               {{0, reloading(0), {}}, {0.6f, reloading(30), {}}, {1.2f, reloading(0), {}}}, s),
      MakeClip("Hit",
               {{0, breathe(0), {}},
                {0.1f,
                 Merge(breathe(0), {{kChest, {-22, 10, 0}}, {kHead, {-20, 0, 0}}}),
                 {0, 0, -0.06f}},
                {0.4f, breathe(0), {}}},
               s),
      MakeClip("HandsUp", {{0, handsUp(0), {}}, {1, handsUp(8), {}}, {2, handsUp(0), {}}}, s),
      // Backwards onto the back, and forwards onto the face.
      MakeClip("Dead", fall(-90, -0.7f, 40, -20), s),
      MakeClip("Dead_2", fall(90, 0.75f, 70, -150), s),
  };
}

}  // namespace

// Colours not set here keep Outfit's defaults. Hair, headgear and glasses are built from the gear
// material, so gear is also the hair colour: the agent's hair, vest and glasses share one
// near-black. The three soldiers have near-white tops, which lets the level's tint show.
std::vector<Outfit> Outfits() {
  const glm::vec4 white{0.95f, 0.95f, 0.95f, 1};
  std::vector<Outfit> all;
  Outfit agent{"agent"};
  agent.top = {0.16f, 0.18f, 0.22f, 1};
  agent.trousers = {0.12f, 0.13f, 0.15f, 1};
  agent.gear = {0.05f, 0.05f, 0.06f, 1};
  agent.glasses = agent.hair = agent.vest = true;
  all.push_back(agent);
  Outfit a{"soldier_a"};
  a.top = white;
  a.helmet = a.vest = true;
  all.push_back(a);
  Outfit b{"soldier_b"};
  b.top = white;
  b.trousers = {0.3f, 0.28f, 0.2f, 1};
  b.gear = {0.2f, 0.18f, 0.14f, 1};
  b.cap = b.backpack = true;
  all.push_back(b);
  Outfit c{"soldier_c"};
  c.top = white;
  c.trousers = {0.18f, 0.2f, 0.24f, 1};
  c.gear = {0.1f, 0.1f, 0.1f, 1};
  c.beret = c.vest = true;
  c.bulk = 1.08f;
  all.push_back(c);
  Outfit boss{"boss"};
  boss.scale = 1.1f;
  boss.bulk = 1.2f;
  boss.top = {0.12f, 0.1f, 0.1f, 1};
  boss.gear = {0.05f, 0.05f, 0.05f, 1};
  boss.coat = boss.glasses = boss.hair = true;
  all.push_back(boss);
  Outfit sniper{"sniperboss"};
  sniper.top = {0.3f, 0.34f, 0.22f, 1};
  sniper.gear = {0.24f, 0.27f, 0.16f, 1};
  sniper.hood = sniper.vest = true;
  all.push_back(sniper);
  Outfit hostage{"hostage"};
  hostage.top = {0.85f, 0.8f, 0.7f, 1};
  hostage.trousers = {0.25f, 0.3f, 0.45f, 1};
  hostage.gear = {0.15f, 0.1f, 0.06f, 1};
  hostage.hair = true;
  hostage.bulk = 0.92f;
  all.push_back(hostage);
  Outfit walker{"walker"};
  walker.top = {0.55f, 0.3f, 0.25f, 1};
  walker.trousers = {0.3f, 0.3f, 0.32f, 1};
  walker.gear = {0.08f, 0.06f, 0.05f, 1};
  walker.skin = {0.6f, 0.44f, 0.32f, 1};
  walker.hair = true;
  all.push_back(walker);
  Outfit walker2{"walker_b"};
  walker2.top = {0.3f, 0.45f, 0.55f, 1};
  walker2.trousers = {0.4f, 0.35f, 0.25f, 1};
  walker2.gear = {0.85f, 0.85f, 0.8f, 1};
  walker2.cap = true;
  all.push_back(walker2);
  return all;
}

// Body, Rig and Clips must get the same scale: the hips' keys are absolute positions, and the
// blocks are built around the scaled joints.
std::vector<uint8_t> HumanoidGlb(const Outfit& o) {
  MeshBuilder m(kMaterialCount, true);
  Body(m, o);
  const std::vector<Material> materials = {{"Skin", o.skin},
                                           {"TintOutfit", o.top},
                                           {"Trousers", o.trousers},
                                           {"Boots", o.boots},
                                           {"Gear", o.gear}};
  // Checks the enum alone, so a new bone also needs its row in Rig before this number is changed.
  static_assert(kBoneCount == 19);
  return GlbWriter().Write(materials, m.Take(), Rig(o.scale), Clips(o.scale));
}

}  // namespace qorvan::tools
