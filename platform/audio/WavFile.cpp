#include "platform/audio/WavFile.h"

#include <fstream>
#include <iterator>

namespace qorvan::platform::audio {
namespace {

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
uint32_t U32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                               (static_cast<uint8_t>(b[at + 1]) << 8));
}

}  // namespace

std::string EncodeWav(const PcmClip& clip) {
  const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<uint32_t>(clip.sampleRate));
  PutU32(out, static_cast<uint32_t>(clip.sampleRate) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (const int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

bool DecodeWav(std::string_view b, PcmClip& out, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return false;
  }
  int channels = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id = b.substr(at, 4);
    const uint32_t size = U32(b, at + 4);
    const size_t body = at + 8;
    if (size > b.size() - body) {
      error = "chunk '" + std::string(id) + "' runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      if (size < 16 || U16(b, body) != 1 || U16(b, body + 14) != 16) {
        error = "only 16-bit PCM is read";
        return false;
      }
      channels = U16(b, body + 2);
      out.sampleRate = static_cast<int>(U32(b, body + 4));
      if ((channels != 1 && channels != 2) || out.sampleRate < 1000 || out.sampleRate > 192000) {
        error = "unsupported channel count or sample rate";
        return false;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "data before the format chunk";
        return false;
      }
      const size_t frames = size / (2 * static_cast<size_t>(channels));
      out.samples.resize(frames);
      for (size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<int16_t>(
              U16(b, body + 2 * (f * static_cast<size_t>(channels) + static_cast<size_t>(c))));
        out.samples[f] = static_cast<int16_t>(sum / channels);
      }
      return true;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = "no data chunk";
  return false;
}

bool ReadWavFile(const std::filesystem::path& file, PcmClip& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return DecodeWav(bytes, out, error);
}

}  // namespace qorvan::platform::audio
