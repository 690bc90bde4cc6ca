#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/shooter/SearchPoint.h"

namespace qorvan::ai {

class BaseActor;
class Search;

// A place marked as seen, and when (seconds since the level loaded).
struct InvestigatedPoint {
  platform::engine::Vec3 Position{0.0f};
  float Time = 0;
};

// A decision that changes at most once a period: the input is sampled each time the timer runs
// through the period, so a searcher does not dither between walking and standing every frame.
struct SustainedFlag {
  bool Value = false;
  float Timer = 0;

  void Set(bool value, float frameTime, float period);
};

// Blocks a search is done with wait here to be filled again, so searching allocates none.
class SearchBlockCache {
 public:
  explicit SearchBlockCache(const std::vector<platform::shooter::SearchPoint>& store)
      : store_(&store) {}

  // An empty block over the store.
  std::unique_ptr<platform::shooter::SearchBlock> Take();
  void Give(std::unique_ptr<platform::shooter::SearchBlock> block);

 private:
  const std::vector<platform::shooter::SearchPoint>* store_;
  std::vector<std::unique_ptr<platform::shooter::SearchBlock>> free_;
};

// One character's memory of a search for a lost target: its own copy of the level's search
// points and blocks, the block and point it is on, the way it came, and every place it has seen.
// It survives between searches; each search starts it afresh. The Search action drives it.
class AISearchState final : public platform::engine::Component {
 public:
  // How near a point lies to a block to join it.
  static constexpr float BlockThreshold = 3;
  // How far points are seen from at most, aimed at from and verified from.
  static constexpr float VerifyDistance = 16;

  AISearchState();

  void ClearSearchHistory();
  void MarkInvestigatedInRegion(const platform::engine::Vec3& position, float radius);
  void startSearch();
  // Adds a point to the search and to the nearest block it fits; returns its index.
  int32_t addPoint(platform::shooter::SearchPoint point);
  void setPoint(int32_t index, float walkDistance);
  // The block's point to look at next (index: its entry in the block); false when it is empty.
  bool findBestPoint(const BaseActor& actor, const platform::shooter::SearchBlock& block,
                     int32_t& index, float& value) const;
  float investigationDistance(const BaseActor& actor,
                              const platform::shooter::SearchPoint& point) const;
  bool canBeInvestigated(const BaseActor& actor, const platform::shooter::SearchPoint& point,
                         float verifyDistance, float verifyHeight, float fieldOfView) const;
  // Marks every point of the block the character sees now (but the current one) as seen.
  void glimpse(const BaseActor& actor, platform::shooter::SearchBlock& block, float verifyDistance,
               float verifyHeight, float fieldOfView);
  void markInvestigated(const InvestigatedPoint& point);
  void finishInvestigatingThePoint();
  // Whether the character should first go to where the point can be looked into.
  bool shouldApproach(const platform::shooter::SearchPoint& point) const;
  bool shouldAim(const BaseActor& actor, float aimDistance) const;
  bool shouldMove(const BaseActor& actor, float distance, float verifyHeight) const;
  bool shouldRun(const BaseActor& actor, float walkDistance) const;
  // Aims at the current point; when it is out of sight, ahead along the way instead (false).
  bool aim(const BaseActor& actor, float verifyHeight) const;
  void lookForward(const BaseActor& actor, float verifyHeight) const;
  void walk(const BaseActor& actor) const;
  void run(const BaseActor& actor) const;

  bool IsSearching() const { return _isSearching; }
  bool HasPoint() const { return _hasPoint; }
  const platform::shooter::SearchPoint& CurrentPoint() const { return _point; }
  const std::vector<platform::shooter::SearchPoint>& Points() const { return _points; }
  const platform::shooter::SearchBlock& CurrentBlock() const { return *_block; }
  const std::vector<std::unique_ptr<platform::shooter::SearchBlock>>& Blocks() const {
    return _blocks;
  }
  const std::vector<InvestigatedPoint>& Investigated() const { return _investigated; }
  float TimeOfReset() const { return _timeOfReset; }

 private:
  friend class Search;

  platform::engine::Vec3 position() const;
  float minimumDistance(const platform::shooter::SearchPoint& point) const;
  void moveTo(const BaseActor& actor, float speed) const;
  // The next block to search becomes the current one: the nearest to the search position within
  // reach of the region's anchor, else the nearest of all, which anchors a new region.
  void takeNextBlock();
  void glancePass(const BaseActor& actor, float verifyHeight);
  // Looks at the current point long enough to call it seen; at once while not aiming.
  void verifyPoint(const BaseActor& actor, float verifyHeight, float fieldOfView, float frameTime);
  void giveBack(std::vector<std::unique_ptr<platform::shooter::SearchBlock>>& blocks);

  SustainedFlag _shouldAim;
  SustainedFlag _shouldMove;
  SustainedFlag _shouldRun;
  bool _hasSearchDirection = false;
  bool _hasPreviousBlockPosition = false;
  platform::engine::Vec3 _searchDirection{0.0f};
  platform::engine::Vec3 _previousBlockPosition{0.0f};
  platform::engine::Vec3 _searchPosition{0.0f};
  bool _hasPoint = false;
  int32_t _pointIndex = 0;
  platform::shooter::SearchPoint _point;
  float _lookAtPointTimer = 0;
  bool _hasSeenThePoint = false;
  bool _hasPreviousPoint = false;
  int32_t _previousPointIndex = 0;
  bool _isSearching = false;
  bool _hasApproached = false;
  std::vector<platform::shooter::SearchPoint> _points;
  // Never holds a point: the current block when there is none, so it is never shared with a
  // block still to search.
  platform::shooter::SearchBlock _noBlock;
  platform::shooter::SearchBlock* _block = &_noBlock;
  SearchBlockCache _blockCache{_points};
  std::vector<std::unique_ptr<platform::shooter::SearchBlock>> _investigatedBlocks;
  std::vector<std::unique_ptr<platform::shooter::SearchBlock>> _blocks;
  std::vector<InvestigatedPoint> _investigated;
  float _timeOfReset = 0;
  float _checkWait = 0;
};

}  // namespace qorvan::ai
