/*
 * Forwards immediate-mode draws to the UI system's list for the current frame, doing nothing when
 * no list is available.
 */
#include "platform/ui/Gui.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace qorvan::platform::ui {
namespace {

// Null without an engine or while painted() is false, so each caller tests the result before
// adding a command.
GuiDrawList* List() {
  if (!engine::Engine::Exists()) return nullptr;
  UiSystem& ui = engine::Engine::Current().System<UiSystem>();
  return ui.painted() ? &ui.gui() : nullptr;
}

}  // namespace

void Gui::DrawRect(const Rect& rect, const Color& color) {
  if (GuiDrawList* list = List()) list->AddRect(rect, color);
}

void Gui::DrawTexture(const Rect& rect, std::string_view texture, const Color& color) {
  if (GuiDrawList* list = List()) list->AddTexture(rect, texture, color);
}

void Gui::Label(const Rect& rect, std::string_view text, const Color& color, int fontSize) {
  if (GuiDrawList* list = List()) list->AddLabel(rect, text, color, fontSize);
}

}  // namespace qorvan::platform::ui
