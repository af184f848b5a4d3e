/*
 * Keeps one random id for this install in a file and hands back the same one on later runs.
 * ReadOrCreateInstallId branches on what ReadWhole reports: a usable id is returned, an absent
 * file leads to a new id, an unreadable one ends in an empty string. Other content is moved aside
 * before RandomHexId and WritePrivateFile put a new id in its place.
 */
#include "device/install_id.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/digest.h"

namespace device {

namespace {

// The lower bound also turns away empty text, for which all_of alone would answer true. The 32
// digits of RandomHexId fit the range.
bool IsInstallId(std::string_view text) {
  return text.size() >= 16 && text.size() <= 64 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

enum class ReadResult { Read, Absent, Unreadable };

ReadResult ReadWhole(const std::filesystem::path& file, std::string& text) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // Only ENOENT counts as absent. Any other failure, such as a refused permission, must not lead
  // the caller to make a second id.
  if (fd < 0) return errno == ENOENT ? ReadResult::Absent : ReadResult::Unreadable;
  struct stat st {};
  // The mask takes the group and other bits: 0644 & 077 is 044, so the mode is tightened, while
  // 0600 gives 0. A failed fchmod does not stop the read.
  if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) {
    if (::fchmod(fd, 0600) == 0)
      engine::Log::Warning("[Device] the install id file was readable by others; now its owner's only");
  }
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return ReadResult::Unreadable;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > 4096) break;  // no id is that long: damaged, no need to read on
  }
  ::close(fd);
  return ReadResult::Read;
}

// Written beside the target with mode 0600 from its creation, flushed, then renamed over it.
bool WritePrivateFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".tmp";
  // A temp file left by an interrupted run would make the O_EXCL open below fail.
  std::filesystem::remove(temp, ec);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A short write counts as failure, and the flush comes before the rename so the final name does
  // not point at unflushed data.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  // A successful rename clears ec, so an error ignored in the earlier calls does not count in the
  // test below.
  if (written) std::filesystem::rename(temp, file, ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

std::string RandomHexId() {
  uint8_t bytes[16];
  size_t got = 0;
  // getrandom may return fewer bytes than asked, so the loop continues at the first unfilled one.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {};
    }
    got += static_cast<size_t>(n);
  }
  return engine::digest::ToHex(bytes, sizeof bytes);
}

std::string ReadOrCreateInstallId(const std::filesystem::path& file) {
  std::string text;
  switch (ReadWhole(file, text)) {
    case ReadResult::Unreadable:
      engine::Log::Error("[Device] the install id file " + file.string() + " cannot be read; no device id until it can");
      return {};
    case ReadResult::Read: {
      std::string_view id(text);
      while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.remove_suffix(1);
      if (IsInstallId(id)) return std::string(id);
      std::error_code ec;
      const std::filesystem::path aside = file.parent_path() / (file.filename().string() + ".bad");
      // The rename replaces an older ".bad" file. If it fails, no new id is made and the file
      // stays as it was.
      std::filesystem::rename(file, aside, ec);
      if (ec) {
        engine::Log::Error("[Device] the install id file " + file.string() + " holds no id and cannot be moved aside");
        return {};
      }
      engine::Log::Warning("[Device] the install id file held no id; kept as " + aside.string() + ", a new id is made");
      break;
    }
    case ReadResult::Absent: break;
  }
  std::string id = RandomHexId();
  if (id.empty()) {
    engine::Log::Error("[Device] no secure random numbers: no device id");
    return {};
  }
  if (!WritePrivateFile(file, id)) {
    engine::Log::Error("[Device] cannot write " + file.string() + "; the id lasts for this run only");
  }
  return id;
}

}  // namespace device
