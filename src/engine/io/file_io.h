// Whole-file reads and writes. Writes replace the target atomically: a temporary file beside it is
// written, flushed to disk and renamed over the old one, so a crash leaves either the old or the new file.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/result.h"

namespace engine::fileio {

// Every file the game reads from outside is a regular file below a size cap far above its real size.
inline constexpr size_t kDefaultMaxReadBytes = size_t{64} << 20;

struct ReadResult {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Ok;
  std::string text;
  std::string error;  // why there is no text, for the caller to log
  explicit operator bool() const { return status == Status::Ok; }
};

// Opens only a regular file (never a folder, device or pipe) and refuses one above `maxBytes` at once,
// before reading it; nothing is logged and nothing throws. A read that ends before the size the file
// had when opened is a failure: the game's files are replaced by rename, never shortened in place.
ReadResult ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// A disk that stalls (a USB stick waking, a network folder) fails a read now and serves it a moment
// later: `read` is tried again while `failed` says so, five times over about a second, and its last
// answer returned.
inline constexpr std::array<int, 4> kReadRetryPausesMs = {100, 200, 300, 400};
template <class Read, class Failed>
auto ReadRetrying(Read read, Failed failed) {
  auto answer = read();
  for (int pause : kReadRetryPausesMs) {
    if (!failed(answer)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    answer = read();
  }
  return answer;
}

// The text of a regular file up to kDefaultMaxReadBytes, or nothing.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

using ReplaceResult = Result;

// The atomic replace without a log line. `beforeRename` runs once the new content is on disk and just before
// it takes the old file's place (to keep a copy of the old file, say); when it fails, the old file stays and
// the replace fails with its reason. The replace counts only once the folder itself is flushed, so a power
// cut cannot bring the old name back after a success was answered.
ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view data,
                          const std::function<Result()>& beforeRename = nullptr);

// Replaces `to` by a copy of `from` through "<to>.tmp": a hard link where the file system has them, else
// a flushed copy. On failure `to` is as it was and no "<to>.tmp" is left.
Result KeepCopy(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the "*.tmp" files directly in `folder`: what a write cut short by a kill or a power cut left
// behind. Only at start, before anything writes. The names removed.
std::vector<std::filesystem::path> RemoveStaleTemps(const std::filesystem::path& folder);

// True when the new content is on disk under `path`; a failure is logged.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);

// The regular files directly in `folder`, sorted by name; empty when it cannot be listed. Never throws.
std::vector<std::filesystem::path> ListRegularFiles(const std::filesystem::path& folder);

// Creates the folder when missing and proves it writable with a probe file; when it is not, the reason
// ("cannot be created: ...", "is not writable: ...").
std::optional<std::string> CheckWritableFolder(const std::filesystem::path& folder);

// Moves `path` aside to "<path>.<suffix>" (then ".<suffix>2", ...) without overwriting anything; the new name, or
// empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix);
// The same name, but the file stays where it is too.
std::filesystem::path CopyAside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace engine::fileio
