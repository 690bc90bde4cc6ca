/*
 * Models the scenery, guns and bullet in code from boxes, tapered blocks and tubes, and returns
 * each as a named GLB. A function per model fills a MeshBuilder, created with the number of
 * materials, then hands it to Finish with a material list in the same order. The index passed to
 * Cube, Block or Tube picks both the part and its material, so count, indices and list must change
 * together. Dimensions are literals, so pieces that rest on one another share heights that have to
 * be kept in step by hand.
 */
#include "tools/modelgen/Props.h"

#include "tools/modelgen/Mesh.h"

namespace qorvan::tools {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Take moves the parts out, so the builder is spent after this call and every solid must be added
// before it.
StaticModel Finish(std::string name, MeshBuilder& m, std::vector<Material> materials) {
  return {std::move(name), GlbWriter().Write(materials, m.Take(), {}, {})};
}

StaticModel Crate() {
  MeshBuilder m(2, false);
  m.Cube(0, {0, 0.5f, 0}, vec3(0.94f));
  // Edge planks stand proud of the panels.
  for (const float a : {-0.47f, 0.47f})
    for (const float b : {-0.47f, 0.47f}) {
      // Each (a, b) pair places one plank along y, one along z and one along x, so four passes
      // cover the twelve edges. They reach 0.47 + 0.05 = 0.52 from the centre.
      m.Cube(1, {a, 0.5f, b}, {0.1f, 1, 0.1f});
      m.Cube(1, {a, b + 0.5f, 0}, {0.1f, 0.1f, 1});
      m.Cube(1, {0, a + 0.5f, b}, {1, 0.1f, 0.1f});
    }
  // A brace rising diagonally across the +z side, its axis at 0.48, just outside the panel's face
  // at 0.47.
  m.Block(1, 0, {-0.44f, 0.06f, 0.48f}, {0.44f, 0.94f, 0.48f}, vec2(0.05f, 0.01f));
  return Finish("crate", m,
                {{"Wood", {0.55f, 0.4f, 0.24f, 1}}, {"Plank", {0.42f, 0.3f, 0.18f, 1}}});
}

StaticModel Barrel() {
  MeshBuilder m(2, false);
  m.Tube(0, 0, {0, 0, 0}, {0, 1, 0}, 0.34f, 0.34f, 14);
  // The hoops have the body's 14 sides, so the facets line up, and are 0.015 wider so that they
  // show.
  for (const float y : {0.05f, 0.33f, 0.66f, 0.95f})
    m.Tube(1, 0, {0, y - 0.03f, 0}, {0, y + 0.03f, 0}, 0.355f, 0.355f, 14);
  return Finish("barrel", m, {{"Paint", {0.2f, 0.35f, 0.55f, 1}}, {"Rim", {0.3f, 0.3f, 0.3f, 1}}});
}

StaticModel Container() {
  MeshBuilder m(2, false);
  m.Cube(0, {0, 1.3f, 0}, {2.44f, 2.6f, 6.06f});
  // Corrugation ribs along the long sides, and the door bars at the back.
  for (int i = 0; i < 20; ++i) {
    // Twenty ribs run from -2.85 to -2.85 + 0.3 * 19 = 2.85, which centres them on the body.
    const float z = -2.85f + 0.3f * static_cast<float>(i);
    for (const float x : {-1.25f, 1.25f}) m.Cube(0, {x, 1.3f, z}, {0.06f, 2.4f, 0.12f});
  }
  for (const float x : {-0.9f, -0.35f, 0.35f, 0.9f})
    m.Cube(1, {x, 1.3f, -3.06f}, {0.06f, 2.4f, 0.06f});
  m.Cube(1, {0, 0.05f, 0}, {2.5f, 0.1f, 6.1f});
  // The top slab ends at 2.58 + 0.03 = 2.61, above the body's 2.6, so the two top faces do not
  // coincide.
  m.Cube(1, {0, 2.58f, 0}, {2.5f, 0.06f, 6.1f});
  return Finish("container", m,
                {{"Steel", {0.7f, 0.25f, 0.18f, 1}}, {"Frame", {0.25f, 0.22f, 0.2f, 1}}});
}

StaticModel Sandbags() {
  MeshBuilder m(1, false);
  // Three courses, each bag pillowed by a narrower top, staggered like bricks.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 4 - (row % 2); ++i) {
      // Even rows hold four bags from x = -0.75 to 0.75, odd rows three from -0.5 to 0.5, each
      // above a joint. The 0.5 step is twice the base's half width, so neighbours touch.
      const float x = -0.75f + 0.5f * static_cast<float>(i) + (row % 2) * 0.25f;
      const float y = 0.16f * static_cast<float>(row);
      m.Block(0, 0, {x, y, 0}, {x, y + 0.16f, 0}, vec2(0.25f, 0.17f), vec2(0.2f, 0.13f));
    }
  return Finish("sandbags", m, {{"Canvas", {0.62f, 0.56f, 0.4f, 1}}});
}

