/*
 * Runs the folder and file helpers of VFileUtil against a small real tree in a temporary folder:
 * searching, copying, and reading and writing text or bytes. Each source file contains its own
 * relative path, so the content of a copy shows where it came from. Results are checked on disk
 * through separate read helpers, and the captured log shows which failures are reported and which
 * stay silent. Besides the normal paths, the tests pin down what is refused and that a refusal
 * leaves existing targets alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "foundation/persist/file_util.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using VFileUtil::FileList;

// A scratch tree:  a.txt  b.json  noext  sub/c.txt  sub/deep/d.txt  skip/e.txt
class FileTreeTest : public ::testing::Test {
 protected:
  FileTreeTest() {
    for (const char* name : {"a.txt", "b.json", "noext", "sub/c.txt", "sub/deep/d.txt", "skip/e.txt"})
      Put(name, name);
  }
  // Uses forward slashes, the form in which the helpers return and log their paths.
  std::string Root() const { return dir_.Path().generic_string(); }
  fs::path Tree() const { return dir_.Path() / "tree"; }
  void Put(const std::string& name, const std::string& text) {
    // The parent folders are made first because some names lie two levels deep.
    fs::create_directories((Tree() / name).parent_path());
    ASSERT_TRUE(engine::fileio::WriteFileAtomic(Tree() / name, text));
  }
  FileList Paths(std::initializer_list<const char*> names) const {
    FileList out;
    for (const char* n : names) out.push_back(Root() + "/tree/" + n);
    return out;
  }
  static std::string Text(const fs::path& p) { return engine::fileio::ReadFile(p).value_or("<none>"); }

  testing_support::TempDir dir_;
  engine::LogCapture log_;
};

TEST_F(FileTreeTest, SearchesDepthFirstWithTheFoldersOwnFilesFirst) {
  // Optional lists keep two outcomes apart: excluding the start folder gives no list, while a
  // missing folder gives an empty one. Each folder lists its own files by name before its
  // subfolders, so sub/c.txt precedes sub/deep/d.txt. An excluded file may be given by the end of
  // its path: "json" drops b.json and "deep/d.txt" drops the one in sub/deep. An empty excluded
  // folder name excludes nothing.
  struct Case {
    const char* what;
    std::optional<FileList> found;
    std::optional<FileList> expected;
  } cases[] = {
      {"every file", VFileUtil::SearchFiles(Tree(), "*.*"),
       Paths({"a.txt", "b.json", "noext", "skip/e.txt", "sub/c.txt", "sub/deep/d.txt"})},
      {"by pattern", VFileUtil::SearchFiles(Tree(), "?.txt"),
       Paths({"a.txt", "skip/e.txt", "sub/c.txt", "sub/deep/d.txt"})},
      {"excluded folders", VFileUtil::SearchFiles(Tree(), {"skip", "deep", ""}, "*.txt"), Paths({"a.txt", "sub/c.txt"})},
      {"the start excluded", VFileUtil::SearchFiles(Tree(), {"tree"}, "*.*"), std::nullopt},
      {"and excluded files", VFileUtil::SearchFiles(Tree(), {"skip"}, "*.txt", {"c.txt"}),
       Paths({"a.txt", "sub/deep/d.txt"})},
      {"excluded files only", VFileUtil::SearchFiles(Tree(), FileList{"a.txt", "json", "deep/d.txt"}),
       Paths({"noext", "skip/e.txt", "sub/c.txt"})},
      {"similar names", VFileUtil::SearchSimilarityFiles(Tree(), "."), FileList{".", "."}},
      {"a missing folder", VFileUtil::SearchFiles(Tree() / "none", "*.*"), FileList{}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
  // The searches have already run while the array was filled, and just the missing folder left
  // this line, once.
  EXPECT_EQ(log_.Count("[VFileUtil]cannot list the folder " + Root() + "/tree/none"), 1);
}

TEST_F(FileTreeTest, CopiesKeepTheTargetUntilTheCopyIsWhole) {
  fs::path out = dir_.Path() / "out";
  // The output folder does not exist yet; the copy makes it.
  ASSERT_TRUE(VFileUtil::CopyFile(Tree() / "sub", out, "c.txt"));
  EXPECT_EQ(Text(out / "c.txt"), "sub/c.txt");
  EXPECT_TRUE(log_.Contains("outPutFilePath===" + Root() + "/out/c.txt"));
  EXPECT_TRUE(log_.Contains("inPutFilePath===" + Root() + "/tree/sub/c.txt"));
  // A source that is not there leaves the target as it was.
  EXPECT_FALSE(VFileUtil::CopyFile(Tree(), out, "c.txt"));
  EXPECT_EQ(Text(out / "c.txt"), "sub/c.txt");
  // Names that climb out, are absolute or are empty are refused by copying, saving and loading
  // alike. Backslashes count as separators on this platform too.
  for (const char* name : {"../a.txt", "/etc/passwd", "sub\\..\\..\\x", ""}) {
    EXPECT_FALSE(VFileUtil::CopyFile(Tree(), out, name)) << name;
    EXPECT_FALSE(VFileUtil::SaveFile(out, name, {})) << name;
    EXPECT_FALSE(VFileUtil::LoadFile(Tree(), name)) << name;
  }
  // Taken as a path below "out", sub\..\..\x steps into sub and up twice, ending at x beside
  // "out", so that is where an escaped write would show.
  EXPECT_FALSE(fs::exists(dir_.Path() / "x"));
}

TEST_F(FileTreeTest, DirectoryCopyOverwritesOnlyWhenAsked) {
  fs::path out = dir_.Path() / "copy";
  // A different text is put in the target first, so it is visible whether the copy replaced it.
  ASSERT_TRUE(engine::fileio::WriteFileAtomic(out / "a.txt", "mine"));
  // Without overwriting, an existing file is skipped and the rest is still copied: a.txt stays
  // "mine" while sub/c.txt arrives. The exclusions apply to files, so sub/deep is made even though
  // its one file is left out.
  ASSERT_TRUE(VFileUtil::DirectoryCopy(Tree(), out, {"b.json", "deep/d.txt"}, false));
  EXPECT_EQ(Text(out / "a.txt"), "mine");
  EXPECT_EQ(Text(out / "sub/c.txt"), "sub/c.txt");
  EXPECT_FALSE(fs::exists(out / "b.json"));
  EXPECT_FALSE(fs::exists(out / "sub/deep/d.txt"));
  EXPECT_TRUE(fs::is_directory(out / "sub/deep"));
  // The second pass runs over the result of the first and fills in what was excluded as well as
  // replacing a.txt.
  ASSERT_TRUE(VFileUtil::DirectoryCopy(Tree(), out, {}, true));
  EXPECT_EQ(Text(out / "a.txt"), "a.txt");
  EXPECT_EQ(Text(out / "sub/deep/d.txt"), "sub/deep/d.txt");

  // Into its own subtree, or from nowhere: refused, nothing made.
  EXPECT_FALSE(VFileUtil::DirectoryCopy(Tree(), Tree() / "sub/again", {}, true));
  // A folder copied onto itself is refused like one copied into its own subtree.
  EXPECT_FALSE(VFileUtil::DirectoryCopy(Tree(), Tree(), {}, true));
  EXPECT_FALSE(fs::exists(Tree() / "sub/again"));
  EXPECT_FALSE(VFileUtil::DirectoryCopy(Tree() / "none", out, {}, true));
  EXPECT_TRUE(log_.Contains("[VFileUtil]no folder to copy at "));
}

TEST_F(FileTreeTest, TextFilesByEncoding) {
  struct Case {
    VFileUtil::ENCODE_TYPE encoding;
    const char* bytes;
  } cases[] = {
      {VFileUtil::ENCODE_TYPE::UTF8, "h\xC3\xA9 \xF0\x9F\x90\x9F"},
      {VFileUtil::ENCODE_TYPE::DEFAULT, "h\xC3\xA9 \xF0\x9F\x90\x9F"},
      {VFileUtil::ENCODE_TYPE::UTF8BOM, "\xEF\xBB\xBFh\xC3\xA9 \xF0\x9F\x90\x9F"},
  };
  const std::string text = "h\xC3\xA9 \xF0\x9F\x90\x9F";
  // UTF8 and DEFAULT write the same bytes, and UTF8BOM puts the three mark bytes EF BB BF in
  // front. Every reading mode drops the mark if it is there, so all nine combinations give back
  // the same text.
  for (const Case& c : cases) {
    // The folders are missing on the first pass and are made by the write; later passes replace
    // the file.
    fs::path file = dir_.Path() / "new/folder/t.txt";
    ASSERT_TRUE(VFileUtil::WriteString(file, text, c.encoding));
    EXPECT_EQ(Text(file), c.bytes);
    for (auto reading : {VFileUtil::ENCODE_TYPE::UTF8, VFileUtil::ENCODE_TYPE::DEFAULT, VFileUtil::ENCODE_TYPE::UTF8BOM})
      EXPECT_EQ(VFileUtil::ReadString(file, reading), text);
  }
  EXPECT_EQ(VFileUtil::ReadString(dir_.Path() / "absent.txt", VFileUtil::ENCODE_TYPE::UTF8), std::nullopt);
  // Checked before the next read, because an absent file must stay silent while an unreadable one
  // logs.
  EXPECT_TRUE(log_.Lines().empty());
  // A folder in the file's place: none, and a line that names it.
  EXPECT_EQ(VFileUtil::ReadString(Tree(), VFileUtil::ENCODE_TYPE::UTF8), std::nullopt);
  EXPECT_EQ(log_.Count("[VFileUtil]cannot read " + Root() + "/tree"), 1);
  // a.txt is a regular file, so no folder of that name can be made to hold the new file and the
  // write reports failure.
  EXPECT_FALSE(VFileUtil::WriteString(Tree() / "a.txt/inner.txt", "x", VFileUtil::ENCODE_TYPE::UTF8));
}

TEST_F(FileTreeTest, FilesByFolderAndName) {
  // A zero byte and 0xFF show that content is handled as raw bytes, neither cut at the zero nor
  // checked as text.
  const std::byte bytes[] = {std::byte{0}, std::byte{0xFF}, std::byte{'z'}};
  ASSERT_TRUE(VFileUtil::SaveFile(dir_.Path() / "made", "pic\\one.png", bytes));
  // Saved with a backslash and loaded with a slash, both names lead to the same file. The expected
  // string needs its explicit length, since the literal would otherwise end at its leading zero.
  EXPECT_EQ(VFileUtil::LoadFile(dir_.Path() / "made", "pic/one.png"), std::string("\0\xFFz", 3));
  EXPECT_TRUE(VFileUtil::DelFile(dir_.Path() / "made", "pic/one.png"));
  EXPECT_EQ(VFileUtil::LoadFile(dir_.Path() / "made", "pic/one.png"), std::nullopt);
}

}  // namespace
