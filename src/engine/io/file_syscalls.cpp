/*
 * Forwards the default table's calls to the POSIX functions and keeps one process-wide pointer to
 * the table in use. Sys() loads that pointer on every call, so a swap takes effect from the next
 * call made through it.
 */
#include "engine/io/file_syscalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>

namespace engine::fileio {
namespace {

FileSyscalls& SystemTable() {
  static FileSyscalls table;
  return table;
}

std::atomic<FileSyscalls*>& Current() {
  // Function-local, so it is ready even when a static initialiser elsewhere asks for it first.
  static std::atomic<FileSyscalls*> current{&SystemTable()};
  return current;
}

}  // namespace

int FileSyscalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileSyscalls::Read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t FileSyscalls::Write(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
int FileSyscalls::Fsync(int fd) { return ::fsync(fd); }
int FileSyscalls::Close(int fd) { return ::close(fd); }
int FileSyscalls::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileSyscalls::Link(const char* from, const char* to) { return ::link(from, to); }
int FileSyscalls::Unlink(const char* path) { return ::unlink(path); }

FileSyscalls& Sys() { return *Current().load(std::memory_order_acquire); }

// The exchange installs the new table and remembers the old one in one step, so scopes nest if
// they end in reverse order.
ScopedFileSyscalls::ScopedFileSyscalls(FileSyscalls& table)
    : previous_(Current().exchange(&table, std::memory_order_acq_rel)) {}

ScopedFileSyscalls::~ScopedFileSyscalls() { Current().store(previous_, std::memory_order_release); }

}  // namespace engine::fileio
