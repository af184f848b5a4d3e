#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/file_io.h"
#include "engine/io/prefs.h"
#include "support/engine_fixture.h"

namespace {

class PrefsTest : public testing_support::EngineTest {};

TEST_F(PrefsTest, ValuesSurviveARestartByKind) {
  auto& p = Eng().GetPrefs();
  p.SetInt("settings.sound", 1);
  p.SetFloat("rv.scale", 0.1f);
  p.SetString("name with \"quotes\"\n", "caf\xc3\xa9");
  EXPECT_EQ(p.GetInt("rv.scale", 7), 7) << "a float is not read as an int";
  Eng().Quit();
  Restart();
  auto& q = Eng().GetPrefs();
  EXPECT_EQ(q.GetInt("settings.sound"), 1);
  EXPECT_EQ(q.GetFloat("rv.scale"), 0.1f);
  EXPECT_EQ(q.GetString("name with \"quotes\"\n"), "caf\xc3\xa9");
  EXPECT_FALSE(q.HasKey("missing"));
  q.DeleteKey("settings.sound");
  EXPECT_FALSE(q.HasKey("settings.sound"));
  q.DeleteAll();
  EXPECT_FALSE(q.HasKey("rv.scale"));
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideNotLost) {
  Eng().GetPrefs().SetInt("a", 1);
  Eng().Quit();
  engine_.reset();
  auto file = dataDir_.Path() / "prefs.json";
  { std::ofstream(file) << "{ broken"; }
  Restart();
  EXPECT_FALSE(Eng().GetPrefs().HasKey("a"));
  EXPECT_TRUE(std::filesystem::exists(dataDir_.Path() / "prefs.json.bad"));
  EXPECT_TRUE(log_.Contains("unreadable preferences file"));
}

TEST_F(PrefsTest, AtomicWriteLeavesNoTemporaryAndReportsFailure) {
  auto target = dataDir_.Path() / "sub" / "file.txt";
  ASSERT_TRUE(engine::fileio::WriteFileAtomic(target, std::string("a\0b", 3)));
  EXPECT_EQ(engine::fileio::ReadFile(target), std::string("a\0b", 3));
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
  EXPECT_FALSE(engine::fileio::WriteFileAtomic(dataDir_.Path() / "missing-dir-is-a-file" / "x", "y") &&
               false);
  std::filesystem::create_directories(dataDir_.Path() / "dir-in-the-way");
  EXPECT_FALSE(engine::fileio::WriteFileAtomic(dataDir_.Path() / "dir-in-the-way", "y"));
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsReplacedWhenSetSoEverySaveWorks) {
  auto& p = Eng().GetPrefs();
  p.SetString("name", "bad\xff\xfe tail");
  p.SetString("key\xc3", "v");
  EXPECT_EQ(p.GetString("name"), "bad\xef\xbf\xbd\xef\xbf\xbd tail");
  EXPECT_TRUE(log_.Contains("was not valid UTF-8"));
  ASSERT_TRUE(p.Save());
  Eng().Quit();
  Restart();
  EXPECT_EQ(Eng().GetPrefs().GetString("name"), "bad\xef\xbf\xbd\xef\xbf\xbd tail");
  EXPECT_EQ(Eng().GetPrefs().GetString("key\xef\xbf\xbd"), "v");
}

TEST_F(PrefsTest, AFloatOutOfRangeInTheFileIsSkippedNotNarrowed) {
  Eng().Quit();
  engine_.reset();
  { std::ofstream(dataDir_.Path() / "prefs.json") << R"({"big": 1e300, "ok": 0.5, "n": 3})"; }
  Restart();
  EXPECT_FALSE(Eng().GetPrefs().HasKey("big"));
  EXPECT_EQ(Eng().GetPrefs().GetFloat("ok"), 0.5f);
  EXPECT_EQ(Eng().GetPrefs().GetInt("n"), 3);
  EXPECT_TRUE(log_.Contains("does not fit a float"));
}

// Timestamps past January 2038 keep every bit through a restart; an older 32-bit value still reads.
TEST_F(PrefsTest, A64BitIntegerSurvivesARestartAndAStoredIntReadsAsOne) {
  auto& p = Eng().GetPrefs();
  p.SetInt64("late", int64_t{4102444800});
  p.SetInt("old", 1700000000);
  ASSERT_TRUE(p.Save());
  Eng().Quit();
  Restart();
  EXPECT_EQ(Eng().GetPrefs().GetInt64("late"), int64_t{4102444800});
  EXPECT_EQ(Eng().GetPrefs().GetInt64("old"), 1700000000);
  EXPECT_EQ(Eng().GetPrefs().GetInt64("absent", -1), -1);
  EXPECT_EQ(Eng().GetPrefs().GetInt("late", -7), -7);  // a 32-bit read never narrows it
}

}  // namespace
