/*
 * Reads files whole under a size cap and replaces them so that a reader finds either the old
 * content or the new, never a mixture. New data goes into a ".tmp" neighbour, is flushed to disk
 * and is then renamed over the target. KeepCopy, WriteFileAtomic and the aside functions build on
 * the same steps. Errors come back as text made from errno, so a message is put together before
 * any clean-up call can change it.
 */
#include "engine/io/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/io/file_syscalls.h"

namespace engine::fileio {

namespace {
// Call it straight after the failing call, while errno still belongs to that failure.
std::string Failure(std::string what) { return what + ": " + std::strerror(errno); }

struct FdCloser {
  int fd;
  ~FdCloser() { Sys().Close(fd); }
};

// Writes all of `data` to a new file at `path` and flushes it to disk; on failure nothing is left there.
Result WriteSynced(const std::filesystem::path& path, std::string_view data) {
  int fd = Sys().Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, Failure("cannot write " + path.string())};
  size_t written = 0;
  bool ok = true;
  while (ok && written < data.size()) {
    // A write may take only part of the data: if 4 of 10 bytes went out, the next turn offers the
    // 6 from offset 4.
    ssize_t n = Sys().Write(fd, data.data() + written, data.size() - written);
    // A signal interrupted the call before anything was written, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // a write that makes no progress would loop for ever
    if (n <= 0) ok = false;
    else written += static_cast<size_t>(n);
  }
  Result result;
  if (!ok) result = {false, Failure("write failed for " + path.string())};
  else if (Sys().Fsync(fd) != 0) result = {false, Failure("cannot flush " + path.string())};
  // A failing close may be the first report of a write that did not reach the disk (network folders).
  if (Sys().Close(fd) != 0 && result.ok) result = {false, Failure("cannot flush " + path.string())};
  // Comes after the messages are built, since Unlink can overwrite errno.
  if (!result.ok) Sys().Unlink(path.c_str());
  return result;
}

// Some file systems keep no folder to flush and say so with EINVAL; their renames are as safe as they get.
Result SyncFolder(const std::filesystem::path& file) {
  // A bare file name has no parent path; its folder is the current one.
  std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  int dir = Sys().Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir < 0) return {false, Failure("cannot flush the folder " + folder.string())};
  Result result;
  // The rename changes the folder, not the file, so the folder needs its own flush for the new
  // name to survive a power loss.
  if (Sys().Fsync(dir) != 0 && errno != EINVAL) result = {false, Failure("cannot flush the folder " + folder.string())};
  Sys().Close(dir);
  return result;
}

// "save.dat" becomes "save.dat.tmp" in the same folder, which keeps the later rename within one
// file system.
std::filesystem::path WithTmp(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  return temp;
}
}  // namespace

ReadResult ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
  using Status = ReadResult::Status;
  // Non-blocking, so that opening a pipe does not wait for a writer; it is refused below anyway.
  int fd = Sys().Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) {
    // ENOTDIR means that a part of the path is a plain file, so nothing can exist below it and the
    // file counts as missing.
    Status status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Failed;
    return {status, {}, Failure("cannot open " + path.string())};
  }
  FdCloser closer{fd};
  struct stat info {};
  // Asks the open descriptor rather than the path, so the file that is checked is the file that is
  // read even if the name is replaced meanwhile.
  if (::fstat(fd, &info) != 0) return {Status::Failed, {}, Failure("cannot read " + path.string())};
  if (!S_ISREG(info.st_mode)) return {Status::NotRegular, {}, path.string() + " is not a regular file"};
  auto tooLarge = [&] {
    return ReadResult{Status::TooLarge, {}, path.string() + " is larger than " + std::to_string(maxBytes) + " bytes"};
  };
  // Refuses by the reported size before any memory is set aside for the content.
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  ReadResult result;
  result.text.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  while (true) {
    // One byte beyond the cap tells a file that grew past it while it was read.
    if (filled == result.text.size()) result.text.resize(std::min(maxBytes + 1, filled + 65536));
    // With a cap of 100 and a file of 100 bytes, the full buffer grows to 101 and one more read
    // follows. If it returns 0 the file has ended; if it returns 1 the buffer can grow no further
    // and the file is too large.
    if (filled == result.text.size()) return tooLarge();
    ssize_t n = Sys().Read(fd, result.text.data() + filled, result.text.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {Status::Failed, {}, Failure("cannot read " + path.string())};
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  if (filled > maxBytes) return tooLarge();
  // The file shrank during the read; passing on the part that was read would look like a complete
  // file.
  if (filled < static_cast<uintmax_t>(info.st_size))
    return {Status::Failed, {}, "cannot read " + path.string() + ": the read ended after " + std::to_string(filled) +
                                    " of " + std::to_string(info.st_size) + " bytes"};
  // Cuts off the spare room added to look for the end.
  result.text.resize(filled);
  return result;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  ReadResult r = ReadRegularFile(path, kDefaultMaxReadBytes);
  // Every kind of failure becomes nullopt here; a caller that must tell a missing file from an
  // unreadable one uses ReadRegularFile.
  if (!r) return std::nullopt;
  return std::move(r.text);
}

std::vector<std::filesystem::path> ListRegularFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory order is unspecified, so sorting gives callers the same order each time. A folder
  // that cannot be opened gives an empty list.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> CheckWritableFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec))
    return std::string("cannot be created") + (ec ? ": " + ec.message() : " (a file is in its way)");
  // Tries a real write, which also notices a full disk or a read-only mount that permission bits
  // would not show.
  std::filesystem::path probe = folder / ".write-probe";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("is not writable");
  bool written = ::write(fd, "ok", 2) == 2;
  // Taken before the close and the unlink, which may change errno.
  std::string error = written ? "" : Failure("is not writable");
  ::close(fd);
  ::unlink(probe.c_str());
  if (!written) return error;
  return std::nullopt;
}

