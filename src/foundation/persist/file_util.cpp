/*
 * Writes and reads JSON files through an encode and decode pair, and offers small helpers for
 * plain files and folders. WriteJSON prints the tree, encodes it and replaces the file atomically;
 * ReadJSONFile goes the other way and sorts failures into a status, which ReadJSON turns into a
 * log line. Filesystem queries take an error code, so a failed query is answered as a plain false
 * rather than thrown.
 */
#include "foundation/persist/file_util.h"

#include <cerrno>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "foundation/persist/json_text.h"
#include "foundation/persist/scramble_key.h"
#include "foundation/persist/xor_encryption.h"

namespace VFileUtil {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void LogSaveFailure(const std::filesystem::path& path, const std::string& why) {
  engine::Log::Error("Failed to save file: " + path.string() + ", error: " + why);
}

std::string LastError() {
  // With errno still 0 there is no system message to give, so a general text stands in.
  return errno ? std::error_code(errno, std::generic_category()).message() : std::string("write failed");
}

}  // namespace

void LogLoadFailure(const std::filesystem::path& path, const std::string& why) {
  engine::Log::Error("Failed to load file: " + path.string() + ", error: " + why);
}

std::string EncodeJSONText(std::string_view jsonText, bool scramble) {
  std::string bytes(kByteOrderMark);
  // The mark itself stays unscrambled; only the text after it is XOR-ed.
  if (scramble) bytes += VXOREncryption::EncryptorDecryptor::EncryptDecryptUtf8(jsonText, VXOREncryption::kSaveScrambleKey);
  else bytes += jsonText;
  return bytes;
}

std::string DecodeJSONText(std::string_view fileBytes, bool unscramble) {
  // Must come before unscrambling, since the mark was never XOR-ed. The same XOR call then
  // restores the text.
  if (fileBytes.starts_with(kByteOrderMark)) fileBytes.remove_prefix(kByteOrderMark.size());
  if (!unscramble) return std::string(fileBytes);
  return VXOREncryption::EncryptorDecryptor::EncryptDecryptUtf8(fileBytes, VXOREncryption::kSaveScrambleKey);
}

bool WriteJSON(const std::filesystem::path& path, const engine::Json* root, bool scramble) {
  if (!root) return false;
  std::error_code ec;
  std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent path and skips this check.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    LogSaveFailure(path, "the folder " + folder.string() + " does not exist");
    return false;
  }
  // Cleared so that LastError cannot report an error left over from an earlier call.
  errno = 0;
  if (!engine::fileio::WriteFileAtomic(path, EncodeJSONText(JsonText::Print(*root), scramble))) {
    LogSaveFailure(path, LastError());
    return false;
  }
  return true;
}

std::optional<engine::Json> ReadJSON(const std::filesystem::path& path, bool unscramble) {
  return ReadJSON(path, unscramble, kMaxJSONFileBytes);
}

std::optional<engine::Json> ReadJSON(const std::filesystem::path& path, bool unscramble, size_t maxBytes) {
  JSONFile file = ReadJSONFile(path, unscramble, maxBytes);
  // A missing file is normal and stays silent; in every failure `root` is empty, so the caller
  // gets none.
  if (file.status != JSONFile::Status::Ok && file.status != JSONFile::Status::Missing)
    LogLoadFailure(path, file.error);
  return std::move(file.root);
}

JSONFile ReadJSONFile(const std::filesystem::path& path, bool unscramble, size_t maxBytes) {
  using Status = JSONFile::Status;
  using Bytes = engine::fileio::ReadResult::Status;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {Status::Missing, std::nullopt, {}};
  engine::fileio::ReadResult bytes = engine::fileio::ReadRegularFile(path, maxBytes);
  JSONFile file;
  if (!bytes) {
    // Listed a moment ago, so a file that is missing now was not read rather than absent.
    const bool unread = bytes.status == Bytes::Failed || bytes.status == Bytes::Missing;
    // A failed read may succeed on another try and is Unreadable; other refusals, such as a file
    // above `maxBytes`, are Invalid.
    file = {unread ? Status::Unreadable : Status::Invalid, std::nullopt, bytes.error};
  } else {
    // The status starts as Ok and changes only when the parse yields no tree.
    file.root = JsonText::Parse(DecodeJSONText(bytes.text, unscramble), &file.error);
    if (!file.root) file.status = Status::Invalid;
  }
  return file;
}

bool SaveFile(const std::filesystem::path& filePath, std::span<const std::byte> bytes) {
  // If the folder cannot be made, the write is not attempted.
  return MakeDirs(filePath, true) &&
         engine::fileio::WriteFileAtomic(
      filePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool DelFile(const std::filesystem::path& filePath) {
  std::error_code ec;
  // Nothing to delete counts as success, and so does a folder at this path, which is left alone.
  if (!std::filesystem::is_regular_file(filePath, ec)) return true;
  return std::filesystem::remove(filePath, ec);
}

bool MakeDirs(const std::filesystem::path& path, bool pathIsFile) {
  std::filesystem::path folder = pathIsFile ? path.parent_path() : path;
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The folder is checked afterwards because create_directories also returns false when it already
  // existed.
  return std::filesystem::is_directory(folder, ec);
}

bool CheckFileExits(const std::filesystem::path& filePath) {
  std::error_code ec;
  // True for regular files only; a folder or a failed query gives false.
  return std::filesystem::is_regular_file(filePath, ec);
}

}  // namespace VFileUtil
