/*
 * Queues file replacements by path and runs them on worker threads. Submit adds a job to pending_;
 * Run moves its path to writing_, encodes and replaces without holding the lock, then leaves the
 * callbacks and the result in finished_ for DeliverResults. One mutex guards these lists. work_
 * wakes the workers, and progress_ wakes Discard, Flush and WaitIdle after each write.
 */
#include "engine/io/file_writer.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Compares whole path components as spelled, without normalising: "saves/a.json" is under "saves",
// "saves2/a.json" is not. A path is under itself, so one test serves files and folders.
bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& pathOrFolder) {
  auto [end, it] = std::mismatch(pathOrFolder.begin(), pathOrFolder.end(), path.begin(), path.end());
  return end == pathOrFolder.end();
}

}  // namespace

FileWriter::FileWriter(std::function<void()> wake, int threads) : wake_(std::move(wake)) {
  for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back([this] { Run(); });
}

FileWriter::~FileWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a worker cannot test the old value and then sleep through the notify.
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void FileWriter::Submit(Request request) {
  {
    std::lock_guard lock(mutex_);
    // Only waiting jobs are searched: a newer text for a file already being written gets its own
    // job, which Run holds back until that write ends.
    auto same = std::find_if(pending_.begin(), pending_.end(),
                             [&](const Job& job) { return job.request.path == request.path; });
    if (same != pending_.end()) {
      // The older text never reaches the disk; its caller learns the newer text's result.
      if (request.done) same->done.push_back(std::move(request.done));
      garbage_.push_back(std::make_shared<Request>(std::exchange(same->request, std::move(request))));
    } else {
      Job job;
      if (request.done) job.done.push_back(std::move(request.done));
      job.request = std::move(request);
      pending_.push_back(std::move(job));
    }
  }
  work_.notify_one();
}

void FileWriter::Release(std::shared_ptr<const void> garbage) {
  if (!garbage) return;
  {
    std::lock_guard lock(mutex_);
    garbage_.push_back(std::move(garbage));
  }
  work_.notify_one();
}

bool FileWriter::Writing(const std::filesystem::path& path) const {
  return std::find(writing_.begin(), writing_.end(), path) != writing_.end();
}

bool FileWriter::Busy(const std::filesystem::path& path) const {
  if (std::any_of(writing_.begin(), writing_.end(), [&](const auto& w) { return IsUnder(w, path); })) return true;
  return std::any_of(pending_.begin(), pending_.end(), [&](const Job& job) { return IsUnder(job.request.path, path); });
}

void FileWriter::Discard(const std::filesystem::path& pathOrFolder) {
  std::unique_lock lock(mutex_);
  std::erase_if(pending_, [&](const Job& job) { return IsUnder(job.request.path, pathOrFolder); });
  // The wait releases the mutex, so a write of the same path submitted meanwhile is waited for
  // too.
  progress_.wait(lock, [&] { return !Busy(pathOrFolder); });
}

void FileWriter::Flush(const std::filesystem::path& path) {
  std::unique_lock lock(mutex_);
  progress_.wait(lock, [&] { return !Busy(path); });
}

bool FileWriter::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return progress_.wait_for(lock, timeout, [&] { return pending_.empty() && writing_.empty(); });
}

bool FileWriter::IsIdle() const {
  std::lock_guard lock(mutex_);
  return pending_.empty() && writing_.empty();
}

void FileWriter::DeliverResults() {
  std::vector<Finished> finished;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so the callbacks run without the mutex; one that calls Submit would otherwise
    // lock it twice.
    finished.swap(finished_);
  }
  for (Finished& f : finished)
    for (auto& done : f.done) done(f.result);
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    // The oldest file that no other thread is writing.
    auto next = pending_.end();
    work_.wait(lock, [&] {
      if (!garbage_.empty()) return true;
      next = std::find_if(pending_.begin(), pending_.end(), [&](const Job& job) { return !Writing(job.request.path); });
      // While stopping, a worker stays as long as jobs wait, even if another worker is still
      // writing their file.
      return next != pending_.end() || (stopping_ && pending_.empty());
    });
    // Garbage goes first because the wait then ends without a fresh search for next; the queue may
    // also change while unlocked, so the loop starts over.
    if (!garbage_.empty()) {
      std::vector<std::shared_ptr<const void>> garbage;
      garbage.swap(garbage_);
      lock.unlock();
      garbage.clear();
      lock.lock();
      continue;
    }
    if (next == pending_.end()) return;  // stopping, and everything is written
    Job job = std::move(*next);
    pending_.erase(next);
    const std::filesystem::path path = job.request.path;
    // Done under the same lock that took the job off pending_, so Busy never finds the path in
    // neither list.
    writing_.push_back(path);
    lock.unlock();
    std::string bytes = job.request.encode ? job.request.encode(job.request.text) : std::move(job.request.text);
    fileio::ReplaceResult result = fileio::ReplaceFile(path, bytes, job.request.beforeRename);
    job.request = {};  // what the request holds is freed here, not under the lock nor on the frame thread
    lock.lock();
    if (!job.done.empty()) {
      finished_.push_back({std::move(job.done), std::move(result)});
      // Before anyone waiting sees the writer idle, so the next frame is sure to deliver the answer.
      if (wake_) wake_();
    }
    writing_.erase(std::find(writing_.begin(), writing_.end(), path));
    progress_.notify_all();
    work_.notify_all();  // a newer text for this file may be waiting for it
  }
}

}  // namespace engine
