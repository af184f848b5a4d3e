/*
 * Checks how VFileUtil stores JSON: text behind a byte order mark, optionally scrambled, written
 * through a temporary file that replaces the old one when complete. Trees are written and read
 * back, and the raw bytes are looked at separately to confirm the stored form. Failures are
 * provoked with real file system conditions, such as a blocked temporary name and a file size
 * limit. The captured log separates a missing file, which is silent, from a damaged one, which is
 * reported.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "foundation/persist/file_util.h"
#include "foundation/persist/scramble_key.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;

class FileUtilTest : public ::testing::Test {
 protected:
  std::filesystem::path File(const char* name) const { return dir_.Path() / name; }
  // Missing and empty files both read as "", so tests that care about existence ask the file
  // system.
  static std::string Bytes(const std::filesystem::path& p) { return engine::fileio::ReadFile(p).value_or(""); }

  testing_support::TempDir dir_;
  engine::LogCapture log_;
};

// Characters outside the basic plane, the key character itself (scrambled to U+0000) and escapes.
Json Tree() {
  // The ticks value is above 2^53 (about 9.007e15), so it would lose its last digits if any step
  // passed it through a double.
  return Json{{"name", "Zara 🐠 \u00e9"}, {"ticks", 638400000000000123}, {"list", {1, "ZZ", nullptr, 0.5}},
              {"quote", "a\"b\\c\n"}};
}

TEST_F(FileUtilTest, TheKeyIsPinned) {
  // Changing the key makes every existing player new: this value must stay.
  EXPECT_EQ(VXOREncryption::kSaveScrambleKey, 0x5A);
  // Shows the format byte by byte: the three mark bytes stay as they are and each following
  // character is XORed with the key. '{' (0x7B) becomes '!' (0x21), '"' (0x22) becomes 'x' (0x78),
  // and 'Z' cancels out to zero. Three mark bytes and nine characters make the 12, which must be
  // given because of the embedded zero.
  EXPECT_EQ(VFileUtil::EncodeJSONText(R"({"a":"Z"})", true), std::string("\xEF\xBB\xBF!x;x`x\0x'", 12));
}

TEST_F(FileUtilTest, RoundTripsScrambledAndPlain) {
  for (bool scramble : {true, false}) {
    SCOPED_TRACE(scramble);
    ASSERT_TRUE(VFileUtil::WriteJSON(File("data"), Tree(), scramble));
    std::string bytes = Bytes(File("data"));
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // The readable member name must be found in the plain file and must not be found in the
    // scrambled one; the comparison with the flag covers both passes.
    EXPECT_EQ(bytes.find("name") == std::string::npos, scramble);
    EXPECT_EQ(bytes.find('\0') != std::string::npos, scramble);  // the key character became U+0000
    auto back = VFileUtil::ReadJSON(File("data"), scramble);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Tree());
    // Read as an integer too, so the check does not hang on how the tree comparison treats
    // numbers.
    EXPECT_EQ((*back)["ticks"].get<int64_t>(), 638400000000000123);
    // Read with the other flag the text is no JSON, or not the tree written.
    auto crossed = VFileUtil::ReadJSON(File("data"), !scramble);
    EXPECT_TRUE(!crossed || *crossed != Tree());
  }
  EXPECT_TRUE(log_.Contains("Failed to load file: "));
}

TEST_F(FileUtilTest, ReadsFilesWithoutByteOrderMark) {
  ASSERT_TRUE(engine::fileio::WriteFileAtomic(File("plain"), R"({"a":[1,2]})"));
  EXPECT_EQ(VFileUtil::ReadJSON(File("plain"), false), Json::parse(R"({"a":[1,2]})"));
  // Cuts off the three mark bytes and leaves the scrambled text, which the reader must accept just
  // as well.
  std::string scrambled = VFileUtil::EncodeJSONText(R"({"a":"🐟"})", true).substr(3);
  ASSERT_TRUE(engine::fileio::WriteFileAtomic(File("scrambled"), scrambled));
  EXPECT_EQ(VFileUtil::ReadJSON(File("scrambled"), true), Json::parse(R"({"a":"🐟"})"));
}

TEST_F(FileUtilTest, MissingFilesAreSilentAndBadOnesLogged) {
  EXPECT_FALSE(VFileUtil::ReadJSON(File("absent"), true));
  // A folder at the path counts as no file and is not logged either.
  EXPECT_FALSE(VFileUtil::ReadJSON(dir_.Path(), true));
  EXPECT_TRUE(log_.Lines().empty());

  // An empty text, one that breaks off and one with a second value after the first. The encoder
  // takes them as they are, so the error appears on reading, with one line for each.
  for (const char* text : {"", "{\"a\":", "{} {}"}) {
    ASSERT_TRUE(engine::fileio::WriteFileAtomic(File("bad"), VFileUtil::EncodeJSONText(text, true)));
    EXPECT_FALSE(VFileUtil::ReadJSON(File("bad"), true)) << text;
  }
  EXPECT_EQ(log_.Count("Failed to load file: " + File("bad").string() + ", error: "), 3);
}

TEST_F(FileUtilTest, WriteFailuresAreReported) {
  // A null tree is refused before anything is created.
  EXPECT_FALSE(VFileUtil::WriteJSON(File("none"), nullptr, true));
  EXPECT_FALSE(std::filesystem::exists(File("none")));

  EXPECT_FALSE(VFileUtil::WriteJSON(File("no/such/folder/data"), Tree(), true));
  EXPECT_TRUE(log_.Contains("Failed to save file: " + File("no/such/folder/data").string() + ", error: "));
  // Unlike SaveFile(), writing JSON does not create missing folders, not even the first one.
  EXPECT_FALSE(std::filesystem::exists(File("no")));
}

TEST_F(FileUtilTest, AFailedReplaceLeavesTheOldFileWhole) {
  const Json old = {{"level", 41}};
  ASSERT_TRUE(VFileUtil::WriteJSON(File("data"), old, true));
  const std::string oldBytes = Bytes(File("data"));
  // The padding makes the new content 64 KiB, well over the limit set below, so the write is cut
  // off partway.
  const Json big = {{"level", 42}, {"pad", std::string(64 * 1024, 'x')}};

  // The temporary file cannot be made.
  std::filesystem::create_directory(File("data.tmp"));
  // A folder occupies the temporary name, so the write fails before the real file is touched.
  EXPECT_FALSE(VFileUtil::WriteJSON(File("data"), big, true));
  // Has to go before the second attempt, which would otherwise fail for this same reason.
  std::filesystem::remove(File("data.tmp"));
  EXPECT_EQ(Bytes(File("data")), oldBytes);

  // The disk fills up halfway through the new content.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
  // the write return an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Lowering just the soft limit is what allows the saved value to be put back afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit and the handler are restored, as both apply to
  // the whole process and would affect later output and tests.
  bool written = VFileUtil::WriteJSON(File("data"), big, true);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(Bytes(File("data")), oldBytes);
  // A failed write also cleans up its partial temporary file.
  EXPECT_FALSE(std::filesystem::exists(File("data.tmp")));
  EXPECT_EQ(VFileUtil::ReadJSON(File("data"), true), old);
  EXPECT_EQ(log_.Count("Failed to save file: " + File("data").string()), 2);
}

TEST_F(FileUtilTest, PlainFileHelpers) {
  const std::byte bytes[] = {std::byte{0}, std::byte{0xFF}};
  // SaveFile() makes the missing "pictures" folder itself.
  ASSERT_TRUE(VFileUtil::SaveFile(File("pictures/share.png"), bytes));
  EXPECT_EQ(Bytes(File("pictures/share.png")), std::string("\0\xFF", 2));
  EXPECT_TRUE(VFileUtil::CheckFileExits(File("pictures/share.png")));
  EXPECT_TRUE(VFileUtil::DelFile(File("pictures/share.png")));
  EXPECT_FALSE(VFileUtil::CheckFileExits(File("pictures/share.png")));
  // Deleting a file that is already gone counts as success.
  EXPECT_TRUE(VFileUtil::DelFile(File("pictures/share.png")));
  EXPECT_TRUE(VFileUtil::MakeDirs(File("a/b/c.txt"), true));
  EXPECT_TRUE(std::filesystem::is_directory(File("a/b")));
}

}  // namespace
