/*
 * Collects a frame's draw commands in slots that are overwritten from one frame to the next. Each
 * Add call takes a slot from Next, which checks and stores the rect and colour. Because Clear only
 * resets the count, a slot still holds its old command, so each Add must set kind, name and
 * fontSize itself.
 */
#include "platform/ui/GuiDrawList.h"

#include <cmath>

namespace qorvan::platform::ui {
namespace {

bool Valid(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height) && r.width >= 0 && r.height >= 0;
}

bool Valid(const Color& c) {
  return !std::isnan(c.r) && !std::isnan(c.g) && !std::isnan(c.b) && !std::isnan(c.a);
}

}  // namespace

GuiCommand* GuiDrawList::Next(const Rect& rect, const Color& color) {
  if (!Valid(rect) || !Valid(color) || count_ >= kMaxCommands) {
    ++dropped_;
    return nullptr;
  }
  // Grows only when no old slot is left: with 10 slots and count_ at 4, slot 4 is overwritten.
  if (count_ == commands_.size()) commands_.emplace_back();
  GuiCommand& c = commands_[count_++];
  c.rect = rect;
  c.color = color;
  return &c;
}

void GuiDrawList::AddRect(const Rect& rect, const Color& color) {
  if (GuiCommand* c = Next(rect, color)) {
    c->kind = GuiCommand::Kind::Rect;
    c->name.clear();
    c->fontSize = 0;
  }
}

void GuiDrawList::AddTexture(const Rect& rect, std::string_view texture, const Color& color) {
  if (GuiCommand* c = Next(rect, color)) {
    c->kind = GuiCommand::Kind::Texture;
    c->name.assign(texture);
    c->fontSize = 0;
  }
}

void GuiDrawList::AddLabel(const Rect& rect, std::string_view text, const Color& color,
                           int fontSize) {
  if (GuiCommand* c = Next(rect, color)) {
    c->kind = GuiCommand::Kind::Label;
    c->name.assign(text);
    c->fontSize = fontSize > 0 ? fontSize : 14;
  }
}

}  // namespace qorvan::platform::ui
