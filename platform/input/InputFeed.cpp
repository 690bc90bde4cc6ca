/*
 * Checks the arguments of each reported event and either appends it to one queue, in the order of
 * the calls, or adds to one of three reject counters. Touches and named events share a check of
 * their own, and each accepted event ends in Push, which holds the size limit. Named events also
 * pass through a name table, so a queued event carries an index instead of a string. No call tells
 * its producer that an event was refused; the counters are the only trace.
 */
#include "platform/input/InputFeed.h"

#include <cmath>

namespace qorvan::platform::input {
namespace {

using Kind = InputEvent::Kind;

bool Finite(engine::Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

constexpr int kMouseButtonCount = 3;

}  // namespace

InputFeed::InputFeed() {
  queue_.reserve(256);
  // The order must match kMouseX, kMouseY, kHorizontal and kVertical: FindName returns the
  // position in this list, so "Vertical" has to land at 3.
  names_ = {"Mouse X", "Mouse Y", "Horizontal", "Vertical"};
}

void InputFeed::Push(Kind kind, int id, engine::Vec2 value) {
  if (queue_.size() >= kCapacity) {
    ++rejects_.overflow;
    return;
  }
  queue_.push_back({kind, id, value});
}

// The id is tested first, so one bad event adds to one counter only: finger -1 at a NaN position
// counts as badId.
void InputFeed::PushTouch(Kind kind, int fingerId, engine::Vec2 position) {
  if (fingerId < 0) {
    ++rejects_.badId;
  } else if (!Finite(position)) {
    ++rejects_.badValue;
  } else {
    Push(kind, fingerId, position);
  }
}

void InputFeed::TouchDown(int fingerId, engine::Vec2 position) {
  PushTouch(Kind::TouchDown, fingerId, position);
}
void InputFeed::TouchMove(int fingerId, engine::Vec2 position) {
  PushTouch(Kind::TouchMove, fingerId, position);
}
void InputFeed::TouchUp(int fingerId, engine::Vec2 position) {
  PushTouch(Kind::TouchUp, fingerId, position);
}
void InputFeed::TouchCancel(int fingerId) {
  PushTouch(Kind::TouchCancel, fingerId, {0, 0});
}

void InputFeed::MouseMove(engine::Vec2 position) {
  if (!Finite(position)) {
    ++rejects_.badValue;
    return;
  }
  Push(Kind::MouseMove, 0, position);
}

void InputFeed::MouseDown(int button) {
  if (button < 0 || button >= kMouseButtonCount) {
    ++rejects_.badId;
    return;
  }
  Push(Kind::MouseDown, button, {0, 0});
}

void InputFeed::MouseUp(int button) {
  if (button < 0 || button >= kMouseButtonCount) {
    ++rejects_.badId;
    return;
  }
  Push(Kind::MouseUp, button, {0, 0});
}

void InputFeed::MouseScroll(engine::Vec2 amount) {
  if (!Finite(amount)) {
    ++rejects_.badValue;
    return;
  }
  Push(Kind::MouseScroll, 0, amount);
}

void InputFeed::KeyDown(Key key) {
  const int code = static_cast<int>(key);
  // Key::None is 0 and Key::Count equals kKeyCount, so both are refused and an accepted code fits
  // an array of kKeyCount entries.
  if (code <= 0 || code >= kKeyCount) {
    ++rejects_.badId;
    return;
  }
  Push(Kind::KeyDown, code, {0, 0});
}

void InputFeed::KeyUp(Key key) {
  const int code = static_cast<int>(key);
  if (code <= 0 || code >= kKeyCount) {
    ++rejects_.badId;
    return;
  }
  Push(Kind::KeyUp, code, {0, 0});
}

void InputFeed::PushNamed(Kind kind, std::string_view name, float value) {
  // Two ways to a bad name, apart because the full queue must be checked between them.
  // NOLINTNEXTLINE(bugprone-branch-clone)
  if (name.empty()) {
    ++rejects_.badId;
  } else if (!std::isfinite(value)) {
    ++rejects_.badValue;
  } else if (queue_.size() >= kCapacity) {
    ++rejects_.overflow;  // checked first so a flood of new names does not grow the table
  } else if (const int index = InternName(name); index < 0) {
    ++rejects_.badId;
  } else {
    Push(kind, index, {value, 0});
  }
}

void InputFeed::ButtonDown(std::string_view name) {
  PushNamed(Kind::ButtonDown, name, 0);
}
void InputFeed::ButtonUp(std::string_view name) {
  PushNamed(Kind::ButtonUp, name, 0);
}
void InputFeed::SetAxis(std::string_view name, float value) {
  PushNamed(Kind::Axis, name, value);
}

// Nothing here removes a name, so an index stays valid even after Clear, which empties only the
// queue. The four built-in names count toward kMaxNames, which leaves room for 1020 others.
int InputFeed::InternName(std::string_view name) {
  const int found = FindName(name);
  if (found >= 0) return found;
  if (nameCount() >= kMaxNames) return -1;
  names_.emplace_back(name);
  return nameCount() - 1;
}

int InputFeed::FindName(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

FeedRejects InputFeed::TakeRejects() {
  const FeedRejects r = rejects_;
  rejects_ = {};
  return r;
}

}  // namespace qorvan::platform::input
