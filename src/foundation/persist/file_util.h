// VFileUtil: the game's file operations. WriteJSON and ReadJSON keep a JSON tree as a text file,
// scrambled when asked (the player's save file and the level snapshots):
//   the UTF-8 byte-order mark EF BB BF, then the compact JSON text, its UTF-16 units XOR-ed with
//   VXOREncryption::kSaveScrambleKey when scrambled, encoded as UTF-8.
// Files are replaced atomically (temporary file, flush, rename), so a failed or interrupted write leaves
// the old file whole.
#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "engine/core/json.h"

namespace VFileUtil {

// JSON files
// False, and the error "Failed to save file: {0}, error: {1}", when the file was not replaced; no root
// writes nothing. The folder must exist.
bool WriteJSON(const std::filesystem::path& path, const engine::Json* root, bool scramble);
inline bool WriteJSON(const std::filesystem::path& path, const engine::Json& root, bool scramble) {
  return WriteJSON(path, &root, scramble);
}
// None, silently, when no file is there (also for a folder); none and "Failed to load file: {0},
// error: {1}" when it cannot be read or does not hold one whole JSON value. A leading byte-order mark is
// dropped, files without one read the same.
std::optional<engine::Json> ReadJSON(const std::filesystem::path& path, bool unscramble);
// The same with a size cap: a larger file is refused before it is read (and left where it is).
std::optional<engine::Json> ReadJSON(const std::filesystem::path& path, bool unscramble, size_t maxBytes);
// Far above the player record (tens of KiB) and the level snapshots.
inline constexpr size_t kMaxJSONFileBytes = size_t{32} << 20;

// The file's bytes as WriteJSON would write them, and the JSON text of those bytes (tools use these).
std::string EncodeJSONText(std::string_view jsonText, bool scramble);
std::string DecodeJSONText(std::string_view fileBytes, bool unscramble);

// Plain files
// Creates the missing folders, then replaces the file; false when it was not replaced.
bool SaveFile(const std::filesystem::path& filePath, std::span<const std::byte> bytes);
// False when a file was there and could not be removed.
bool DelFile(const std::filesystem::path& filePath);
// Creates the folder with its missing parents (with pathIsFile, the folder of the file path); false when
// it is not there afterwards.
bool MakeDirs(const std::filesystem::path& path, bool pathIsFile);
bool CheckFileExits(const std::filesystem::path& filePath);

}  // namespace VFileUtil
