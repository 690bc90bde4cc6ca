#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/WavFile.h"

// The small synthesiser the game's sounds are made with: deterministic noise, oscillators,
// filters and a loop-aware note renderer. Everything is plain float maths in a fixed order, so
// the same build always writes the same bytes.
namespace qorvan::tools::synth {

constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

using Buffer = std::vector<float>;

Buffer Silence(float seconds);
float TimeOf(size_t sample);

// A repeatable noise source, -1 to 1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// One-pole low pass; `cutoff` in Hz.
class LowPass {
 public:
  float Step(float in, float cutoff);

 private:
  float y_ = 0;
};

// A state-variable filter (its band-pass and high-pass outputs); stable below about kRate / 6.
class BandPass {
 public:
  explicit BandPass(float q = 0.7f) : damping_(1 / q) {}
  float Step(float in, float centre);
  float high() const { return high_; }

 private:
  float damping_;
  float low_ = 0, band_ = 0, high_ = 0;
};

float Saw(float phase);       // phase in cycles
float Triangle(float phase);  // phase in cycles
float MidiHz(float note);

// Adds `part` into `out` from `at` seconds, scaled; with `wrap` the tail continues from the
// start, so a music loop has no seam.
void Mix(Buffer& out, const Buffer& part, float at, float gain, bool wrap = false);
// Scales to the given peak and rounds to 16 bits.
platform::audio::PcmClip Finish(const Buffer& b, float peak);

}  // namespace qorvan::tools::synth
