#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/DataError.h"

namespace qorvan::platform::data {

// Designer files are small; anything bigger is a wrong file, not a design.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;
// Deep nesting is never a design and would only cost stack further on.
inline constexpr int kMaxDepth = 128;

// The one place designer JSON is parsed. Every failure of the parser (syntax, a number too big
// for a double, nesting, size) comes back as a DataError with line and column; nothing throws.
DataResult<nlohmann::json> ParseJson(std::string_view text, const std::string& file);
// The same, keeping the members in the order of the file (for files written back).
DataResult<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, const std::string& file);
DataResult<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

// "/a/b~1c" for the keys a, b/c: RFC 6901's escaping of '~' and '/'.
std::string PointerKey(std::string_view key);

}  // namespace qorvan::platform::data
