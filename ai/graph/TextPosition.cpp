#include "ai/graph/TextPosition.h"

#include <cstddef>
#include <string>

namespace qorvan::ai {

namespace {

// Walks a JSON text without building anything: only far enough to find one value.
class PointerScan {
 public:
  explicit PointerScan(std::string_view text) : text_(text) {}

  size_t Find(std::string_view pointer) {
    SkipSpace();
    size_t found = at_;
    while (!pointer.empty() && pointer.front() == '/' && at_ < text_.size()) {
      pointer.remove_prefix(1);
      const size_t end = pointer.find('/');
      const std::string token = Unescape(pointer.substr(0, end));
      pointer = end == std::string_view::npos ? std::string_view() : pointer.substr(end);
      if (!Enter(token)) break;
      found = at_;
    }
    return found;
  }

 private:
  // Moves to the member or element named by token of the value at the cursor; false (cursor
  // anywhere) when there is none.
  bool Enter(const std::string& token) {
    if (Peek() == '{') {
      ++at_;
      for (;;) {
        SkipSpace();
        if (Peek() != '"') return false;
        const std::string key = String();
        SkipSpace();
        if (Peek() != ':') return false;
        ++at_;
        SkipSpace();
        if (key == token) return true;
        SkipValue();
        SkipSpace();
        if (Peek() != ',') return false;
        ++at_;
      }
    }
    if (Peek() == '[') {
      size_t index = 0;
      for (char c : token) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + static_cast<size_t>(c - '0');
      }
      ++at_;
      SkipSpace();
      for (size_t i = 0; i < index; ++i) {
        SkipValue();
        SkipSpace();
        if (Peek() != ',') return false;
        ++at_;
        SkipSpace();
      }
      return Peek() != ']' && Peek() != '\0';
    }
    return false;
  }

  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  // The string at the cursor with its simple escapes undone; enough to compare keys.
  std::string String() {
    std::string out;
    ++at_;
    while (at_ < text_.size() && text_[at_] != '"') {
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
      out += text_[at_++];
    }
    ++at_;
    return out;
  }
  // Past the value at the cursor: to the comma or closing bracket after it.
  void SkipValue() {
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        String();
        if (depth == 0) return;
      } else if (c == '{' || c == '[') {
        ++depth;
        ++at_;
      } else if (c == '}' || c == ']') {
        if (depth == 0) return;
        ++at_;
        if (--depth == 0) return;
      } else if (c == ',' && depth == 0) {
        return;
      } else {
        ++at_;
      }
    }
  }
  static std::string Unescape(std::string_view token) {
    std::string out;
    for (size_t i = 0; i < token.size(); ++i) {
      if (token[i] == '~' && i + 1 < token.size()) {
        out += token[i + 1] == '1' ? '/' : '~';
        ++i;
      } else {
        out += token[i];
      }
    }
    return out;
  }

  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

TextPosition FindJsonPointer(std::string_view text, std::string_view pointer) {
  const size_t offset = PointerScan(text).Find(pointer);
  TextPosition position;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++position.line;
      position.column = 1;
    } else {
      ++position.column;
    }
  }
  return position;
}

}  // namespace qorvan::ai
