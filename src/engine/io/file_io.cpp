#include "engine/io/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace engine::fileio {

namespace {
std::string Failure(std::string what) { return what + ": " + std::strerror(errno); }
}  // namespace

ReadResult ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
  using Status = ReadResult::Status;
  // Non-blocking, so that opening a pipe does not wait for a writer; it is refused below anyway.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    Status status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Failed;
    return {status, {}, Failure("cannot open " + path.string())};
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return {Status::Failed, {}, Failure("cannot read " + path.string())};
  if (!S_ISREG(info.st_mode)) return {Status::NotRegular, {}, path.string() + " is not a regular file"};
  auto tooLarge = [&] {
    return ReadResult{Status::TooLarge, {}, path.string() + " is larger than " + std::to_string(maxBytes) + " bytes"};
  };
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  ReadResult result;
  result.text.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  while (true) {
    // One byte beyond the cap tells a file that grew past it while it was read.
    if (filled == result.text.size()) result.text.resize(std::min(maxBytes + 1, filled + 65536));
    if (filled == result.text.size()) return tooLarge();
    ssize_t n = ::read(fd, result.text.data() + filled, result.text.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {Status::Failed, {}, Failure("cannot read " + path.string())};
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  if (filled > maxBytes) return tooLarge();
  result.text.resize(filled);
  return result;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  ReadResult r = ReadRegularFile(path, kDefaultMaxReadBytes);
  if (!r) return std::nullopt;
  return std::move(r.text);
}

std::vector<std::filesystem::path> ListRegularFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> CheckWritableFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec))
    return std::string("cannot be created") + (ec ? ": " + ec.message() : " (a file is in its way)");
  std::filesystem::path probe = folder / ".write-probe";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("is not writable");
  bool written = ::write(fd, "ok", 2) == 2;
  std::string error = written ? "" : Failure("is not writable");
  ::close(fd);
  ::unlink(probe.c_str());
  if (!written) return error;
  return std::nullopt;
}

ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view data,
                          const std::function<void()>& beforeRename) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, Failure("cannot write " + temp.string())};
  size_t written = 0;
  while (written < data.size()) {
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ReplaceResult failed{false, Failure("write failed for " + temp.string())};
      ::close(fd);
      ::unlink(temp.c_str());
      return failed;
    }
    written += static_cast<size_t>(n);
  }
  bool flushed = ::fsync(fd) == 0;
  flushed = (::close(fd) == 0) && flushed;
  if (flushed && beforeRename) beforeRename();
  if (!flushed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ReplaceResult failed{false, Failure("cannot replace " + path.string())};
    ::unlink(temp.c_str());
    return failed;
  }
  // The rename itself lives in the folder: flush it too, so a power cut cannot bring the old name back.
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data) {
  ReplaceResult r = ReplaceFile(path, data);
  if (!r.ok) Log::Error("[File] " + r.error);
  return r.ok;
}

namespace {
// The first free name "{path}.{suffix}", "{path}.{suffix}2", ...; empty when none is free.
std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view suffix) {
  for (int i = 1; i < 1000; ++i) {
    std::filesystem::path target = path;
    target += "." + std::string(suffix) + (i == 1 ? "" : std::to_string(i));
    std::error_code ec;
    if (!std::filesystem::exists(target, ec)) return target;
  }
  return {};
}

std::filesystem::path PutAside(const std::filesystem::path& path, std::string_view suffix, bool keepOriginal) {
  std::filesystem::path target = AsideName(path, suffix);
  if (target.empty()) return {};
  std::error_code ec;
  if (keepOriginal) std::filesystem::copy_file(path, target, ec);
  else std::filesystem::rename(path, target, ec);
  if (ec) {
    Log::Error("[File] cannot " + std::string(keepOriginal ? "copy " : "move ") + path.string() + " aside: " + ec.message());
    return {};
  }
  return target;
}
}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix) {
  return PutAside(path, suffix, false);
}

std::filesystem::path CopyAside(const std::filesystem::path& path, std::string_view suffix) {
  return PutAside(path, suffix, true);
}

}  // namespace engine::fileio
