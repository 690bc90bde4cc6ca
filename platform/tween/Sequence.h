#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace qorvan::platform::tween {

// A handle to a timeline of tweens, intervals and callbacks. Parts are added before the sequence
// starts (its first update); each part captures its start value when the play head reaches it,
// so a move appended after another move continues from where the first one ended.
// Sequences play linearly (their ease is ignored); loops and yoyo replay the whole timeline.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // Places the tween at the end of the timeline. A tween that has started, that belongs to a
  // sequence already, or loops forever (it then plays once) is refused with an error in the log.
  Sequence Append(Tween tween) const;
  // Starts the tween together with the last appended one.
  Sequence Join(Tween tween) const;
  Sequence Insert(float atSeconds, Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

  // Length of one loop of the timeline, in seconds; 0 for an empty or ended sequence.
  float Duration() const;

 private:
  friend class TweenSystem;
  Sequence(uint32_t slot, uint64_t serial) : Tween(slot, serial) {}
};

}  // namespace qorvan::platform::tween