StaticModel WallWithWindows() {
  MeshBuilder m(2, false);
  // A 6 x 3 wall, 0.3 thick, with two windows: piers, a sill band and a lintel band.
  m.Cube(0, {0, 0.5f, 0}, {6, 1, 0.3f});
  m.Cube(0, {0, 2.6f, 0}, {6, 0.8f, 0.3f});
  // The piers fill the height from 1.0 to 2.2 between the bands. They end at x = 0.4 and start
  // again at 2.2, which leaves openings 1.8 wide centred on 1.3.
  for (const float x : {-2.6f, 0.f, 2.6f}) m.Cube(0, {x, 1.6f, 0}, {0.8f, 1.2f, 0.3f});
  for (const float x : {-1.3f, 1.3f}) {
    // The sill overlaps the opening by 0.05 at each end. Its shift in z makes it project 0.1
    // beyond the +z face and stay flush with the other.
    m.Cube(1, {x, 1.02f, 0.05f}, {1.9f, 0.06f, 0.4f});
    m.Cube(1, {x, 1.6f, 0}, {0.06f, 1.2f, 0.06f});
  }
  return Finish("wall_window", m,
                {{"Brick", {0.62f, 0.42f, 0.34f, 1}}, {"Trim", {0.8f, 0.78f, 0.72f, 1}}});
}

StaticModel Rooftop() {
  MeshBuilder m(3, false);
  m.Cube(0, {0, 0.1f, 0}, {8, 0.2f, 8});
  // The same value serves as x for two parapets and as z for the other two; 3.9 plus half the
  // thickness ends flush with the slab's edge at 4.
  for (const float s : {-3.9f, 3.9f}) {
    m.Cube(1, {s, 0.5f, 0}, {0.2f, 0.6f, 8});
    m.Cube(1, {0, 0.5f, s}, {8, 0.6f, 0.2f});
  }
  // An air-conditioning unit with its fan and a stair hut.
  m.Cube(2, {2, 0.7f, 2}, {1.4f, 1, 1});
  m.Tube(1, 0, {2, 1.2f, 2}, {2, 1.25f, 2}, 0.35f, 0.35f, 10);
  m.Cube(1, {-2.2f, 1.3f, -2.2f}, {2, 2.2f, 2});
  return Finish("rooftop", m,
                {{"Tar", {0.3f, 0.3f, 0.32f, 1}},
                 {"Concrete", {0.6f, 0.58f, 0.55f, 1}},
                 {"Metal", {0.7f, 0.72f, 0.75f, 1}}});
}

