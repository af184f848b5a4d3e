// A start on a disk that will not read: the player's progress and preferences are never moved aside or
// written over, and the next start on a sound disk loads them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/io/prefs.h"
#include "gamedata/record/record_fixture.h"
#include "gamedata/record/save_start_check.h"
#include "support/faulty_files.h"

namespace {

using testing_support::FileCall;
using testing_support::FileFault;

enum class Target { Record, Backup, Both, Prefs };

struct Fault {
  const char* name;
  FileCall call;
  int error;  // 0: the read ends at half the file
  int times;
};

const Fault kFaults[] = {
    {"EIO_once", FileCall::Read, EIO, 1},
    {"EIO_for_the_run", FileCall::Read, EIO, -1},
    {"EACCES", FileCall::Open, EACCES, -1},
    {"short_read", FileCall::Read, 0, -1},
};

struct Case {
  Fault fault;
  Target target;
};

class DiskReadFaultTest : public record_test::RecordTest, public testing::WithParamInterface<Case> {
 public:
  static constexpr int kLevel = 7, kBackupLevel = 5;

  std::filesystem::path Prefs() const { return dataDir_.Path() / "prefs.json"; }
  // Two saves, so that the backup holds the first; a preference saved.
  void Play() {
    auto record = NewRecord();
    record->UnlockLevel(kBackupLevel);
    ASSERT_TRUE(record->SaveToFile());
    record->UnlockLevel(kLevel);
    ASSERT_TRUE(record->SaveToFile());
    Eng().GetPrefs().SetInt("volume", 3);
    Eng().GetPrefs().Save();
    Settle();
  }
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> bytes;
    for (const auto& file : engine::fileio::ListRegularFiles(dataDir_.Path()))
      bytes[file.filename().string()] = Bytes(file);
    return bytes;
  }
  void FailReads(testing_support::FaultyFiles& disk, const Case& c) {
    auto add = [&](const std::filesystem::path& path) {
      disk.Add({c.fault.call, path.string(), c.fault.error, c.fault.times});
    };
    if (c.target == Target::Record || c.target == Target::Both) add(File());
    if (c.target == Target::Backup || c.target == Target::Both) add(Backup());
    if (c.target == Target::Prefs) add(Prefs());
  }
};

TEST_P(DiskReadFaultTest, ProgressAndPreferencesSurviveAndLoadOnTheNextCleanStart) {
  const Case c = GetParam();
  Play();
  // The backup matters only when the save itself was read and found torn.
  if (c.target == Target::Backup) WriteText(File(), R"({"data": )");
  const int level = c.target == Target::Backup ? kBackupLevel : kLevel;
  const bool lasting = c.fault.times < 0;
  const bool stops = lasting && c.target != Target::Prefs;
  engine_.reset();
  const auto before = Files();
  {
    testing_support::FaultyFiles disk;
    FailReads(disk, c);
    // As the program starts: the data folder's check, then the engine and the record.
    std::optional<std::string> problem = save_start::CheckDataFolder(dataDir_.Path());
    EXPECT_EQ(problem.has_value(), stops) << problem.value_or("");
    if (!problem) {
      Restart();
      EXPECT_EQ(Eng().GetPrefs().GetInt("volume"), lasting ? 0 : 3) << "the defaults, when the preferences do not read";
      auto record = NewRecord();
      ASSERT_TRUE(record->LoadFromFile());
      EXPECT_EQ(record->Level(), level);
      Eng().GetPrefs().SetInt("seen", 1);
      record->MarkDirty();
      EXPECT_TRUE(record->SaveToFile());
      Eng().Quit();
      Settle();
      engine_.reset();
    }
    EXPECT_GT(disk.Hits(), 0);
  }
  if (stops) EXPECT_EQ(Files(), before) << "nothing moved, nothing written";
  if (c.target == Target::Prefs && lasting) EXPECT_EQ(Files()["prefs.json"], before.at("prefs.json"));
  EXPECT_FALSE(Files().contains("prefs.json.bad"));
  if (c.target != Target::Backup) EXPECT_EQ(AsideCount(), 0);

  Restart();
  EXPECT_EQ(save_start::CheckDataFolder(dataDir_.Path()), std::nullopt);
  EXPECT_EQ(Eng().GetPrefs().GetInt("volume"), 3);
  auto record = NewRecord();
  ASSERT_TRUE(record->LoadFromFile());
  EXPECT_EQ(record->Level(), level);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Fault& fault : kFaults)
    for (Target target : {Target::Record, Target::Backup, Target::Both, Target::Prefs}) cases.push_back({fault, target});
  return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  const char* const kTargets[] = {"record", "backup", "both", "prefs"};
  return std::string(kTargets[static_cast<int>(info.param.target)]) + "_" + info.param.fault.name;
}

INSTANTIATE_TEST_SUITE_P(AtStart, DiskReadFaultTest, testing::ValuesIn(Cases()), CaseName);

// The start-up's check read the save a moment before the disk failed: the record still moves nothing
// and never writes a new player over the save.
TEST_F(DiskReadFaultTest, ARecordThatCannotReadItsSaveNeverReplacesIt) {
  Play();
  const auto before = Files();
  testing_support::FaultyFiles disk;
  disk.Add({FileCall::Read, File().string(), EIO});
  auto record = NewRecord();
  UserData::LoadResult loaded = record->LoadFromFile();
  EXPECT_EQ(loaded.status, UserData::FileLoad::Unreadable);
  EXPECT_NE(loaded.error.find("Input/output error"), std::string::npos) << loaded.error;
  EXPECT_FALSE(record->SaveToFile());
  Settle();
  disk.Clear();
  EXPECT_EQ(Files(), before);
}

// A save that went aside is not forgotten: every later start names it until it is put back.
TEST_F(DiskReadFaultTest, ARecordSetAsideIsNamedAtTheNextStart) {
  WriteText(File(), R"({"data": )");
  auto record = NewRecord();
  EXPECT_EQ(record->LoadFromFile().status, UserData::FileLoad::New);
  ASSERT_EQ(AsideCount(), 1);
  EXPECT_FALSE(log_.Contains("kept aside as"));
  EXPECT_EQ(save_start::CheckDataFolder(dataDir_.Path()), std::nullopt);
  EXPECT_TRUE(log_.Contains("an earlier record is kept aside as " + (dataDir_.Path() / "data.corrupt").string()));
  EXPECT_TRUE(log_.Contains("save_codec restore"));
}

}  // namespace
