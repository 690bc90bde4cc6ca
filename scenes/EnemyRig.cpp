/*
 * Turns enemy designs read from JSON into wired scene objects: soldiers, bosses, hostages with
 * their holders, and walkers. ReadEnemyDesign lays JSON over a design it is given, and
 * BuildEnemies sends each design to the builder for its kind. The builders share one order: Root
 * makes an inactive object, parts are added and linked, and activation comes last. A soldier is
 * run either by a loaded brain or by four linked states, and both versions share SoldierBody and
 * AddStateManager. Bosses get their guards only after the whole list is built.
 */
#include "scenes/EnemyRig.h"

#include <initializer_list>

#include "ai/runtime/AIController.h"
#include "ai/shooter/ShooterCharacter.h"
#include "mission/AgentmoveToWaypoint.h"
#include "mission/AiStateMachineManager.h"
#include "mission/AttackState.h"
#include "mission/BossAi.h"
#include "mission/BrainSoldier.h"
#include "mission/ChaseState.h"
#include "mission/HeadShotHandler.h"
#include "mission/HealthHealper.h"
#include "mission/IdleState.h"
#include "mission/ReferenceManager.h"
#include "mission/SniperBossScript.h"
#include "mission/StateManager.h"
#include "mission/TargetMarkers.h"
#include "mission/VictimAi.h"
#include "mission/WanderingState.h"
#include "mission/Waypoint.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/markers/NavigationMarker.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/SphereShape.h"
#include "platform/render/ModelShape.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderShape.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/CharacterMotor.h"
#include "platform/shooter/Gun.h"
#include "platform/ui/Image.h"
#include "platform/weapons/GunController.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/ProjectilePool.h"
#include "scenes/BrainLibrary.h"
#include "scenes/Grip.h"
#include "scenes/SceneTree.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::QuatFromEuler;
using platform::engine::Scene;
using platform::engine::Vec3;
using platform::engine::Vec4;
using platform::render::ModelShape;
using platform::render::RenderShape;

