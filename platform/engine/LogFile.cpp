/*
 * Moves the previous run's log aside, opens a fresh one and attaches a sink that stamps, writes
 * and counts lines up to the size limit.
 */
#include "platform/engine/LogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/PrivateFile.h"

namespace qorvan::platform::engine {
LogFile::LogFile(const std::filesystem::path& dir) {
  const std::filesystem::path path = dir / kFileName;
  std::error_code ec;
  // The error is ignored because a first run has no file to move; this overload reports it in ec
  // instead of throwing.
  std::filesystem::rename(path, std::filesystem::path(path.string() + ".1"), ec);
  file_ = OpenPrivateStream(path, "w");
  if (!file_) {
    std::fprintf(stderr,
                 "warning: the log file %s cannot be written (%s); logging to the console only\n",
                 path.c_str(), std::strerror(errno));
    return;
  }
  token_ = Log::AddSink([this](const LogLine& line) {
    if (!file_ || size_ >= kMaxBytes) return;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const int n =
        std::fprintf(file_, "%s %s%s\n", stamp, Log::Prefix(line.level), line.text.c_str());
    if (n > 0) size_ += static_cast<std::uintmax_t>(n);
    // The line that crosses the limit is written whole; the next call returns at the size check,
    // so this notice appears once.
    if (size_ >= kMaxBytes) std::fputs("the log is full; later lines are not kept\n", file_);
    std::fflush(file_);
  });
}

LogFile::~LogFile() {
  // The sink captures this object, so it is detached before the stream closes.
  if (token_) Log::RemoveSink(token_);
  if (file_) std::fclose(file_);
}

}  // namespace qorvan::platform::engine
