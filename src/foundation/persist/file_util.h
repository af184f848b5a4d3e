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
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace VFileUtil {

// JSON files
// Far above the player record (tens of KiB) and the level snapshots.
inline constexpr size_t kMaxJSONFileBytes = size_t{32} << 20;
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
// ReadJSON with the reason there is no tree, for a caller that must not take a disk's fault for a bad
// file: Unreadable when the file is there but could not be read whole (open or read failed, or it went
// between the listing and the open), Invalid when it was read and is no JSON (or is too large).
struct JSONFile {
  enum class Status { Ok, Missing, Unreadable, Invalid };
  Status status = Status::Ok;
  std::optional<engine::Json> root;
  std::string error;
};
// Logs nothing, so that a caller trying again logs once, with LogLoadFailure.
JSONFile ReadJSONFile(const std::filesystem::path& path, bool unscramble, size_t maxBytes = kMaxJSONFileBytes);
// "Failed to load file: {0}, error: {1}".
void LogLoadFailure(const std::filesystem::path& path, const std::string& why);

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

// Files by folder and name. The name stays inside the folder: an absolute name or one with ".." is
// refused with a log line. Backslashes in the joined path become "/".
std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& folder, std::string_view name);
bool SaveFile(const std::filesystem::path& folder, std::string_view name, std::span<const std::byte> bytes);
bool DelFile(const std::filesystem::path& folder, std::string_view name);
// None when no file is there; none and a log line when it cannot be read.
std::optional<std::string> LoadFile(const std::filesystem::path& folder, std::string_view name);

// Searching. Full paths with "/", depth first: a folder's own files (by name) before its subfolders'.
// Patterns take "*" and "?"; "*.*" matches every name, dotted or not. Folder links are not followed.
// A missing or unreadable folder logs one line and adds nothing.
using FileList = std::vector<std::string>;
FileList SearchFiles(const std::filesystem::path& folder, std::string_view pattern);
// Skips every folder whose full path contains one of the excluded texts, with its subtree; none when
// that is the starting folder.
std::optional<FileList> SearchFiles(const std::filesystem::path& folder, const std::vector<std::string>& excludedFolders,
                                    std::string_view pattern);
// The same, then drops the files whose full path ends with one of the excluded file texts.
std::optional<FileList> SearchFiles(const std::filesystem::path& folder, const std::vector<std::string>& excludedFolders,
                                    std::string_view pattern, const std::vector<std::string>& excludedFiles);
// Every file under the folder, less those whose full path ends with one of the excluded texts.
FileList SearchFiles(const std::filesystem::path& folder, const std::vector<std::string>& excludedFiles);
// The recursive step of the searches: appends the matches under `folder` to `found`.
void DirSearch(const std::filesystem::path& folder, const std::vector<std::string>& excludedFolders,
               std::string_view pattern, FileList& found);
// The text once for every file directly in the folder whose name contains it.
FileList SearchSimilarityFiles(const std::filesystem::path& folder, std::string_view text);

// Copying. The target is replaced only once the copy is whole, so a missing or unreadable source keeps
// it. False (with a log line) when something was not copied.
bool CopyFile(const std::filesystem::path& fromFolder, const std::filesystem::path& toFolder, std::string_view name);
// Every file of the tree into the same places under `toFolder`, unless its target path ends with one of
// the excluded texts; an existing target is kept unless `overwrite`. A target inside the source tree is
// refused (the copy would take itself in), as is one whose place cannot be resolved.
bool DirectoryCopy(const std::filesystem::path& fromFolder, const std::filesystem::path& toFolder,
                   const std::vector<std::string>& excludedFiles, bool overwrite);

// Text files
// The platform's default encoding is UTF-8 here, so DEFAULT reads and writes as UTF8.
enum class ENCODE_TYPE { UTF8 = 0, DEFAULT = 1, UTF8BOM = 2 };
// None when no file is there; none and a log line when it cannot be read. A leading byte-order mark is dropped.
std::optional<std::string> ReadString(const std::filesystem::path& filePath, ENCODE_TYPE encoding);
// Creates the file's folder, then replaces the file; the byte-order mark only for UTF8BOM.
bool WriteString(const std::filesystem::path& filePath, std::string_view text, ENCODE_TYPE encoding);

}  // namespace VFileUtil
