// VProfiler: a named stopwatch that logs its elapsed milliseconds.
#pragma once

#include <chrono>
#include <optional>
#include <string>

class VProfiler {
 public:
  static VProfiler Create(const std::string& name) { return VProfiler(name); }
  void Reset(const std::string& name);
  // Logs "~~~ [ ms ] ms  name"; with a next name, starts afresh under it, otherwise keeps the same start.
  void Tick(const std::optional<std::string>& next = std::nullopt);
  double ElapsedMs() const;
  const std::string& Name() const { return name_; }

 private:
  explicit VProfiler(const std::string& name) { Reset(name); }
  std::string name_;
  std::chrono::steady_clock::time_point start_;
};
