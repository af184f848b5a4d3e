#include "puzzle/model/snapshot_file_store.h"

#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "engine/io/file_writer.h"
#include "foundation/persist/file_util.h"
#include "foundation/persist/json_text.h"

namespace fs = std::filesystem;

namespace {
// A snapshot holds one level's state: a few KiB.
constexpr size_t kMaxFileBytes = size_t{4} << 20;

// The running game's writer; tools and tests without an engine write in place.
engine::FileWriter* Writer() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? &engine->GetFileWriter() : nullptr;
}
}  // namespace

ISnapshotStore::ReadResult SnapshotFileStore::Read(const std::string& path) {
  ReadResult r;
  if (engine::FileWriter* writer = Writer()) writer->Flush(path);  // a snapshot just handed over reads back
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return r;
  engine::fileio::ReadResult text = engine::fileio::ReadRegularFile(path, kMaxFileBytes);
  if (!text) {
    r.status = ReadStatus::Corrupt;
    r.error = text.error;
    // The next play writes this path again: a file refused for its size is kept under another name.
    if (text.status == engine::fileio::ReadResult::Status::TooLarge) engine::fileio::MoveAside(path, "large");
    return r;
  }
  std::optional<engine::Json> json = JsonText::Parse(VFileUtil::DecodeJSONText(text.text, true), &r.error);
  if (!json) {
    r.status = ReadStatus::Corrupt;
    return r;
  }
  r.json = std::move(*json);
  r.status = ReadStatus::Ok;
  return r;
}

bool SnapshotFileStore::Write(const std::string& path, const engine::Json& json) {
  engine::FileWriter* writer = Writer();
  if (!writer) return VFileUtil::WriteJSON(path, json, true);  // logs its own failure
  writer->Submit({.path = path,
                  .text = JsonText::Print(json),
                  .encode = [](std::string_view text) { return VFileUtil::EncodeJSONText(text, true); },
                  .beforeRename = nullptr,
                  .done = [path](const engine::fileio::ReplaceResult& r) {
                    if (!r.ok) engine::Log::Error("Failed to save file: " + path + ", error: " + r.error);
                  }});
  return true;
}

void SnapshotFileStore::Delete(const std::string& path) {
  if (engine::FileWriter* writer = Writer()) writer->Discard(path);  // no older write brings it back
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) fs::remove(path, ec);
}

void SnapshotFileStore::DeleteFilesIn(const std::string& folder) {
  if (engine::FileWriter* writer = Writer()) writer->Discard(folder);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec)) fs::remove(e.path(), ec);
}

void SnapshotFileStore::EnsureFolder(const std::string& folder) {
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) fs::remove(folder, ec);
  fs::create_directories(folder, ec);
}
