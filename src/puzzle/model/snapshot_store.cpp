/*
 * Keeps each snapshot as one JSON text file and reports problems as a status or a bool. Reading
 * tells a missing file from one that is there but cannot be read or parsed. Parse exceptions are
 * caught and turned into that second status, with their message as the error.
 */
#include "puzzle/model/snapshot_store.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/file_io.h"

namespace fs = std::filesystem;

ISnapshotStore::ReadResult PlainFileSnapshotStore::Read(const std::string& path) {
  ReadResult r;
  std::error_code ec;
  // No file here is not an error: the result keeps its initial status.
  if (!fs::is_regular_file(path, ec)) return r;
  std::optional<std::string> text = engine::fileio::ReadFile(path);
  if (!text) {
    r.status = ReadStatus::Corrupt;
    r.error = "cannot read the file";
    return r;
  }
  try {
    r.json = engine::Json::parse(*text);
    r.status = ReadStatus::Ok;
  } catch (const std::exception& e) {
    r.status = ReadStatus::Corrupt;
    r.error = e.what();
  }
  return r;
}

bool PlainFileSnapshotStore::Write(const std::string& path, const engine::Json& json) {
  if (engine::fileio::WriteFileAtomic(path, json.dump())) return true;
  engine::Log::Error("Failed to save file: " + path + ", error: write failed");
  return false;
}

void PlainFileSnapshotStore::Delete(const std::string& path) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) fs::remove(path, ec);
}

void PlainFileSnapshotStore::DeleteFilesIn(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  // Subfolders and what they hold stay.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec)) fs::remove(e.path(), ec);
}

void PlainFileSnapshotStore::EnsureFolder(const std::string& folder) {
  std::error_code ec;
  // A plain file in the folder's place is removed first, since create_directories cannot make a
  // folder over it.
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) fs::remove(folder, ec);
  fs::create_directories(folder, ec);
}
