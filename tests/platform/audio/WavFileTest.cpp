#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/WavFile.h"

namespace qorvan::platform::audio {
namespace {

PcmClip Ramp() {
  PcmClip c;
  c.sampleRate = 8000;
  c.samples = {0, 1000, -1000, 32767, -32768, 7};
  return c;
}

TEST(WavFile, RoundTripKeepsRateAndSamples) {
  PcmClip back;
  std::string error;
  ASSERT_TRUE(DecodeWav(EncodeWav(Ramp()), back, error)) << error;
  EXPECT_EQ(back.sampleRate, 8000);
  EXPECT_EQ(back.samples, Ramp().samples);
  EXPECT_FLOAT_EQ(back.seconds(), 6.0f / 8000);
}

TEST(WavFile, StereoIsMixedDown) {
  std::string bytes = EncodeWav(Ramp());
  // Rewrite as two channels: the six samples are three frames.
  bytes[22] = 2;
  PcmClip back;
  std::string error;
  ASSERT_TRUE(DecodeWav(bytes, back, error)) << error;
  EXPECT_EQ(back.samples, (std::vector<int16_t>{500, 15883, -16380}));
}

TEST(WavFile, DamagedFilesAreRefusedWithAReason) {
  const std::string good = EncodeWav(Ramp());
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string eightBit = good;
  eightBit[34] = 8;
  std::string longChunk = good;
  longChunk[40] = '\x7f';  // the data chunk claims more bytes than there are
  const Case cases[] = {{"empty", ""},
                        {"not riff", "RIFX" + good.substr(4)},
                        {"eight bit", eightBit},
                        {"chunk past the end", longChunk},
                        {"no data chunk", good.substr(0, 36)}};
  const auto file = std::filesystem::temp_directory_path() / "qorvan_wav_damaged_test.wav";
  for (const Case& c : cases) {
    PcmClip out;
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, out, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    // Reading only the headers refuses the same files for the same reason.
    std::ofstream(file, std::ios::binary) << c.bytes;
    float seconds = -1;
    std::string headerError;
    EXPECT_FALSE(ReadWavLength(file, seconds, headerError)) << c.name;
    EXPECT_EQ(headerError, error) << c.name;
  }
  std::filesystem::remove(file);
}

TEST(WavFile, LengthFromTheHeadersIsTheDecodedLength) {
  // A chunk the game does not read before the samples, and a stereo file: the header walk skips
  // the one and counts frames, not samples, in the other.
  std::string withList = EncodeWav(Ramp());
  withList.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
  std::string stereo = EncodeWav(Ramp());
  stereo[22] = 2;
  // Samples that start far into the file, past what the first read of the headers holds.
  std::string farData = EncodeWav(Ramp());
  farData.insert(36, "LIST" + std::string("\x88\x13\0\0", 4) + std::string(5000, 'x'));
  const auto file = std::filesystem::temp_directory_path() / "qorvan_wav_length_test.wav";
  for (const std::string& bytes : {EncodeWav(Ramp()), withList, stereo, farData}) {
    PcmClip decoded;
    std::string error;
    ASSERT_TRUE(DecodeWav(bytes, decoded, error)) << error;
    std::ofstream(file, std::ios::binary) << bytes;
    float seconds = -1;
    ASSERT_TRUE(ReadWavLength(file, seconds, error)) << error;
    EXPECT_EQ(seconds, decoded.seconds());
  }
  float seconds = -1;
  std::string error;
  EXPECT_FALSE(ReadWavLength(file.string() + ".missing", seconds, error));
  EXPECT_EQ(error, "cannot be read");
  std::filesystem::remove(file);
}

TEST(ClipLibrary, LoadsEveryWavByNameAndNamesTheDamagedOnes) {
  const auto dir = std::filesystem::temp_directory_path() / "qorvan_clip_library_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "shot.wav", std::ios::binary) << EncodeWav(Ramp());
  std::ofstream(dir / "broken.wav", std::ios::binary) << "RIFF";
  std::ofstream(dir / "notes.txt") << "not a sound";
  ClipLibrary library;
  std::vector<std::string> errors;
  library.LoadFolder(dir, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.wav"), std::string::npos);
  ASSERT_NE(library.Find("shot"), nullptr);
  // Loading reads the lengths; the samples come only when a player asks for them.
  EXPECT_FLOAT_EQ(library.Length("shot"), 6.0f / 8000);
  EXPECT_TRUE(library.Find("shot")->samples.empty());
  library.LoadSamples(errors);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(library.Find("shot")->samples.size(), 6u);
  EXPECT_FLOAT_EQ(library.Length("shot"), 6.0f / 8000);
  EXPECT_EQ(library.Length("notes"), 0.0f);
  EXPECT_EQ(library.Find("notes"), nullptr);
  EXPECT_EQ(library.entries().size(), 1u);

  errors.clear();
  library.LoadFolder(dir / "missing", errors);
  EXPECT_EQ(errors.size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qorvan::platform::audio
