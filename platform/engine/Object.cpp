#include "platform/engine/Object.h"

#include <mutex>
#include <vector>

namespace qorvan::platform::engine::handles {
namespace {

// Objects are made on the game's thread, and at start also on the threads that read the
// designer files (sound clips are objects), so taking and giving back a slot is guarded. Reading
// a handle is not: only the game's thread reads them, once its world runs.
struct Table {
  std::mutex lock;
  // generations[slot] is the generation of the slot's current object; odd means free.
  std::vector<uint32_t> generations{1};  // slot 0 is never used, so a default HandleId is dead
  std::vector<uint32_t> freeSlots;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

HandleId Acquire() {
  Table& t = table();
  const std::lock_guard guard(t.lock);
  if (t.freeSlots.empty()) {
    t.generations.push_back(0);
    generations = t.generations.data();
    slotCount = t.generations.size();
    return {static_cast<uint32_t>(t.generations.size() - 1), 0};
  }
  const uint32_t slot = t.freeSlots.back();
  t.freeSlots.pop_back();
  return {slot, ++t.generations[slot]};
}

void Release(HandleId id) {
  Table& t = table();
  const std::lock_guard guard(t.lock);
  if (!IsAlive(id)) return;
  ++t.generations[id.slot];
  t.freeSlots.push_back(id.slot);
}

}  // namespace qorvan::platform::engine::handles
