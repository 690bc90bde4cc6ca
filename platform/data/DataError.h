#pragma once

#include <optional>
#include <string>
#include <utility>

namespace qorvan::platform::data {

// Where a designer data file went wrong: the file, the JSON pointer inside it, the line and
// column when the text itself is at fault (0 when not known) and what was wrong.
struct DataError {
  std::string file;
  std::string pointer;  // RFC 6901: "" is the whole document, "/phases/0/enemies"
  int line = 0;
  int column = 0;
  std::string message;

  // One line: "data/agent.json: /aim/minimumY: must be above 0",
  // "data/levels/level_2.json:4:17: syntax error ...".
  std::string Text() const;
  // The message with the line and column when known: "not valid JSON: ... (line 4, column 17)".
  std::string Detail() const;
};

// A loaded value or the error that stopped the load.
template <class T>
class DataResult {
 public:
  DataResult(T value) : value_(std::move(value)) {}
  DataResult(DataError error) : error_(std::move(error)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const DataError& error() const { return error_; }

 private:
  std::optional<T> value_;
  DataError error_;
};

}  // namespace qorvan::platform::data
