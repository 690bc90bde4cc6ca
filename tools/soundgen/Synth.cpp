/*
 * Provides the sample arithmetic behind the sound recipes, at kRate samples a second. Recipes fill
 * float buffers from the oscillators and filters, layer them with Mix and convert them with
 * Finish. The filters carry state between calls, so they need one Step per sample, in time order.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace qorvan::tools::synth {

Buffer Silence(float seconds) {
  return Buffer(static_cast<size_t>(std::max(0.0f, seconds) * kRate), 0.0f);
}

float TimeOf(size_t sample) {
  return static_cast<float>(sample) / kRate;
}

float LowPass::Step(float in, float cutoff) {
  const float a = 1 - std::exp(-kTau * std::clamp(cutoff, 1.0f, 0.45f * kRate) / kRate);
  y_ += a * (in - y_);
  return y_;
}

float BandPass::Step(float in, float centre) {
  // The clamp at kRate / 6 keeps f at or below 2 * sin(pi / 6) = 1, within the filter's stable
  // range.
  const float f = 2 * std::sin(kTau * 0.5f * std::clamp(centre, 20.0f, kRate / 6.0f) / kRate);
  low_ += f * band_;
  high_ = in - low_ - damping_ * band_;
  band_ += f * high_;
  return band_;
}

float Saw(float phase) {
  return 2 * (phase - std::floor(phase)) - 1;
}

float Triangle(float phase) {
  return 1 - 4 * std::abs(phase - std::floor(phase) - 0.5f);
}

float MidiHz(float note) {
  return 440.0f * std::pow(2.0f, (note - 69) / 12);
}

void Mix(Buffer& out, const Buffer& part, float at, float gain, bool wrap) {
  if (out.empty()) return;
  const auto start = static_cast<size_t>(std::max(0.0f, at) * kRate);
  for (size_t i = 0; i < part.size(); ++i) {
    size_t j = start + i;
    if (j >= out.size()) {
      if (!wrap) break;
      // The modulo lets a part longer than the loop go round more than once.
      j %= out.size();
    }
    out[j] += gain * part[i];
  }
}

platform::audio::PcmClip Finish(const Buffer& b, float peak) {
  float most = 0;
  for (const float s : b) most = std::max(most, std::abs(s));
  // A silent buffer gets scale 0, which avoids dividing by zero.
  const float scale = most > 0 ? peak / most : 0;
  platform::audio::PcmClip clip;
  clip.sampleRate = kRate;
  clip.samples.reserve(b.size());
  for (const float s : b)
    clip.samples.push_back(
        static_cast<int16_t>(std::lround(std::clamp(s * scale, -1.0f, 1.0f) * 32767)));
  return clip;
}

}  // namespace qorvan::tools::synth
