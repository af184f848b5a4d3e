// FileWriter: the threads through which the running game replaces its files (the player record,
// level snapshots, preferences), so the frame thread never waits on a disk. The frame thread hands
// over finished text; encoding (the save scramble), writing, fsync and the rename run here. Different
// files are written side by side (a pause waits for the record and the preferences at once, not one
// fsync after the other); one file is never written twice at once. A newer text for a file still
// waiting replaces the older one, so the newest always wins and nothing is written twice. Results
// come back on the main thread through DeliverResults.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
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

  // `wake` is called from a writer thread when results wait for DeliverResults (the engine posts it).
  explicit FileWriter(std::function<void()> wake = nullptr, int threads = 2);
  // Writes what is still waiting, then joins; results not yet delivered are dropped.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Writing
  // A request that replaces a waiting one frees the older on a writer thread.
  void Submit(Request request);
  // Drops `garbage` on a writer thread: a large tree whose free the frame should not pay for.
  void Release(std::shared_ptr<const void> garbage);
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
  // Mutex held for both.
  bool Busy(const std::filesystem::path& path) const;
  bool Writing(const std::filesystem::path& path) const;

  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable progress_;
  std::deque<Job> pending_;
  std::vector<std::filesystem::path> writing_;  // the files in progress, one per busy thread
  std::vector<Finished> finished_;
  std::vector<std::shared_ptr<const void>> garbage_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
