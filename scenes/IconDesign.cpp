/*
 * Loads the list of icon sprites from JSON, checking each entry's glyph code and sprite name, and
 * returns either the whole list or the first error, never a partial list.
 */
#include "scenes/IconDesign.h"

#include <charconv>

#include "platform/data/JsonReader.h"

namespace qorvan {

platform::data::DataResult<std::vector<IconDesign>> LoadIconDesign(const std::string& file) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  platform::data::JsonReader list = root.Field("icons");
  std::vector<IconDesign> icons;
  for (size_t i = 0; root.ok() && i < list.Size(); ++i) {
    platform::data::JsonReader r = list.At(i);
    IconDesign icon;
    icon.sprite = r.String("sprite");
    const std::string glyph = r.String("glyph");
    icon.backdrop = r.Colour("backdrop", icon.backdrop);
    // Stops before the glyph is parsed, so a failed read is not followed by a complaint about its
    // leftover text.
    if (!root.ok()) break;
    // The icon font's private-use block: four hex digits from E000 to F8FF.
    const auto [end, ec] =
        std::from_chars(glyph.data(), glyph.data() + glyph.size(), icon.codepoint, 16);
    // Parsing must use up the whole text: "e8b8" passes, "e8g" stops at the g, "0xe8b8" stops at
    // the x, and "f900" parses but is out of range.
    if (ec != std::errc() || end != glyph.data() + glyph.size() || icon.codepoint < 0xE000 ||
        icon.codepoint > 0xF8FF)
      r.Fail("glyph", "'" + glyph + "' is not a hex code from e000 to f8ff");
    if (icon.sprite.empty()) r.Fail("sprite", "is empty");
    icons.push_back(std::move(icon));
  }
  if (!root.ok()) return root.error();
  return icons;
}

}  // namespace qorvan
