// VFileUtil's searches and copies over a folder tree. Nothing here follows a folder link, so a search or a
// copy stays inside the tree it was given and cannot loop.
#include <fnmatch.h>

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"
#include "foundation/persist/file_util.h"

namespace VFileUtil {
namespace {

namespace fs = std::filesystem;

// Paths are compared with the exclusion texts in this form, so an exclusion text that holds a '\'
// cannot match.
std::string Generic(const fs::path& path) {
  std::string text = path.generic_string();
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// An empty text would match every path: it excludes nothing.
bool ContainsAny(const std::string& path, const std::vector<std::string>& texts) {
  // A plain substring test on the whole path, not on its parts: "/tmp" excludes "/tmpfiles" as
  // well.
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return !t.empty() && path.find(t) != std::string::npos; });
}

// Compares the end of the whole path, so "b.txt" also catches "ab.txt".
bool EndsWithAny(const std::string& path, const std::vector<std::string>& texts) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return !t.empty() && path.ends_with(t); });
}

// "*.*" is the folder listing's "every file", also for names without a dot.
bool Matches(std::string_view pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  // With no flags set, '*' also matches a leading dot. The copy into a string supplies the
  // terminating null that a string_view does not promise.
  return fnmatch(std::string(pattern).c_str(), name.c_str(), 0) == 0;
}

// While `listed` is false, the vectors may hold the unsorted entries gathered before the error.
struct Listing {
  bool listed = false;
  std::vector<fs::path> files, folders;  // each by name
};

Listing List(const fs::path& folder) {
  Listing out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // The status of the entry itself, not of what it points to: a link is neither a regular file
    // nor a directory here, so links to files are left out too.
    fs::file_status status = it->symlink_status(ec);
    // Leaves before the loop's increment, which would overwrite the error in `ec`.
    if (ec) break;
    if (fs::is_regular_file(status)) out.files.push_back(it->path());
    else if (fs::is_directory(status)) out.folders.push_back(it->path());
  }
  if (ec) {
    engine::Log::Warning("[VFileUtil]cannot list the folder " + Generic(folder) + ": " + ec.message());
    return out;
  }
  // A directory iterator promises no order; sorting makes searches and copies run the same way
  // each time.
  std::sort(out.files.begin(), out.files.end());
  std::sort(out.folders.begin(), out.folders.end());
  out.listed = true;
  return out;
}

// Copies to a temporary name beside the target and renames it over the target.
bool CopyReplacing(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(source, ec))) {
    engine::Log::Warning("[VFileUtil]no file to copy at " + Generic(source));
    return false;
  }
  // For "a.txt" this is "a.txt.copying". Being in the same folder, it can be renamed over the
  // target in one step, and a failed copy leaves the old target as it was. A leftover from an
  // interrupted copy is overwritten.
  fs::path temporary = target;
  temporary += ".copying";
  if (fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec)) fs::rename(temporary, target, ec);
  // Covers both steps: after a failed copy the rename is not tried, so `ec` still holds the copy's
  // error.
  if (!ec) return true;
  engine::Log::Warning("[VFileUtil]cannot copy " + Generic(source) + " to " + Generic(target) + ": " + ec.message());
  // Comes after the log line because it reuses `ec`, which would lose the reason for the failure.
  fs::remove(temporary, ec);
  return false;
}

bool MakeFolder(const fs::path& folder) {
  if (MakeDirs(folder, false)) return true;
  engine::Log::Warning("[VFileUtil]cannot create the folder " + Generic(folder));
  return false;
}

// A failure does not stop the walk: the rest is still copied, what was copied stays, and the
// answer is false. Files skipped by exclusion or because they exist do not count as failures.
bool CopyTree(const fs::path& from, const fs::path& to, const std::vector<std::string>& excludedFiles, bool overwrite) {
  // Made before anything is listed, so an empty source folder still gets its counterpart.
  if (!MakeFolder(to)) return false;
  Listing listing = List(from);
  bool whole = listing.listed;
  for (const fs::path& file : listing.files) {
    fs::path target = to / file.filename();
    if (EndsWithAny(Generic(target), excludedFiles)) continue;
    std::error_code ec;
    // Looks at the entry itself, so even a link that points nowhere counts as present and is kept.
    if (!overwrite && fs::exists(fs::symlink_status(target, ec))) continue;
    // The copy stands left of && so that it still runs once `whole` is false.
    whole = CopyReplacing(file, target) && whole;
  }
  for (const fs::path& folder : listing.folders)
    whole = CopyTree(folder, to / folder.filename(), excludedFiles, overwrite) && whole;
  return whole;
}

}  // namespace

