#include <array>
#include <cmath>

#include "tools/soundgen/SoundSet.h"
#include "tools/soundgen/Synth.h"

// The two music loops: bars of chords played by a pad, a plucked arpeggio, a bass and, in the
// mission, soft drums. Note tails wrap to the loop's start, so it repeats without a seam.
namespace qorvan::tools {
namespace {

using namespace synth;

struct Chord {
  std::array<int, 3> notes;  // MIDI notes, root first
};

// A plucked string (Karplus-Strong): bright at the start, mellow as it rings.
Buffer Pluck(float hz, float seconds, uint32_t seed) {
  Noise noise(seed);
  Buffer out = Silence(seconds);
  const auto period = static_cast<size_t>(std::max(2.0f, kRate / hz));
  Buffer ring(period);
  for (float& s : ring) s = noise.Next();
  float last = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t k = i % period;
    const float next = ring[(k + 1) % period];
    const float s = 0.996f * 0.5f * (ring[k] + next);
    ring[k] = s;
    last = 0.6f * last + 0.4f * s;  // takes the edge off the attack
    out[i] = last;
  }
  return out;
}

// Three detuned saws through a soft low pass, with slow attack and release.
Buffer Pad(float hz, float seconds, float brightness) {
  Buffer out = Silence(seconds + 0.6f);
  LowPass lp;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float env =
        std::min(1.0f, t / 0.35f) * (t < seconds ? 1.0f : std::exp(-(t - seconds) * 6));
    const float s = Saw(hz * t) + Saw(hz * 1.004f * t) + Saw(hz * 0.997f * t + 0.3f);
    out[i] = env * lp.Step(s / 3, brightness);
  }
  return out;
}

Buffer Bass(float hz, float seconds) {
  Buffer out = Silence(seconds + 0.05f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 2.5f) *
                      (t < seconds ? 1.0f : std::exp(-(t - seconds) * 60));
    out[i] = env * (std::sin(kTau * hz * t) + 0.25f * std::sin(kTau * 2 * hz * t));
  }
  return out;
}

// A soft bell: frequency modulation with a falling index.
Buffer Bell(float hz, float seconds) {
  Buffer out = Silence(seconds);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float index = 1.5f * std::exp(-t * 4);
    out[i] = std::min(1.0f, t / 0.005f) * std::exp(-t * 3) *
             std::sin(kTau * hz * t + index * std::sin(kTau * 2 * hz * t));
  }
  return out;
}

Buffer Kick() {
  Buffer out = Silence(0.3f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    phase += (45 + 90 * std::exp(-t * 30)) / kRate;
    out[i] = std::exp(-t * 12) * std::sin(kTau * phase);
  }
  return out;
}

Buffer Hat(uint32_t seed) {
  Noise noise(seed);
  BandPass hp;
  Buffer out = Silence(0.06f);
  for (size_t i = 0; i < out.size(); ++i) {
    hp.Step(noise.Next(), 3000);
    out[i] = std::exp(-TimeOf(i) * 70) * hp.high();
  }
  return out;
}

Buffer Snare(uint32_t seed) {
  Noise noise(seed);
  BandPass bp(0.9f);
  Buffer out = Silence(0.2f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    out[i] = std::exp(-t * 22) * (bp.Step(noise.Next(), 1800) + 0.4f * std::sin(kTau * 190 * t));
  }
  return out;
}

struct Song {
  float bpm;
  const Chord* chords;  // one per bar
  int bars;
  float beat() const { return 60.0f / bpm; }
};

// Chord per bar, four beats each: the pad holds it, the pluck walks up and down its notes in
// eighths, the bass plays the root.
Buffer Backing(const Song& song, float padBrightness, int arpeggioOctave) {
  const float beat = song.beat();
  Buffer loop = Silence(beat * 4 * static_cast<float>(song.bars));
  uint32_t seed = 1;
  constexpr int kWalk[8] = {0, 1, 2, 3, 2, 1, 0, 1};  // index 3: the root an octave up
  for (int bar = 0; bar < song.bars; ++bar) {
    const Chord& c = song.chords[bar];
    const float start = beat * 4 * static_cast<float>(bar);
    for (const int n : c.notes)
      Mix(loop, Pad(MidiHz(static_cast<float>(n)), beat * 4, padBrightness), start, 0.10f, true);
    for (int e = 0; e < 8; ++e) {
      const int step = kWalk[e];
      const int note =
          (step == 3 ? c.notes[0] + 12 : c.notes[static_cast<size_t>(step)]) + 12 * arpeggioOctave;
      Mix(loop, Pluck(MidiHz(static_cast<float>(note)), beat * 1.5f, seed++),
          start + beat * 0.5f * static_cast<float>(e), e % 2 ? 0.16f : 0.22f, true);
    }
    const float root = MidiHz(static_cast<float>(c.notes[0] - 12));
    Mix(loop, Bass(root, beat * 1.8f), start, 0.30f, true);
    Mix(loop, Bass(root, beat * 1.8f), start + beat * 2, 0.26f, true);
  }
  return loop;
}

// C G Am F, then Am F C G: the calm menu loop, with a bell line over the second half.
Buffer MenuMusic() {
  static constexpr Chord kChords[8] = {{{60, 64, 67}}, {{55, 59, 62}}, {{57, 60, 64}},
                                       {{53, 57, 60}}, {{57, 60, 64}}, {{53, 57, 60}},
                                       {{60, 64, 67}}, {{55, 59, 62}}};
  const Song song{96, kChords, 8};
  Buffer loop = Backing(song, 900, 0);
  struct Tone {
    float beat;
    int note;
  };
  static constexpr Tone kMelody[] = {{16, 76},    {17.5f, 74}, {18, 72}, {20, 72},
                                     {21.5f, 69}, {22, 72},    {24, 79}, {25.5f, 76},
                                     {26, 74},    {28, 74},    {29, 71}, {30, 67}};
  for (const Tone& m : kMelody)
    Mix(loop, Bell(MidiHz(static_cast<float>(m.note)), 1.6f), m.beat * song.beat(), 0.12f, true);
  return loop;
}

// Dm Bb C Am twice: the mission loop, a steady pulse with soft drums that fill out in the
// second half.
Buffer GameplayMusic() {
  static constexpr Chord kChords[8] = {{{50, 53, 57}}, {{46, 50, 53}}, {{48, 52, 55}},
                                       {{45, 48, 52}}, {{50, 53, 57}}, {{46, 50, 53}},
                                       {{48, 52, 55}}, {{45, 48, 52}}};
  const Song song{116, kChords, 8};
  Buffer loop = Backing(song, 700, 1);
  const float beat = song.beat();
  uint32_t seed = 100;
  for (int b = 0; b < 4 * song.bars; ++b) {
    const float at = beat * static_cast<float>(b);
    if (b % 2 == 0) Mix(loop, Kick(), at, 0.45f, true);
    Mix(loop, Hat(seed++), at + 0.5f * beat, 0.06f, true);
    if (b >= 16 && b % 2 == 1) Mix(loop, Snare(seed++), at, 0.12f, true);
  }
  return loop;
}

}  // namespace

void AddMusic(std::vector<GeneratedSound>& out) {
  out.push_back({"MainMenuBackGround", Finish(MenuMusic(), 0.7f)});
  out.push_back({"GamePlayBgM", Finish(GameplayMusic(), 0.7f)});
}

}  // namespace qorvan::tools