namespace {

// The position in this list is the enum value: ReadEnemyDesign casts the index it finds to
// EnemyDesign::Kind. Reordering either one alone would build the wrong enemy, and a new name also
// needs the loop bound of 4 and the error text changed.
constexpr const char* kKindNames[] = {"soldier", "boss", "victim", "walker"};
// JSON keys for d.colours in index order, the same order the "colour" number selects from.
constexpr const char* kColourNames[] = {"red", "white", "yellow"};

// A list of {"position": [x, y, z]} entries; a missing list keeps `fallback`.
std::vector<Vec3> ReadPoints(const platform::data::JsonReader& r, std::string_view key,
                             std::vector<Vec3> fallback) {
  // A list that is present replaces the fallback as a whole, with no merging, so an empty list in
  // the file clears the inherited points.
  if (!r.Has(key)) return fallback;
  platform::data::JsonReader list = r.Field(key);
  std::vector<Vec3> points;
  for (size_t i = 0; i < list.Size(); ++i) points.push_back(list.At(i).Vec3("position"));
  return points;
}

// Reads `section` of `r` into `d` when it is there.
template <class Read>
void Section(const platform::data::JsonReader& r, std::string_view section, Read read) {
  if (r.Has(section)) read(r.Field(section));
}

// The enemy's root, placed in its group and still inactive, so its parts are all in place when
// its components are created.
GameObject& Root(Scene& scene, GameObject& group, const EnemyDesign& d, const char* tag) {
  // Whoever calls this must activate the object once its parts are linked. The position is
  // relative to the group.
  GameObject& o = Child(scene, d.name, group, d.pose.position);
  o.SetActive(false);
  o.SetTag(tag);
  o.transform().SetLocalRotation(QuatFromEuler({d.pose.pitch, d.pose.yaw, 0}));
  return o;
}

// A design's own index wins, and a negative one defers to the level. With colourIndex -1 and
// levelEnemyColor 2 the result is colours[2], yellow. The level's number is not range-checked when
// the design is read, so an index outside the list, such as 5, gives plain grey here instead of
// reading past the end.
Vec4 Colour(const EnemyDesign& d, const EnemyRigContext& c) {
  const int index = d.colourIndex >= 0 ? d.colourIndex : c.levelEnemyColor;
  if (index < 0 || index >= static_cast<int>(d.colours.size())) return {0.5f, 0.5f, 0.5f, 1};
  return d.colours[static_cast<size_t>(index)];
}

// A model named in the design comes first, then a pick from the choices by the enemy's name, so
// renaming an enemy can change its look. With neither, the empty d.model comes back and Model
// draws a capsule. The result refers into the arguments, so they must outlive it.
const std::string& ModelName(const EnemyDesign& d, const std::vector<std::string>& choices) {
  if (!d.model.empty() || choices.empty()) return d.model;
  uint32_t h = 2166136261u;  // FNV-1a: the same pick on every machine
  // The cast to uint8_t makes non-ASCII bytes count the same whether char is signed or not, and
  // the unsigned product wraps at 32 bits by design. The name "a", for example, hashes to
  // 3826002220, which with three choices picks index 1.
  for (const char c : d.name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return choices[h % choices.size()];
}

// The body's model, or null for the plain capsule of a design without one.
ModelShape* Model(Scene& scene, GameObject& root, const EnemyDesign& d, const Vec4& colour,
                  const std::vector<std::string>& choices) {
  if (const std::string& name = ModelName(d, choices); !name.empty()) {
    auto& look = Child(scene, "Model", root).AddComponent<ModelShape>(name, colour);
    look.height = d.bodyHeight;
    return &look;
  }
  // The origin is at the feet, so the capsule is centred half way up: a body 1.8 high has its
  // middle at 0.9. The size is given as full extents, hence twice the radius across.
  const Vec3 middle{0, 0.5f * d.bodyHeight, 0};
  Child(scene, "Model", root, middle)
      .AddComponent<RenderShape>(RenderShape::Kind::Capsule,
                                 Vec3(2 * d.bodyRadius, d.bodyHeight, 2 * d.bodyRadius), colour);
  return nullptr;
}

// The soldier's gun in its right hand, following its aim, reload and fall.
void HeldGun(Scene& scene, GameObject& root, const EnemyDesign& d, ModelShape* body) {
  if (!body || d.gunModel.empty()) return;
  auto& gun = Child(scene, "GunModel", root).AddComponent<ModelShape>(d.gunModel, d.gunColour);
  gun.holder = body;
  gun.bone = GripOnSide(1);
}

// From the feet up to `height` (the whole body unless said otherwise).
platform::physics::CapsuleShape& BodyShape(GameObject& root, const EnemyDesign& d,
                                           float height = -1) {
  // The negative default stands for "not given", since a default argument cannot refer to d.
  if (height < 0) height = d.bodyHeight;
  auto& shape = root.AddComponent<platform::physics::CapsuleShape>(d.bodyRadius, height);
  // Half the height up, so that the shape's lower end rests at the root's origin whatever height
  // was asked for.
  shape.center = {0, 0.5f * height, 0};
  return shape;
}

// A point the enemy walks or runs to; it stays where it is when the enemy moves.
GameObject& Marker(Scene& scene, GameObject& group, const std::string& name, const Vec3& at) {
  GameObject& point = Child(scene, name, group, at);
  point.AddComponent<Waypoint>();
  return point;
}

}  // namespace

// The design passed in supplies every value the JSON leaves out, so calls can be layered: read
// shared defaults first, then pass the result in for a single enemy. Failures are recorded in the
// reader, not in the return value, so the caller has to check the reader before using the design.
EnemyDesign ReadEnemyDesign(const platform::data::JsonReader& r, EnemyDesign d) {
  d.name = r.String("name", d.name);
  d.brain = r.String("brain", d.brain);
  if (r.Has("kind")) {
    const std::string kind = r.String("kind");
    bool known = false;
    for (int i = 0; i < 4; ++i)
      if (kind == kKindNames[i]) {
        d.kind = static_cast<EnemyDesign::Kind>(i);
        known = true;
      }
    // The ok() test here and in the range checks below means they add no complaint once an earlier
    // read has failed.
    if (r.ok() && !known) r.Fail("kind", "must be soldier, boss, victim or walker");
  }
  d.pose.position = r.Vec3("position", d.pose.position);
  d.pose.yaw = r.Float("yaw", d.pose.yaw);
  d.pose.pitch = r.Float("pitch", d.pose.pitch);
  d.health = r.Float("health", d.health);
  // Written as a negated comparison so that NaN is refused too; health <= 0 would let it through.
  if (r.ok() && !(d.health > 0)) r.Fail("health", "must be above 0");
  d.colourIndex = r.Int("colour", d.colourIndex);
  if (r.ok() && (d.colourIndex < -1 || d.colourIndex > 2))
    r.Fail("colour", "must be -1 (the level's), 0 (red), 1 (white) or 2 (yellow)");
  Section(r, "colours", [&](const platform::data::JsonReader& c) {
    for (size_t i = 0; i < d.colours.size(); ++i)
      d.colours[i] = c.Colour(kColourNames[i], d.colours[i]);
  });
  Section(r, "body", [&](const platform::data::JsonReader& b) {
    d.bodyRadius = b.Float("radius", d.bodyRadius);
    d.bodyHeight = b.Float("height", d.bodyHeight);
    d.headRadius = b.Float("headRadius", d.headRadius);
    // Keeps the soldier's body capsule longer than its own two round ends after SoldierBody has
    // cut off the head. With radius 0.3 and headRadius 0.15 the height must exceed 0.9; at 1.8 the
    // body part is 1.5 long, well over the 0.6 its ends take up.
    if (r.ok() &&
        !(d.bodyRadius > 0 && d.headRadius > 0 && d.bodyHeight > 2 * (d.bodyRadius + d.headRadius)))
      b.Fail({},
             "radius and headRadius must be above 0, height above twice the radius and the head "
             "together");
  });
  d.model = r.String("model", d.model);
  Section(r, "models", [&](const platform::data::JsonReader& m) {
    // As with the point lists, a key that is present replaces the inherited names. An empty list
    // leaves that kind without choices, so it falls back to d.model or the capsule.
    const auto list = [&](const char* key, std::vector<std::string>& into) {
      if (!m.Has(key)) return;
      const platform::data::JsonReader names = m.Field(key);
      into.clear();
      for (size_t i = 0; i < names.Size(); ++i) into.push_back(names.StringAt(i));
    };
    list("soldier", d.models.soldier);
    list("boss", d.models.boss);
    list("holder", d.models.holder);
    list("victim", d.models.victim);
    list("walker", d.models.walker);
  });
  Section(r, "navigation", [&](const platform::data::JsonReader& n) {
    d.navigationSpeed = n.Float("speed", d.navigationSpeed);
    d.angularSpeed = n.Float("angularSpeed", d.angularSpeed);
    d.acceleration = n.Float("acceleration", d.acceleration);
  });
  Section(r, "idle", [&](const platform::data::JsonReader& i) {
    d.timeToExitIdle = i.Float("timeToExitIdle", d.timeToExitIdle);
    d.idleRadiusToDetectPlayer = i.Float("radiusToDetectPlayer", d.idleRadiusToDetectPlayer);
  });
  Section(r, "wander", [&](const platform::data::JsonReader& w) {
    d.wanderRunningSpeed = w.Float("runningSpeed", d.wanderRunningSpeed);
    d.radiusToDetectPlayer = w.Float("radiusToDetectPlayer", d.radiusToDetectPlayer);
    d.minimumDistanceToChase = w.Float("minimumDistanceToChase", d.minimumDistanceToChase);
    d.wanderPoints = ReadPoints(w, "points", d.wanderPoints);
  });
  Section(r, "chase", [&](const platform::data::JsonReader& c) {
    d.chaseSpeed = c.Float("speed", d.chaseSpeed);
    d.coverPoints = ReadPoints(c, "coverPoints", d.coverPoints);
  });
  Section(r, "attack", [&](const platform::data::JsonReader& a) {
    // Goes to AttackState and so matters only to soldiers run by states. The "reloadTime" under
    // "gun" is a separate value, used by the brain soldier's gun.
    d.reloadTime = a.IntIn("reloadTime", 0, 3600, d.reloadTime);
    d.lookOffset = a.Vec3("lookOffset", d.lookOffset);
  });
  // One section feeds two kinds of gun. Magazine size, damage, range and spread reach both;
  // projectile speed, projectile radius and pool reach only the state-run soldier's launcher,
  // while fireRate and reloadTime reach only the brain soldier's gun.
  Section(r, "gun", [&](const platform::data::JsonReader& g) {
    d.muzzle = g.Vec3("muzzle", d.muzzle);
    d.gunModel = g.String("model", d.gunModel);
    d.gunColour = g.Colour("colour", d.gunColour);
    d.magazineSize = g.IntIn("magazineSize", 1, EnemyDesign::kMaxMagazine, d.magazineSize);
    d.damage = g.Float("damage", d.damage);
    d.projectileSpeed = g.Float("projectileSpeed", d.projectileSpeed);
    if (r.ok() && !(d.projectileSpeed > 0)) g.Fail("projectileSpeed", "must be above 0");
    d.projectileRadius = g.Float("projectileRadius", d.projectileRadius);
    d.range = g.Float("range", d.range);
    d.spreadDegrees = g.Float("spreadDegrees", d.spreadDegrees);
    // The pool's projectiles are made up front, one object each.
    d.pool = g.IntIn("pool", 1, EnemyDesign::kMaxPool, d.pool);
    d.fireRate = g.Float("fireRate", d.fireRate);
    d.gunReloadTime = g.Float("reloadTime", d.gunReloadTime);
    if (r.ok() && !(d.gunReloadTime >= 0)) g.Fail("reloadTime", "must be 0 or more");
    if (r.ok() && !(d.fireRate > 0)) g.Fail("fireRate", "must be above 0");
  });
  // Used only by BuildBrainSoldier; state-run soldiers take their detection radii from "idle" and
  // "wander".
  Section(r, "sight", [&](const platform::data::JsonReader& s) {
    d.viewDistance = s.Float("viewDistance", d.viewDistance);
    d.fieldOfView = s.Float("fieldOfView", d.fieldOfView);
    if (r.ok() && !(d.viewDistance > 0 && d.fieldOfView > 0 && d.fieldOfView <= 360))
      s.Fail({}, "viewDistance must be above 0 and fieldOfView within (0, 360]");
  });
  Section(r, "boss", [&](const platform::data::JsonReader& b) {
    d.bossPath = ReadPoints(b, "path", d.bossPath);
    d.stopDistance = b.Float("stopDistance", d.stopDistance);
    d.walkingSpeed = b.Float("speed", d.walkingSpeed);
    d.runningSpeed = b.Float("runningSpeed", d.runningSpeed);
    d.timeToWait = b.Float("timeToWait", d.timeToWait);
    d.pathOffset = b.Vec3("offset", d.pathOffset);
    if (r.ok() && !(d.stopDistance > 0)) b.Fail("stopDistance", "must be above 0");
  });
  Section(r, "victim", [&](const platform::data::JsonReader& v) {
    d.holderOffset = v.Vec3("holderOffset", d.holderOffset);
  });
  Section(r, "walker", [&](const platform::data::JsonReader& w) {
    d.waypoints = ReadPoints(w, "waypoints", d.waypoints);
  });
  return d;
}

// Starts from the defaults built into EnemyDesign. The design is handed out only if Finish
// succeeds, so a half-read one never reaches the caller.
platform::data::DataResult<EnemyDesign> LoadEnemyDesign(const std::string& file) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  EnemyDesign d = ReadEnemyDesign(root, {});
  if (!root.Finish()) return root.error();
  return d;
}