// Up to the rename a failure leaves the old file untouched and removes the temporary one.
ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view data,
                          const std::function<Result()>& beforeRename) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = WithTmp(path);
  if (Result written = WriteSynced(temp, data); !written.ok) return written;
  if (beforeRename) {
    // Runs when the new data is already on disk and the old file is still under its name, the last
    // moment at which the old content can be kept. A failure here calls off the replacement.
    if (Result kept = beforeRename(); !kept.ok) {
      Sys().Unlink(temp.c_str());
      return kept;
    }
  }
  if (Sys().Rename(temp.c_str(), path.c_str()) != 0) {
    ReplaceResult failed{false, Failure("cannot replace " + path.string())};
    Sys().Unlink(temp.c_str());
    return failed;
  }
  // A failure from here on comes after the rename: the new content is in place, but it may not
  // outlast a power loss.
  return SyncFolder(path);
}

// A hard link keeps the old bytes at no copying cost, because ReplaceFile puts a new file under
// the name `from` and leaves the linked one alone. Writing into `from` in place would change both.
Result KeepCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::path staged = WithTmp(to);
  // Link refuses a name that exists, so a leftover from an interrupted run has to go first.
  // Finding none is the normal case.
  if (Sys().Unlink(staged.c_str()) != 0 && errno != ENOENT) return {false, Failure("cannot remove " + staged.string())};
  if (Sys().Link(from.c_str(), staged.c_str()) != 0) {
    // Only a file system without links earns the copy; a disk error is an answer.
    if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != ENOTSUP && errno != EOPNOTSUPP)
      return {false, Failure("cannot stage " + staged.string())};
    ReadResult bytes = ReadRegularFile(from, kDefaultMaxReadBytes);
    if (!bytes) return {false, bytes.error};
    if (Result written = WriteSynced(staged, bytes.text); !written.ok) return written;
  }
  // Staging first means that an earlier `to` stays until its successor is complete.
  if (Sys().Rename(staged.c_str(), to.c_str()) != 0) {
    Result failed{false, Failure("cannot replace " + to.string())};
    Sys().Unlink(staged.c_str());
    return failed;
  }
  return {};
}

// Meant for a time when nothing is being written in the folder, as it would also take the
// temporary file of a replacement under way. Files that could not be removed are not listed.
std::vector<std::filesystem::path> RemoveStaleTemps(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> removed;
  for (const std::filesystem::path& file : ListRegularFiles(folder))
    if (file.extension() == ".tmp" && Sys().Unlink(file.c_str()) == 0) removed.push_back(file);
  return removed;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data) {
  ReplaceResult r = ReplaceFile(path, data);
  if (!r.ok) Log::Error("[File] " + r.error);
  return r.ok;
}

namespace {
// The first free name "{path}.{suffix}", "{path}.{suffix}2", ...; empty when none is free.
std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view suffix) {
  // With the suffix "bad" the names run "x.bad", "x.bad2", "x.bad3" and so on up to 999; there is
  // no "x.bad1".
  for (int i = 1; i < 1000; ++i) {
    std::filesystem::path target = path;
    target += "." + std::string(suffix) + (i == 1 ? "" : std::to_string(i));
    std::error_code ec;
    if (!std::filesystem::exists(target, ec)) return target;
  }
  return {};
}

// Returns the new path, or an empty one when no name was free or the file could not be put there.
std::filesystem::path PutAside(const std::filesystem::path& path, std::string_view suffix, bool keepOriginal) {
  std::filesystem::path target = AsideName(path, suffix);
  if (target.empty()) return {};
  std::string error;
  if (keepOriginal) {
    // The copy is read whole into memory, so a file above the default read cap cannot be copied
    // aside, though it can still be moved.
    ReadResult bytes = ReadRegularFile(path, kDefaultMaxReadBytes);
    Result copied = bytes ? ReplaceFile(target, bytes.text) : Result{false, bytes.error};
    // Empty on success, which is what the check below relies on.
    error = copied.error;
  } else if (Sys().Rename(path.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
  }
  if (!error.empty()) {
    Log::Error("[File] cannot " + std::string(keepOriginal ? "copy " : "move ") + path.string() + " aside: " + error);
    return {};
  }
  return target;
}
}  // namespace

// Afterwards nothing is left under the old name, so the caller can start a new file there.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix) {
  return PutAside(path, suffix, false);
}

std::filesystem::path CopyAside(const std::filesystem::path& path, std::string_view suffix) {
  return PutAside(path, suffix, true);
}

}  // namespace engine::fileio
