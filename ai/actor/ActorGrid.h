#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace qorvan::ai {

class BaseActor;

// A spatial index over the characters, for searches around a point: characters are binned by
// their ground cell and re-binned only when enough of them have moved. A search checks each
// character's world-pose version (moved ones are tested directly) and then only the cells the
// circle covers, so it costs a few nanoseconds per character instead of a distance each, and
// always answers exactly as a scan of every character would.
class ActorGrid {
 public:
  static constexpr float kCellSize = 8.0f;

  // The indices into `actors` of the characters that may lie within radius of the point on the
  // ground (x, z), ascending: every one that does, maybe a few more. `membership` changes
  // whenever characters join or leave. False when the grid cannot answer (a non-finite point or
  // radius, or a circle over too many cells): scan them all instead.
  bool Candidates(const std::vector<BaseActor*>& actors, uint64_t membership,
                  const platform::engine::Vec3& point, float radius, std::vector<uint32_t>& out);

 private:
  struct Binned {
    int64_t cell;
    uint32_t index;
    bool operator<(const Binned& other) const {
      return cell != other.cell ? cell < other.cell : index < other.index;
    }
  };
  static int64_t CellOf(float x, float z);
  void Rebuild(const std::vector<BaseActor*>& actors);

  std::vector<Binned> bins_;            // sorted by cell
  std::vector<uint64_t> versions_;      // each character's world-pose version when binned
  std::vector<uint8_t> moved_;          // per character, during a search
  std::vector<uint32_t> movedIndices_;  // the characters that moved since binning
  uint64_t membership_ = ~uint64_t{0};
  int64_t rebuiltFrame_ = -1;
  std::optional<uint64_t> scannedChanges_;  // the transforms' change count at the last look
};

}  // namespace qorvan::ai
