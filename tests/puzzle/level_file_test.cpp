/*
 * Holds the indexed reader of level files to the results of the whole-tree reader. The same texts
 * go through both, first for whether they are accepted, then for the order, keys and values of the
 * members. The last test hashes levels reached through the manager and levels taken from a full
 * parse, and compares both with fixed numbers.
 */
#include <gtest/gtest.h>

#include "foundation/persist/json_object_index.h"
#include "foundation/persist/json_text.h"
#include "puzzle/model/level_file.h"
#include "puzzle_fakes.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;

// The index must accept exactly what the tree reader accepts (for objects): it replaces that reader
// for the level files, which come from outside the program.
TEST(LevelFileIndex, AcceptsExactlyWhatTheStrictReaderAccepts) {
  // Some texts sit on either side of a limit. 0.0001e312 is 1e308 and fits a double although its
  // exponent alone looks too large, while a 1 with 400 zeros overflows with no exponent at all.
  // The arrays nested inside an object reach total depths of 256 and 255.
  const std::vector<std::string> texts = {
      R"({})", R"( {"1": {"ans": ["cat"]}, "2": null} )", "\xEF\xBB\xBF{\"a\":1}",
      R"({"a":[1,-0,2.5e+3,-1E-2,0.0],"b":{"c":[true,false,null,"x\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"]}})",
      "{\"k\":\"caf\xC3\xA9 \xF0\x9F\x90\xA0\"}",
      // faults
      "", "[]", "\"text\"", "{", "{\"a\":1", "{\"a\":1}x", "{\"a\":1}{}", "{\"a\" 1}", "{\"a\":1,}", "{\"a\":[1,]}",
      "{a:1}", "{\"a\":01}", "{\"a\":1.}", "{\"a\":.5}", "{\"a\":1e}", "{\"a\":-}", "{\"a\":+1}", "{\"a\":tru}",
      "{\"a\":nul}", "{\"a\":\"\x01\"}", std::string("{\"a\":\"\0\"}", 8),
      "{\"a\":\"\\x\"}", "{\"a\":\"\\u12G4\"}", "{\"a\":\"\\ud83d\"}", "{\"a\":\"\\ude00\"}", "{\"a\":\"\\ud83d\\u0041\"}",
      "{\"a\":\"\xC3\"}", "{\"a\":\"\xC0\xAF\"}", "{\"a\":\"\xED\xA0\x80\"}", "{\"a\":\"\xF4\x90\x80\x80\"}",
      "{\"a\":\"\xFF\"}", "{\"a\":\"\x80\"}", "{\"\xC3\":1}", "{\"a\":\"unterminated}",
      std::string(300, '[') + std::string(300, ']'), "{\"a\":" + std::string(255, '[') + std::string(255, ']') + "}",
      "{\"a\":" + std::string(254, '[') + std::string(254, ']') + "}",
      // numbers at the ends of a double: beyond it is refused, below it becomes 0
      "{\"1\":1e400}", "{\"a\":-1E+400}", "{\"a\":1.8e308}", "{\"a\":1.7e308}", "{\"a\":1e-400}",
      "{\"a\":0.0001e312}", "{\"a\":0.0001e300}", "{\"a\":1" + std::string(400, '0') + "}",
      "{\"a\":1e99999999999999999999999}", "{\"a\":1e-99999999999999999999999}",
  };
  for (const std::string& text : texts) {
    std::optional<Json> tree = JsonText::Parse(text);
    // The tree reader can return an array or a plain value, which the index refuses, so such a
    // text counts as not accepted.
    const bool treeAccepts = tree && tree->is_object();
    std::string error;
    EXPECT_EQ(JsonText::IndexObject(text, &error).has_value(), treeAccepts) << text.substr(0, 60) << " " << error;
    if (!treeAccepts) {
      EXPECT_FALSE(error.empty()) << text.substr(0, 60);
    }
  }
  // The length 8 covers the seven characters of the object plus the NUL; without it the string
  // would end before the NUL.
  EXPECT_FALSE(JsonText::IndexObject(std::string("{\"a\":1}\0", 8))) << "a NUL after the object is trailing data";
}

TEST(LevelFileIndex, SpansHoldEachMemberInFileOrder) {
  // Six members with five distinct keys: 2 comes twice, and the escaped key must be decoded to 3
  // before it can be found.
  const std::string text =
      R"({ "2" : {"ans":["tea"],"w":3} , "1":[1,2], "\u0033":"three", "n":null, "2":{"ans":["cat"]}, "x":7 })";
  std::optional<LevelFile> file = LevelFile::Open(text);
  ASSERT_TRUE(file);
  const Json tree = *JsonText::Parse(text);
  ASSERT_EQ(file->size(), tree.size()) << "a repeated key keeps one place";
  size_t i = 0;
  for (const auto& [key, value] : tree.items()) {
    const LevelFile::Entry& entry = file->At(i++);
    EXPECT_EQ(entry.key, key);
    EXPECT_EQ(file->Parse(entry), value) << key;
  }
  EXPECT_EQ(file->At(0).key, "2");
  EXPECT_EQ((*file->GetObject("2"))["ans"][0], "cat") << "the later value wins, as in the tree";
  EXPECT_EQ(file->Find("3")->kind, LevelFile::Entry::Kind::Other);
  EXPECT_EQ(file->Find("n")->kind, LevelFile::Entry::Kind::Null);
  EXPECT_FALSE(file->GetObject("1")) << "an array is no level";
  EXPECT_FALSE(file->GetObject("9"));
}

// Snapshots are tied to a level by this hash: reading the file through the index must give the same
// numbers as the whole-tree read did (pinned here on the test fixtures, taken before the index).
class LevelFileHashTest : public testing_support::EngineTest {
 protected:
  puzzle_test::PuzzleWorld world{dataDir_.Path().string()};
};

TEST_F(LevelFileHashTest, ContentHashesStayPinned) {
  const struct {
    PuzzleType type;
    int id;
    // The key in the file: the level number for CROSS, the date of the day id for daily levels, so
    // 378 goes with 2020.1.14.
    const char* key;
    int32_t hash;
  } pins[] = {
      {PuzzleType::CROSS, 1, "1", 48216514},
      {PuzzleType::CROSS, 2, "2", -585836848},
      {PuzzleType::CROSS, 3, "3", 1090482515},
      {PuzzleType::CROSS, 5, "5", 2037442244},
      {PuzzleType::DAILY_CHALLENGE, 378, "2020.1.14", -299056733},
      {PuzzleType::DAILY_CHALLENGE, 379, "2020.1.15", 1990673836},
  };
  for (const auto& pin : pins) {
    // The manager answers a missing or rejected level with another one, so a matching hash also
    // shows that the right level was found.
    EXPECT_EQ(world.manager->GetPuzzle(pin.type, pin.id).Hash, pin.hash) << pin.key;
    const std::string file = pin.type == PuzzleType::CROSS ? "levels_en_1.json" : "levels_en_daily_challenge.json";
    // This route parses the whole file and bypasses the manager. If just one of the two checks
    // fails, look at that route; if both fail, the level's content or the hashing has changed.
    EXPECT_EQ(Puzzle(Json::parse(puzzle_test::ReadFixture(file))[pin.key]).Hash, pin.hash) << pin.key;
  }
}

}  // namespace
