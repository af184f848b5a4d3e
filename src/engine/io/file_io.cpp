#include "engine/io/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine::fileio {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(buffer).str();
}

namespace {
std::string Failure(std::string what) { return what + ": " + std::strerror(errno); }
}  // namespace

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
