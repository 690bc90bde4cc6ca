/*
 * Keeps one character's search over the level's search points. startSearch copies the points and
 * their blocks, takeNextBlock picks a block, findBestPoint a point in it, and setPoint makes that
 * point the target which the movement and aiming helpers then work on. verifyPoint and glancePass
 * tick points off as they are seen. Blocks hold indices into _points, so that vector may grow
 * during a search but must not be reordered. Block objects circulate between the working lists and
 * a cache instead of being freed.
 */
#include "ai/search/AISearchState.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ai/actor/BaseActor.h"
#include "ai/runtime/CharacterLink.h"
#include "ai/shooter/ShooterCharacter.h"
#include "ai/value/ValueContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterMotor.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace shooter = platform::shooter;
using engine::Vec3;

namespace {

// A region of blocks stays the one searched while blocks remain this near its anchor.
constexpr float kRegionReach = 64;
// Points this near the current one are left to it.
constexpr float kSamePoint = 0.5f;

Vec3 Raised(const Vec3& point, float height) {
  return point + engine::kUp * height;
}

bool Sees(const BaseActor& actor, const Vec3& point, float range, float fieldOfView) {
  const CharacterLink* link = CharacterLink::Find();
  // Without a link nothing is seen, so only points closer than their minimum distance can be
  // investigated.
  return link && link->Sees(actor, point, range, fieldOfView, 1);
}

}  // namespace

// Samples value once per period and ignores what is passed in between. With a period of 0.5 and
// the timer at 0.375, a frame of 0.25 reaches 0.625: the value is taken and 0.125 carries over, so
// the rhythm does not drift. A period of 0 takes the value on each call.
void SustainedFlag::Set(bool value, float frameTime, float period) {
  Timer += frameTime;
  if (!(Timer >= period)) return;
  Timer = period > 0 ? std::fmod(Timer, period) : 0.0f;
  Value = value;
}

std::unique_ptr<shooter::SearchBlock> SearchBlockCache::Take() {
  std::unique_ptr<shooter::SearchBlock> block;
  if (free_.empty()) {
    block = std::make_unique<shooter::SearchBlock>();
  } else {
    block = std::move(free_.back());
    free_.pop_back();
  }
  // Done for new and reused blocks alike: a reused one may still hold the indices of an earlier
  // search.
  block->Clear();
  block->Store = store_;
  return block;
}

void SearchBlockCache::Give(std::unique_ptr<shooter::SearchBlock> block) {
  // Null is dropped here, so Take can rely on each cached entry being a block.
  if (block) free_.push_back(std::move(block));
}

AISearchState::AISearchState() {
  // The block refers to the vector itself, not to its elements, so it stays right when _points
  // reallocates.
  _noBlock.Store = &_points;
}

Vec3 AISearchState::position() const {
  return transform().position();
}

void AISearchState::giveBack(std::vector<std::unique_ptr<shooter::SearchBlock>>& blocks) {
  for (auto& block : blocks) _blockCache.Give(std::move(block));
  // The loop leaves null pointers behind; clearing removes them before another loop can
  // dereference one.
  blocks.clear();
}

void AISearchState::ClearSearchHistory() {
  _timeOfReset = engine::Time::timeSinceLevelLoad();
  _investigated.clear();
  giveBack(_blocks);
  _block = &_noBlock;
}

void AISearchState::startSearch() {
  _isSearching = true;
  _hasPoint = false;
  giveBack(_blocks);
  ClearSearchHistory();
  // Comes after ClearSearchHistory because the current block is owned by this list: _block has to
  // let go of it before the cache may hand it out again.
  giveBack(_investigatedBlocks);
  _hasPreviousPoint = false;
  shooter::SearchPoints& level = engine::Engine::Current().System<shooter::SearchPoints>();
  // Has to precede the copies below, which take points and blocks from the same refreshed state so
  // that the block indices fit _points.
  level.Refresh();
  // Room for the points a search adds (its starting place) without moving the copy.
  _points.reserve(level.Points().size() + 1);
  _points = level.Points();
  _investigated.reserve(_points.size() + 1);
  for (const shooter::SearchBlock& generated : level.Blocks()) {
    std::unique_ptr<shooter::SearchBlock> block = _blockCache.Take();
    block->CopyFrom(generated);
    _blocks.push_back(std::move(block));
  }
}

