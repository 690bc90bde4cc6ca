#include "screens/menu/Typewriter.h"

#include <algorithm>

namespace qorvan {

namespace {

size_t CharacterLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

platform::engine::Routine TypeText(platform::engine::Ref<platform::ui::Text> label,
                                   std::string text, float secondsPerCharacter,
                                   std::function<void()> done) {
  if (!label) co_return;
  label->SetText("");
  for (size_t at = 0; at < text.size();) {
    // A step of no time still waits a frame, so the text is typed rather than dropped in.
    co_await platform::engine::WaitForSecondsRealtime(std::max(secondsPerCharacter, 0.0f));
    if (!label) co_return;
    at = std::min(at + CharacterLength(static_cast<unsigned char>(text[at])), text.size());
    label->SetText(text.substr(0, at));
  }
  if (done) done();
}

}  // namespace qorvan
