/*
 * Runs the engine's file calls under one lock, either failing them on purpose or passing them to
 * FileSyscalls. A call first asks Take for a matching fault, by its path or, for a descriptor, by
 * the path that Open stored in open_. A fault with an error sets errno and returns -1 without
 * reaching the disk, except in Close. In Read and Write an error of 0 moves half the bytes and
 * puts the descriptor in cut_, which decides its later transfers until Close or Clear.
 */
#include "support/faulty_files.h"

namespace testing_support {

void FaultyFiles::Add(FileFault fault) {
  std::lock_guard lock(mutex_);
  faults_.push_back(std::move(fault));
}

void FaultyFiles::Clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
  cut_.clear();
}

int FaultyFiles::Hits() const {
  std::lock_guard lock(mutex_);
  return hits_;
}

// The caller must hold mutex_, and keep it while it uses the result, which points into faults_.
// The first match in order of adding wins. With times at 2, two calls fail and the third passes
// this fault by; a negative count is never lowered.
const FileFault* FaultyFiles::Take(FileCall call, const std::string& path, const std::string& other) {
  for (FileFault& fault : faults_) {
    if (fault.call != call || fault.times == 0 || (fault.path != path && fault.path != other)) continue;
    if (fault.times > 0) --fault.times;
    ++hits_;
    return &fault;
  }
  return nullptr;
}

std::string FaultyFiles::PathOf(int fd) {
  auto it = open_.find(fd);
  return it == open_.end() ? std::string() : it->second;
}

int FaultyFiles::Open(const char* path, int flags, mode_t mode) {
  std::lock_guard lock(mutex_);
  if (const FileFault* fault = Take(FileCall::Open, path)) {
    errno = fault->error;
    return -1;
  }
  int fd = FileSyscalls::Open(path, flags, mode);
  if (fd >= 0) open_[fd] = path;
  return fd;
}

ssize_t FaultyFiles::Read(int fd, void* buffer, size_t size) {
  std::lock_guard lock(mutex_);
  if (cut_.contains(fd)) return 0;
  if (const FileFault* fault = Take(FileCall::Read, PathOf(fd))) {
    if (fault->error != 0) {
      errno = fault->error;
      return -1;
    }
    // Asked for 4096 bytes, this read gives at most 2048, and the next one on fd answers 0, the
    // end of the file.
    cut_.insert(fd);
    return FileSyscalls::Read(fd, buffer, size / 2);
  }
  return FileSyscalls::Read(fd, buffer, size);
}

ssize_t FaultyFiles::Write(int fd, const void* buffer, size_t size) {
  std::lock_guard lock(mutex_);
  if (cut_.contains(fd)) {
    errno = ENOSPC;
    return -1;
  }
  if (const FileFault* fault = Take(FileCall::Write, PathOf(fd))) {
    if (fault->error != 0) {
      errno = fault->error;
      return -1;
    }
    // Of 1000 bytes at most 500 are written, so a caller that loops for the rest meets ENOSPC.
    cut_.insert(fd);
    return FileSyscalls::Write(fd, buffer, size / 2);
  }
  return FileSyscalls::Write(fd, buffer, size);
}

int FaultyFiles::Fsync(int fd) {
  std::lock_guard lock(mutex_);
  if (const FileFault* fault = Take(FileCall::Fsync, PathOf(fd))) {
    errno = fault->error;
    return -1;
  }
  return FileSyscalls::Fsync(fd);
}

int FaultyFiles::Close(int fd) {
  std::lock_guard lock(mutex_);
  // Taken before the erase below, which forgets the path of fd.
  const FileFault* fault = Take(FileCall::Close, PathOf(fd));
  open_.erase(fd);
  cut_.erase(fd);
  // A failing close still closes: only its answer tells of the lost write.
  int result = FileSyscalls::Close(fd);
  if (!fault) return result;
  // Set after the real close, which may change errno itself.
  errno = fault->error;
  return -1;
}

int FaultyFiles::Rename(const char* from, const char* to) {
  std::lock_guard lock(mutex_);
  if (const FileFault* fault = Take(FileCall::Rename, from, to)) {
    errno = fault->error;
    return -1;
  }
  return FileSyscalls::Rename(from, to);
}

int FaultyFiles::Link(const char* from, const char* to) {
  std::lock_guard lock(mutex_);
  if (const FileFault* fault = Take(FileCall::Link, from, to)) {
    errno = fault->error;
    return -1;
  }
  return FileSyscalls::Link(from, to);
}

int FaultyFiles::Unlink(const char* path) {
  std::lock_guard lock(mutex_);
  if (const FileFault* fault = Take(FileCall::Unlink, path)) {
    errno = fault->error;
    return -1;
  }
  return FileSyscalls::Unlink(path);
}

}  // namespace testing_support
