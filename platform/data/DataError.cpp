#include "platform/data/DataError.h"

namespace qorvan::platform::data {

std::string DataError::Text() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line) + ":" + std::to_string(column);
  text += ": ";
  // The whole document has the empty pointer; say so rather than print nothing.
  text += pointer.empty() ? std::string(line > 0 ? "" : "(document): ") : pointer + ": ";
  return text + message;
}

std::string DataError::Detail() const {
  if (line <= 0) return message;
  return message + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}

}  // namespace qorvan::platform::data
