// VFileUtil's files by folder and name, and its text files.
#include <algorithm>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "foundation/persist/file_util.h"

namespace VFileUtil {
namespace {

namespace fs = std::filesystem;

// ReadString strips these three bytes whatever encoding it is given, while WriteString adds them
// only for UTF8BOM.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// None when no file is there; a file that cannot be read is named in the log.
std::optional<std::string> ReadWhole(const fs::path& path) {
  engine::fileio::ReadResult read = engine::fileio::ReadRegularFile(path, engine::fileio::kDefaultMaxReadBytes);
  if (read) return std::move(read.text);
  if (read.status != engine::fileio::ReadResult::Status::Missing)
    engine::Log::Warning("[VFileUtil]cannot read " + path.generic_string() + ": " + read.error);
  return std::nullopt;
}

}  // namespace

// The check looks at the spelling alone and resolves no links. In the folder "save", the name
// "cfg\a.txt" becomes "save/cfg/a.txt", while "cfg/../a.txt" is refused although it would end up
// inside.
std::optional<fs::path> JoinInside(const fs::path& folder, std::string_view name) {
  std::string relative(name);
  // Must come before the split into parts: where '\' is an ordinary character, "..\x" would be a
  // single part and pass the test for "..".
  std::replace(relative.begin(), relative.end(), '\\', '/');
  fs::path rel(relative);
  // Joining a rooted path with '/' would discard the folder, and an empty name would stand for the
  // folder itself.
  bool escapes = rel.empty() || rel.has_root_path() ||
                 std::any_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == ".."; });
  if (escapes) {
    engine::Log::Warning("[VFileUtil]the name \"" + std::string(name) + "\" leaves its folder");
    return std::nullopt;
  }
  std::string joined = (folder / rel).generic_string();
  std::replace(joined.begin(), joined.end(), '\\', '/');
  return fs::path(joined);
}

bool SaveFile(const fs::path& folder, std::string_view name, std::span<const std::byte> bytes) {
  std::optional<fs::path> path = JoinInside(folder, name);
  return path && SaveFile(*path, bytes);
}

bool DelFile(const fs::path& folder, std::string_view name) {
  std::optional<fs::path> path = JoinInside(folder, name);
  return path && DelFile(*path);
}

std::optional<std::string> LoadFile(const fs::path& folder, std::string_view name) {
  std::optional<fs::path> path = JoinInside(folder, name);
  // None covers a refused name, a missing file and an unreadable one; of these, only the missing
  // file leaves no line in the log.
  return path ? ReadWhole(*path) : std::nullopt;
}

std::optional<std::string> ReadString(const fs::path& filePath, ENCODE_TYPE) {
  std::optional<std::string> text = ReadWhole(filePath);
  if (text && text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
  return text;
}

bool WriteString(const fs::path& filePath, std::string_view text, ENCODE_TYPE encoding) {
  if (!MakeDirs(filePath, true)) {
    engine::Log::Warning("[VFileUtil]cannot create the folder of " + filePath.generic_string());
    return false;
  }
  // An empty text with UTF8BOM makes a three-byte file, which ReadString gives back as an empty
  // text, not as none.
  std::string bytes = encoding == ENCODE_TYPE::UTF8BOM ? std::string(kByteOrderMark) : std::string();
  bytes += text;
  return engine::fileio::WriteFileAtomic(filePath, bytes);
}

}  // namespace VFileUtil
