// A file layer that fails as a disk does, for the engine's file code (the record, its backup, the
// preferences): a test names the call, the path and the error, and every other call goes to the system.
// In place from construction to destruction; wait for the file writer before it goes.
#pragma once

#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/io/file_syscalls.h"

namespace testing_support {

enum class FileCall { Open, Read, Write, Fsync, Close, Rename, Link, Unlink };

struct FileFault {
  FileCall call;
  std::string path;  // exact; an fd's calls match the path it was opened on, a rename or link either name
  // errno of the failing call; 0 for a short transfer: a read that ends at half the file, or a write of
  // half its bytes after which the disk is full.
  int error = EIO;
  int times = -1;  // calls that fail; -1: as long as the fault is in place
};

class FaultyFiles : public engine::fileio::FileSyscalls {
 public:
  FaultyFiles() : scope_(*this) {}
  void Add(FileFault fault);
  void Clear();
  int Hits() const;  // calls failed so far

  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Read(int fd, void* buffer, size_t size) override;
  ssize_t Write(int fd, const void* buffer, size_t size) override;
  int Fsync(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Link(const char* from, const char* to) override;
  int Unlink(const char* path) override;

 private:
  // The fault that takes this call, counted; none: the call goes through.
  const FileFault* Take(FileCall call, const std::string& path, const std::string& other = {});
  std::string PathOf(int fd);

  mutable std::mutex mutex_;
  std::vector<FileFault> faults_;
  std::map<int, std::string> open_;
  std::set<int> cut_;  // fds whose short transfer has happened: reads end, writes find the disk full
  int hits_ = 0;
  engine::fileio::ScopedFileSyscalls scope_;
};

}  // namespace testing_support
