/*
 * Holds the sound files in the data folder and the generator to each other: each generated clip
 * must match its file byte for byte, and each file must belong to a clip. A second test checks the
 * length and loudness of the clips themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/soundgen/SoundSet.h"

namespace qorvan::tools {
namespace {

std::filesystem::path SoundFolder() {
  const char* env = std::getenv("QORVAN_DATA");
  return std::filesystem::path(env ? env : "data") / "sounds";
}

// A file that can't be opened gives an empty string, so a missing sound shows up as a failed
// comparison.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed sounds are exactly what the generator makes: regenerate with
// `qorvan-soundgen data/sounds` after changing a recipe.
TEST(Soundgen, CommittedFilesAreWhatTheGeneratorMakes) {
  std::set<std::string> made;
  for (const GeneratedSound& s : GenerateSounds()) {
    made.insert(s.name + ".wav");
    EXPECT_EQ(Bytes(SoundFolder() / (s.name + ".wav")), platform::audio::EncodeWav(s.clip))
        << s.name << ".wav differs from the generator's output";
  }
  for (const auto& entry : std::filesystem::directory_iterator(SoundFolder()))
    EXPECT_TRUE(made.count(entry.path().filename().string()))
        << entry.path() << " is not made by the generator";
}

TEST(Soundgen, ClipsAreAudibleAndUnclipped) {
  for (const GeneratedSound& s : GenerateSounds()) {
    int peak = 0;
    // Widened to int first because 32768 doesn't fit in int16_t: a sample of -32768 gives a peak
    // of 32768 and fails the limit below.
    for (const int16_t v : s.clip.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(s.clip.seconds(), 0.02f) << s.name;
    EXPECT_GT(peak, 3000) << s.name << " is nearly silent";
    EXPECT_LT(peak, 32767) << s.name << " clips";
  }
}

}  // namespace
}  // namespace qorvan::tools
