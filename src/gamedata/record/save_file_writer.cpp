#include "gamedata/record/save_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/persist/file_util.h"
#include "foundation/persist/json_text.h"

namespace save_file_writer {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path p = file;
  p += suffix;
  return p;
}

std::string Errno(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

Result WriteAndFlush(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, Errno("cannot create " + path.string())};
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Result failed{false, Errno("cannot write " + path.string())};
      ::close(fd);
      return failed;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    Result failed{false, Errno("cannot flush " + path.string())};
    ::close(fd);
    return failed;
  }
  if (::close(fd) != 0) return {false, Errno("cannot close " + path.string())};
  return {};
}

// The file about to be replaced becomes the backup, itself replaced atomically. A hard link costs
// no copy; a file system without links gets a copy.
void KeepBackup(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  std::filesystem::path backup = BackupPath(file);
  std::filesystem::path staged = WithSuffix(backup, ".tmp");
  std::filesystem::remove(staged, ec);
  std::filesystem::create_hard_link(file, staged, ec);
  if (ec) std::filesystem::copy_file(file, staged, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) std::filesystem::rename(staged, backup, ec);
}

// Makes the rename itself durable.
void FlushFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path BackupPath(const std::filesystem::path& file) { return WithSuffix(file, ".bak"); }

Result WriteScrambled(const std::filesystem::path& file, const engine::Json& tree) {
  std::filesystem::path temp = WithSuffix(file, ".tmp");
  Result result = WriteAndFlush(temp, VFileUtil::EncodeJSONText(JsonText::Print(tree), true));
  if (result.ok) {
    KeepBackup(file);
    if (::rename(temp.c_str(), file.c_str()) != 0) result = {false, Errno("cannot replace " + file.string())};
  }
  if (!result.ok) {
    ::unlink(temp.c_str());
    return result;
  }
  FlushFolder(file.parent_path());
  return result;
}

}  // namespace save_file_writer
