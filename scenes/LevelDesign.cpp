/*
 * Loads the level table and single level files from JSON and turns away data that the mission
 * rules could not play. Values are read first, with range checks made only while the root reader
 * is still ok, and checks that compare several parts of a level come last. Their order matters,
 * because the later ones use cover numbers and the level index as array subscripts that the
 * earlier ones have proved. The table must be loaded before a level, since a level is checked
 * against its entry there. Both loaders end with root.Finish(), which decides whether the caller
 * gets the error or the value.
 */
#include "scenes/LevelDesign.h"

#include <cmath>

#include "platform/data/JsonReader.h"

namespace qorvan {
namespace {

// The position has no default here, while yaw and pitch fall back to 0.
Pose ReadPose(const platform::data::JsonReader& r) {
  return {r.Vec3("position"), r.Float("yaw", 0), r.Float("pitch", 0)};
}

// Reads one box, for both geometry and props. The root is passed along only to ask whether the
// load is still ok, so that values left by a failed read are not judged a second time.
StaticBox ReadBox(const platform::data::JsonReader& root, const platform::data::JsonReader& g) {
  StaticBox box;
  box.center = g.Vec3("center");
  box.size = g.Vec3("size");
  box.yaw = g.Float("yaw", 0);
  // The fallback is the struct's own initial grey, so that default lives in one place.
  box.colour = g.Colour("colour", box.colour);
  box.surface = g.String("surface", "");
  box.tiling = g.Float("tiling", 1);
  box.model = g.String("model", "");
  box.cover = g.Bool("cover", false);
  if (root.ok() && (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0))
    g.Fail("size", "every side must be above 0");
  // Written as a negation so that NaN is refused along with 0 and negative values.
  if (root.ok() && !(box.tiling > 0)) g.Fail("tiling", "must be above 0");
  // The presence of the "spin" object is what makes a box spin; there is no separate flag in the
  // data.
  if (g.Has("spin")) {
    platform::data::JsonReader spin = g.Field("spin");
    box.spins = true;
    box.spinDegreesPerFrame = spin.Vec3("degreesPerFrame");
    box.spinDelay = spin.Float("delay", 0);
    if (root.ok() && box.spinDelay < 0) spin.Fail("delay", "must not be negative");
  }
  return box;
}

// What the level script's fixed kill rules ask of a level's data: the kill target they complete
// at, and the kills that must be possible before each phase change they make.
struct KillRule {
  int level;
  int target;
  std::vector<int> phaseChangeAt;  // task values, in phase order
};
// Reading {6, 5, {2, 4}}: level 6 completes at 5 kills, leaves its first phase at 2 kills and its
// second at 4, so it needs three phases.
const KillRule kKillRules[] = {{2, 3, {2}}, {3, 4, {3}}, {6, 5, {2, 4}}, {8, 5, {2, 4}}};
// Levels that count every kill up to their target; 5 and 9 end through their bosses.
bool CountsKills(int level) {
  // Indexes above 9 fall outside this test and outside the boss test in CheckKillRules as well.
  return level != 5 && level < 9;
}

int Count(const PhaseDesign& phase, EnemyDesign::Kind kind) {
  int n = 0;
  for (const EnemyDesign& e : phase.enemies) n += e.kind == kind;
  return n;
}

// The phase's enemies against its kill rule; errors go to the reader.
void CheckKillRules(const LevelDesign& d, const platform::data::JsonReader& root) {
  // Runs three checks in turn: the fixed rule for this level, the total of soldiers against the
  // target, and the bosses of levels 5 and 9. The first failure returns.
  const platform::data::JsonReader phases = root.Field("phases");
  const std::string level = "level " + std::to_string(d.index);
  for (const KillRule& rule : kKillRules) {
    if (rule.level != d.index) continue;
    if (d.taskProgression != rule.target)
      return root.Fail("taskProgression", level + "'s kill rule completes the mission at " +
                                              std::to_string(rule.target) + " kills");
    // Each change leads into one more phase, so two changes need three phases. This also keeps the
    // d.phases[p] lookup below in range.
    const size_t needed = rule.phaseChangeAt.size() + 1;
    if (d.phases.size() < needed)
      return phases.Fail({}, level + "'s kill rule changes phase " + std::to_string(needed - 1) +
                                 " time(s): it needs " + std::to_string(needed) + " phases");
    int soldiers = 0;
    for (size_t p = 0; p < rule.phaseChangeAt.size(); ++p) {
      // Soldiers add up over the phases, because the thresholds count kills since the mission
      // began. With thresholds 2 and 4, phases of 2 and 1 soldiers pass the first test and fail
      // the second, as only 3 are out. The phase after the last change is not looked at here.
      soldiers += Count(d.phases[p], EnemyDesign::Kind::Soldier);
      if (soldiers < rule.phaseChangeAt[p])
        return phases.At(p).Fail("enemies", level + " changes phase at " +
                                                std::to_string(rule.phaseChangeAt[p]) +
                                                " kills, but only " + std::to_string(soldiers) +
                                                " soldier(s) are out by this phase");
    }
  }
  if (CountsKills(d.index)) {
    int soldiers = 0;
    // Only soldiers count towards the target; bosses and victims in the phases do not help to
    // reach it.
    for (const PhaseDesign& phase : d.phases) soldiers += Count(phase, EnemyDesign::Kind::Soldier);
    if (soldiers < d.taskProgression)
      return phases.Fail({}, "the kill target is " + std::to_string(d.taskProgression) +
                                 " but the level has only " + std::to_string(soldiers) +
                                 " soldier(s)");
  }
  // Level 5 looks for a Boss and level 9 for a Victim; the choice has no effect on other levels.
  const EnemyDesign::Kind bossKind =
      d.index == 5 ? EnemyDesign::Kind::Boss : EnemyDesign::Kind::Victim;
  if (d.index == 5 || d.index == 9) {
    if (!d.isBossLevel) return root.Fail("isBossLevel", level + " is a boss level");
    int bosses = 0;
    for (const PhaseDesign& phase : d.phases) bosses += Count(phase, bossKind);
    if (bosses == 0)
      return phases.Fail(
          {}, level + " needs " + (d.index == 5 ? "a walking boss" : "a victim with its holder"));
  }
}

// An enemy standing inside a wall can neither walk nor be shot.
void CheckEnemiesInTheOpen(const LevelDesign& d, const platform::data::JsonReader& root) {
  const platform::data::JsonReader phases = root.Field("phases");
  for (size_t p = 0; p < d.phases.size(); ++p)
    for (size_t k = 0; k < d.phases[p].enemies.size(); ++k) {
      // Half a step above the feet, so standing on a box is fine.
      const platform::engine::Vec3 at =
          d.phases[p].enemies[k].pose.position + platform::engine::Vec3(0, 0.5f, 0);
      // Only geometry is tested, as props are drawn only. Spinning boxes in geometry are tested
      // too, at their starting yaw.
      for (size_t g = 0; g < d.geometry.size(); ++g) {
        const StaticBox& b = d.geometry[g];
        const float yaw = glm::radians(b.yaw);
        const platform::engine::Vec3 rel = at - b.center;
        // Turns the offset back by the box's yaw, so the box can be tested as if it were
        // axis-aligned. For a box at yaw 90, an offset of 2 along world x becomes x = 0, z = 2,
        // which is then compared with the box's depth.
        const float x = rel.x * std::cos(yaw) - rel.z * std::sin(yaw);
        const float z = rel.x * std::sin(yaw) + rel.z * std::cos(yaw);
        // Sizes are full sides, hence the halves. The comparisons are strict, so a point exactly
        // on a face counts as outside.
        if (std::abs(x) < b.size.x / 2 && std::abs(rel.y) < b.size.y / 2 &&
            std::abs(z) < b.size.z / 2)
          return phases.At(p).Field("enemies").At(k).Fail(
              "position", "is inside geometry[" + std::to_string(g) + "]");
      }
    }
}

// Every enemy must start where the agent can turn to from its phase's cover.
void CheckAimLimits(const LevelDesign& d, const bl_LevelData::Level& entry,
                    const platform::data::JsonReader& root) {
  const platform::data::JsonReader phases = root.Field("phases");
  for (size_t p = 0; p < d.phases.size() && p < d.coverPointsIndexes.size(); ++p) {
    // Cover numbers start at 1 and name a route stop, so cover 1 is route[0]. The caller must
    // already have checked that each is from 1 to the route's length and that the table entry has
    // checkPoints up to the last cover; otherwise both lookups below could run out of range.
    const size_t stop = static_cast<size_t>(d.coverPointsIndexes[p] - 1);
    const Pose& view = d.route[stop].camera;
    const checkPoints& limits = entry.checkPoints[stop];
    for (size_t k = 0; k < d.phases[p].enemies.size(); ++k) {
      const platform::engine::Vec3 to = d.phases[p].enemies[k].pose.position - view.position;
      // The bearing uses atan2(x, z), so 0 points to +z and 90 to +x. The difference needs
      // wrapping before it meets limits between -180 and 180: a bearing of 10 seen from yaw 350
      // gives -340, which is really 20 degrees to one side.
      const float off =
          platform::engine::WrapAngle(glm::degrees(std::atan2(to.x, to.z)) - view.yaw);
      // The limits themselves are allowed. The message rounds to whole degrees, so 30.4 against a
      // maximum of 30 fails but is reported as 30.
      if (off < static_cast<float>(limits.minimumXClamp) ||
          off > static_cast<float>(limits.maximumXClamp))
        return phases.At(p).Field("enemies").At(k).Fail(
            "position", "lies " + std::to_string(static_cast<int>(std::lround(off))) +
                            " degrees off its cover's view, outside the aim limits " +
                            std::to_string(limits.minimumXClamp) + ".." +
                            std::to_string(limits.maximumXClamp));
    }
  }
}

}  // namespace

platform::data::DataResult<bl_LevelData> LoadLevelTable(const std::string& file) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  bl_LevelData table;
  platform::data::JsonReader levels = root.Field("Levels");
  // An entry's position in the array is its level index, so reordering the entries in the file
  // reassigns them to other levels.
  for (size_t i = 0; i < levels.Size(); ++i) {
    platform::data::JsonReader l = levels.At(i);
    bl_LevelData::Level level;
    level.Title = l.String("Title");
    level.RewardSring = l.String("RewardSring", "");
    level.Reward = l.IntIn("Reward", 0, 1000000, 0);
    platform::data::JsonReader stops = l.Field("checkPoints");
    for (size_t k = 0; k < stops.Size(); ++k) {
      platform::data::JsonReader c = stops.At(k);
      checkPoints stop;
      stop.isMirror = c.Bool("isMirror");
      stop.isSitting = c.Bool("isSitting");
      stop.targetEnemies =
          c.IntIn("targetEnemies", 0, static_cast<int>(LevelDesign::kMaxEnemiesPerPhase), 0);
      // Neither clamp has a default. Equal values pass the check below and leave a single allowed
      // direction.
      stop.minimumXClamp = c.IntIn("minimumXClamp", -180, 180);
      stop.maximumXClamp = c.IntIn("maximumXClamp", -180, 180);
      if (root.ok() && stop.minimumXClamp > stop.maximumXClamp)
        c.Fail("minimumXClamp", "is above maximumXClamp");
      level.checkPoints.push_back(stop);
    }
    table.Levels.push_back(std::move(level));
  }
  // An empty table is refused here, though LoadLevelDesign also checks its own index against the
  // table's size.
  if (root.ok() && table.Levels.empty()) levels.Fail({}, "the table has no levels");
  if (!root.Finish()) return root.error();
  return table;
}

