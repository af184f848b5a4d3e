// The level screen's input lock: a counter every disable raises and every enable lowers. Input is on
// exactly while the count is at most 0; while the screen closes an enable only moves the count.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class TouchLock {
 public:
  // Lines for a count beyond one either way go to the debug panel under "game touch".
  using DebugInfo = std::function<void(std::string_view key, const std::string& line)>;

  explicit TouchLock(std::string screenName, DebugInfo debugInfo = {})
      : screenName_(std::move(screenName)), debugInfo_(std::move(debugInfo)) {}

  // Answers whether the change reaches the input (false: the screen is closing and en is true).
  bool Set(bool enabled, const std::string& reason, bool closing);
  int Count() const { return lockCount_; }
  bool InputOn() const { return inputOn_; }

 private:
  std::string screenName_;
  DebugInfo debugInfo_;
  int lockCount_ = 0;
  bool inputOn_ = true;
};
