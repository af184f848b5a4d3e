// Writes the player save file so that no crash, kill or full disk can lose it: the new bytes go to
// "<file>.tmp", are flushed to disk and renamed over the file, and the file they replace is kept as
// "<file>.bak", the last good copy. Failures are answered, not logged: the record logs a run of
// failed writes once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/json.h"
#include "engine/core/result.h"

namespace engine {
class FileWriter;
}

namespace save_file_writer {

using Result = engine::Result;  // why the file was not replaced

// The tree as the scrambled save file (the bytes VFileUtil::ReadJSON reads with unscramble on), through
// the engine's writer thread: the tree is shared with it, and printing, the scramble, the backup and the
// replace run there; `done` comes back on the main thread.
void SubmitScrambled(engine::FileWriter& writer, const std::filesystem::path& file,
                     std::shared_ptr<const engine::Json> tree, std::function<void(const Result&)> done);

std::filesystem::path BackupPath(const std::filesystem::path& file);

}  // namespace save_file_writer
