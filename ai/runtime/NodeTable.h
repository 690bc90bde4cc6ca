#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qorvan::ai {

// The records of a layer's active nodes by id, in insertion order. A layer has only the few
// nodes of one nested path active, so the first Inline records live inside the table itself:
// the layer's update then reads them from the lines it already holds instead of following a
// pointer per character and frame. Deeper paths spill into a vector that keeps its capacity, so
// entering and leaving nodes allocates nothing once it has grown.
template <class T, size_t Inline>
class NodeTable {
 public:
  struct Entry {
    int32_t Id = 0;
    T State{};
  };

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Entry& operator[](size_t i) { return i < Inline ? first_[i] : more_[i - Inline]; }
  const Entry& operator[](size_t i) const { return i < Inline ? first_[i] : more_[i - Inline]; }

  // Null when id has no record.
  T* Find(int32_t id) {
    const size_t inlineCount = count_ < Inline ? count_ : Inline;
    for (size_t i = 0; i < inlineCount; ++i)
      if (first_[i].Id == id) return &first_[i].State;
    for (Entry& entry : more_)
      if (entry.Id == id) return &entry.State;
    return nullptr;
  }
  const T* Find(int32_t id) const { return const_cast<NodeTable*>(this)->Find(id); }

  void Set(int32_t id, const T& state) {
    if (T* existing = Find(id)) {
      *existing = state;
      return;
    }
    if (count_ < Inline) {
      // The free slot holds an empty record already; filling it in place copies the state once.
      first_[count_].Id = id;
      first_[count_].State = state;
    } else {
      more_.push_back(Entry{id, state});
    }
    ++count_;
  }

  void Remove(int32_t id) {
    const long index = IndexOf(id);
    if (index < 0) return;
    for (size_t i = static_cast<size_t>(index); i + 1 < count_; ++i) (*this)[i] = (*this)[i + 1];
    --count_;
    if (count_ >= Inline)
      more_.pop_back();
    else
      first_[count_] = Entry();  // drops what the record held (handles to covers, say)
  }

  void Clear() {
    for (size_t i = 0; i < count_ && i < Inline; ++i) first_[i] = Entry();
    more_.clear();
    count_ = 0;
  }

  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (size_t i = 0; i < count_; ++i) ids.push_back((*this)[i].Id);
    return ids;
  }

  template <class Visit>
  void ForEach(Visit visit) {
    for (size_t i = 0; i < count_; ++i) visit((*this)[i].State);
  }

 private:
  long IndexOf(int32_t id) const {
    for (size_t i = 0; i < count_; ++i)
      if ((*this)[i].Id == id) return static_cast<long>(i);
    return -1;
  }

  size_t count_ = 0;
  std::array<Entry, Inline> first_{};
  std::vector<Entry> more_;
};

}  // namespace qorvan::ai
