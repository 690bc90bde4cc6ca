/*
 * Turns each event into one JSON line on disk and keeps the file within a size limit. Append
 * builds the line, asks Rotate for a new file when the line would not fit, then writes and
 * flushes. The open stream and the running byte count in size_ are shared by all these steps. Once
 * Fail or a failed Open leaves file_ null, Append refuses every later line, because nothing
 * reopens the file.
 */
#include "platform/sdk/analytics/JsonLinesJournal.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <random>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/PrivateFile.h"

namespace qorvan::platform::sdk {

namespace fs = std::filesystem;

JsonLinesJournal::JsonLinesJournal(Settings settings) : settings_(std::move(settings)) {
  if (settings_.sessionId.empty()) settings_.sessionId = RunSessionId();
  std::error_code error;
  // The error is ignored here; if the folder is unusable, Open reports it.
  if (settings_.file.has_parent_path()) fs::create_directories(settings_.file.parent_path(), error);
  Open("ab");
}

JsonLinesJournal::~JsonLinesJournal() {
  if (file_) std::fclose(file_);
}

fs::path JsonLinesJournal::rotatedPath() const {
  fs::path rotated = settings_.file;
  rotated += ".1";
  return rotated;
}

void JsonLinesJournal::Open(const char* mode) {
  file_ = engine::OpenPrivateStream(settings_.file, mode);
  if (!file_) {
    Fail("could not be opened");
    return;
  }
  // Lines kept from earlier runs count towards the limit. An unreadable size counts as 0, so
  // rotation then comes later than it should.
  std::error_code error;
  const std::uintmax_t size = fs::file_size(settings_.file, error);
  size_ = error ? 0 : size;
}

void JsonLinesJournal::Fail(const std::string& what) {
  // errno is read before fclose, which may overwrite it.
  const std::string reason = std::error_code(errno, std::generic_category()).message();
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (failureLogged_) return;
  failureLogged_ = true;
  engine::Log::Warning("Analytics journal " + settings_.file.string() + " " + what + " (" + reason +
                       "); events are no longer kept on disk");
}

void JsonLinesJournal::Rotate() {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code error;
  fs::rename(settings_.file, rotatedPath(), error);
  if (error && !failureLogged_) {
    // Starting afresh loses the old lines but keeps the size bound.
    engine::Log::Warning("Analytics journal " + settings_.file.string() +
                         " could not be rotated (" + error.message() + "); starting it afresh");
  }
  // "wb" truncates, so the size bound holds even when the rename failed and the old file is still
  // in place.
  Open("wb");
}

bool JsonLinesJournal::Append(const nlohmann::ordered_json& fields) {
  if (!file_) return false;
  nlohmann::ordered_json line;
  line["time"] = Timestamp();
  line["session"] = settings_.sessionId;
  // A field named "time" or "session" replaces the stamp but keeps its place at the front.
  // Anything but an object adds no fields, leaving just the stamps.
  if (fields.is_object())
    for (const auto& [key, value] : fields.items()) line[key] = value;
  // Texts that are not valid UTF-8 are written with replacement characters rather than refused.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text += '\n';
  // With a limit of 100 and 80 bytes held, a 30-byte line makes 110 and rotates first. An empty
  // file takes a line of any length, which avoids rotating in vain.
  if (size_ > 0 && size_ + text.size() > settings_.maxBytes) {
    Rotate();
    if (!file_) return false;
  }
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
    Fail("could not be written");
    return false;
  }
  size_ += text.size();
  return true;
}

const std::string& JsonLinesJournal::RunSessionId() {
  static const std::string id = [] {
    std::random_device device;
    std::mt19937_64 random(
        (static_cast<uint64_t>(device()) << 32) ^ device() ^
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // 16 hex digits, padded with zeros, and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return std::string(text);
  }();
  return id;
}

std::string JsonLinesJournal::Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 print as 2025-01.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return text;
}

}  // namespace qorvan::platform::sdk
