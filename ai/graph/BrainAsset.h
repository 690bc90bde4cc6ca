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
  // What a load found, one line each: "file:line:column: /JSON pointer: message", naming the
  // record (its id and name) where there is one. Every warning is also written to the debug log.
  struct LoadNotes {
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
  };

  // The brain in the file at path, checked (BrainCheck.h), with its result triggers and save
  // lists brought up to date; or null with error holding the first error lines (notes has all).
  static std::unique_ptr<Brain> Load(const std::string& path, const NodeRegistry& registry,
                                     std::string& error, LoadNotes* notes = nullptr);
  // The same from text; source names it in errors and log lines.
  static std::unique_ptr<Brain> Parse(std::string_view text, const std::string& source,
                                      const NodeRegistry& registry, std::string& error,
                                      LoadNotes* notes = nullptr);
  // The file format alone, without the checks: for graphs no character runs as they stand,
  // such as one node of every class in a single layer to test that each class round-trips.
  static std::unique_ptr<Brain> ParseUnchecked(std::string_view text, const std::string& source,
                                               const NodeRegistry& registry, std::string& error,
                                               LoadNotes* notes = nullptr);
  static std::string Write(const Brain& brain);
  // One parameter field of a behaviour object as a brain file holds it, as JSON text.
  static std::string FieldText(const NodeField& field, const NodeBehaviour& node);
  // Drops what nothing reaches (Brain::CollectGarbage) and recomputes the save lists, then writes
  // through a temporary file, so a failed save leaves the old file whole.
  static bool Save(Brain& brain, const std::string& path, std::string& error);

  static constexpr std::string_view kFormat = "qorvan.brain";
  static constexpr int kVersion = 1;

 private:
  static std::unique_ptr<Brain> Read(std::string_view text, const std::string& source,
                                     const NodeRegistry& registry, std::string& error,
                                     LoadNotes* notes, bool check);
};

}  // namespace qorvan::ai