void AISearchState::MarkInvestigatedInRegion(const Vec3& position, float radius) {
  for (auto& block : _blocks)
    for (int32_t i = block->Count() - 1; i >= 0; --i)
      if (glm::distance(block->Point(i).Position, position) < radius) block->Investigate(i);
}

// Files the new point under the current block if that is close, else under the first close block
// still waiting, else under a new block of its own. Returns the point's index in _points.
int32_t AISearchState::addPoint(shooter::SearchPoint point) {
  point.Visibility = point.CalculateVisibility(VerifyDistance);
  _points.push_back(point);
  const auto k = static_cast<int32_t>(_points.size()) - 1;
  if (!_block->Empty() && _block->IsClose(point.Position, BlockThreshold)) {
    _block->Add(k);
    return k;
  }
  for (auto& block : _blocks) {
    if (!block->IsClose(point.Position, BlockThreshold)) continue;
    block->Add(k);
    return k;
  }
  std::unique_ptr<shooter::SearchBlock> block = _blockCache.Take();
  block->Add(k);
  _blocks.push_back(std::move(block));
  return k;
}

void AISearchState::setPoint(int32_t index, float /*walkDistance*/) {
  // The previous index is set already now, so the next findBestPoint treats this point's Left and
  // Right as the neighbours to prefer.
  _pointIndex = _previousPointIndex = index;
  // A copy, so the target survives a reallocation of _points when addPoint runs.
  _point = _points[static_cast<size_t>(index)];
  _hasPoint = _hasPreviousPoint = _hasSearchDirection = true;
  _searchPosition = _point.Position;
  _searchDirection = Normalised(_point.Position - position());
  _hasApproached = !shouldApproach(_point);
}

// True when the point's normal faces away from the character, meaning it has to be entered from
// the other side, unless the approach position is already within 0.3.
bool AISearchState::shouldApproach(const shooter::SearchPoint& point) const {
  const Vec3 here = position();
  if (!(glm::dot(point.Position - here, point.Normal) > 0)) return false;
  return glm::distance(here, point.ApproachPosition) > 0.3f;
}

// Picks the block's best next point; false only for an empty block. The index handed back is a
// slot in the block, not an index into _points, whereas Left and Right are compared with the
// latter.
bool AISearchState::findBestPoint(const BaseActor& actor, const shooter::SearchBlock& block,
                                  int32_t& index, float& value) const {
  int32_t left = -1;
  int32_t right = -1;
  if (_hasPreviousPoint) {
    const shooter::SearchPoint& previous = _points[static_cast<size_t>(_previousPointIndex)];
    left = previous.Left;
    right = previous.Right;
  }
  Vec3 direction = _searchDirection;
  if (!_hasSearchDirection) {
    const shooter::Actor* package = ShooterCharacter::PackageActor(actor);
    direction = package ? package->HeadDirection() : actor.transform().forward();
  }
  index = -1;
  value = 0;
  for (int32_t i = 0; i < block.Count(); ++i) {
    const int32_t point = block.Indices[static_cast<size_t>(i)];
    const Vec3& at = block.Point(i).Position;
    const float d = glm::distance(_searchPosition, at);
    const float score =
        point == left || point == right
            ? -d
            : d * (1.5f - 0.5f * glm::dot(Normalised(_searchPosition - at), direction));
    // Neighbours of the previous point score minus their distance and the others score above zero,
    // so the signs separate two classes. A neighbour beats a positive score, the nearer of two
    // neighbours wins (-2 over -5), and among the others the lowest score wins (3 over 4).
    const bool better = index < 0 || (score > 0 && value > 0 && score < value) ||
                        (score < 0 && value > 0) || (score < 0 && value < 0 && score > value);
    if (!better) continue;
    index = i;
    value = score;
  }
  return index >= 0;
}

// Inside this distance a point counts without a sight test. It is wider when the point has no
// normal or the character stands on the side the normal faces.
float AISearchState::minimumDistance(const shooter::SearchPoint& point) const {
  const bool open = !point.HasNormal || glm::dot(position() - point.Position, point.Normal) > 0;
  return open ? 1.5f : 0.5f;
}