namespace {

// What every soldier has, whatever runs it: the body and head hit shapes with the target rules'
// companions, the navigation agent, the animator, the marker, the model and the health panel.
SoldierParts SoldierBody(Scene& scene, GameObject& group, const EnemyDesign& d,
                         const EnemyRigContext& context) {
  using namespace platform;
  // The returned parts are unfinished: the object is still inactive, and healper and headShot have
  // no state manager until AddStateManager runs.
  SoldierParts e;
  GameObject& o = Root(scene, group, d, "Enemies");
  e.object = &o;
  // The body ends where the head begins: a shot at the head meets the "Head" sphere, not the
  // body around it.
  e.body = &BodyShape(o, d, d.bodyHeight - 2 * d.headRadius);
  e.healper = &o.AddComponent<HealthHealper>();
  e.agent = &o.AddComponent<navigation::NavMeshAgent>();
  e.agent->speed = d.navigationSpeed;
  e.agent->angularSpeed = d.angularSpeed;
  e.agent->acceleration = d.acceleration;
  e.animator = &o.AddComponent<animation::Animator>("enemy");
  e.marker = &o.AddComponent<markers::NavigationMarker>();
  e.marker->target = &o;
  // Floats 0.3 above the top of the head, measured from the feet.
  e.marker->worldOffset = {0, d.bodyHeight + 0.3f, 0};
  // Model runs first as an argument, and its result decides whether there is a body to hold the
  // gun.
  HeldGun(scene, o, d, Model(scene, o, d, Colour(d, context), d.models.soldier));

  // The sphere fills exactly the space the shortened body leaves. For height 1.8 and headRadius
  // 0.15 the body ends at 1.5, and the sphere, centred at 1.65, reaches from there to 1.8.
  GameObject& head = Child(scene, "Head", o, {0, d.bodyHeight - d.headRadius, 0});
  head.SetTag("Head");
  e.head = &head.AddComponent<physics::SphereShape>(d.headRadius);
  e.headShot = &head.AddComponent<HeadShotHandler>();

  GameObject& hud = Child(scene, "EnemyHud", o);
  e.hud = &hud;
  GameObject& panel = Child(scene, "HealthPanel", hud);
  e.healthPanel = &panel;
  e.healthBar = &Child(scene, "HealthBar", panel).AddComponent<ui::Image>();
  e.healthBar->fillKind = ui::Image::FillKind::Horizontal;
  return e;
}

// The manager comes after the parts it runs; it holds the health and the kill report.
void AddStateManager(GameObject& o, SoldierParts& e, const EnemyDesign& d) {
  // Both soldier builders call this, after SoldierBody and before activation. The brain version
  // has no states, so there idle and attack are passed on just as SoldierParts initialises them.
  e.manager = &o.AddComponent<StateManager>();
  e.manager->IdleState = e.idle;
  e.manager->attackState = e.attack;
  // The manager gets both hit shapes, body and head; a shape added to the soldier later would have
  // to be listed here as well.
  e.manager->col.emplace_back(e.body);
  e.manager->col.emplace_back(e.head);
  e.manager->healthBar = e.healthBar;
  e.manager->enemyHealthPanel = e.healthPanel;
  e.manager->enemyHud = e.hud;
  // Maximum and current health start equal, so a soldier begins at full health.
  e.manager->maxHealth = e.manager->health = d.health;
  // These back links complete the two helpers that SoldierBody created before there was a manager
  // to point to.
  e.healper->stateManager = e.manager;
  e.headShot->stateManager = e.manager;
}

}  // namespace

