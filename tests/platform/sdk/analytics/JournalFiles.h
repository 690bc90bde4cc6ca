#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

namespace qorvan::testing_support {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvan-analytics-XXXXXX");
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every line of a journal as JSON; a line that is not a JSON object fails the test.
inline std::vector<nlohmann::ordered_json> ReadJournal(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> objects;
  for (const std::string& line : ReadLines(file)) {
    auto json = nlohmann::ordered_json::parse(line, nullptr, false);
    EXPECT_TRUE(!json.is_discarded() && json.is_object()) << "not a JSON object: " << line;
    objects.push_back(std::move(json));
  }
  return objects;
}

// A journal line without its time and session, for comparing with what was sent.
inline nlohmann::ordered_json WithoutStamp(nlohmann::ordered_json line) {
  line.erase("time");
  line.erase("session");
  return line;
}

}  // namespace qorvan::testing_support
