#pragma once

#include <map>
#include <memory>
#include <string>

#include "ai/graph/Brain.h"
#include "platform/data/DataError.h"

namespace qorvan {

// The AI brains the levels' enemies run, each loaded once from data/brains/<name>.json with
// every node class of the game and checked before any scene is built. The brains are shared by
// every character that runs them, so the library outlives the scenes.
class BrainLibrary {
 public:
  // Reads the brain of that name and checks it: a missing file, a file with mistakes or a brain
  // that fails the load checks is an error naming the file and the JSON path. It touches no
  // library, so several brains can be read at once; Add keeps what was read.
  static platform::data::DataResult<std::unique_ptr<ai::Brain>> Read(const std::string& folder,
                                                                     const std::string& name);
  void Add(const std::string& name, std::unique_ptr<ai::Brain> brain);
  // The loaded brain of that name; null when none was required by that name.
  const ai::Brain* Find(const std::string& name) const;
  size_t size() const { return brains_.size(); }

  // The message of the error for a brain whose file is not there.
  static constexpr const char* kMissing = "no such brain file";

 private:
  std::map<std::string, std::unique_ptr<ai::Brain>, std::less<>> brains_;
};

}  // namespace qorvan
