#include "engine/io/file_writer.h"

#include <algorithm>

namespace engine {
namespace {

bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& pathOrFolder) {
  auto [end, it] = std::mismatch(pathOrFolder.begin(), pathOrFolder.end(), path.begin(), path.end());
  return end == pathOrFolder.end();
}

}  // namespace

FileWriter::FileWriter(std::function<void()> wake) : wake_(std::move(wake)), thread_([this] { Run(); }) {}

FileWriter::~FileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  thread_.join();
}

void FileWriter::Submit(Request request) {
  {
    std::lock_guard lock(mutex_);
    auto same = std::find_if(pending_.begin(), pending_.end(),
                             [&](const Job& job) { return job.request.path == request.path; });
    if (same != pending_.end()) {
      // The older text never reaches the disk; its caller learns the newer text's result.
      if (request.done) same->done.push_back(std::move(request.done));
      same->request = std::move(request);
    } else {
      Job job;
      if (request.done) job.done.push_back(std::move(request.done));
      job.request = std::move(request);
      pending_.push_back(std::move(job));
    }
  }
  work_.notify_one();
}

bool FileWriter::Busy(const std::filesystem::path& path) const {
  if (!writing_.empty() && IsUnder(writing_, path)) return true;
  return std::any_of(pending_.begin(), pending_.end(), [&](const Job& job) { return IsUnder(job.request.path, path); });
}

void FileWriter::Discard(const std::filesystem::path& pathOrFolder) {
  std::unique_lock lock(mutex_);
  std::erase_if(pending_, [&](const Job& job) { return IsUnder(job.request.path, pathOrFolder); });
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
    finished.swap(finished_);
  }
  for (Finished& f : finished)
    for (auto& done : f.done) done(f.result);
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) return;  // stopping, and everything is written
    Job job = std::move(pending_.front());
    pending_.pop_front();
    writing_ = job.request.path;
    lock.unlock();
    std::string bytes = job.request.encode ? job.request.encode(job.request.text) : std::move(job.request.text);
    fileio::ReplaceResult result = fileio::ReplaceFile(job.request.path, bytes, job.request.beforeRename);
    job.request = {};  // what the request holds is freed here, not under the lock nor on the frame thread
    lock.lock();
    if (!job.done.empty()) {
      finished_.push_back({std::move(job.done), std::move(result)});
      // Before anyone waiting sees the writer idle, so the next frame is sure to deliver the answer.
      if (wake_) wake_();
    }
    writing_.clear();
    progress_.notify_all();
  }
}

}  // namespace engine
