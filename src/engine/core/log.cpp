#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::atomic<bool> output{true};
  bool stackTrace[4] = {true, true, true, true};
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextSink = 1;
};

LogState& State() {
  static LogState* state = new LogState();  // never freed: worker threads may log during shutdown
  return *state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    case LogLevel::Exception: return "E";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    sinks.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  for (auto& sink : sinks) sink(level, text);
  if (s.output.load(std::memory_order_relaxed)) {
    std::fprintf(level == LogLevel::Info ? stdout : stderr, "[%s] %.*s\n", Prefix(level),
                 static_cast<int>(text.size()), text.data());
  }
}

void Log::Exception(std::string_view what, std::string_view site) {
  std::string text(what);
  text += "\nat ";
  text += site;
  Write(LogLevel::Exception, text);
}

void Log::SetOutputEnabled(bool enabled) { State().output = enabled; }
bool Log::IsOutputEnabled() { return State().output; }

void Log::SetStackTraceEnabled(LogLevel level, bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stackTrace[static_cast<int>(level)] = enabled;
}
bool Log::IsStackTraceEnabled(LogLevel level) {
  std::lock_guard lock(State().mutex);
  return State().stackTrace[static_cast<int>(level)];
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextSink++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Line& line : lines_)
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
