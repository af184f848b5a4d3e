/*
 * Chooses a set-aside copy, checks that it decodes to a JSON object, moves the current record out
 * of the way and writes the copy's bytes in its place. The copy is read into memory before
 * anything in the folder moves, so an unreadable one changes nothing.
 */
#include "restore.h"

#include <iostream>
#include <string>
#include <system_error>

#include "engine/io/file_io.h"
#include "foundation/persist/file_util.h"

namespace save_codec {
namespace {

// The dot after "data" keeps the live record out, while names such as "data.bak.corrupt" match.
bool IsSetAside(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return name.starts_with("data.") && (name.find(".corrupt") != std::string::npos || name.find(".replaced") != std::string::npos);
}

std::filesystem::path NewestSetAside(const std::filesystem::path& dataDir) {
  std::filesystem::path newest;
  std::filesystem::file_time_type newestTime;
  for (const std::filesystem::path& file : engine::fileio::ListRegularFiles(dataDir)) {
    std::error_code ec;
    if (!IsSetAside(file)) continue;
    std::filesystem::file_time_type time = std::filesystem::last_write_time(file, ec);
    // A file whose time cannot be read is passed over; on equal times the one listed first stays.
    if (!ec && (newest.empty() || time > newestTime)) {
      newest = file;
      newestTime = time;
    }
  }
  return newest;
}

}  // namespace

int Restore(const std::filesystem::path& dataDir, std::filesystem::path file) {
  // A relative path is tried from the working directory first, then inside the data folder.
  if (file.empty()) file = NewestSetAside(dataDir);
  else if (file.is_relative() && !std::filesystem::exists(file)) file = dataDir / file;
  if (file.empty()) {
    std::cerr << "save_codec: " << dataDir.string() << " holds no set-aside record\n";
    return 1;
  }
  // What goes back in must be a record the game reads, or the next start sets it aside again.
  std::optional<engine::Json> tree = VFileUtil::ReadJSON(file, true);
  // The raw bytes are what goes back, so the record is not re-encoded; the parsed tree serves only
  // as the check.
  std::optional<std::string> bytes = engine::fileio::ReadFile(file);
  if (!tree || !tree->is_object() || !bytes) {
    std::cerr << "save_codec: " << file.string() << " is no readable save file\n";
    return 1;
  }
  const std::filesystem::path record = dataDir / "data";
  std::error_code ec;
  if (std::filesystem::exists(record, ec)) {
    std::filesystem::path aside = engine::fileio::MoveAside(record, "replaced");
    // Without a kept copy of the current record, stop before it is overwritten.
    if (aside.empty()) return 1;
    std::cout << "save_codec: the current record is kept as " << aside.string() << "\n";
  }
  engine::Result placed = engine::fileio::ReplaceFile(record, *bytes);
  if (!placed.ok) {
    std::cerr << "save_codec: " << placed.error << "\n";
    return 1;
  }
  // The copy now in place is not kept aside twice; one from elsewhere is left where it was.
  const bool ownCopy = IsSetAside(file) && std::filesystem::equivalent(file.parent_path(), dataDir, ec);
  if (ownCopy) std::filesystem::remove(file, ec);
  std::cout << "save_codec: " << file.string() << " restored as " << record.string() << "\n";
  return 0;
}

}  // namespace save_codec
