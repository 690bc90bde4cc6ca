/*
 * Writes mono 16-bit WAV data and reads mono or stereo back, byte by byte in little-endian order.
 * Decoding and measuring share one chunk walk that finds the format and the sample data through a
 * reader the caller supplies. The decoder's reader slices bytes already in memory, while the
 * length reader seeks in the open file, so measuring never loads the samples. Failures return
 * false with a short reason that does not name the file.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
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
// Assembles the value from the last byte down: 22 56 00 00 in hex gives 0x5622, or 22050. The cast
// to uint8_t stops a byte of 0x80 or more from being sign-extended. The caller must make sure four
// bytes are there.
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
  // The RIFF size leaves out its own 8-byte header: 3 samples take 6 data bytes, so 42 is stored
  // here and the whole file is 50 bytes.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<uint32_t>(clip.sampleRate));
  // Bytes per second, then bytes per frame and bits per sample; a 22050 Hz clip stores 44100, 2
  // and 16.
  PutU32(out, static_cast<uint32_t>(clip.sampleRate) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (const int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

namespace {

// Where a file's samples lie and how they are laid out.
struct WavLayout {
  int channels = 0;
  int sampleRate = 0;
  size_t dataAt = 0;
  size_t dataBytes = 0;
};

// Walks the chunks of a file of `size` bytes up to its data chunk. `read(at, n)` gives the n
// bytes at offset `at` (fewer only past the end), so the walk needs the whole file in memory no
// more than a reader that seeks does: both check exactly the same things.
template <class Read>
bool FindLayout(size_t size, Read read, WavLayout& out, std::string& error) {
  // The RIFF size at offset 4 is not consulted; the real file size bounds the walk.
  const std::string_view head = read(0, 12);
  if (size < 12 || head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= size;) {
    // Copied because the length reader reuses one buffer, so a later read could overwrite the
    // bytes that id views.
    const std::string chunk(read(at, 8));
    if (chunk.size() < 8) break;
    const std::string_view id = std::string_view(chunk).substr(0, 4);
    const uint32_t bytes = U32(chunk, 4);
    const size_t body = at + 8;
    // The loop condition keeps body within size, so this subtraction cannot wrap, whereas body +
    // bytes could where size_t is 32 bits.
    if (bytes > size - body) {
      error = "chunk '" + std::string(id) + "' runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      const std::string_view format = read(body, 16);
      if (bytes < 16 || format.size() < 16 || U16(format, 0) != 1 || U16(format, 14) != 16) {
        error = "only 16-bit PCM is read";
        return false;
      }
      out.channels = U16(format, 2);
      out.sampleRate = static_cast<int>(U32(format, 4));
      // Rejecting zero channels and zero rates here keeps the later divisions for frames and
      // seconds valid.
      if ((out.channels != 1 && out.channels != 2) || out.sampleRate < 1000 ||
          out.sampleRate > 192000) {
        error = "unsupported channel count or sample rate";
        return false;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "data before the format chunk";
        return false;
      }
      out.dataAt = body;
      out.dataBytes = bytes;
      return true;
    }
    // A 5-byte chunk at offset 12 has its body at 20, so the next header is at 26.
    at = body + bytes + (bytes & 1);  // chunks are padded to even sizes
  }
  error = "no data chunk";
  return false;
}

// A frame is one sample per channel: 400 stereo bytes make 100 frames. A trailing partial frame is
// dropped, so 7 mono bytes give 3.
size_t FramesOf(const WavLayout& layout) {
  return layout.dataBytes / (2 * static_cast<size_t>(layout.channels));
}

}  // namespace

bool DecodeWav(std::string_view b, PcmClip& out, std::string& error) {
  WavLayout layout;
  const auto read = [b](size_t at, size_t n) { return at < b.size() ? b.substr(at, n) : ""; };
  // Returns before out is touched, so a failed decode leaves the caller's clip as it was.
  if (!FindLayout(b.size(), read, layout, error)) return false;
  const auto channels = static_cast<size_t>(layout.channels);
  const size_t frames = FramesOf(layout);
  out.sampleRate = layout.sampleRate;
  out.samples.resize(frames);
  for (size_t f = 0; f < frames; ++f) {
    int sum = 0;
    for (size_t c = 0; c < channels; ++c)
      sum += static_cast<int16_t>(U16(b, layout.dataAt + 2 * (f * channels + c)));
    // Averages the channels, rounding toward zero: 100 and -33 give 33. Summing in int keeps two
    // loud samples from overflowing.
    out.samples[f] = static_cast<int16_t>(sum / layout.channels);
  }
  return true;
}

bool ReadWavLength(const std::filesystem::path& file, float& seconds, std::string& error) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  // The file was opened at its end, so the position is its size; a failed tellg gives -1, which
  // becomes 0 and is then rejected as not a WAVE file.
  const auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
  // The chunk headers of the game's files sit in their first bytes: one read serves the walk,
  // and only a header further in costs a seek.
  auto fetch = [&in](size_t at, size_t n, std::string& into) {
    into.assign(n, '\0');
    // A short read leaves the stream in a failed state, and seekg would not move until that is
    // cleared.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(into.data(), static_cast<std::streamsize>(n));
    into.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
  };
  std::string head, far;
  fetch(0, std::min<size_t>(size, 4096), head);
  const auto read = [&](size_t at, size_t n) -> std::string_view {
    // Views into head stay valid for the whole walk, but one into far lasts only until the next
    // fetch.
    if (at + n <= head.size()) return std::string_view(head).substr(at, n);
    fetch(at, n, far);
    return far;
  };
  WavLayout layout;
  if (!FindLayout(size, read, layout, error)) return false;
  seconds = static_cast<float>(FramesOf(layout)) / static_cast<float>(layout.sampleRate);
  return true;
}

bool ReadWavFile(const std::filesystem::path& file, PcmClip& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  // Braces keep this from being parsed as a function declaration.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return DecodeWav(bytes, out, error);
}

}  // namespace qorvan::platform::audio
