// FileWriter: the one thread through which the running game replaces its files (the player record,
// level snapshots, preferences), so the frame thread never waits on a disk. The frame thread hands
// over finished text; encoding (the save scramble), writing, fsync and the rename run here, one file at
// a time. A newer text for a file still waiting replaces the older one, so the newest always wins and
// nothing is written twice. Results come back on the main thread through DeliverResults.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/file_io.h"

namespace engine {

class FileWriter {
 public:
  struct Request {
    std::filesystem::path path;
    std::string text;
    std::function<std::string(std::string_view)> encode;  // on the writer thread; none: written as it is
    std::function<Result()> beforeRename;  // on the writer thread, once the bytes are on disk; a failure fails the write
    std::function<void(const fileio::ReplaceResult&)> done;  // on the main thread
  };

  // `wake` is called from the writer thread when results wait for DeliverResults (the engine posts it).
  explicit FileWriter(std::function<void()> wake = nullptr);
  // Writes what is still waiting, then joins; results not yet delivered are dropped.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Writing
  void Submit(Request request);
  // Drops waiting writes of `path` (or of every file under it, for a folder) and waits for one in progress,
  // so a delete that follows cannot be undone by an older write.
  void Discard(const std::filesystem::path& pathOrFolder);
  // Waits until `path` has nothing waiting or in progress (before reading it back).
  void Flush(const std::filesystem::path& path);

  // Waiting (main thread)
  // True when everything submitted is on disk (or failed) within `timeout`.
  bool WaitIdle(std::chrono::milliseconds timeout);
  // Runs the finished requests' callbacks; main thread only.
  void DeliverResults();
  bool IsIdle() const;

 private:
  struct Job {
    Request request;
    std::vector<std::function<void(const fileio::ReplaceResult&)>> done;
  };
  struct Finished {
    std::vector<std::function<void(const fileio::ReplaceResult&)>> done;
    fileio::ReplaceResult result;
  };
  void Run();
  bool Busy(const std::filesystem::path& path) const;  // mutex held

  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable progress_;
  std::deque<Job> pending_;
  std::filesystem::path writing_;  // empty when idle
  std::vector<Finished> finished_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
