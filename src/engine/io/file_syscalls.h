// The system calls through which the file layer reads and replaces the game's files (the player record,
// its backup, the preferences, the level snapshots). One table serves the whole process; a test puts its
// own in place to make a call fail as a disk would (EIO, ENOSPC, a short read) without root and without
// an LD_PRELOAD shim, which the address sanitizer does not allow. Every call answers as the system call
// does: -1 with errno set on failure.
#pragma once

#include <sys/types.h>

namespace engine::fileio {

class FileSyscalls {
 public:
  virtual ~FileSyscalls() = default;
  // Called from the main thread and the file writer's thread at once: a replacement guards its state.
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Read(int fd, void* buffer, size_t size);
  virtual ssize_t Write(int fd, const void* buffer, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Link(const char* from, const char* to);
  virtual int Unlink(const char* path);
};

// The table in use: the system's own unless a test put another in place.
FileSyscalls& Sys();

// Puts `table` in place (none: the system's again) for as long as the object lives. The table must
// outlive every file operation started while it is in place: wait for the file writer before this ends.
class ScopedFileSyscalls {
 public:
  explicit ScopedFileSyscalls(FileSyscalls& table);
  ~ScopedFileSyscalls();
  ScopedFileSyscalls(const ScopedFileSyscalls&) = delete;
  ScopedFileSyscalls& operator=(const ScopedFileSyscalls&) = delete;

 private:
  FileSyscalls* previous_;
};

}  // namespace engine::fileio
