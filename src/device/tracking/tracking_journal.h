// An append-only JSON-lines file of the analytics stand-ins' calls, so a person can see what the game
// handed to each service. Past 1 MiB the file moves to "<name>.1" (replacing the older one) and a new
// one starts. Lines may come from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/json.h"

namespace device {

class TrackingJournal {
 public:
  static constexpr size_t kMaxBytes = size_t{1} << 20;
  explicit TrackingJournal(std::filesystem::path file, size_t maxBytes = kMaxBytes);
  // One line: {"sdk": sdk, "call": call, ...fields}.
  void Write(const char* sdk, const char* call, engine::Json fields = engine::Json::object());
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  size_t maxBytes_;
  std::mutex mutex_;
  // Kept open between lines, with its size counted here rather than asked of the disk each time.
  std::ofstream out_;
  size_t size_ = 0;
  bool failureLogged_ = false;
};

}  // namespace device
