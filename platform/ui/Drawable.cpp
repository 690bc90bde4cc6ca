/*
 * Gives a drawable's object a RectTransform on creation, or on access if it is missing.
 */
#include "platform/ui/Drawable.h"

#include "platform/ui/RectTransform.h"

namespace qorvan::platform::ui {

RectTransform& Drawable::rectTransform() {
  return RectTransform::Of(gameObject());
}

void Drawable::OnCreate() {
  RectTransform::Of(gameObject());
}

}  // namespace qorvan::platform::ui
