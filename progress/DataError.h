#pragma once

#include <string>

namespace qorvan {

// Why a designer data file could not be used: the file, the JSON path inside it ("" for the
// whole document) and what is wrong there.
struct DataError {
  std::string file;
  std::string path;
  std::string message;
  std::string Describe() const { return file + ": " + (path.empty() ? "" : path + ": ") + message; }
};

}  // namespace qorvan
