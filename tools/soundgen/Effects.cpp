/*
 * Synthesises the one-shot effects from small recipes and gathers them with the music into one
 * sorted set. A recipe gives Render a function of time to fill a buffer, and Notes and Concat
 * layer such buffers at chosen offsets. AddEffects passes every clip through one helper that fades
 * its end and has Finish scale it to a given peak, so the gains inside a recipe set only the
 * balance between its layers. Noise comes from fixed seeds, which keeps the samples repeatable.
 */
#include <algorithm>
#include <cmath>

#include "tools/soundgen/SoundSet.h"
#include "tools/soundgen/Synth.h"

// Interface sounds, jingles, gunplay and groans: short recipes of tones, noise and filters.
namespace qorvan::tools {
namespace {

using namespace synth;

// Calls `sample` once per sample in rising time order. Recipes depend on that, because their
// noise, filters and phase live in captured variables that advance with each call.
template <class F>
Buffer Render(float seconds, F&& sample) {
  Buffer out = Silence(seconds);
  for (size_t i = 0; i < out.size(); ++i) out[i] = sample(TimeOf(i));
  return out;
}

// The level falls to about 37% after 1 / `rate` seconds, so 90 gives 11 ms. Negative times return
// silence, where the bare exponential would exceed 1.
float Decay(float t, float rate) {
  return t < 0 ? 0.0f : std::exp(-t * rate);
}

// A short sine blip with a click-free attack.
Buffer Blip(float hz, float seconds, float rate) {
  return Render(seconds, [=](float t) {
    return std::min(1.0f, t / 0.002f) * Decay(t, rate) * std::sin(kTau * hz * t);
  });
}

// Bell-like notes one after another: jingles.
Buffer Notes(std::initializer_list<float> midi, float step, float ring, float rate) {
  // Room for every step plus a full ring. The last note starts one step before that ring's worth
  // of room, so two notes with step 0.08 and ring 0.4 end at 0.48 of 0.56 s.
  Buffer out = Silence(step * static_cast<float>(midi.size()) + ring);
  float at = 0;
  for (const float n : midi) {
    const float hz = MidiHz(n);
    Mix(out,
        Render(ring,
               [=](float t) {
                 // The octave partial has a second decay of its own, so a note starts bright and
                 // mellows as it rings.
                 return std::min(1.0f, t / 0.004f) * Decay(t, rate) *
                        (std::sin(kTau * hz * t) +
                         0.3f * std::sin(kTau * 2 * hz * t) * Decay(t, 8));
               }),
        at, 1);
    at += step;
  }
  return out;
}

// Filtered noise whose band sweeps from `from` to `to` Hz: swishes and whooshes.
Buffer Sweep(float seconds, float from, float to, float q, uint32_t seed) {
  Noise noise(seed);
  BandPass bp(q);
  return Render(seconds, [&](float t) {
    const float u = t / seconds;
    // Half a sine cycle over the clip: silent at both ends and loudest in the middle.
    const float env = std::sin(kTau * 0.5f * u);
    return env * bp.Step(noise.Next(), from + (to - from) * u);
  });
}

// A metallic click: a few inharmonic partials dying fast.
Buffer Clack(float hz, float rate, uint32_t seed) {
  Noise noise(seed);
  return Render(0.12f, [&](float t) {
    const float ring = std::sin(kTau * hz * t) + 0.6f * std::sin(kTau * hz * 2.76f * t) +
                       0.4f * std::sin(kTau * hz * 5.4f * t);
    // The noise is multiplied by both decays and so dies at four times `rate`, leaving the
    // partials to ring on.
    return Decay(t, rate) * (0.6f * ring + 0.5f * noise.Next() * Decay(t, rate * 3));
  });
}

// A gunshot: a noise crack, a low thump and a darker tail that rings `tail` seconds.
Buffer Shot(float crackRate, float thumpHz, float tail, float brightness, uint32_t seed) {
  Noise noise(seed);
  LowPass lp;
  LowPass tailLp;
  return Render(0.05f + tail, [&](float t) {
    const float n = noise.Next();
    const float crack = lp.Step(n, brightness) * Decay(t, crackRate);
    // The phase t * (1 - 0.5 t) gives a pitch of thumpHz * (1 - t), which slides down. It would
    // reach zero at 1 s; the longest shot here lasts 0.95 s.
    const float thump = std::sin(kTau * thumpHz * t * (1 - 0.5f * t)) * Decay(t, 14);
    // The rate follows `tail`, so the rumble is down to e^-3, about 5%, at t = `tail`, however
    // long that is. `tail` must be above zero.
    const float rumble = tailLp.Step(n, 400) * Decay(t, 3.0f / tail);
    return 1.2f * crack + 0.8f * thump + 1.5f * rumble;
  });
}

// A vocal groan: a buzzing source with a falling pitch through two vowel formants.
Buffer Groan(float fromHz, float toHz, float seconds, float f1, float f2, uint32_t seed) {
  Noise noise(seed);
  BandPass a(6), b(8);
  float phase = 0;
  return Render(seconds, [&](float t) {
    const float u = t / seconds;
    const float hz = fromHz + (toHz - fromHz) * u + 3 * std::sin(kTau * 5.5f * t);
    // Phase is summed sample by sample because the pitch changes; multiplying the current `hz` by
    // t would bend the glide and the vibrato.
    phase += hz / kRate;
    const float source = Saw(phase) + 0.15f * noise.Next();
    // A 60 ms attack, then a squared fall that reaches zero at the clip's end.
    const float env = std::min(1.0f, t / 0.06f) * (1 - u) * (1 - u);
    return env *
           (a.Step(source, f1 * (1 - 0.2f * u)) + 0.6f * b.Step(source, f2 * (1 - 0.15f * u)));
  });
}

Buffer Explosion(uint32_t seed) {
  Noise noise(seed);
  LowPass lp1, lp2;
  return Render(1.8f, [&](float t) {
    const float n = noise.Next();
    // The first filter closes from 1950 Hz towards 150 Hz as the blast ages, while the second
    // holds the whole body under a fixed 600 Hz slope.
    const float body = lp2.Step(lp1.Step(n, 150 + 1800 * Decay(t, 6)), 600) * Decay(t, 2.2f);
    const float boom = std::sin(kTau * (38 + 40 * Decay(t, 5)) * t) * Decay(t, 3);
    return 2.5f * body + 0.9f * boom;
  });
}

// Two footfalls in one loop: soft low thuds with grit.
Buffer Footsteps(uint32_t seed) {
  Noise noise(seed);
  LowPass lp;
  return Render(0.7f, [&](float t) {
    // Time restarts every 0.35 s, giving two steps in 0.7 s. The noise does not restart, so the
    // grit differs between them.
    const float a = std::fmod(t, 0.35f);
    const float thud = std::sin(kTau * 90 * a) * Decay(a, 30);
    return 0.7f * thud + lp.Step(noise.Next(), 900) * Decay(a, 40);
  });
}

// Parts are added at their own start times and may overlap. Whatever runs past `seconds` is cut,
// so it must cover the last part's start plus its length.
Buffer Concat(std::initializer_list<std::pair<Buffer, float>> parts, float seconds) {
  Buffer out = Silence(seconds);
  for (const auto& [b, at] : parts) Mix(out, b, at, 1);
  return out;
}

}  // namespace

void AddEffects(std::vector<GeneratedSound>& out) {
  // Every clip ends in a short fade, so a sound cut at its end does not click.
  auto add = [&out](const char* name, Buffer b, float peak) {
    // 8 ms is 176 samples, fewer if the clip is shorter. The last sample is multiplied by 0, and
    // the fade comes before Finish so that the peak is measured on what is kept.
    const size_t fade = std::min(b.size(), static_cast<size_t>(0.008f * kRate));
    for (size_t i = 0; i < fade; ++i)
      b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    out.push_back({name, Finish(b, peak)});
  };
  // The interface: short, bright, never harsh.
  add("Click", Blip(1500, 0.06f, 90), 0.5f);
  add("Counter", Blip(2100, 0.04f, 120), 0.35f);
  add("SpinClick", Blip(1700, 0.05f, 110), 0.4f);
  add("ProgressionTick", Blip(2500, 0.04f, 130), 0.35f);
  add("ScreenSwitch", Sweep(0.18f, 800, 3500, 1.2f, 11), 0.45f);
  add("ChangeGunCategory",
      Concat({{Sweep(0.14f, 600, 2500, 1.5f, 12), 0}, {Clack(900, 60, 13), 0.1f}}, 0.25f), 0.5f);
  add("PlayButtonSound", Notes({72, 79}, 0.08f, 0.4f, 7), 0.6f);
  add("Upgrade", Notes({67, 71, 74, 79, 83}, 0.07f, 0.5f, 6), 0.6f);
  add("GunProgressionSound", Notes({60, 62, 64, 65, 67, 69, 71, 72}, 0.1f, 0.4f, 8), 0.55f);
  add("CoinCollection", Notes({83, 88}, 0.07f, 0.35f, 10), 0.5f);
  add("Complete", Notes({72, 76, 79, 84, 79, 84}, 0.13f, 0.9f, 3.5f), 0.7f);
  add("Lose", Notes({67, 63, 60, 55}, 0.22f, 1.0f, 3), 0.6f);
  add("LockThingSound", Notes({50, 46}, 0.07f, 0.2f, 22), 0.55f);
  add("LockGuns", Concat({{Clack(420, 45, 14), 0}, {Clack(300, 40, 15), 0.09f}}, 0.25f), 0.55f);
  add("GunSwitch",
      Concat({{Clack(1100, 55, 16), 0},
              {Sweep(0.12f, 1500, 700, 1.5f, 17), 0.05f},
              {Clack(700, 50, 18), 0.17f}},
             0.32f),
      0.6f);
  add("Alarm",
      Render(1.2f,
             [](float t) {
               // Two tones a fifth apart, rounded so a loop of it stays bearable.
               const float hz = std::fmod(t, 0.6f) < 0.3f ? 880.0f : 660.0f;
               // Each 0.3 s slot holds whole cycles, 264 at 880 Hz and 198 at 660 Hz, so the phase
               // does not jump when the tone changes.
               return Triangle(hz * t) + 0.3f * std::sin(kTau * 2 * hz * t);
             }),
      0.45f);
  add("PlayerHurt",
      Concat({{Shot(60, 70, 0.15f, 1200, 19), 0}, {Groan(210, 150, 0.3f, 700, 1200, 20), 0.02f}},
             0.35f),
      0.7f);
  add("groan_1", Groan(170, 95, 0.8f, 600, 1000, 21), 0.7f);
  add("groan_2", Groan(140, 80, 0.9f, 500, 900, 22), 0.7f);
  add("groan_3", Groan(200, 110, 0.7f, 700, 1150, 23), 0.7f);
  add("groan_4", Groan(120, 70, 1.0f, 450, 800, 24), 0.7f);

  // Gunplay.
  add("sniper_fire", Shot(45, 60, 0.9f, 5000, 31), 0.9f);
  add("pistol_fire", Shot(70, 110, 0.35f, 6500, 32), 0.8f);
  add("enemy_fire", Shot(60, 90, 0.45f, 2500, 33), 0.6f);
  add("reload",
      Concat({{Clack(1300, 70, 34), 0.02f},
              {Sweep(0.2f, 2000, 900, 2, 35), 0.1f},
              {Clack(900, 60, 36), 0.35f},
              {Clack(1200, 70, 37), 0.46f}},
             0.6f),
      0.6f);
  // The gaps shrink from 0.12 to 0.08 s and the decay rates rise, like a bouncing case coming to
  // rest.
  add("shell",
      Concat({{Clack(3200, 30, 38), 0}, {Clack(3400, 40, 39), 0.12f}, {Clack(3300, 50, 40), 0.2f}},
             0.35f),
      0.35f);
  add("bullet_trail", Sweep(1.4f, 300, 1400, 0.8f, 41), 0.5f);
  add("bullet_hit", Shot(35, 55, 0.3f, 1500, 42), 0.8f);
  add("explosion", Explosion(43), 0.9f);
  add("footsteps", Footsteps(44), 0.3f);
}

std::vector<GeneratedSound> GenerateSounds() {
  std::vector<GeneratedSound> out;
  AddEffects(out);
  AddMusic(out);
  // Sorting makes the result independent of the order in which sounds are added. Names must be
  // unique, as each becomes a file name.
  std::sort(out.begin(), out.end(),
            [](const GeneratedSound& a, const GeneratedSound& b) { return a.name < b.name; });
  return out;
}

}  // namespace qorvan::tools
