#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace qorvan::platform::sdk {

// An append-only file of JSON objects, one a line, each stamped with the time and the session.
// Every line is flushed as it is written, so a crash loses nothing already logged. When the next
// line would take the file past its size limit the file is renamed to "<name>.1" (replacing the
// previous one) and a fresh file begun, so the journal never holds more than about twice the limit.
// A file that cannot be written is reported once in the log; the journal then drops lines. The
// files are created readable by their owner only and are not inherited by programs the game starts.
class JsonLinesJournal {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = std::uintmax_t{1024} * 1024;

  struct Settings {
    std::filesystem::path file;
    std::uintmax_t maxBytes = kDefaultMaxBytes;  // at least one line is kept whatever the limit
    std::string sessionId;                       // empty: this run's session id
  };

  explicit JsonLinesJournal(Settings settings);
  ~JsonLinesJournal();
  JsonLinesJournal(const JsonLinesJournal&) = delete;
  JsonLinesJournal& operator=(const JsonLinesJournal&) = delete;

  // Writes "time", "session" and then the fields of an object, in their order. False when the
  // line could not be written (the reason has been logged).
  bool Append(const nlohmann::ordered_json& fields);

  bool isOpen() const { return file_ != nullptr; }
  const std::filesystem::path& path() const { return settings_.file; }
  std::filesystem::path rotatedPath() const;

  // Random id made once per run, shared by every journal that is not given one.
  static const std::string& RunSessionId();
  // Now, as UTC "YYYY-MM-DDThh:mm:ss.mmmZ".
  static std::string Timestamp();

 private:
  void Open(const char* mode);
  void Rotate();
  void Fail(const std::string& what);

  Settings settings_;
  std::FILE* file_ = nullptr;
  std::uintmax_t size_ = 0;
  bool failureLogged_ = false;
};

}  // namespace qorvan::platform::sdk