float AISearchState::investigationDistance(const BaseActor& /*actor*/,
                                           const shooter::SearchPoint& point) const {
  // The same limit canBeInvestigated applies when given VerifyDistance: visibility caps it, but
  // never below the minimum. An open point with visibility 1 still gets 1.5.
  return std::max(std::min(point.Visibility, VerifyDistance), minimumDistance(point));
}

bool AISearchState::canBeInvestigated(const BaseActor& actor, const shooter::SearchPoint& point,
                                      float verifyDistance, float verifyHeight,
                                      float fieldOfView) const {
  const float d = glm::distance(position(), point.Position);
  const float m = minimumDistance(point);
  if (d >= m) {
    const float range = std::max(std::min(point.Visibility, verifyDistance), m);
    if (!Sees(actor, Raised(point.Position, verifyHeight), range, fieldOfView)) return false;
  }
  // A point that must be reached needs the character within 0.5. That is no more than either
  // minimum distance, so the sight test has been skipped by then.
  return !point.RequiresReaching || d < kSamePoint;
}

// Ticks off the points of a block that can be seen in passing, without walking to them.
void AISearchState::glimpse(const BaseActor& actor, shooter::SearchBlock& block,
                            float verifyDistance, float verifyHeight, float fieldOfView) {
  for (int32_t i = block.Count() - 1; i >= 0; --i) {
    const shooter::SearchPoint& point = block.Point(i);
    // The current target, and whatever lies practically on it, is left to verifyPoint, which may
    // demand a longer look.
    if (_hasPoint && glm::distance(point.Position, _point.Position) < kSamePoint) continue;
    if (!canBeInvestigated(actor, point, verifyDistance, verifyHeight, fieldOfView)) continue;
    // Recorded before Investigate, because point is a reference obtained through the block that
    // call changes.
    markInvestigated({point.Position, engine::Time::timeSinceLevelLoad()});
    block.Investigate(i);
  }
}

void AISearchState::markInvestigated(const InvestigatedPoint& point) {
  _investigated.push_back(point);
}

void AISearchState::finishInvestigatingThePoint() {
  // Only the target is dropped; _hasPreviousPoint stays set, so the next choice can still follow
  // this point's neighbours.
  _hasPoint = false;
  markInvestigated({_point.Position, engine::Time::timeSinceLevelLoad()});
}

bool AISearchState::shouldAim(const BaseActor& /*actor*/, float aimDistance) const {
  return glm::distance(position(), _point.Position) < aimDistance;
}

// Aims at the raised point when it is within 1 or in clear view, and returns true. Otherwise it
// aims along the movement direction, as far off as the point and at its height, and returns false:
// with the point 6 away and the character at the origin moving along x, the aim goes to x = 6.
bool AISearchState::aim(const BaseActor& actor, float verifyHeight) const {
  shooter::Actor* package = ShooterCharacter::PackageActor(actor);
  const Vec3 here = position();
  const Vec3 target = Raised(_point.Position, verifyHeight);
  const float distance = glm::distance(here, _point.Position);
  if (distance < 1 || !shooter::Sight::IsObstructed(actor.StandingTopPosition(), target, 0.2f)) {
    if (package) package->InputAim(target);
    return true;
  }
  Vec3 ahead = here + (package ? package->MoveDirection() : Vec3(0.0f)) * distance;
  ahead.y = _point.Position.y;
  if (package) package->InputAim(Raised(ahead, verifyHeight));
  return false;
}

// Any one reason is enough: too far away, a height difference above 1.5 such as a point on another
// floor, or no clear line from standing height.
bool AISearchState::shouldMove(const BaseActor& actor, float distance, float verifyHeight) const {
  const Vec3 here = position();
  return glm::distance(here, _point.Position) > distance ||
         std::fabs(here.y - _point.Position.y) > 1.5f ||
         shooter::Sight::IsObstructed(actor.StandingTopPosition(),
                                      Raised(_point.Position, verifyHeight), 0.4f);
}

