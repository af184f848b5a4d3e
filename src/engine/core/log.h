// Engine log: three levels and caught exceptions, a global output switch and capture sinks for tests.
// Capture sinks see every line, also while output is switched off.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Exception: a caught exception, its text followed by a line naming where it was caught.
enum class LogLevel { Info, Warning, Error, Exception };

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Exception(std::string_view what, std::string_view site);
  static void Write(LogLevel level, std::string_view text);

  // Output
  static void SetOutputEnabled(bool enabled);
  static bool IsOutputEnabled();
  // Call-stack capture per level; recorded for the game's settings, this engine prints no stacks.
  static void SetStackTraceEnabled(LogLevel level, bool enabled);
  static bool IsStackTraceEnabled(LogLevel level);

  using Sink = std::function<void(LogLevel, std::string_view)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Records every line written while it lives; lines may come from any thread. Read Lines() once writers are done.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int sinkId_;
};

}  // namespace engine
