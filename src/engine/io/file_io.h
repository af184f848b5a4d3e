// Whole-file reads and writes. Writes replace the target atomically: a temporary file beside it is
// written, flushed to disk and renamed over the old one, so a crash leaves either the old or the new file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine::fileio {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

using ReplaceResult = Result;

// The atomic replace without a log line. `beforeRename` runs once the new content is on disk and just before
// it takes the old file's place (to keep a copy of the old file, say).
ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view data,
                          const std::function<void()>& beforeRename = nullptr);

// True when the new content is on disk under `path`; a failure is logged.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);

// Moves `path` aside to "<path>.<suffix>" (then ".<suffix>2", ...) without overwriting anything; the new name, or
// empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix);
// The same name, but the file stays where it is too.
std::filesystem::path CopyAside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace engine::fileio