// A design that names a brain is built by BuildBrainSoldier if the context's library has that
// brain. A missing library and an unknown name are treated alike: the error is logged and the
// soldier is still built, with states, so the level keeps its enemy.
SoldierParts BuildSoldier(Scene& scene, GameObject& group, const EnemyDesign& d,
                          const EnemyRigContext& context) {
  using namespace platform;
  if (!d.brain.empty()) {
    if (const ai::Brain* brain = context.brains ? context.brains->Find(d.brain) : nullptr)
      return BuildBrainSoldier(scene, group, d, context, *brain);
    engine::Log::Error("enemy " + d.name + ": brain " + d.brain +
                       " is not loaded; the state machine runs it instead");
  }
  SoldierParts e = SoldierBody(scene, group, d, context);
  GameObject& o = *e.object;

  GameObject& gunObject = Child(scene, "Gun", o, d.muzzle);
  // The gun sits on a child object at the muzzle offset, so it turns with the soldier. Its owner
  // is the soldier's root, not this child.
  e.gun = &gunObject.AddComponent<weapons::GunController>();
  e.gun->owner = &o;
  gunObject.AddComponent<weapons::ProjectilePool>().prewarm = d.pool;
  // The flash at the muzzle shows the player who is shooting.
  auto& flash = gunObject.AddComponent<render::ParticleEffect>();
  // Without this the flash would go off as soon as the soldier is activated.
  flash.playOnEnable = false;
  flash.lifetime = 0.07f;
  flash.count = 8;
  flash.size = 0.05f;
  e.launcher = &gunObject.AddComponent<weapons::Launcher>();
  // Sets the capacity and the loaded rounds together, so the first magazine is full.
  e.launcher->ammunition = e.launcher->magazineSize = d.magazineSize;
  e.launcher->damage = d.damage;
  e.launcher->projectileSpeed = d.projectileSpeed;
  e.launcher->projectileRadius = d.projectileRadius;
  e.launcher->range = d.range;
  e.launcher->spreadDegrees = d.spreadDegrees;
  e.gun->launchers.emplace_back(e.launcher);

  // All four states must exist before they are linked. The links set below let idle lead to wander
  // or chase, wander to chase or back to idle, and chase to attack. AddStateManager hands over
  // only idle and attack; the other two are reached through these links.
  e.idle = &o.AddComponent<IdleState>();
  e.wander = &o.AddComponent<WanderingState>();
  e.chase = &o.AddComponent<ChaseState>();
  e.attack = &o.AddComponent<AttackState>();
  // The states' frame hooks stay off: the manager runs the current one.
  for (State* s : std::initializer_list<State*>{e.idle, e.wander, e.chase, e.attack})
    s->MyParentRoot = &o;
  e.idle->Parent = e.wander->Parent = e.chase->Parent = &o;
  e.idle->TimetoExitIdle = d.timeToExitIdle;
  e.idle->RadiusToDetectPlayer = d.idleRadiusToDetectPlayer;
  e.idle->WanderState = e.wander;
  e.idle->ChaseState = e.chase;
  e.wander->ChaseState = e.chase;
  e.wander->idleState = e.idle;
  e.wander->runningSpeed = d.wanderRunningSpeed;
  e.wander->RadiusToDetectPlayer = d.radiusToDetectPlayer;
  e.wander->MinimumDistanceToChase = d.minimumDistanceToChase;
  // The points are children of the group, not of the soldier, and keep the order of the design.
  // They all share one name, so they can't be told apart by it.
  for (const Vec3& p : d.wanderPoints)
    e.wander->PointsToWander.emplace_back(&Marker(scene, group, d.name + " Wander", p));
  for (const Vec3& p : d.coverPoints)
    e.chase->coverPoints.emplace_back(&Marker(scene, group, d.name + " Cover", p));
  e.chase->speed = d.chaseSpeed;
  e.chase->AttackState = e.attack;
  e.attack->myWeapon = e.gun;
  e.attack->mycol = e.body;
  e.attack->reloadTime = d.reloadTime;
  e.attack->lookOffset = d.lookOffset;

  AddStateManager(o, e, d);
  // Activation comes last because the components may read their links as soon as they start;
  // moving it up would let them wake with references still empty.
  o.SetActive(true);
  return e;
}

