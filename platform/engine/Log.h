#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvan::platform::engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The game's debug log. Lines go to every attached sink (the console by default); tests attach a
// LogCapture to read back what was written.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
  // The console sink prints to stderr; the headless program and tests may silence it.
  static void SetConsole(bool on);
  // What a printed line starts with: "warning: ", "error: ", nothing for information.
  static const char* Prefix(LogLevel level);
};

// Keeps back every line this thread writes while it lives, in `into`, instead of writing it: work
// run on a helper thread logs through one of these, and its lines are written later, on the
// thread that owns the log, in an order that does not depend on the threads' timing.
class LogHold {
 public:
  explicit LogHold(std::vector<LogLine>& into);
  ~LogHold();
  LogHold(const LogHold&) = delete;
  LogHold& operator=(const LogHold&) = delete;

 private:
  std::vector<LogLine>* outer_;
};

// Collects every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // some line equals text
  int Count(std::string_view text) const;      // lines equal to text
  bool AnyContaining(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int token_;
};

}  // namespace qorvan::platform::engine
