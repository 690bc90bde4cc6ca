/*
 * Keeps the canvas listed with the UI system while it is enabled, and treats it as a root unless
 * its parent object has a RectTransform.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace qorvan::platform::ui {

bool Canvas::isRoot() const {
  const engine::Transform* parent = transform().parent();
  return !parent || !parent->gameObject().GetComponent<RectTransform>();
}

void Canvas::OnCreate() {
  RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
  engine::Engine::Current().System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
  // The lookup may find no UI system, and then there is nothing to leave.
  if (auto* ui = engine::Engine::Current().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace qorvan::platform::ui