// Shares the body and the state manager with the state-run soldier, but replaces the states,
// GunController and Launcher with the platform's Actor and Gun, driven by an AIController.
// BrainSoldier is the link between these parts and the mission's state manager.
SoldierParts BuildBrainSoldier(Scene& scene, GameObject& group, const EnemyDesign& d,
                               const EnemyRigContext& context, const ai::Brain& brain) {
  using namespace platform;
  SoldierParts e = SoldierBody(scene, group, d, context);
  GameObject& o = *e.object;
  // The mission's health rules (through the state manager) decide when it dies, not the
  // package's damage.
  o.AddComponent<shooter::CharacterHealth>().IsTakingDamage = false;
  o.AddComponent<shooter::CharacterMotor>();
  e.character = &o.AddComponent<shooter::Actor>();
  // The side is set twice, here on the Actor and below on the ShooterCharacter; the two must
  // agree.
  e.character->Side = kEnemySide;

  GameObject& gunObject = Child(scene, "Gun", o, d.muzzle);
  e.characterGun = &gunObject.AddComponent<shooter::Gun>();
  // As in BuildSoldier, the gun starts with a full magazine.
  e.characterGun->MagazineSize = e.characterGun->LoadedBullets = d.magazineSize;
  e.characterGun->SpareBullets = -1;
  e.characterGun->Damage = d.damage;
  e.characterGun->Range = d.range;
  e.characterGun->FireRate = d.fireRate;
  e.characterGun->ReloadTime = d.gunReloadTime;
  // The same spread value that the launcher takes in the state-run version, so one design serves
  // both.
  e.characterGun->AimError = d.spreadDegrees;
  e.character->Weapons.push_back({e.characterGun, {}});

  // Has to run before the link is filled in below, since link.manager copies the pointer it
  // creates.
  AddStateManager(o, e, d);
  auto& character = o.AddComponent<ai::ShooterCharacter>();
  character.Side = kEnemySide;
  e.brain = &o.AddComponent<ai::AIController>();
  e.brain->Brain = &brain;
  e.brain->ViewDistance = d.viewDistance;
  e.brain->FieldOfView = d.fieldOfView;
  auto& link = o.AddComponent<BrainSoldier>();
  link.manager = e.manager;
  link.actor = e.character;
  link.animator = e.animator;
  link.brain = e.brain;
  // The same speed the navigation agent was given in SoldierBody, so changing navigationSpeed
  // moves both.
  link.runSpeed = d.navigationSpeed;
  o.SetActive(true);
  return e;
}