// Adds to `found` without clearing it. A folder's own files come before those of its subfolders,
// so "b.txt" precedes "a/c.txt". An excluded folder drops out with its whole subtree.
void DirSearch(const fs::path& folder, const std::vector<std::string>& excludedFolders, std::string_view pattern,
               FileList& found) {
  if (ContainsAny(Generic(folder), excludedFolders)) return;
  Listing listing = List(folder);
  for (const fs::path& file : listing.files)
    if (Matches(pattern, file.filename().string())) found.push_back(Generic(file));
  for (const fs::path& sub : listing.folders) DirSearch(sub, excludedFolders, pattern, found);
}

std::optional<FileList> SearchFiles(const fs::path& folder, const std::vector<std::string>& excludedFolders,
                                    std::string_view pattern) {
  // None means that the starting folder itself is excluded; one that cannot be opened gives an
  // empty list and a warning.
  if (ContainsAny(Generic(folder), excludedFolders)) return std::nullopt;
  FileList found;
  DirSearch(folder, excludedFolders, pattern, found);
  return found;
}

// An empty exclusion list matches nothing, so the optional always holds a list here.
FileList SearchFiles(const fs::path& folder, std::string_view pattern) { return *SearchFiles(folder, {}, pattern); }

std::optional<FileList> SearchFiles(const fs::path& folder, const std::vector<std::string>& excludedFolders,
                                    std::string_view pattern, const std::vector<std::string>& excludedFiles) {
  std::optional<FileList> found = SearchFiles(folder, excludedFolders, pattern);
  if (found) std::erase_if(*found, [&](const std::string& path) { return EndsWithAny(path, excludedFiles); });
  return found;
}

FileList SearchFiles(const fs::path& folder, const std::vector<std::string>& excludedFiles) {
  return *SearchFiles(folder, {}, "*.*", excludedFiles);
}

FileList SearchSimilarityFiles(const fs::path& folder, std::string_view text) {
  FileList found;
  for (const fs::path& file : List(folder).files)
    if (file.filename().string().find(text) != std::string::npos) found.emplace_back(text);
  return found;
}

bool CopyFile(const fs::path& fromFolder, const fs::path& toFolder, std::string_view name) {
  std::optional<fs::path> source = JoinInside(fromFolder, name), target = JoinInside(toFolder, name);
  // The name may contain subfolders: for "a/b.txt" the folder "a" is made under the target folder
  // first.
  if (!source || !target || !MakeFolder(target->parent_path())) return false;
  engine::Log::Info("outPutFilePath===" + Generic(*target));
  engine::Log::Info("inPutFilePath===" + Generic(*source));
  return CopyReplacing(*source, *target);
}

bool DirectoryCopy(const fs::path& fromFolder, const fs::path& toFolder, const std::vector<std::string>& excludedFiles,
                   bool overwrite) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(fromFolder, ec))) {
    engine::Log::Warning("[VFileUtil]no folder to copy at " + Generic(fromFolder));
    return false;
  }
  std::error_code sourceError, targetError;
  // Resolving links exposes a target that reaches the source by another spelling. The source must
  // exist for this; the target need not exist yet.
  fs::path source = fs::canonical(fromFolder, sourceError), target = fs::weakly_canonical(toFolder, targetError);
  // From /d/a, the target /d/a/b gives "b" and /d/a itself gives ".", both refused, while /d/c
  // gives "../c" and passes. Without this, CopyTree would make the target before listing the
  // source, find it there and descend without end.
  fs::path inside = target.lexically_relative(source);
  if (sourceError || targetError || (!inside.empty() && *inside.begin() != "..")) {
    engine::Log::Warning("[VFileUtil]cannot copy " + Generic(fromFolder) + " into itself at " + Generic(toFolder));
    return false;
  }
  return CopyTree(fromFolder, toFolder, excludedFiles, overwrite);
}

}  // namespace VFileUtil
