#pragma once

#include <string>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/engine/Math.h"

namespace qorvan {

// A sprite the window draws as an icon of the icon font (data/icons.json).
struct IconDesign {
  std::string sprite;  // a name, "prefix*" or "*suffix"
  unsigned codepoint = 0;
  platform::engine::Vec4 backdrop{1, 1, 1, 1};
};

// Reads data/icons.json; errors name the file and the JSON path.
platform::data::DataResult<std::vector<IconDesign>> LoadIconDesign(const std::string& file);

}  // namespace qorvan
