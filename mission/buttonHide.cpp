/*
 * Swaps the icon's tint and forwards drags to the touch area's shared instance, so a drag begun
 * here feeds the same published movement. Without that instance the drag is dropped.
 */
#include "mission/buttonHide.h"

#include "mission/UITouch.h"
#include "platform/ui/Image.h"

namespace qorvan {

using platform::ui::PointerEvent;

void buttonHide::OnPointerDown() {
  if (imageButton) imageButton->color = color;
}

void buttonHide::OnPointerUp() {
  if (imageButton) imageButton->color = color2;
}

void buttonHide::OnBeginDrag(const PointerEvent& e) {
  if (UITouch* touch = UITouch::instance.get()) touch->OnBeginDrag(e);
}

void buttonHide::OnDrag(const PointerEvent& e) {
  if (UITouch* touch = UITouch::instance.get()) touch->OnDrag(e);
}

void buttonHide::OnEndDrag(const PointerEvent& e) {
  if (UITouch* touch = UITouch::instance.get()) touch->OnEndDrag(e);
}

}  // namespace qorvan
