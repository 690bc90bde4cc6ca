#include "scenes/BrainLibrary.h"

#include <cctype>
#include <filesystem>

#include "ai/graph/BrainAsset.h"
#include "ai/library/GameNodes.h"
#include "ai/nodes/NodeRegistry.h"

namespace qorvan {

using platform::data::DataError;

namespace {

// The brain loader's errors read "<file>[:<line>:<column>]: <JSON path>: <what>"; split them into
// the game's own error record so they print the way every other data file's do.
DataError SplitBrainError(const std::string& file, const std::string& error) {
  DataError out{file, "", 0, 0, error};
  std::string rest = error;
  if (rest.rfind(file, 0) == 0) {
    rest = rest.substr(file.size());
    // ":<line>:<column>" when the loader knows where in the text.
    int numbers[2] = {0, 0};
    int n = 0;
    size_t at = 0;
    while (at < rest.size() && rest[at] == ':' && n < 2 && at + 1 < rest.size() &&
           std::isdigit(static_cast<unsigned char>(rest[at + 1]))) {
      ++at;
      int value = 0;
      while (at < rest.size() && std::isdigit(static_cast<unsigned char>(rest[at])) &&
             value < 100000000)
        value = value * 10 + (rest[at++] - '0');
      numbers[n++] = value;
    }
    out.line = numbers[0];
    out.column = numbers[1];
    if (at < rest.size() && rest[at] == ':') ++at;
    rest = rest.substr(at);
    if (rest.rfind(" ", 0) == 0) rest = rest.substr(1);
  }
  const size_t colon = rest.find(": ");
  out.message = rest;
  if (colon == std::string::npos || rest.empty() || rest[0] != '/') return out;
  out.pointer = rest.substr(0, colon);
  out.message = rest.substr(colon + 2);
  return out;
}

// A name is a file name inside data/brains, never a path that leaves it.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// Every library loads with the same node classes, registered once per program on first need:
// a default-made GameData builds a library too, and most never load a brain.
const ai::NodeRegistry& GameNodeRegistry() {
  static const ai::NodeRegistry registry = [] {
    ai::NodeRegistry r;
    brain::RegisterGameNodes(r);
    return r;
  }();
  return registry;
}

}  // namespace

platform::data::DataResult<std::unique_ptr<ai::Brain>> BrainLibrary::Read(const std::string& folder,
                                                                          const std::string& name) {
  const std::string file = folder + "/brains/" + name + ".json";
  if (!IsPlainName(name))
    return DataError{file, "", 0, 0, "a brain's name is made of letters, digits, '_' and '-'"};
  if (!std::filesystem::exists(file)) return DataError{file, "", 0, 0, kMissing};
  std::string error;
  std::unique_ptr<ai::Brain> brain = ai::BrainAsset::Load(file, GameNodeRegistry(), error);
  // The load checks the brain too: one that would not run as drawn is an error here.
  if (!brain) return SplitBrainError(file, error);
  return brain;
}

void BrainLibrary::Add(const std::string& name, std::unique_ptr<ai::Brain> brain) {
  brains_.emplace(name, std::move(brain));
}

const ai::Brain* BrainLibrary::Find(const std::string& name) const {
  auto found = brains_.find(name);
  return found == brains_.end() ? nullptr : found->second.get();
}

}  // namespace qorvan
