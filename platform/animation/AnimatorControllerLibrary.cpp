/*
 * Looks controllers up by name in a list, reading a controller's file on the first request and
 * answering later ones from memory. Get and LoadedCleanly both go through Load, so whichever is
 * called first does the reading and logs the mistakes. A controller passed to Add takes the place
 * of a file of the same name.
 */
#include "platform/animation/AnimatorControllerLibrary.h"

#include <cstdlib>

#include "platform/engine/Log.h"

namespace qorvan::platform::animation {

AnimatorControllerLibrary::AnimatorControllerLibrary() {
  const char* data = std::getenv("QORVAN_DATA");
  folder_ = data && *data ? std::filesystem::path(data) / "animation"
                          : std::filesystem::path("data") / "animation";
}

void AnimatorControllerLibrary::SetFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // Controllers put in by Add are dropped here too, not just those read from files.
  entries_.clear();
}

// The returned reference lasts only until entries_ next grows or is cleared, so callers copy what
// they need at once.
AnimatorControllerLibrary::Entry& AnimatorControllerLibrary::Load(std::string_view name) {
  for (Entry& e : entries_)
    if (e.name == name) return e;
  std::vector<std::string> errors;
  auto controller = std::make_shared<AnimatorController>(
      AnimatorController::LoadFile(folder_ / (std::string(name) + ".json"), errors));
  for (const std::string& error : errors) engine::Log::Error(error);
  entries_.push_back({std::string(name), std::move(controller), errors.empty()});
  return entries_.back();
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Get(std::string_view name) {
  return Load(name).controller;
}

bool AnimatorControllerLibrary::LoadedCleanly(std::string_view name) {
  return Load(name).clean;
}

void AnimatorControllerLibrary::Add(std::shared_ptr<const AnimatorController> controller) {
  if (!controller) return;
  for (Entry& e : entries_)
    if (e.name == controller->name()) {
      e.controller = std::move(controller);
      e.clean = true;
      return;
    }
  const std::string name = controller->name();
  entries_.push_back({name, std::move(controller), true});
}

}  // namespace qorvan::platform::animation