platform::data::DataResult<LevelDesign> LoadLevelDesign(const std::string& file, int index,
                                                        const bl_LevelData& table,
                                                        const EnemyDesign& enemyDefaults) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  // Has to come before the first position is read, so that the limit is in place for all of them.
  root.LimitCoordinates(LevelDesign::kWorldHalfSize);
  LevelDesign d;
  d.index = index;
  d.enemyColor = root.Int("enemyColor", 0);
  if (root.ok() && (d.enemyColor < 0 || d.enemyColor > 2))
    root.Fail("enemyColor", "must be 0 (red), 1 (white) or 2 (yellow)");
  d.isBossLevel = root.Bool("isBossLevel", false);
  d.isSniperNeeded = root.Bool("isSniperNeeded", false);
  d.handAnimationNeeded = root.Bool("handAnimationNeeded", false);
  d.giveCrouchInput = root.Bool("giveCrouchInput", false);
  d.taskProgression = root.IntIn("taskProgression", 1, LevelDesign::kMaxKillTarget);
  d.playerStart = ReadPose(root.Field("playerStart"));

  platform::data::JsonReader geometry = root.Field("geometry");
  for (size_t i = 0; i < geometry.Size(); ++i) {
    d.geometry.push_back(ReadBox(root, geometry.At(i)));
  }
  // Scenery beyond the play area: drawn only, nothing to stand on or shoot.
  if (root.Has("props")) {
    platform::data::JsonReader props = root.Field("props");
    for (size_t i = 0; i < props.Size(); ++i) {
      d.props.push_back(ReadBox(root, props.At(i)));
      // ReadBox accepts an empty model because plain geometry may have none, so the rule for props
      // is checked here.
      if (root.ok() && d.props.back().model.empty())
        props.At(i).Fail("model", "a prop needs a model");
    }
  }

  if (root.Has("look")) {
    // Each value falls back to what LevelLook already holds, so a file may give only the ones it
    // changes.
    const platform::data::JsonReader look = root.Field("look");
    LevelLook& l = d.look;
    l.sunElevation = look.Float("sunElevation", l.sunElevation);
    l.sunAzimuth = look.Float("sunAzimuth", l.sunAzimuth);
    // The reader works with four-component colours, so the default gets an alpha of 1; the result
    // is stored without alpha.
    l.sunColour = look.Colour("sunColour", platform::engine::Vec4(l.sunColour, 1));
    l.sunStrength = look.Float("sunStrength", l.sunStrength);
    l.ambient = look.Float("ambient", l.ambient);
    l.skyTop = look.Colour("skyTop", platform::engine::Vec4(l.skyTop, 1));
    l.skyHorizon = look.Colour("skyHorizon", platform::engine::Vec4(l.skyHorizon, 1));
    l.groundTint = look.Colour("groundTint", platform::engine::Vec4(l.groundTint, 1));
    l.fogStart = look.Float("fogStart", l.fogStart);
    l.fogEnd = look.Float("fogEnd", l.fogEnd);
    // Negated like the two checks below, so that NaN fails too. An elevation of 0 is refused and
    // 90 is allowed.
    if (root.ok() && !(l.sunElevation > 0 && l.sunElevation <= 90))
      look.Fail("sunElevation", "must be above 0 and at most 90 degrees");
    if (root.ok() && !(l.sunStrength >= 0 && l.ambient >= 0))
      look.Fail({}, "sunStrength and ambient must not be negative");
    if (root.ok() && !(l.fogStart >= 0 && l.fogEnd > l.fogStart))
      look.Fail("fogEnd", "must be beyond fogStart, which must not be negative");
  }

  platform::data::JsonReader route = root.Field("route");
  for (size_t i = 0; i < route.Size(); ++i) {
    platform::data::JsonReader p = route.At(i);
    // The stop's own pose sits directly in the route entry, with the camera's pose in a nested
    // object.
    d.route.push_back({ReadPose(p), ReadPose(p.Field("camera"))});
  }
  if (root.ok() && d.route.empty()) route.Fail({}, "the route has no points");

  platform::data::JsonReader covers = root.Field("coverPointsIndexes");
  for (size_t i = 0; i < covers.Size(); ++i) d.coverPointsIndexes.push_back(covers.IntAt(i));

  platform::data::JsonReader phases = root.Field("phases");
  for (size_t i = 0; i < phases.Size(LevelDesign::kMaxPhases); ++i) {
    platform::data::JsonReader ph = phases.At(i);
    PhaseDesign phase;
    platform::data::JsonReader enemies = ph.Field("enemies");
    for (size_t k = 0; k < enemies.Size(LevelDesign::kMaxEnemiesPerPhase); ++k) {
      // A fresh copy for each enemy, so one enemy's values cannot carry over into the next. The
      // name set below comes from phase and position, both from 0: the first enemy of the second
      // phase starts as "Enemy1_0".
      EnemyDesign base = enemyDefaults;
      base.name = "Enemy" + std::to_string(i) + "_" + std::to_string(k);
      phase.enemies.push_back(ReadEnemyDesign(enemies.At(k), std::move(base)));
    }
    d.phases.push_back(std::move(phase));
  }
  d.thirdPersonAgent = root.Bool("thirdPersonAgent", false);
  // Comes after the phases are read because the number of points is compared with theirs. The
  // points are read only when the flag is set.
  if (d.thirdPersonAgent) {
    platform::data::JsonReader points = root.Field("agentPoints");
    for (size_t i = 0; i < points.Size(); ++i) d.agentPoints.push_back(ReadPose(points.At(i)));
    if (root.ok() && d.agentPoints.size() != d.phases.size())
      points.Fail({}, "needs one point per phase (" + std::to_string(d.phases.size()) + " phases)");
  }
  // The briefing may be left out as a whole, but once it is there only levelImageChange has a
  // default.
  if (root.Has("briefing")) {
    platform::data::JsonReader b = root.Field("briefing");
    d.briefing.levelImageChange = b.String("levelImageChange", "");
    d.briefing.target = b.String("target");
    d.briefing.mission = b.String("mission");
    d.briefing.missionLocation = b.String("missionLocation");
    d.briefing.incentive = b.String("incentive");
  }
  // Stands outside the block above so that a level without a briefing still carries the flag.
  d.briefing.isBossLevel = d.isBossLevel;
  if (root.ok()) {
    // Every phase must stop at a cover the route reaches, further along than the last one.
    const int stops = static_cast<int>(d.route.size());
    // Starting at 0 lets cover 1 pass as the first. Covers must strictly rise, so {2, 3, 3} fails
    // at its third entry. After the loop this holds the last and highest cover, which the
    // checkPoints test below relies on.
    int previous = 0;
    for (size_t i = 0; i < d.coverPointsIndexes.size() && root.ok(); ++i) {
      const int cover = d.coverPointsIndexes[i];
      if (cover < 1 || cover > stops)
        covers.At(i).Fail({}, "cover " + std::to_string(cover) + " is not a stop of the " +
                                  std::to_string(stops) + "-point route");
      else if (cover <= previous)
        covers.At(i).Fail({}, "covers must be in route order");
      previous = cover;
    }
    if (root.ok() && d.coverPointsIndexes.size() != d.phases.size())
      covers.Fail({}, "needs one cover per phase (" + std::to_string(d.phases.size()) + " phases)");
    if (root.ok() && d.phases.empty()) phases.Fail({}, "the level has no phases");
    if (root.ok()) {
      // Must pass before the table is indexed, both in the next test and for CheckAimLimits.
      if (index < 0 || index >= static_cast<int>(table.Levels.size()))
        root.Fail({}, "the level table has no entry for level " + std::to_string(index));
      else if (static_cast<int>(table.Levels[static_cast<size_t>(index)].checkPoints.size()) <
               previous)
        covers.Fail({}, "the level table's entry for level " + std::to_string(index) +
                            " has fewer checkPoints than the last cover (" +
                            std::to_string(previous) + ")");
    }
    if (root.ok()) CheckKillRules(d, root);
    // Depends on the cover, route and table checks above, as it indexes with their values
    // unchecked.
    if (root.ok()) CheckAimLimits(d, table.Levels[static_cast<size_t>(index)], root);
    if (root.ok()) CheckEnemiesInTheOpen(d, root);
  }
  if (!root.Finish()) return root.error();
  return d;
}

}  // namespace qorvan
