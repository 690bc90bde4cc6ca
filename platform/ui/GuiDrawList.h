#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"

namespace qorvan::platform::ui {

// One thing drawn in the immediate-mode pass. Rects are screen pixels with y down from the
// top-left corner.
struct GuiCommand {
  enum class Kind { Rect, Texture, Label };
  Kind kind = Kind::Rect;
  Rect rect;
  Color color{1, 1, 1, 1};
  std::string name;  // the texture's name, or the label's text
  int fontSize = 0;
};

// What the game drew with Gui this frame, in call order, for the window to draw and tests to
// read. Emptied when each frame begins; its storage is reused, so a steady stream of draws
// allocates nothing.
class GuiDrawList {
 public:
  // A component drawing in a runaway loop is cut off here.
  static constexpr size_t kMaxCommands = 16384;

  GuiDrawList() { commands_.reserve(64); }

  // Rects with a NaN, an infinity or a negative size and colours with a NaN are dropped.
  void AddRect(const Rect& rect, const Color& color);
  void AddTexture(const Rect& rect, std::string_view texture, const Color& color);
  void AddLabel(const Rect& rect, std::string_view text, const Color& color, int fontSize);

  std::span<const GuiCommand> commands() const { return {commands_.data(), count_}; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void Clear() { count_ = 0; }
  // Draw calls turned away since the list was made.
  int dropped() const { return dropped_; }

 private:
  GuiCommand* Next(const Rect& rect, const Color& color);

  std::vector<GuiCommand> commands_;  // slots past count_ keep their strings' storage
  size_t count_ = 0;
  int dropped_ = 0;
};

}  // namespace qorvan::platform::ui
