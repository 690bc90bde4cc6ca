#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorvan::platform::window {

// Writes a frame read back from the renderer as a PNG file.
class Screenshot {
 public:
  // `rgba` holds width x height pixels, rows from the top down; alpha is not written. False
  // with the reason when the file cannot be written.
  static bool WritePng(const std::string& file, int width, int height,
                       const std::vector<uint8_t>& rgba, std::string& error);
};

}  // namespace qorvan::platform::window