// Unlike a soldier, a boss gets no StateManager, head sphere or held gun here. Its guard lists
// stay unfilled; BuildEnemies fills them once every soldier exists.
BossParts BuildBoss(Scene& scene, GameObject& group, const EnemyDesign& d,
                    const EnemyRigContext& context) {
  BossParts b;
  GameObject& o = Root(scene, group, d, "BossAi");
  b.object = &o;
  // Full height, because no separate head shape sits on top. The HeadShotHandler goes on the root
  // next to this shape for the same reason.
  BodyShape(o, d);
  Model(scene, o, d, Colour(d, context), d.models.boss);
  b.animator = &o.AddComponent<platform::animation::Animator>("boss");
  b.boss = &o.AddComponent<BossAi>();
  b.boss->anim = b.animator;
  b.boss->stopDistance = d.stopDistance;
  b.boss->speed = d.walkingSpeed;
  b.boss->runningSpeed = d.runningSpeed;
  b.boss->timeToWait = d.timeToWait;
  b.boss->offset = d.pathOffset;
  // The boss's path points are added in the order of the design and stay behind in the group when
  // it moves.
  for (const Vec3& p : d.bossPath)
    b.boss->bossPath.emplace_back(&Marker(scene, group, d.name + " Path", p));
  o.AddComponent<HeadShotHandler>().bossAi = b.boss;
  o.SetActive(true);
  return b;
}

