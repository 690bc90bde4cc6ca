// qorvan-soundgen: writes the game's sounds, or checks that the committed ones are what this
// generator makes.
//   qorvan-soundgen OUT_DIR          write every <name>.wav into OUT_DIR
//   qorvan-soundgen --check DIR      exit 1 naming each file of DIR that differs or is missing
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/soundgen/SoundSet.h"

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: qorvan-soundgen OUT_DIR | --check DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[argc - 1];
  int differing = 0;
  for (const auto& sound : qorvan::tools::GenerateSounds()) {
    const std::string bytes = qorvan::platform::audio::EncodeWav(sound.clip);
    const std::filesystem::path file = dir / (sound.name + ".wav");
    if (check) {
      std::ifstream in(file, std::ios::binary);
      const std::string have{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (have != bytes) {
        std::fprintf(stderr, "%s: differs from what qorvan-soundgen makes\n", file.c_str());
        ++differing;
      }
      continue;
    }
    std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
    outFile.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!outFile) {
      std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
      return 1;
    }
  }
  return differing == 0 ? 0 : 1;
}
