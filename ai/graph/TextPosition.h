#pragma once

#include <string_view>

namespace qorvan::ai {

// A place in a text file as editors count it: lines and columns from 1.
struct TextPosition {
  int line = 1;
  int column = 1;
};

// Where the value at the JSON pointer starts in the JSON text. When the pointer leads past what
// the text holds (a key the record lacks), the deepest value it does reach. Meant for error
// messages about a text that has already parsed, so it never fails; it only walks the text.
TextPosition FindJsonPointer(std::string_view text, std::string_view pointer);

}  // namespace qorvan::ai
