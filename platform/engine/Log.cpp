/*
 * Sends each written line to stderr and to the attached callbacks, unless the writing thread has a
 * hold in place; then the line goes into that hold's vector and nowhere else. Holds work through a
 * thread-local pointer, captures are ordinary sinks that store copies. The sink list and its
 * settings are shared by the whole process without a lock, so helper threads must write under a
 * hold.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace qorvan::platform::engine {
namespace {

struct SinkEntry {
  int token;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  // Starts at 1, so 0 can stand for "no sink", as LogFile uses it.
  int nextToken = 1;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

thread_local std::vector<LogLine>* held = nullptr;

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  // Tested before State() is touched, so a held line reads no shared data.
  if (held) {
    held->push_back(std::move(line));
    return;
  }
  LogState& state = State();
  if (state.console) std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
  // Index loop: a sink may add or remove sinks while it runs.
  for (size_t i = 0; i < state.sinks.size(); ++i) state.sinks[i].sink(line);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  state.sinks.push_back({state.nextToken, std::move(sink)});
  // The sink was stored under the old value: the first call returns 1 and leaves 2 for the next.
  return state.nextToken++;
}

void Log::RemoveSink(int token) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [token](const SinkEntry& e) { return e.token == token; });
}

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

void Log::SetConsole(bool on) {
  State().console = on;
}

LogHold::LogHold(std::vector<LogLine>& into) : outer_(held) {
  held = &into;
}

// Puts back the hold that was in place before, so nested holds must end in reverse order, on the
// thread that made them.
LogHold::~LogHold() {
  held = outer_;
}

LogCapture::LogCapture()
    : token_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}

LogCapture::~LogCapture() {
  Log::RemoveSink(token_);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

bool LogCapture::AnyContaining(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace qorvan::platform::engine
