/*
 * Holds the back end that sources play through, the master volume and a list of clip lengths. A
 * back end is in place from construction on, because SetBackend replaces a null argument with a
 * NullAudioBackend, so backend_ is dereferenced without checks. LoadClipTable feeds its entries
 * through SetClipLength, and ClipLength reads them back with fallbacks that keep the result above
 * 0.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/NullAudioBackend.h"

namespace qorvan::platform::audio {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // A newly installed back end has not been told the volume set earlier.
  backend_->SetMasterVolume(masterVolume_);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  backend_->SetMasterVolume(masterVolume_);
}

void AudioSystem::SetClipLength(std::string_view clip, float seconds) {
  // Zero, negative and non-finite lengths become 1 second, since a looping source takes the
  // remainder of its position by the length.
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = kUnknownClipLength;
  for (Clip& c : clips_)
    if (c.name == clip) {
      c.seconds = seconds;
      return;
    }
  clips_.push_back({std::string(clip), seconds});
}

float AudioSystem::ClipLength(std::string_view clip) const {
  for (const Clip& c : clips_)
    if (c.name == clip) return c.seconds;
  const float known = backend_->ClipLength(clip);
  return known > 0 ? known : kUnknownClipLength;
}

bool AudioSystem::LoadClipTable(const std::filesystem::path& file,
                                std::vector<std::string>& errors) {
  // The list may already hold errors from elsewhere, so success is judged by whether it grew.
  const size_t before = errors.size();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file.string() + ": cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  const auto root = nlohmann::json::parse(content, nullptr, false);
  if (root.is_discarded()) {
    errors.push_back(file.string() + ": not valid JSON");
    return false;
  }
  const auto clips = root.is_object() ? root.find("clips") : root.end();
  if (!root.is_object() || clips == root.end() || !clips->is_object()) {
    errors.push_back(file.string() + ": /clips: expected an object of clip lengths");
    return false;
  }
  for (auto it = clips->begin(); it != clips->end(); ++it) {
    // The type is tested first because converting a JSON string to float would throw.
    if (!it->is_number() || !(it->get<float>() > 0)) {
      errors.push_back(file.string() + ": /clips/" + it.key() +
                       ": expected a positive number of seconds");
      continue;
    }
    SetClipLength(it.key(), it->get<float>());
  }
  return errors.size() == before;
}

}  // namespace qorvan::platform::audio
