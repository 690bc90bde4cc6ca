#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <system_error>

namespace qorvan::platform::audio {

void ClipLibrary::LoadFolder(const std::filesystem::path& folder,
                             std::vector<std::string>& errors) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".wav") files.push_back(it->path());
  if (ec) {
    errors.push_back(folder.string() + ": the sound folder cannot be read");
    return;
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    PcmClip clip;
    std::string error;
    if (ReadWavFile(file, clip, error))
      Add(file.stem().string(), std::move(clip));
    else
      errors.push_back(file.string() + ": " + error);
  }
}

void ClipLibrary::Add(std::string name, PcmClip clip) {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                                   [](const Entry& e, const std::string& n) { return e.name < n; });
  if (at != entries_.end() && at->name == name)
    at->clip = std::move(clip);
  else
    entries_.insert(at, Entry{std::move(name), std::move(clip)});
}

const PcmClip* ClipLibrary::Find(std::string_view name) const {
  const auto at = std::lower_bound(
      entries_.begin(), entries_.end(), name,
      [](const Entry& e, std::string_view n) { return std::string_view(e.name) < n; });
  return at != entries_.end() && at->name == name ? &at->clip : nullptr;
}

}  // namespace qorvan::platform::audio
