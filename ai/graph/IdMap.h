#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qorvan::ai {

// A brain's nodes of one kind by id: a hash map for building, editing and walking, and beside it
// a table indexed by id so that the lookups a running brain makes every frame read one slot
// instead of hashing. Every change goes through here, so the two always agree; the map's nodes
// never move, so the table's pointers stay good until their entry is erased.
template <class T>
class IdMap {
 public:
  using Map = std::unordered_map<int32_t, T>;
  using key_type = int32_t;
  using mapped_type = T;
  using value_type = typename Map::value_type;
  using size_type = typename Map::size_type;
  using iterator = typename Map::iterator;
  using const_iterator = typename Map::const_iterator;

  iterator begin() { return map_.begin(); }
  iterator end() { return map_.end(); }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  size_type size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  size_type count(int32_t id) const { return map_.count(id); }
  bool contains(int32_t id) const { return map_.contains(id); }
  iterator find(int32_t id) { return map_.find(id); }
  const_iterator find(int32_t id) const { return map_.find(id); }
  T& at(int32_t id) { return map_.at(id); }
  const T& at(int32_t id) const { return map_.at(id); }
  void reserve(size_type n) { map_.reserve(n); }

  // The entry of that id, or null.
  T* Get(int32_t id) {
    if (id >= 0 && static_cast<size_t>(id) < table_.size()) return table_[static_cast<size_t>(id)];
    if (id >= 0 && static_cast<size_t>(id) < kTableLimit) return nullptr;
    return GetOutsideTable(id);
  }
  const T* Get(int32_t id) const { return const_cast<IdMap*>(this)->Get(id); }

  template <class... Args>
  std::pair<iterator, bool> emplace(Args&&... args) {
    auto result = map_.emplace(std::forward<Args>(args)...);
    if (result.second) Index(result.first->first, &result.first->second);
    return result;
  }
  T& operator[](int32_t id) {
    auto [it, added] = map_.try_emplace(id);
    if (added) Index(id, &it->second);
    return it->second;
  }
  size_type erase(int32_t id) {
    Index(id, nullptr);
    return map_.erase(id);
  }
  iterator erase(const_iterator at) {
    Index(at->first, nullptr);
    return map_.erase(at);
  }
  template <class Predicate>
  size_type EraseIf(Predicate drop) {
    size_type erased = 0;
    for (auto it = map_.begin(); it != map_.end();) {
      if (drop(std::as_const(*it))) {
        Index(it->first, nullptr);
        it = map_.erase(it);
        ++erased;
      } else {
        ++it;
      }
    }
    return erased;
  }
  void clear() {
    map_.clear();
    table_.clear();
  }

 private:
  // Ids are handed out counting up from 1, so the table stays about as long as the map; an
  // id past this (a hand-edited file) is looked up in the map instead.
  static constexpr size_t kTableLimit = size_t{1} << 20;

  // Kept out of line so that Get, which the runtime calls many times per character and frame,
  // inlines to the table read.
  [[gnu::noinline]] T* GetOutsideTable(int32_t id) {
    const auto it = map_.find(id);
    return it == map_.end() ? nullptr : &it->second;
  }

  void Index(int32_t id, T* entry) {
    if (id < 0 || static_cast<size_t>(id) >= kTableLimit) return;
    const auto slot = static_cast<size_t>(id);
    if (slot >= table_.size()) {
      if (!entry) return;
      table_.resize(slot + 1, nullptr);
    }
    table_[slot] = entry;
  }

  Map map_;
  std::vector<T*> table_;
};

}  // namespace qorvan::ai
