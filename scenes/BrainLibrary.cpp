#include "scenes/BrainLibrary.h"

#include <cctype>
#include <filesystem>

#include "ai/graph/BrainAsset.h"
#include "app/brain/GameNodes.h"

namespace qorvan {

namespace {

// The brain loader's errors read "<file>[:<line>:<column>]: <JSON path>: <what>"; split them into
// the game's own error record so they print the way every other data file's do.
LoadError SplitBrainError(const std::string& file, const std::string& error) {
  std::string rest = error;
  if (rest.rfind(file, 0) == 0) {
    rest = rest.substr(file.size());
    size_t at = 0;
    while (at < rest.size() &&
           (rest[at] == ':' || std::isdigit(static_cast<unsigned char>(rest[at]))))
      ++at;
    rest = rest.substr(at);
    if (rest.rfind(" ", 0) == 0) rest = rest.substr(1);
  }
  const size_t colon = rest.find(": ");
  if (colon == std::string::npos || rest.empty() || rest[0] != '/') return {file, "/", rest};
  return {file, rest.substr(0, colon), rest.substr(colon + 2)};
}

// A name is a file name inside data/brains, never a path that leaves it.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace

BrainLibrary::BrainLibrary() {
  brain::RegisterGameNodes(registry_);
}

std::optional<LoadError> BrainLibrary::Require(const std::string& folder, const std::string& name) {
  if (brains_.count(name)) return std::nullopt;
  const std::string file = folder + "/brains/" + name + ".json";
  if (!IsPlainName(name))
    return LoadError{file, "/", "a brain's name is made of letters, digits, '_' and '-'"};
  if (!std::filesystem::exists(file)) return LoadError{file, "/", kMissing};
  std::string error;
  std::unique_ptr<ai::Brain> brain = ai::BrainAsset::Load(file, registry_, error);
  // The load checks the brain too: one that would not run as drawn is an error here.
  if (!brain) return SplitBrainError(file, error);
  brains_.emplace(name, std::move(brain));
  return std::nullopt;
}

const ai::Brain* BrainLibrary::Find(const std::string& name) const {
  auto found = brains_.find(name);
  return found == brains_.end() ? nullptr : found->second.get();
}

}  // namespace qorvan
