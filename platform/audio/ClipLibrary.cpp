/*
 * Keeps the clips in one vector sorted by name, which insertion and lookup both search by halves.
 * A folder load gives each entry its file and length but no samples, and a later pass decodes
 * samples for the entries that have a file. Clips added from memory share the same slots but carry
 * no file, so that pass leaves them alone. A bad file adds a line to the caller's error list and
 * the loop goes on.
 */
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
  // Covers a failure midway through the listing too: the paths gathered so far are dropped and no
  // entry changes.
  if (ec) {
    errors.push_back(folder.string() + ": the sound folder cannot be read");
    return;
  }
  // Directory order is unspecified; sorting makes the order of errors repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    float seconds = 0;
    std::string error;
    if (!ReadWavLength(file, seconds, error)) {
      errors.push_back(file.string() + ": " + error);
      continue;
    }
    Entry& entry = Slot(file.stem().string());
    entry.file = file;
    entry.seconds = seconds;
    entry.clip = PcmClip{};
  }
}

void ClipLibrary::LoadSamples(std::vector<std::string>& errors) {
  for (Entry& entry : entries_) {
    if (entry.file.empty()) continue;
    std::string error;
    entry.clip = PcmClip{};
    if (!ReadWavFile(entry.file, entry.clip, error)) {
      // Drops anything partly read; seconds stays, so the clip keeps its timing.
      entry.clip = PcmClip{};
      errors.push_back(entry.file.string() + ": " + error);
    }
  }
}

void ClipLibrary::Add(std::string name, PcmClip clip) {
  Entry& entry = Slot(std::move(name));
  entry.file.clear();
  entry.seconds = clip.seconds();
  entry.clip = std::move(clip);
}

// The returned reference holds only until the next insertion, which may move the entries.
ClipLibrary::Entry& ClipLibrary::Slot(std::string name) {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), name,
                                   [](const Entry& e, const std::string& n) { return e.name < n; });
  if (at != entries_.end() && at->name == name) return *at;
  return *entries_.insert(at, Entry{std::move(name), {}, 0, {}});
}

const ClipLibrary::Entry* ClipLibrary::FindEntry(std::string_view name) const {
  const auto at = std::lower_bound(
      entries_.begin(), entries_.end(), name,
      [](const Entry& e, std::string_view n) { return std::string_view(e.name) < n; });
  return at != entries_.end() && at->name == name ? &*at : nullptr;
}

const PcmClip* ClipLibrary::Find(std::string_view name) const {
  const Entry* entry = FindEntry(name);
  return entry ? &entry->clip : nullptr;
}

float ClipLibrary::Length(std::string_view name) const {
  const Entry* entry = FindEntry(name);
  return entry ? entry->seconds : 0.0f;
}

}  // namespace qorvan::platform::audio
