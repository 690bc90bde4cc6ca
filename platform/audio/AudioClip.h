#pragma once

#include <string>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::audio {

// A sound asset held by handle, as game values carry clips: its name in the clip table.
class AudioClip final : public engine::Object {
 public:
  explicit AudioClip(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Plays the clip once at position (volume 0 to 1) on an object of its own, which removes
  // itself when the sound is over, so a sound outlives whoever asked for it.
  static void PlayClipAtPoint(const AudioClip& clip, const engine::Vec3& position, float volume);

 private:
  std::string name_;
};

}  // namespace qorvan::platform::audio
