#pragma once

#include <string_view>

#include "platform/ui/Rect.h"

namespace qorvan::platform::ui {

// The immediate-mode pass: components draw from their OnGui hook, in screen pixels with y down
// from the top-left corner. Nothing persists: what is not drawn again next frame is gone. Calls
// with no engine running do nothing.
class Gui {
 public:
  static void DrawRect(const Rect& rect, const Color& color);
  static void DrawTexture(const Rect& rect, std::string_view texture,
                          const Color& color = {1, 1, 1, 1});
  static void Label(const Rect& rect, std::string_view text, const Color& color = {1, 1, 1, 1},
                    int fontSize = 14);
};

}  // namespace qorvan::platform::ui