// Uses the length left on the motor's path, not the straight line to the point; without a motor
// the answer is false.
bool AISearchState::shouldRun(const BaseActor& actor, float walkDistance) const {
  const shooter::Actor* package = ShooterCharacter::PackageActor(actor);
  const shooter::CharacterMotor* motor = package ? package->Motor() : nullptr;
  return motor && motor->RemainingDistance() > walkDistance;
}

void AISearchState::lookForward(const BaseActor& actor, float /*verifyHeight*/) const {
  if (shooter::Actor* package = ShooterCharacter::PackageActor(actor))
    package->InputLook(position() + package->MoveDirection() * 100.0f);
}

void AISearchState::moveTo(const BaseActor& actor, float speed) const {
  // Heads for the approach position until _hasApproached is set, so the point is entered from its
  // proper side.
  if (shooter::Actor* package = ShooterCharacter::PackageActor(actor))
    package->InputMoveTo(_hasApproached ? _point.Position : _point.ApproachPosition, speed);
}

void AISearchState::walk(const BaseActor& actor) const {
  moveTo(actor, 0.5f);
}

void AISearchState::run(const BaseActor& actor) const {
  moveTo(actor, 1.0f);
}

// Finishes one region before moving on. Blocks are ranked by distance from the search position,
// but limited by distance from the region's anchor: with the anchor at 0 and the search at 60, a
// block at 45 is taken before one at 70, which lies beyond 64. When the region has none left, the
// nearest block anywhere becomes the new anchor.
void AISearchState::takeNextBlock() {
  const auto nearest = [&](bool withinRegion) {
    auto best = _blocks.end();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto it = _blocks.begin(); it != _blocks.end(); ++it) {
      if (withinRegion && !(glm::distance((*it)->Center, _previousBlockPosition) <= kRegionReach))
        continue;
      const float distance = glm::distance((*it)->Center, _searchPosition);
      if (best != _blocks.end() && !(distance < bestDistance)) continue;
      best = it;
      bestDistance = distance;
    }
    return best;
  };
  auto chosen = _hasPreviousBlockPosition ? nearest(true) : _blocks.end();
  if (chosen == _blocks.end()) {
    chosen = nearest(false);
    // With no blocks left, _block and the anchor stay as they were.
    if (chosen == _blocks.end()) return;
    _previousBlockPosition = (*chosen)->Center;
    _hasPreviousBlockPosition = true;
  }
  // Read before the move empties the pointer. The block itself does not move in memory, so _block
  // stays valid under its new owner.
  _block = chosen->get();
  _investigatedBlocks.push_back(std::move(*chosen));
  _blocks.erase(chosen);
}

void AISearchState::glancePass(const BaseActor& actor, float verifyHeight) {
  // The current block already belongs to _investigatedBlocks, so it is checked on its own and the
  // loops below cover only those still waiting.
  glimpse(actor, *_block, VerifyDistance, verifyHeight, 180);
  for (auto it = _blocks.rbegin(); it != _blocks.rend(); ++it)
    glimpse(actor, **it, VerifyDistance, verifyHeight, 180);
  for (auto& block : _blocks)
    if (block->Empty()) _investigatedBlocks.push_back(std::move(block));
  // Moving a block out leaves null in its place; these must go before other loops dereference the
  // entries.
  std::erase(_blocks, nullptr);
  _checkWait = 0.25f;
}

void AISearchState::verifyPoint(const BaseActor& actor, float verifyHeight, float fieldOfView,
                                float frameTime) {
  if (!canBeInvestigated(actor, _point, VerifyDistance, verifyHeight, fieldOfView)) {
    // Losing sight makes the next sighting restart the timer, so separate short looks do not add
    // up.
    _hasSeenThePoint = false;
    return;
  }
  if (!_shouldAim.Value) {
    finishInvestigatingThePoint();
  } else if (!_hasSeenThePoint) {
    _lookAtPointTimer = 0;
    _hasSeenThePoint = true;
  } else if (_lookAtPointTimer > 0.3f) {
    finishInvestigatingThePoint();
    _hasSeenThePoint = false;
  }
  _lookAtPointTimer += frameTime;
}

}  // namespace qorvan::ai
