/*
 * Replays the feed's queue into the state of one frame: BeginFrameState retires the last frame's
 * edges, then Apply either changes a control or returns false to defer the event. Deferred events
 * go back into the feed's queue in their original order, ahead of whatever producers push next.
 * The queries read the resulting state without changing it, while PressButton, ReleaseButton and
 * SetAxis write to it directly. Button and axis tables are indexed by the feed's name indices and
 * grow on demand.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"

namespace qorvan::platform::input {
namespace {

using Kind = InputEvent::Kind;
using engine::Vec2;

// Lookups that miss return references to these two, so they must outlive the call.
const Touch kNoTouch{};
const ButtonState kReleased{};

// Which control an event belongs to, for holding back what follows a deferred event. All mouse
// events share one control so that a held-back release keeps its place among the moves.
uint64_t ControlOf(const InputEvent& e) {
  uint64_t category = 0;
  switch (e.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel:
      category = 1;
      break;
    case Kind::MouseMove:
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseScroll:
      return uint64_t{2} << 32;
    case Kind::KeyDown:
    case Kind::KeyUp:
      category = 3;
      break;
    case Kind::ButtonDown:
    case Kind::ButtonUp:
      category = 4;
      break;
    case Kind::Axis:
      return 0;  // the last value wins; never held back
  }
  // The category fills the high 32 bits and the id the low ones, so finger 5 (1 << 32 | 5) and key
  // 5 (3 << 32 | 5) stay distinct. The unsigned cast keeps a negative id from spreading its sign
  // into the category.
  return category << 32 | static_cast<uint32_t>(e.id);
}

}  // namespace

InputSystem::InputSystem() {
  touches_.reserve(kMaxTouches);
  waiting_.reserve(256);
  blocked_.reserve(64);
  buttons_.reserve(32);
  axes_.reserve(32);
  // Only axes marked perFrame are zeroed at each frame start, so an amount fed here counts for one
  // frame.
  AxisAt(InputFeed::kMouseX).perFrame = true;
  AxisAt(InputFeed::kMouseY).perFrame = true;
  AxisAt(InputFeed::kHorizontal);
  AxisAt(InputFeed::kVertical);
}

void InputSystem::BeginFrameState() {
  // A lifted finger stays listed for the frame that reported it and leaves here, which lets a
  // deferred TouchDown of the same id open a new slot.
  std::erase_if(touches_, [](const TouchSlot& s) {
    return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
  });
  for (TouchSlot& s : touches_) {
    s.touch.phase = TouchPhase::Stationary;
    s.touch.deltaPosition = {0, 0};
    // Deltas are measured from this position, so several moves in a frame add up: from x 100,
    // moves to 110 and then 130 give 30, not 20.
    s.framePosition = s.touch.position;
  }
  // Only the edges go; held carries over until a release is applied.
  auto clearEdges = [](ButtonState& b) { b.down = b.up = false; };
  std::for_each(mouse_.begin(), mouse_.end(), clearEdges);
  std::for_each(keys_.begin(), keys_.end(), clearEdges);
  std::for_each(buttons_.begin(), buttons_.end(), clearEdges);
  for (Axis& a : axes_)
    if (a.perFrame) a.value = 0;
  mouseFramePosition_ = mousePosition_;
  mouseScroll_ = {0, 0};
}

void InputSystem::OnFrameBegin() {
  // This must come before the replay: ApplyButton and ApplyTouch read the edges and phases to tell
  // whether a control has already changed this frame.
  BeginFrameState();
  blocked_.clear();
  waiting_.clear();
  for (const InputEvent& e : feed_.queue_) {
    const uint64_t control = ControlOf(e);
    // Once one event of a control waits, its later ones must wait too, or they would overtake it.
    // Down, up, down pushed together for a released key takes three frames: the first down applies
    // now, the up next frame, and the last down in the frame after.
    const bool held =
        control != 0 && std::find(blocked_.begin(), blocked_.end(), control) != blocked_.end();
    if (held) {
      waiting_.push_back(e);
    } else if (!Apply(e)) {
      waiting_.push_back(e);
      blocked_.push_back(control);
    }
  }
  // Swapping avoids a copy and keeps both buffers' capacity. The events already processed end up
  // in waiting_ and are cleared at the next frame start.
  std::swap(feed_.queue_, waiting_);
  Report(feed_.TakeRejects());
}

bool InputSystem::Apply(const InputEvent& e) {
  switch (e.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel:
      return ApplyTouch(e);
    case Kind::MouseMove:
      if (!mousePresent_) mouseFramePosition_ = e.value;  // a mouse appearing has not moved
      mousePresent_ = true;
      mousePosition_ = e.value;
      return true;
    case Kind::MouseDown:
    case Kind::MouseUp:
      mousePresent_ = true;
      return ApplyButton(mouse_[static_cast<size_t>(e.id)], e.kind == Kind::MouseDown);
    case Kind::MouseScroll:
      // Scroll amounts add up over the frame, whereas for mouse positions the last event wins.
      mouseScroll_ += e.value;
      return true;
    case Kind::KeyDown:
    case Kind::KeyUp:
      return ApplyButton(keys_[static_cast<size_t>(e.id)], e.kind == Kind::KeyDown);
    case Kind::ButtonDown:
    case Kind::ButtonUp:
      return ApplyButton(ButtonAt(e.id), e.kind == Kind::ButtonDown);
    case Kind::Axis:
      AxisAt(e.id).value = e.value.x;
      return true;
  }
  return true;
}

bool InputSystem::ApplyButton(ButtonState& b, bool down) {
  // An event that leaves held unchanged sets no edge, so a repeating key does not raise down
  // again.
  if (b.held == down) {
    if (!down) ++ignored_;  // a release of something not held; a repeated press is harmless
    return true;
  }
  if (b.down || b.up) return false;  // already changed this frame
  b.held = down;
  b.down = down;
  b.up = !down;
  return true;
}

bool InputSystem::ApplyTouch(const InputEvent& e) {
  TouchSlot* slot = FindSlot(e.id);
  const bool ended =
      slot && (slot->touch.phase == TouchPhase::Ended || slot->touch.phase == TouchPhase::Canceled);
  switch (e.kind) {
    case Kind::TouchDown:
      if (ended) return false;  // the same finger lifted this frame: down again next frame
      if (slot) {               // a second down for a finger that is down: take it as a move
        slot->touch.position = e.value;
        slot->touch.deltaPosition = e.value - slot->framePosition;
        return true;
      }
      // A finger refused here gets no slot, so its later moves and release find none and are
      // counted as ignored as well.
      if (touchCount() >= kMaxTouches) {
        ++ignored_;
        return true;
      }
      // The frame position starts at the landing point, so a move later in the same frame gives
      // the distance from there.
      touches_.push_back({{e.id, e.value, {0, 0}, TouchPhase::Began}, e.value});
      return true;
    case Kind::TouchMove:
      if (!slot || ended) {
        ++ignored_;
        return true;
      }
      slot->touch.position = e.value;
      slot->touch.deltaPosition = e.value - slot->framePosition;
      // Began outlasts moves in the same frame, so the press is not lost. For other touches, a
      // move back to the frame's starting point reads as Stationary again.
      if (slot->touch.phase != TouchPhase::Began)
        slot->touch.phase =
            slot->touch.deltaPosition == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
      return true;
    case Kind::TouchUp:
    case Kind::TouchCancel:
      if (!slot || ended) {
        ++ignored_;
        return true;
      }
      // By the next frame BeginFrameState has turned Began into Stationary, so the deferred event
      // then goes through.
      if (slot->touch.phase == TouchPhase::Began) return false;  // show the press for a frame
      // A cancel carries no real position, so the finger keeps its last one.
      if (e.kind == Kind::TouchUp) {
        slot->touch.position = e.value;
        slot->touch.deltaPosition = e.value - slot->framePosition;
      }
      slot->touch.phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    default:
      return true;
  }
}

void InputSystem::Report(const FeedRejects& r) {
  // The totals keep growing after the warnings stop. Each exchange below returns the old flag
  // while setting it, and runs only when its count is not zero, so a kind is logged on its first
  // occurrence.
  rejectedTotal_.badValue += r.badValue;
  rejectedTotal_.badId += r.badId;
  rejectedTotal_.overflow += r.overflow;
  // Once per kind: a broken producer repeats itself every frame.
  if (r.badValue && !std::exchange(reportedBadValue_, true))
    engine::Log::Warning("Input: dropped events with NaN or infinite values");
  if (r.badId && !std::exchange(reportedBadId_, true))
    engine::Log::Warning("Input: dropped events with an invalid finger, key, button or name");
  if (r.overflow && !std::exchange(reportedOverflow_, true))
    engine::Log::Warning("Input: too many events in one frame; the excess was dropped");
  if (ignored_ && !std::exchange(reportedIgnored_, true))
    engine::Log::Warning("Input: ignored events for fingers or buttons that were not down");
}

const Touch& InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return kNoTouch;
  // This refers into touches_, which is rebuilt at the next frame start; copy the touch to keep it
  // longer.
  return touches_[static_cast<size_t>(index)].touch;
}

const Touch* InputSystem::FindTouch(int fingerId) const {
  // A finger that ended or was cancelled this frame is still found; check its phase.
  for (const TouchSlot& s : touches_)
    if (s.touch.fingerId == fingerId) return &s.touch;
  return nullptr;
}

InputSystem::TouchSlot* InputSystem::FindSlot(int fingerId) {
  for (TouchSlot& s : touches_)
    if (s.touch.fingerId == fingerId) return &s;
  return nullptr;
}

const ButtonState& InputSystem::Mouse(int button) const {
  if (button < 0 || button >= kMouseButtons) return kReleased;
  return mouse_[static_cast<size_t>(button)];
}

const ButtonState& InputSystem::KeyState(Key key) const {
  const int code = static_cast<int>(key);
  if (code <= 0 || code >= kKeyCount) return kReleased;
  return keys_[static_cast<size_t>(code)];
}

const ButtonState& InputSystem::Button(std::string_view name) const {
  // FindName, unlike InternName, adds nothing, so asking for unknown names cannot fill the table.
  const int index = feed_.FindName(name);
  // A known name can still lack a button entry, for instance when it has only been used as an
  // axis.
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return kReleased;
  return buttons_[static_cast<size_t>(index)];
}

ButtonState& InputSystem::ButtonAt(int index) {
  // Growing may move the entries, so a reference from here must not be kept across a call with a
  // higher index. The same holds for AxisAt.
  if (index >= static_cast<int>(buttons_.size())) buttons_.resize(static_cast<size_t>(index) + 1);
  return buttons_[static_cast<size_t>(index)];
}

InputSystem::Axis& InputSystem::AxisAt(int index) {
  if (index >= static_cast<int>(axes_.size())) axes_.resize(static_cast<size_t>(index) + 1);
  return axes_[static_cast<size_t>(index)];
}

float InputSystem::KeyAxis(Key positive, Key positiveAlt, Key negative, Key negativeAlt) const {
  float v = 0;
  // Two keys for one direction count once, and opposite directions cancel: D with RightArrow gives
  // 1, D with A gives 0.
  if (GetKey(positive) || GetKey(positiveAlt)) v += 1;
  if (GetKey(negative) || GetKey(negativeAlt)) v -= 1;
  return v;
}

float InputSystem::GetAxis(std::string_view name) const {
  const int index = feed_.FindName(name);
  if (index < 0) return 0;
  const float fed =
      index < static_cast<int>(axes_.size()) ? axes_[static_cast<size_t>(index)].value : 0;
  switch (index) {
    case InputFeed::kMouseX:
      // With the default sensitivity of 0.1, a move of 30 pixels and a fed 0.5 give 3.5; mouse
      // axes are not clamped.
      return mouseDelta().x * mouseSensitivity + fed;
    case InputFeed::kMouseY:
      return mouseDelta().y * mouseSensitivity + fed;
    case InputFeed::kHorizontal:
    case InputFeed::kVertical: {
      const float keys = index == InputFeed::kHorizontal
                             ? KeyAxis(Key::D, Key::RightArrow, Key::A, Key::LeftArrow)
                             : KeyAxis(Key::W, Key::UpArrow, Key::S, Key::DownArrow);
      // Keys override the fed value rather than add to it: D held with -0.4 fed gives 1. When the
      // keys sum to 0, opposite ones included, the fed value is used, and 1.5 is cut to 1.
      return std::clamp(keys != 0 ? keys : fed, -1.0f, 1.0f);
    }
    default:
      return fed;
  }
}

void InputSystem::PressButton(std::string_view name) {
  const int index = name.empty() ? -1 : feed_.InternName(name);
  if (index < 0) return;
  ButtonState& b = ButtonAt(index);
  if (b.held) return;
  b.held = true;
  b.down = true;
}

void InputSystem::ReleaseButton(std::string_view name) {
  const int index = name.empty() ? -1 : feed_.InternName(name);
  if (index < 0) return;
  ButtonState& b = ButtonAt(index);
  if (!b.held) return;
  b.held = false;
  // The down edge is left alone, so a press and release within one frame leave held false with
  // both down and up true until the next frame begins.
  b.up = true;
}

void InputSystem::SetAxis(std::string_view name, float value) {
  // Empty names, non-finite values and a full name table all end as -1 and are dropped without
  // being counted in rejected().
  const int index = name.empty() || !std::isfinite(value) ? -1 : feed_.InternName(name);
  if (index >= 0) AxisAt(index).value = value;
}

}  // namespace qorvan::platform::input