// One design yields two characters: the victim stands at the design's own pose, and the holder is
// placed from a changed copy. Both stay inactive until the end because their scripts refer to each
// other's parts.
HostageParts BuildHostage(Scene& scene, GameObject& group, const EnemyDesign& d,
                          const EnemyRigContext& context) {
  HostageParts h;
  GameObject& victim = Root(scene, group, d, "Victim");
  BodyShape(victim, d);
  // The victim has a fixed blue, so the level's enemy colour shows only on the holder.
  Model(scene, victim, d, {0.3f, 0.5f, 0.8f, 1}, d.models.victim);
  auto& victimAnimator = victim.AddComponent<platform::animation::Animator>("victim");

  EnemyDesign holderDesign = d;
  holderDesign.name = d.name + " Holder";
  // The offset is added in the group's axes and is not turned by the yaw. A victim at (2, 0, 5)
  // with an offset of (0, 0, -1) has its holder at (2, 0, 4) whichever way the pair faces.
  holderDesign.pose.position = d.pose.position + d.holderOffset;
  GameObject& holder = Root(scene, group, holderDesign, "SniperBossAi");
  BodyShape(holder, d);
  // This passes d, not the copy, so a model named in the design dresses both characters; otherwise
  // the victim's name also picks the holder's model.
  HeldGun(scene, holder, d, Model(scene, holder, d, Colour(d, context), d.models.holder));
  auto& holderAnimator = holder.AddComponent<platform::animation::Animator>("sniperboss");
  h.holder = &holder.AddComponent<SniperBossScript>();
  h.holder->myAnimator = &holderAnimator;
  h.holder->victimAnimator = &victimAnimator;
  holder.AddComponent<HeadShotHandler>().sniperBossScript = h.holder;

  // Added after the holder's script because it needs a pointer to it.
  h.victim = &victim.AddComponent<VictimAi>();
  h.victim->myAnimator = &victimAnimator;
  h.victim->bossAiScript = h.holder;
  holder.SetActive(true);
  victim.SetActive(true);
  return h;
}

