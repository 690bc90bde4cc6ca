/*
 * Strips alpha from an RGBA frame and writes the packed RGB rows as a PNG through stb_image_write.
 */
#include "platform/window/Screenshot.h"

// Private to this file: the system's stb library carries its own copy of the writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace qorvan::platform::window {

bool Screenshot::WritePng(const std::string& file, int width, int height,
                          const std::vector<uint8_t>& rgba, std::string& error) {
  // Widening to size_t before multiplying keeps large frames from overflowing int. A 2 x 2 image
  // needs at least 16 bytes; a longer buffer is accepted and its tail ignored.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no image to write";
    return false;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (size_t i = 0, o = 0; o < rgb.size(); i += 4, o += 3) {
    rgb[o] = rgba[i];
    rgb[o + 1] = rgba[i + 1];
    rgb[o + 2] = rgba[i + 2];
  }
  // The last argument is the row stride in bytes; rows are packed without padding.
  if (!stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace qorvan::platform::window
