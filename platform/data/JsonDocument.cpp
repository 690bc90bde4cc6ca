#include "platform/data/JsonDocument.h"

#include <fstream>
#include <sstream>

namespace qorvan::platform::data {
namespace {

// The library's own tree builder, with a depth limit and the byte offset of the first failure
// kept (its own error text is not always given one: a number overflow has none).
template <class Json>
class LimitedDomBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;
  explicit LimitedDomBuilder(Json& root) : Base(root, /*allow_exceptions=*/false) {}

  bool start_object(std::size_t n) { return Enter() && Base::start_object(n); }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool start_array(std::size_t n) { return Enter() && Base::start_array(n); }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    failed_ = true;
    position_ = position;
    message_ = e.what();
    // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: "
    // prefix; the line and column are reported on their own.
    if (size_t tag = message_.find("] "); tag != std::string::npos) message_.erase(0, tag + 2);
    if (size_t at = message_.find(": ");
        message_.rfind("parse error", 0) == 0 && at != std::string::npos)
      message_.erase(0, at + 2);
    if (message_.empty()) message_ = "near '" + token + "'";
    return Base::parse_error(position, token, e);
  }

  bool failed() const { return failed_ || tooDeep_; }
  bool tooDeep() const { return tooDeep_; }
  std::size_t position() const { return position_; }
  const std::string& message() const { return message_; }

 private:
  bool Enter() {
    if (++depth_ <= kMaxDepth) return true;
    tooDeep_ = true;
    return false;
  }
  int depth_ = 0;
  bool failed_ = false;
  bool tooDeep_ = false;
  std::size_t position_ = 0;
  std::string message_;
};

DataError TextError(std::string_view text, const std::string& file, std::size_t position,
                    std::string message) {
  DataError error{file, "", 1, 1, std::move(message)};
  // The parser's position counts the bytes it read, the failing one included.
  const std::size_t end = std::min(position > 0 ? position - 1 : 0, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++error.line;
      error.column = 1;
    } else {
      ++error.column;
    }
  }
  return error;
}

}  // namespace

std::string PointerKey(std::string_view key) {
  std::string out = "/";
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

namespace {

template <class Json>
DataResult<Json> Parse(std::string_view text, const std::string& file) {
  if (text.size() > kMaxFileBytes)
    return DataError{file, "", 0, 0,
                     "is " + std::to_string(text.size()) + " bytes, more than the " +
                         std::to_string(kMaxFileBytes) + " a data file may have"};
  Json root;
  LimitedDomBuilder<Json> builder(root);
  // A text that is not JSON makes the parser call parse_error above; with exceptions off in
  // the builder, nothing is thrown from here.
  const bool parsed = Json::sax_parse(text, &builder, Json::input_format_t::json, true);
  if (builder.tooDeep())
    return DataError{file, "", 0, 0,
                     "nested too deeply (more than " + std::to_string(kMaxDepth) + " levels)"};
  if (!parsed || builder.failed())
    return TextError(text, file, builder.position(), "not valid JSON: " + builder.message());
  return root;
}

}  // namespace

DataResult<nlohmann::json> ParseJson(std::string_view text, const std::string& file) {
  return Parse<nlohmann::json>(text, file);
}

DataResult<nlohmann::ordered_json> ParseOrderedJson(std::string_view text,
                                                    const std::string& file) {
  return Parse<nlohmann::ordered_json>(text, file);
}

DataResult<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    return DataError{file.string(), "", 0, 0, "is a folder, not a file"};
  if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxFileBytes)
    return DataError{file.string(), "", 0, 0,
                     "is " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(kMaxFileBytes) + " a data file may have"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return DataError{file.string(), "", 0, 0, "cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), file.string());
}

}  // namespace qorvan::platform::data
