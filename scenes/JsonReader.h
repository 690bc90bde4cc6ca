#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "scenes/LoadError.h"

namespace qorvan {

// Reads designer fields out of a JSON document and remembers the first thing that is missing or
// of the wrong kind, with its JSON path. After an error every read returns a default, so a loader
// reads straight through and checks ok() once at the end.
class JsonReader {
 public:
  // Parses a file; a file that is missing or not JSON is the reader's error.
  static JsonReader FromFile(const std::string& file);
  static JsonReader FromText(std::string_view text, const std::string& file);

  bool ok() const { return !state_->failed; }
  const LoadError& error() const { return state_->error; }
  const std::string& path() const { return path_; }

  bool Has(std::string_view key) const;
  JsonReader Field(std::string_view key) const;  // a required object or array member
  size_t Size() const;                           // elements of this array (0 if not one)
  JsonReader At(size_t index) const;
  int IntAt(size_t index) const;             // an integer element of this array
  std::string StringAt(size_t index) const;  // a text element of this array

  int Int(std::string_view key) const;
  int Int(std::string_view key, int fallback) const;
  float Float(std::string_view key) const;
  float Float(std::string_view key, float fallback) const;
  bool Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key) const;
  std::string String(std::string_view key, std::string fallback) const;
  platform::engine::Vec3 Vec3(std::string_view key) const;
  platform::engine::Vec3 Vec3(std::string_view key, platform::engine::Vec3 fallback) const;
  platform::engine::Vec4 Colour(std::string_view key, platform::engine::Vec4 fallback) const;

  // Records a designer-level problem (an index out of range, a route that goes nowhere).
  void Fail(std::string_view key, std::string message) const;

 private:
  struct State {
    std::string file;
    nlohmann::json root;
    bool failed = false;
    LoadError error;
  };
  JsonReader(std::shared_ptr<State> state, const nlohmann::json* node, std::string path)
      : state_(std::move(state)), node_(node), path_(std::move(path)) {}

  const nlohmann::json* Member(std::string_view key, bool required) const;
  std::string PathOf(std::string_view key) const;

  std::shared_ptr<State> state_;
  const nlohmann::json* node_;
  std::string path_;
};

}  // namespace qorvan
