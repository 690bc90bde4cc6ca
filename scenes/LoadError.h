#pragma once

#include <optional>
#include <string>
#include <utility>

namespace qorvan {

// Where a designer data file went wrong: the file, the JSON path inside it and what was wrong.
struct LoadError {
  std::string file;
  std::string path;
  std::string message;

  std::string Text() const { return file + ": " + path + ": " + message; }
};

// A loaded value or the error that stopped the load.
template <class T>
class LoadResult {
 public:
  LoadResult(T value) : value_(std::move(value)) {}
  LoadResult(LoadError error) : error_(std::move(error)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const LoadError& error() const { return error_; }

 private:
  std::optional<T> value_;
  LoadError error_;
};

}  // namespace qorvan
