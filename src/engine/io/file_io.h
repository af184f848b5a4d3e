// Whole-file reads and writes. Writes replace the target atomically: a temporary file beside it is
// written, flushed to disk and renamed over the old one, so a crash leaves either the old or the new file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
// before reading it; nothing is logged and nothing throws.
ReadResult ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// The text of a regular file up to kDefaultMaxReadBytes, or nothing.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

using ReplaceResult = Result;

// The atomic replace without a log line. `beforeRename` runs once the new content is on disk and just before
// it takes the old file's place (to keep a copy of the old file, say).
ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view data,
                          const std::function<void()>& beforeRename = nullptr);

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
