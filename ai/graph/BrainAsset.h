#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/graph/Brain.h"
#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

// The brain asset file: JSON, with every reaction setting, the layers, the id-keyed records as
// lists of records carrying their id, and each node's behaviour object as its class name and its
// parameter fields by name (format in data/README.md). Writing is canonical, so a loaded brain
// writes back byte for byte.
class BrainAsset {
 public:
  // What a load had to say besides errors; every warning is also written to the debug log.
  struct LoadNotes {
    std::vector<std::string> Warnings;
    // Something in the file has no place in the brain (a node class or field the game does not
    // know): writing the brain back would leave it out.
    bool Lossy = false;
  };

  // The brain in the file at path, or null with error naming the file and the JSON path.
  static std::unique_ptr<Brain> Load(const std::string& path, const NodeRegistry& registry,
                                     std::string& error, LoadNotes* notes = nullptr);
  // The same from text; source names it in errors and log lines.
  static std::unique_ptr<Brain> Parse(std::string_view text, const std::string& source,
                                      const NodeRegistry& registry, std::string& error,
                                      LoadNotes* notes = nullptr);
  static std::string Write(const Brain& brain);
  // Writes through a temporary file, so a failed save leaves the old file whole.
  static bool Save(const Brain& brain, const std::string& path, std::string& error);

  static constexpr std::string_view kFormat = "qorvan.brain";
  static constexpr int kVersion = 1;
};

}  // namespace qorvan::ai
