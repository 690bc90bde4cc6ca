#include "platform/engine/Object.h"

#include <vector>

namespace qorvan::platform::engine::handles {
namespace {

struct Table {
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
  if (!IsAlive(id)) return;
  ++t.generations[id.slot];
  t.freeSlots.push_back(id.slot);
}

}  // namespace qorvan::platform::engine::handles
