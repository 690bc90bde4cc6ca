#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qorvan::platform::audio {

// A mono clip of 16-bit samples: what the game's sound files hold.
struct PcmClip {
  int sampleRate = 22050;
  std::vector<int16_t> samples;

  float seconds() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                          : 0.0f;
  }
};

// The bytes of a canonical RIFF/WAVE file (PCM, 16 bits, one channel): the same clip always
// gives the same bytes, so generated files can be compared with committed ones.
std::string EncodeWav(const PcmClip& clip);
// Reads 16-bit PCM, mono or stereo (stereo is mixed down); false with the reason for anything
// else or for a damaged file.
bool DecodeWav(std::string_view bytes, PcmClip& out, std::string& error);
bool ReadWavFile(const std::filesystem::path& file, PcmClip& out, std::string& error);
// The clip's length in seconds (what PcmClip::seconds would give) from the file's chunk headers
// alone, with the same checks as ReadWavFile: for runs that time sounds but never play them.
bool ReadWavLength(const std::filesystem::path& file, float& seconds, std::string& error);

}  // namespace qorvan::platform::audio