// A walker gets no hit shape, health or state manager here, only a model, an animator, its route
// and a muzzle effect.
AgentmoveToWaypoint& BuildWalker(Scene& scene, GameObject& group, const EnemyDesign& d,
                                 const EnemyRigContext& context) {
  GameObject& o = Root(scene, group, d, "Untagged");
  Model(scene, o, d, Colour(d, context), d.models.walker);
  auto& walker = o.AddComponent<AgentmoveToWaypoint>();
  walker.anim = &o.AddComponent<platform::animation::Animator>("walker");
  // Taken from the context, so the agent's body has to be known before walkers are built.
  walker.target = context.agentBody;
  for (const Vec3& p : d.waypoints)
    walker.Waypoints.emplace_back(&Marker(scene, group, d.name + " Waypoint", p));
  GameObject& muzzle = Child(scene, "Muzzle", o, d.muzzle);
  muzzle.AddComponent<platform::render::ParticleEffect>().lifetime = 0.08f;
  walker.Muzzle = &muzzle;
  o.SetActive(true);
  return walker;
}

// Creates the manager at the top of the scene and registers it in the hub, replacing whatever the
// hub pointed to before. The agent's tag is read at this moment, so it must be set before the
// call.
AiStateMachineManager& BuildEnemyManager(Scene& scene, ReferenceManager& hub,
                                         GameObject& agentBody) {
  auto& manager = scene.CreateObject("AiStateMachineManager").AddComponent<AiStateMachineManager>();
  manager.Target = &agentBody;
  manager.PredefineTarget = true;
  manager.PlayerTag = agentBody.tag();
  hub.aiStateMachineManager = &manager;
  return manager;
}

// Works in two passes, since a boss may be listed before its guards. For the list boss, soldier,
// soldier, the first pass collects one boss and two guards, and the second gives that boss both.
// Every boss gets all the soldiers in the list, while hostage holders and walkers never count as
// guards.
void BuildEnemies(Scene& scene, GameObject& group, const std::vector<EnemyDesign>& designs,
                  const EnemyRigContext& context) {
  std::vector<platform::animation::Animator*> guards;
  std::vector<StateManager*> guardMachines;
  std::vector<BossAi*> bosses;
  for (const EnemyDesign& d : designs) {
    switch (d.kind) {
      case EnemyDesign::Kind::Soldier: {
        SoldierParts soldier = BuildSoldier(scene, group, d, context);
        // Both lists grow together, so the same index in each means the same soldier.
        guards.push_back(soldier.animator);
        guardMachines.push_back(soldier.manager);
        break;
      }
      case EnemyDesign::Kind::Boss:
        bosses.push_back(BuildBoss(scene, group, d, context).boss);
        break;
      case EnemyDesign::Kind::Victim:
        BuildHostage(scene, group, d, context);
        break;
      case EnemyDesign::Kind::Walker:
        BuildWalker(scene, group, d, context);
        break;
    }
  }
  for (BossAi* boss : bosses) {
    // Assigning replaces the lists instead of adding to them; with no soldiers in the designs,
    // both end up empty.
    boss->mySecurityAi.assign(guards.begin(), guards.end());
    boss->mySecurityAiStateManager.assign(guardMachines.begin(), guardMachines.end());
  }
}

}  // namespace qorvan
