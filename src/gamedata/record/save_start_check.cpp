/*
 * Decides whether a run may start on this data folder. It clears leftover temporary files, logs
 * records kept aside, then reads the save and, if needed, its backup. Only a file the disk refuses
 * to give blocks the start; a missing or invalid one does not.
 */
#include "gamedata/record/save_start_check.h"

#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "foundation/persist/file_util.h"
#include "gamedata/record/save_file_writer.h"

namespace save_start {
namespace {

using Status = VFileUtil::JSONFile::Status;

// Only Unreadable is worth another try; a missing or invalid file gives its answer at once.
VFileUtil::JSONFile Read(const std::filesystem::path& path) {
  return engine::fileio::ReadRetrying([&] { return VFileUtil::ReadJSONFile(path, true); },
                                      [](const VFileUtil::JSONFile& r) { return r.status == Status::Unreadable; });
}

// A player whose record went aside starts as a new player; say where the old progress is, every start,
// until it is put back or removed.
void NoteSetAside(const std::filesystem::path& dataDir) {
  for (const std::filesystem::path& file : engine::fileio::ListRegularFiles(dataDir)) {
    const std::string name = file.filename().string();
    // A name needs both the prefix and a marker, so "data.bak" is passed over and "data.corrupt"
    // is reported.
    if (name.starts_with("data.") && (name.find(".corrupt") != std::string::npos || name.find(".replaced") != std::string::npos))
      engine::Log::Warning("[UserData] an earlier record is kept aside as " + file.string() +
                           "; \"save_codec restore " + dataDir.string() + "\" puts the newest back");
  }
}

}  // namespace

std::optional<std::string> CheckDataFolder(const std::filesystem::path& dataDir) {
  for (const std::filesystem::path& stale : engine::fileio::RemoveStaleTemps(dataDir))
    engine::Log::Info("[UserData] removed " + stale.string() + ", left by an interrupted write");
  NoteSetAside(dataDir);
  const std::filesystem::path record = dataDir / "data";
  VFileUtil::JSONFile read = Read(record);
  // Valid JSON whose root is not an object cannot be a record, so it also leads to the backup.
  if (read.status == Status::Ok && read.root->is_object()) return std::nullopt;
  // An unreadable save skips the backup, so the error returned below is the save's own.
  if (read.status != Status::Unreadable) read = Read(save_file_writer::BackupPath(record));
  if (read.status == Status::Unreadable) return "the saved progress cannot be read: " + read.error;
  return std::nullopt;
}

}  // namespace save_start
