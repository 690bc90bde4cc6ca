#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvan::platform::window {

// The game's sounds made up at start, until real clips exist: shot, reload, alarm, click, hurt,
// death, chime and a music hum. Any clip name the game asks for is heard as the made-up sound
// its name suggests ("GunSwitch" as the reload, "GamePlayBgM" as the hum, unknown ones as a
// click).
class SynthClips {
 public:
  struct Clip {
    std::string name;
    std::vector<float> samples;  // mono, -1 to 1
  };

  explicit SynthClips(int sampleRate);

  int sampleRate() const { return rate_; }
  int count() const { return static_cast<int>(clips_.size()); }
  const Clip& clip(int index) const { return clips_[static_cast<size_t>(index)]; }
  // The made-up clip a game clip name is heard as.
  int Resolve(std::string_view name) const;
  float Seconds(int index) const;

 private:
  int Find(std::string_view exactName) const;

  int rate_;
  std::vector<Clip> clips_;
};

}  // namespace qorvan::platform::window