StaticModel Ship() {
  MeshBuilder m(4, false);
  // A hull tapering to the bow, a deck, a bridge with windows and a funnel.
  m.Block(0, 0, {0, 0, -12}, {0, 0, 8}, vec2(3.2f, 1.5f), vec2(3.6f, 2.2f));
  m.Block(0, 0, {0, 0.8f, 8}, {0, 1.8f, 13}, vec2(3.4f, 1.0f), vec2(0.3f, 0.3f));
  m.Cube(1, {0, 3.75f, -2}, {7, 0.3f, 20});
  // The deck's top is 3.75 + 0.15 = 3.9, which is also the base of this block (5.4 - 1.5) and of
  // the three cabins below (5 - 1.1).
  m.Cube(2, {0, 5.4f, -8}, {5, 3, 4});
  // The glass spans z = -5.975 to -5.925, just ahead of the bridge's front at -6, so the wall does
  // not hide it.
  m.Cube(3, {0, 6.2f, -5.95f}, {4.2f, 0.6f, 0.05f});
  m.Tube(0, 0, {0, 6.9f, -9.5f}, {0, 9.5f, -9.5f}, 0.8f, 0.7f, 10);
  for (const float z : {-3.f, 1.f, 5.f}) m.Cube(2, {0, 5, z}, {2.4f, 2.2f, 3});
  return Finish("ship", m,
                {{"Hull", {0.15f, 0.2f, 0.28f, 1}},
                 {"Deck", {0.45f, 0.35f, 0.25f, 1}},
                 {"Cabin", {0.85f, 0.85f, 0.82f, 1}},
                 {"Glass", {0.2f, 0.3f, 0.4f, 1}}});
}

StaticModel MarketStall() {
  MeshBuilder m(4, false);
  m.Cube(0, {0, 0.85f, 0}, {2.4f, 0.08f, 1.2f});
  m.Cube(0, {0, 0.45f, 0.55f}, {2.4f, 0.8f, 0.05f});
  for (const float x : {-1.15f, 1.15f})
    for (const float z : {-0.55f, 0.55f}) m.Cube(1, {x, 1.1f, z}, {0.08f, 2.2f, 0.08f});
  // A sloped, striped awning and goods on the counter.
  for (int i = 0; i < 6; ++i) {
    const float x = -1.1f + 0.44f * static_cast<float>(i);
    // Strips are 0.44 apart, twice their 0.22 half width, so they meet edge to edge while the
    // index alternates between Cloth and Stripe.
    m.Block(2 + (i % 2), 0, {x, 2.2f, -0.7f}, {x, 2.0f, 0.9f}, vec2(0.22f, 0.03f));
  }
  // The goods take materials 1, 2, 3, 1, 2, and their base, 0.99 - 0.1 = 0.89, is the counter's
  // top.
  for (int i = 0; i < 5; ++i)
    m.Cube(1 + (i % 3), {-0.9f + 0.45f * static_cast<float>(i), 0.99f, 0}, {0.3f, 0.2f, 0.4f});
  return Finish("market_stall", m,
                {{"Wood", {0.5f, 0.36f, 0.22f, 1}},
                 {"Pole", {0.35f, 0.3f, 0.25f, 1}},
                 {"Cloth", {0.8f, 0.2f, 0.15f, 1}},
                 {"Stripe", {0.92f, 0.88f, 0.8f, 1}}});
}

// Rifles point along +z with the grip at the origin. The stock (a pistol's slide) is white: the
// game tints it with the catalogue gun's colour.
StaticModel Rifle(const std::string& name, float length, float bore, bool scope, bool bipod,
                  bool brake, vec4 stock) {
  MeshBuilder m(3, false);
  m.Block(1, 0, {0, 0.04f, -0.1f}, {0, 0.04f, 0.35f}, vec2(0.03f, 0.045f));  // receiver
  // Only the stock and grip use index 0, so a tint on it leaves the metal alone. The stock runs
  // 0.02 into the receiver, which avoids a gap.
  m.Block(0, 0, {0, 0.02f, -0.45f}, {0, 0.03f, -0.08f}, vec2(0.025f, 0.07f), vec2(0.028f, 0.04f));
  m.Block(0, 0, {0, -0.1f, -0.02f}, {0, 0.0f, 0.0f}, vec2(0.02f, 0.025f));  // grip
  // `length` counts from z = 0.3, inside the receiver, so 0.55 puts the muzzle at 0.85.
  m.Tube(1, 0, {0, 0.05f, 0.3f}, {0, 0.05f, 0.3f + length}, bore, bore * 0.8f, 8);
  m.Cube(1, {0, -0.04f, 0.12f}, {0.04f, 0.1f, 0.07f});  // magazine
  if (scope) {
    m.Tube(2, 0, {0, 0.12f, -0.02f}, {0, 0.12f, 0.3f}, 0.025f, 0.025f, 8);
    m.Tube(2, 0, {0, 0.12f, 0.3f}, {0, 0.12f, 0.36f}, 0.025f, 0.038f, 8);
  }
  if (brake) m.Cube(1, {0, 0.05f, 0.3f + length}, {0.07f, 0.05f, 0.09f});
  // Both legs start from one point and spread to either side. That point is fixed at z = 0.55, so
  // `length` must exceed 0.25 for the barrel to reach past it.
  if (bipod)
    for (const float x : {-0.08f, 0.08f})
      m.Block(1, 0, {0, 0.03f, 0.55f}, {x, -0.25f, 0.62f}, vec2(0.008f, 0.008f));
  return Finish(name, m,
                {{"TintStock", stock},
                 {"Metal", {0.12f, 0.12f, 0.13f, 1}},
                 {"Optic", {0.05f, 0.05f, 0.06f, 1}}});
}

