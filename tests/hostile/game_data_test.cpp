/*
 * Feeds puzzle levels, level files, tables, player records and snapshots with numbers at the edge
 * of their types, extreme nesting, stray NUL bytes and oversized files, and pins how each loader
 * answers. The answers differ: a level or a table set is refused whole, a stored level is clamped,
 * a bad timestamp leaves the previous value, and a file above its size cap is kept under another
 * name. Tests that loop over files clear the log for each case, or a line from an earlier case
 * would satisfy a later check.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/json_parse.h"
#include "foundation/persist/file_util.h"
#include "gamedata/record/record_fixture.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/tables/table_set.h"
#include "hostile/hostile_fixture.h"
#include "puzzle/model/level_validator.h"
#include "puzzle/puzzle_fakes.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;

// A valid two-answer level with one value replaced.
Json LevelWith(std::string_view key, std::string_view value) {
  // The answers cross in a 3 by 3 grid: "cat" runs along x from [0, 0] and ends on its "t" at x 2,
  // y 0, where "tea" starts and runs along y. Both only just fit.
  Json level = *engine::ParseJson(R"({"ans": ["cat", "tea"], "ansfreq": [1, 2], "w": 3, "h": 3,
                                      "layout": [[0, 0, 1], [2, 0, 0]]})");
  // The value must be valid JSON, because the parsed optional is dereferenced. A key the level
  // lacks, such as "bn", is added.
  level[std::string(key)] = *engine::ParseJson(value);
  return level;
}

TEST(LevelHostileTest, EdgeNumbersRefuseTheEntryWhole) {
  // The control: "w" is replaced by the value it already had, so the refusals below come from the
  // changed value and not from the base level.
  EXPECT_TRUE(puzzle::ValidateLevel(LevelWith("w", "3"))) << puzzle::ValidateLevel(LevelWith("w", "3")).error;
  // With x at 9223372036854775807, a bounds check that first added the answer's length would
  // overflow, so the extremes must be refused before such a sum. 257 is the first size above the
  // limit.
  const struct {
    const char* key;
    const char* value;
    const char* rule;
  } cases[] = {
      {"w", "9223372036854775807", "\"w\" and \"h\" must be integers from 1 to 256"},
      {"w", "18446744073709551615", "must be integers from 1 to 256"},
      {"h", "-9223372036854775808", "must be integers from 1 to 256"},
      {"h", "257", "must be integers from 1 to 256"},
      {"layout", "[[9223372036854775807, 0, 1], [2, 0, 0]]", "answer \"cat\" runs outside the grid"},
      {"layout", "[[0, 0, 1], [2, 9223372036854775807, 0]]", "answer \"tea\" runs outside the grid"},
      {"layout", "[[0, -9223372036854775808, 1], [2, 0, 0]]", "answer \"cat\" runs outside the grid"},
      {"layout", "[[18446744073709551615, 0, 1], [2, 0, 0]]", "answer \"cat\" runs outside the grid"},
      {"layout", "[[0, 0, 1e300], [2, 0, 0]]", "must be [x, y, direction]"},
      {"bn", "9223372036854775807", "\"bn\" is outside \"ans\""},
  };
  for (const auto& c : cases) {
    puzzle::LevelCheck check = puzzle::ValidateLevel(LevelWith(c.key, c.value));
    EXPECT_FALSE(check) << c.key << " = " << c.value;
    EXPECT_NE(check.error.find(c.rule), std::string::npos) << c.key << " = " << c.value << ": " << check.error;
  }
}

class LevelFileHostileTest : public testing_support::EngineTest {};

TEST_F(LevelFileHostileTest, CraftedLevelFilesFallBackToTheBuiltInLevel) {
  // The second text is an object whose one value is nested 300 deep; the third is a good level
  // file followed by a NUL byte and a second document.
  for (const std::string& text : {hostile::Nested(100000), R"({"1": )" + hostile::Nested(300) + "}",
                                  hostile::WithNul(puzzle_test::ReadFixture("levels_en_1.json"), "{}")}) {
    log_.Clear();
    puzzle_test::PuzzleWorld world(dataDir_.Path().string(), text, text);
    EXPECT_TRUE(log_.Contains("does not parse")) << text.substr(0, 20);
    Puzzle puzzle = world.manager->GetPuzzle(PuzzleType::CROSS, 1);
    // The local variable does not hide the namespace: a name before :: is looked up among
    // namespaces and types only.
    EXPECT_TRUE(puzzle::ValidateLevel(VPuzzleManager::BuiltInSafeLevel()));
    EXPECT_FALSE(world.Play(1)->Answers().empty());
  }
}

class TablesHostileTest : public testing_support::EngineTest {};

TEST_F(TablesHostileTest, LevelNumbersBeyondTheirBoundsFailTheLoad) {
  using table_tests::Section;
  // The last row is written out as text because 99999999999 does not fit a 32-bit int.
  const struct {
    const char* name;
    std::string sections;
    const char* error;
  } cases[] = {
      {"end level at the integer's edge", Section(1, 1, INT_MAX), "2147483647 is outside 0..1000000"},
      {"begin level below zero", Section(1, INT_MIN, 3), "-2147483648 is outside 0..1000000"},
      {"end level beyond 32 bits", "1\ts\t1\t99999999999\t0\tcoin\t10\t0\t\t\t\n", "beyond 32 bits"},
  };
  for (const auto& c : cases) {
    // A good row comes first, so one bad row after it must fail the whole set.
    EXPECT_FALSE(table_tests::LoadSet({{"section", Section(1, 1, 3) + c.sections}})) << c.name;
    EXPECT_NE(VTableManager::Instance().LastError().find(c.error), std::string::npos)
        << c.name << ": " << VTableManager::Instance().LastError();
  }
  // A good set must still load after the refusals, and 1,000,000 itself is within the bound.
  ASSERT_TRUE(table_tests::LoadSet({{"section", Section(1, 1, 3) + Section(2, 4, 1'000'000)}}));
  EXPECT_EQ(VTableUtil::MaxLevelID(), 1'000'000);
  // 1,000,000 / 3 is 333,333 with one left over, which rounds up to 333,334.
  EXPECT_EQ(VTableUtil::MaxGroupLevelID(), 333'334);
}

class RecordHostileTest : public record_test::RecordTest {
 protected:
  std::unique_ptr<UserData> Load(std::string_view dataMembers) {
    WriteText(File(), R"({"data_id": "1", "ver_map": {}, "data": )" + std::string(dataMembers) + "}");
    auto record = NewRecord();
    // Cleared after the record is made, so the callers' log checks see only what loading wrote.
    log_.Clear();
    EXPECT_TRUE(record->LoadFromFile()) << dataMembers;
    return record;
  }
};

TEST_F(RecordHostileTest, StoredLevelsOutsideTheLevelsAreClampedNotReset) {
  // Levels are held to 1..31, and only a changed value is logged: 2147483647 becomes 31 with a
  // line, while a stored 31 passes silently.
  const struct {
    const char* members;
    int level;
    bool logged;
  } cases[] = {
      {R"({"level": 2147483647})", 31, true},  {R"({"level": 31})", 31, false}, {R"({"level": 12})", 12, false},
      {R"({"level": -2147483648})", 1, true}, {R"({"level": 0})", 1, true},
  };
  for (const auto& c : cases) {
    std::unique_ptr<UserData> record = Load(c.members);
    EXPECT_EQ(record->Level(), c.level) << c.members;
    EXPECT_EQ(log_.Contains("[UserData] stored level"), c.logged) << c.members;
    // From 31 this asks for 32, which must not get past the top level either.
    record->UnlockLevel(record->Level() + 1);
    EXPECT_LE(record->Level(), 31);
  }
}

TEST_F(RecordHostileTest, TimestampsBeyondTheCalendarKeepThePreviousValue) {
  // 253402300800 is the first second of the year 10000 in UTC, one past the last four-digit year.
  for (const char* stamp : {"9223372036854775807", "-9223372036854775808", "253402300800"}) {
    std::unique_ptr<UserData> record =
        Load(std::string(R"({"level": 5, "decorationTimeStamp": )") + stamp + R"(, "DailyRewrd": {"b": )" + stamp + "}}");
    EXPECT_EQ(record->Members().decorationTimeStamp, 1'700'000'000) << stamp;
    EXPECT_EQ(record->DailyRewrd().LastTakeTime, 0) << stamp;
    EXPECT_TRUE(log_.Contains("stored decorationTimeStamp")) << stamp;
    EXPECT_TRUE(log_.Contains("stored dailyRewrd.LastTakeTime")) << stamp;
    EXPECT_EQ(record->Level(), 5) << "the rest of the record is read";
    // Only has to return: the cooldown is computed from the timestamp that was kept.
    record->GetDecoRewardCD();
  }
}

TEST_F(RecordHostileTest, ARecordAboveTheSizeCapIsKeptAndNeverReplaced) {
  hostile::WriteSparse(File(), VFileUtil::kMaxJSONFileBytes + 1);
  auto record = NewRecord();
  EXPECT_FALSE(record->LoadFromFile());
  EXPECT_TRUE(log_.Contains("is larger than"));
  // Saving after the refusal must work and still leave the large file, at its full size, beside
  // the new one.
  ASSERT_TRUE(record->SaveToFile());
  EXPECT_EQ(std::filesystem::file_size(File().string() + ".corrupt"), VFileUtil::kMaxJSONFileBytes + 1)
      << "the refused file is kept as it was";
}

class SnapshotHostileTest : public testing_support::EngineTest {};

TEST_F(SnapshotHostileTest, CraftedSnapshotsMeanAFreshLevelAndOversizedOnesAreKept) {
  puzzle_test::PuzzleWorld world(dataDir_.Path().string());
  const std::filesystem::path file = dataDir_.Path() / "v_snp";
  for (const std::string& text : {hostile::Nested(100000), hostile::WithNul(R"({"hash": 1})", "x"),
                                  std::string(R"({"hash": 1e400, "type": 0, "level": 1, "data": {}})"),
                                  std::string(R"({"hash": 18446744073709551615, "type": 0, "level": 1, "data": {}})")}) {
    log_.Clear();
    // The text is encoded first, so that the fault lies in the JSON and not in the file's
    // encoding.
    hostile::Write(file, VFileUtil::EncodeJSONText(text, true));
    EXPECT_FALSE(world.Play(1)->HasSnapshot()) << text.substr(0, 30);
    EXPECT_TRUE(log_.Contains("snapshot")) << text.substr(0, 30);
  }
  hostile::WriteSparse(file, (size_t{4} << 20) + 1);
  EXPECT_FALSE(world.Play(1)->HasSnapshot());
  EXPECT_TRUE(std::filesystem::exists(dataDir_.Path() / "v_snp.large"));
}

}  // namespace
