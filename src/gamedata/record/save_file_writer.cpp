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

}  // namespace

std::filesystem::path BackupPath(const std::filesystem::path& file) { return WithSuffix(file, ".bak"); }

void SubmitScrambled(engine::FileWriter& writer, const std::filesystem::path& file, engine::Json tree,
                     std::function<void(const Result&)> done) {
  // The tree is the request's own (and freed with it), so the frame thread pays only for building it.
  auto owned = std::make_shared<const engine::Json>(std::move(tree));
  writer.Submit({.path = file,
                 .text = {},
                 .encode = [owned](std::string_view) { return VFileUtil::EncodeJSONText(JsonText::Print(*owned), true); },
                 .beforeRename = [file] { KeepBackup(file); },
                 .done = [done = std::move(done)](const engine::fileio::ReplaceResult& r) {
                   if (done) done({r.ok, r.error});
                 }});
}

}  // namespace save_file_writer
