/*
 * Computes a small set of mono clips once, in the constructor, and afterwards only looks them up.
 * Resolve maps a requested name to an index, which clip and Seconds then take. It tries the exact
 * name, then a list of word hints, then falls back to the click, so it gives a valid index for
 * whatever name it gets.
 */
#include "platform/window/SynthClips.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace qorvan::platform::window {
namespace {

constexpr float kTau = 6.28318530718f;

// A repeatable noise source: the same clips every run.
class Noise {
 public:
  float Next() {
    // The state wraps at 32 bits by design. Its top 24 bits divided by 2^23 span 0 up to just
    // under 2, so the result lies in [-1, 1).
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_ = 12345;
};

// Calls the function once per sample in rising time order, which matters to clips that draw from
// the shared noise. At 48000 Hz, 0.05 seconds make 2400 samples.
std::vector<float> Make(int rate, float seconds, auto&& sample) {
  std::vector<float> out(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = std::clamp(sample(static_cast<float>(i) / static_cast<float>(rate)), -1.0f, 1.0f);
  return out;
}

// Only the text is lowered, so the word must be given in lower case.
bool Contains(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         }) != text.end();
}

}  // namespace

// The rate's floor keeps the divisions by it valid. One noise source runs through the clips, so
// reordering them or changing an earlier noisy one alters the noise in those after it.
SynthClips::SynthClips(int sampleRate) : rate_(std::max(8000, sampleRate)) {
  Noise noise;
  const int r = rate_;
  clips_.push_back({"shot", Make(r, 0.35f, [&](float t) {
                      // The noise dies away much faster than the low tone: after 0.1 seconds about
                      // 6 percent of the crack is left, but 30 percent of the thump.
                      const float crack = noise.Next() * std::exp(-t * 28);
                      const float thump = std::sin(kTau * 70 * t) * std::exp(-t * 12);
                      return 0.8f * crack + 0.6f * thump;
                    })});
  clips_.push_back({"reload", Make(r, 0.6f, [&](float t) {
                      auto click = [&](float at) {
                        const float d = t - at;
                        // Before its start time a click is silent; without that test the
                        // exponential would grow for negative d.
                        return d < 0 ? 0.0f : std::sin(kTau * 2400 * d) * std::exp(-d * 90);
                      };
                      const float slide = t > 0.08f && t < 0.3f ? noise.Next() * 0.12f : 0.0f;
                      return 0.6f * (click(0.02f) + click(0.35f) + 0.7f * click(0.45f)) + slide;
                    })});
  clips_.push_back({"alarm", Make(r, 1.2f, [&](float t) {
                      // The pitch changes every 0.3 seconds, so the clip's 1.2 seconds hold two
                      // full high-low pairs.
                      const float f = std::fmod(t, 0.6f) < 0.3f ? 880.0f : 660.0f;
                      const float s = std::sin(kTau * f * t);
                      return 0.35f * (s > 0 ? 1.0f : -1.0f) * 0.5f + 0.25f * s;
                    })});
  clips_.push_back({"click", Make(r, 0.05f, [&](float t) {
                      return 0.5f * std::sin(kTau * 1800 * t) * std::exp(-t * 120);
                    })});
  clips_.push_back({"hurt", Make(r, 0.3f, [&](float t) {
                      // Because f itself falls with t, the heard pitch drops twice as fast as f:
                      // from 420 Hz to 60 Hz at the end of the clip.
                      const float f = 420 - 600 * t;
                      return (0.5f * std::sin(kTau * f * t) + 0.15f * noise.Next()) *
                             std::exp(-t * 6);
                    })});
  clips_.push_back({"death", Make(r, 0.9f, [&](float t) {
                      const float f = 300 - 240 * t;
                      // The fractional part of the phase, stretched to -1 to 1, makes a sawtooth.
                      const float saw = 2 * std::fmod(f * t, 1.0f) - 1;
                      return 0.35f * saw * (1 - t / 0.9f);
                    })});
  clips_.push_back({"chime", Make(r, 0.6f, [&](float t) {
                      const float notes[] = {523.25f, 659.25f, 783.99f};
                      // Notes start 0.12 seconds apart and the last one is held: t = 0.3 gives 2,
                      // and t = 0.5 gives 4, cut to 2. The decay restarts with each note through
                      // d.
                      const int n = std::min(2, static_cast<int>(t / 0.12f));
                      const float d = t - 0.12f * static_cast<float>(n);
                      return 0.4f * std::sin(kTau * notes[n] * t) * std::exp(-d * 5);
                    })});
  // Whole cycles of every tone and of the swell in four seconds, so the loop has no seam.
  clips_.push_back({"music", Make(r, 4.0f, [&](float t) {
                      const float swell = 0.75f + 0.25f * std::sin(kTau * 0.5f * t);
                      return swell *
                             (0.12f * std::sin(kTau * 110 * t) + 0.08f * std::sin(kTau * 165 * t) +
                              0.05f * std::sin(kTau * 220 * t));
                    })});
}

int SynthClips::Find(std::string_view exactName) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == exactName) return static_cast<int>(i);
  return -1;
}

// The exact match is case-sensitive, while the hints ignore case. Each clip named in the table has
// to exist in the constructor's set, or Find would return -1 and clip would index out of range.
int SynthClips::Resolve(std::string_view name) const {
  if (const int exact = Find(name); exact >= 0) return exact;
  struct Hint {
    const char* word;
    const char* clip;
  };
  // First match wins: "GunSwitch" is a reload before it is a gun.
  static constexpr Hint kHints[] = {
      {"music", "music"},   {"bgm", "music"},     {"background", "music"}, {"theme", "music"},
      {"reload", "reload"}, {"switch", "reload"}, {"category", "reload"},  {"alarm", "alarm"},
      {"siren", "alarm"},   {"hurt", "hurt"},     {"damage", "hurt"},      {"hit", "hurt"},
      {"death", "death"},   {"dead", "death"},    {"die", "death"},        {"lose", "death"},
      {"fail", "death"},    {"shot", "shot"},     {"shoot", "shot"},       {"fire", "shot"},
      {"gun", "shot"},      {"bullet", "shot"},   {"complete", "chime"},   {"win", "chime"},
      {"coin", "chime"},    {"upgrade", "chime"}, {"reward", "chime"},     {"progression", "chime"},
  };
  // Words match anywhere in the name, and table order decides between several: "PlayerHitFire" is
  // heard as hurt because "hit" stands before "fire".
  for (const Hint& h : kHints)
    if (Contains(name, h.word)) return Find(h.clip);
  return Find("click");
}

// The index must be valid, as one from Resolve is; 16800 samples at 48000 Hz are 0.35 seconds.
float SynthClips::Seconds(int index) const {
  return static_cast<float>(clip(index).samples.size()) / static_cast<float>(rate_);
}

}  // namespace qorvan::platform::window
