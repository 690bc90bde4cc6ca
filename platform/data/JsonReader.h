#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/data/JsonDocument.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::data {

// Bounds every design shares unless a field states its own (data/README.md lists them).
inline constexpr float kMaxCoordinate = 10000;     // metres, any axis of any point or size
inline constexpr std::size_t kMaxElements = 1000;  // elements of any one array

// Reads designer fields out of a JSON document and remembers the first thing that is missing,
// of the wrong kind or out of range, with its JSON pointer. After an error every read returns a
// default, so a loader reads straight through, one line per field, and checks Finish() once at
// the end. Finish() also refuses every key the loader never asked for, naming the closest key
// it did ask for: a misspelt optional key is an error, not a silent default.
class JsonReader {
 public:
  // A file that is missing, too big or not JSON is the reader's error.
  static JsonReader FromFile(const std::filesystem::path& file);
  static JsonReader FromText(std::string_view text, const std::string& file);

  bool ok() const { return !state_->failed; }
  // ok(), after the check for keys nobody asked for; call once, on the document's reader.
  bool Finish() const;
  const DataError& error() const { return state_->error; }
  const std::string& pointer() const { return pointer_; }

  bool Has(std::string_view key) const;
  JsonReader Field(std::string_view key) const;  // a required object or array member
  // Elements of this array (0 if not one); more than `max` is an error.
  size_t Size(size_t max = kMaxElements) const;
  JsonReader At(size_t index) const;
  int IntAt(size_t index) const;                            // an integer element of this array
  float FloatAt(size_t index, float min, float max) const;  // a number element in [min, max]
  std::string StringAt(size_t index) const;                 // a text element of this array

  int Int(std::string_view key) const;
  int Int(std::string_view key, int fallback) const;
  // An integer that must lie in [min, max]; `fallback` when absent (the two-argument form
  // requires the key).
  int IntIn(std::string_view key, int min, int max) const;
  int IntIn(std::string_view key, int min, int max, int fallback) const;
  float Float(std::string_view key) const;
  float Float(std::string_view key, float fallback) const;
  float FloatIn(std::string_view key, float min, float max) const;
  float FloatIn(std::string_view key, float min, float max, float fallback) const;
  // Any number in [min, max] (counts too big for int, fractions); `fallback` when absent.
  double NumberIn(std::string_view key, double min, double max, double fallback) const;
  bool Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key) const;
  std::string String(std::string_view key, std::string fallback) const;
  // Points and sizes: three numbers, each within kMaxCoordinate (or LimitCoordinates) of 0.
  engine::Vec3 Vec3(std::string_view key) const;
  engine::Vec3 Vec3(std::string_view key, engine::Vec3 fallback) const;
  engine::Vec4 Colour(std::string_view key, engine::Vec4 fallback) const;

  // Narrows the coordinate bound of every Vec3 read from this document (a level's world).
  void LimitCoordinates(float limit) const { state_->coordinateLimit = limit; }

  // Records a designer-level problem (an index out of range, a route that goes nowhere).
  void Fail(std::string_view key, std::string message) const;

 private:
  struct Visited {
    const nlohmann::json* node;
    std::string pointer;
    std::vector<std::string> asked;
  };
  struct State {
    std::string file;
    nlohmann::json root;
    bool failed = false;
    DataError error;
    float coordinateLimit = kMaxCoordinate;
    std::vector<Visited> visited;
    std::unordered_map<const nlohmann::json*, size_t> visitedIndex;
  };
  JsonReader(std::shared_ptr<State> state, const nlohmann::json* node, std::string pointer)
      : state_(std::move(state)), node_(node), pointer_(std::move(pointer)) {}
  static JsonReader Failed(DataError error);

  void Ask(std::string_view key) const;
  const nlohmann::json* Member(std::string_view key, bool required) const;
  std::string PointerOf(std::string_view key) const { return pointer_ + PointerKey(key); }
  const nlohmann::json* Number(std::string_view key) const;

  std::shared_ptr<State> state_;
  const nlohmann::json* node_;
  std::string pointer_;
};

// The closest of `candidates` to `word` by edit distance, or "" when none is close enough to be
// a likely misspelling.
std::string ClosestWord(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace qorvan::platform::data
