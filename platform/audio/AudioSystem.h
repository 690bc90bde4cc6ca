#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/EngineSystem.h"

namespace qorvan::platform::audio {

// The engine's audio: the back end (null until the window installs its own), the listener's
// master volume and the table of clip lengths that sources time their clips by.
class AudioSystem : public engine::EngineSystem {
 public:
  static constexpr float kUnknownClipLength = 1.0f;

  AudioSystem();
  ~AudioSystem() override;

  // Install before anything plays: voices already started stay with the old back end.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The back end as its own type, or null (tests read the null back end's record this way).
  template <class T>
  T* backendAs() {
    return dynamic_cast<T*>(backend_.get());
  }

  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);  // clamped to 0..1

  // Lengths in seconds: the table first, then the back end, else kUnknownClipLength.
  void SetClipLength(std::string_view clip, float seconds);
  float ClipLength(std::string_view clip) const;
  // Reads {"clips": {"<name>": <seconds>, ...}} into the table; false with errors naming the file
  // and the JSON path when anything was wrong (the good entries are still taken).
  bool LoadClipTable(const std::filesystem::path& file, std::vector<std::string>& errors);

 private:
  struct Clip {
    std::string name;
    float seconds;
  };
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Clip> clips_;
  float masterVolume_ = 1;
};

}  // namespace qorvan::platform::audio