StaticModel Pistol(const std::string& name, float length, float height, vec4 frame) {
  MeshBuilder m(2, false);
  // The centre moves with `length` so that the rear stays at z = -0.03 and a longer slide grows
  // forwards.
  m.Cube(0, {0, 0.04f, 0.5f * length - 0.03f}, {0.03f, height, length});
  m.Block(1, 0, {0, -0.12f, -0.03f}, {0, 0.01f, 0.0f}, vec2(0.016f, 0.028f));
  m.Cube(1, {0, -0.02f, 0.06f}, {0.01f, 0.04f, 0.05f});
  return Finish(name, m, {{"TintSlide", frame}, {"Grip", {0.1f, 0.09f, 0.08f, 1}}});
}

// The bullet camera's rifle bullet, nose along +z from a boat-tailed base at the origin: a copper
// jacket tapering in an ogive to its tip, the base's lead showing behind.
StaticModel Bullet() {
  MeshBuilder m(2, false);
  constexpr int kSides = 12;
  const float r = 0.0039f;
  m.Tube(1, 0, {0, 0, 0}, {0, 0, 0.0012f}, 0.7f * r, 0.8f * r, kSides);
  // Each tube starts with the radius the one before it ended on, so the outline has no steps;
  // change such radii in pairs.
  m.Tube(0, 0, {0, 0, 0.0012f}, {0, 0, 0.005f}, 0.8f * r, r, kSides);
  m.Tube(0, 0, {0, 0, 0.005f}, {0, 0, 0.019f}, r, r, kSides);
  // The ogive in three steps, each steeper than the last.
  const float ogive[][2] = {
      {0.019f, r}, {0.025f, 0.85f * r}, {0.03f, 0.55f * r}, {0.0335f, 0.12f * r}};
  for (int i = 0; i < 3; ++i)
    m.Tube(0, 0, {0, 0, ogive[i][0]}, {0, 0, ogive[i + 1][0]}, ogive[i][1], ogive[i + 1][1],
           kSides);
  return Finish("bullet", m,
                {{"Copper", {0.8f, 0.48f, 0.24f, 1}}, {"Lead", {0.3f, 0.3f, 0.32f, 1}}});
}

}  // namespace

std::vector<StaticModel> Props() {
  return {Crate(),           Barrel(),  Container(), Sandbags(),
          WallWithWindows(), Rooftop(), Ship(),      MarketStall()};
}

// The names become file names in a single folder, so a name used twice, here or in Props, would
// overwrite the earlier model.
std::vector<StaticModel> Guns() {
  return {
      Rifle("sniper_bolt", 0.55f, 0.012f, true, false, false, {1, 1, 1, 1}),
      Rifle("sniper_tactical", 0.5f, 0.014f, true, true, false, {1, 1, 1, 1}),
      Rifle("sniper_heavy", 0.8f, 0.02f, true, true, true, {1, 1, 1, 1}),
      Rifle("sniper_compact", 0.35f, 0.015f, true, false, true, {1, 1, 1, 1}),
      Pistol("pistol", 0.18f, 0.05f, {1, 1, 1, 1}),
      Pistol("pistol_heavy", 0.26f, 0.065f, {1, 1, 1, 1}),
      Bullet(),
  };
}

}  // namespace qorvan::tools
