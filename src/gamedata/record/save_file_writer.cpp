#include "gamedata/record/save_file_writer.h"

#include "engine/io/file_io.h"
#include "engine/io/file_writer.h"
#include "foundation/persist/file_util.h"
#include "foundation/persist/json_text.h"

namespace save_file_writer {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path p = file;
  p += suffix;
  return p;
}

// The file about to be replaced becomes the backup. A backup that could not be kept fails the save, so
// the loop tries again rather than leave the backup one save older than it claims.
engine::Result KeepBackup(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  return engine::fileio::KeepCopy(file, BackupPath(file));
}

}  // namespace

std::filesystem::path BackupPath(const std::filesystem::path& file) { return WithSuffix(file, ".bak"); }

void SubmitScrambled(engine::FileWriter& writer, const std::filesystem::path& file,
                     std::shared_ptr<const engine::Json> owned, std::function<void(const Result&)> done) {
  // The request shares the tree (and may be the last to drop it), so the frame thread pays only for building it.
  writer.Submit({.path = file,
                 .text = {},
                 .encode = [owned](std::string_view) { return VFileUtil::EncodeJSONText(JsonText::Print(*owned), true); },
                 .beforeRename = [file] { return KeepBackup(file); },
                 .done = [done = std::move(done)](const engine::fileio::ReplaceResult& r) {
                   if (done) done({r.ok, r.error});
                 }});
}

}  // namespace save_file_writer
