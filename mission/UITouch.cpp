#include "mission/UITouch.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "platform/ui/UiSystem.h"

namespace qorvan {

using platform::ui::PointerEvent;

namespace {

// The pointer's movement this frame, refreshed by the UI system for as long as it is down.
platform::engine::Vec2 LiveDelta(const PointerEvent& e) {
  auto* ui = platform::engine::Engine::Current().FindSystem<platform::ui::UiSystem>();
  const PointerEvent* live = ui ? ui->FindPointer(e.pointerId) : nullptr;
  return live ? live->delta : platform::engine::Vec2(0);
}

}  // namespace

void UITouch::OnCreate() {
  instance = this;
}

void UITouch::OnDestroy() {
  platform::engine::ReleaseOne(instance, *this);
}

void UITouch::OnEnable() {
  isTouch = false;
  touchValue = {0, 0};
}

void UITouch::OnDisable() {
  // A drag cut off by a panel switch never sends its end.
  myData.reset();
  isTouch = false;
  touchValue = {0, 0};
}

void UITouch::OnBeginDrag(const PointerEvent& e) {
  myData = e;
  isTouch = true;
  touchValue = e.delta;
}

void UITouch::OnDrag(const PointerEvent& e) {
  myData = e;
  touchValue = e.delta;
}

void UITouch::OnEndDrag(const PointerEvent& e) {
  myData = e;
  isTouch = false;
  touchValue = e.delta;
}

void UITouch::OnFrame() {
  if (myData) touchValue = isTouch ? LiveDelta(*myData) : platform::engine::Vec2(0);
}

void UITouch::OnLateFrame() {
  // Pointer events arrive at the start of a frame, and the aim components may read before or
  // after this component's update: clearing here keeps them from reading a delta twice.
  touchValue = {0, 0};
}

}  // namespace qorvan
