// Every step of a save failing as a disk does: the save loop hears of it, tries again, and the newest
// change reaches the disk once the disk recovers, leaving no temporary file behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "gamedata/record/save_start_check.h"
#include "gamedata/record/user_data_logic.h"
#include "record_fixture.h"
#include "support/fake_ports.h"
#include "support/faulty_files.h"

namespace {

using testing_support::FileCall;
using testing_support::FileFault;

// Makes one file call of a save fail per case, with the real save loop running on manual time.
// StartLoop hands the record to the loop, and Tick advances a second and then waits for the
// writer's answer. A case saves once on a working disk, breaks one step, lets the loop fail twice,
// then clears the fault and checks the coins, the backup and the leftover files.
struct Step {
  const char* name;
  FileCall call;
  const char* path;  // in the data folder; "" is the folder itself
};

// Listed in the order of a save: the new file is finished under a temporary name, the old one is
// linked and renamed to data.bak, and then data is replaced.
const Step kSteps[] = {
    {"open the new file", FileCall::Open, "data.tmp"},
    {"write the new file", FileCall::Write, "data.tmp"},
    {"flush the new file", FileCall::Fsync, "data.tmp"},
    {"close the new file", FileCall::Close, "data.tmp"},
    {"stage the backup", FileCall::Link, "data.bak.tmp"},
    {"place the backup", FileCall::Rename, "data.bak"},
    {"replace the file", FileCall::Rename, "data"},
    {"flush the folder", FileCall::Fsync, ""},
};

struct Case {
  Step step;
  int error;  // 0: a short write
};

// Eight steps with two error codes each, plus one short write: 8 * 2 + 1 = 17 cases.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Step& step : kSteps)
    for (int error : {ENOSPC, EIO}) cases.push_back({step, error});
  // Index 1 has to stay the write step, since a short write has no meaning for the other calls.
  cases.push_back({kSteps[1], 0});
  return cases;
}

class SaveFaultTest : public record_test::RecordTest, public testing::WithParamInterface<Case> {
 public:
  // The loop's context holds a raw pointer to record, so the engine goes before the record member
  // is destroyed.
  void TearDown() override { engine_.reset(); }

  void StartLoop() {
    // The context is filled before the component is added, so the loop finds its record from the
    // start.
    UserDataLogicContext& context = VUserDataLogic::Context();
    context.record = record.get();
    context.loginState = [] { return LoginState::NOT_LOGIN; };
    context.debugInfo = [](std::string_view, const std::string&) {};
    Ports::All().Plug(std::make_unique<FakeTracking>());
    engine::GameObject::Create("VUserDataLogic")->AddComponent<VUserDataLogic>();
  }
  // One turn of the save loop, and the writer's answer back on the main thread (the writer runs in wall
  // time, the frames in manual time).
  void Tick() {
    Eng().StepSeconds(1.0);
    Settle();
  }
  int64_t SavedCoins() { return Tree(File())["data"]["_itemInfos"]["COIN"]["c"].get<int64_t>(); }
  std::vector<std::string> Temps() {
    std::vector<std::string> names;
    for (const auto& file : engine::fileio::ListRegularFiles(dataDir_.Path()))
      if (file.extension() == ".tmp") names.push_back(file.filename().string());
    return names;
  }

  std::unique_ptr<UserData> record = NewRecord();
};

TEST_P(SaveFaultTest, AFailedStepIsRetriedUntilTheNewestChangeIsOnDisk) {
  const Case c = GetParam();
  StartLoop();
  record->AddItem(ItemType::COIN, 1, "test");
  Eng().StepSeconds(1.1);
  // File() waits for the writer, so no Tick is needed here: 100 starting coins + 1 = 101.
  ASSERT_EQ(SavedCoins(), 101) << "a save with a backup to keep, before the disk fails";

  testing_support::FaultyFiles disk;
  // Joining an empty name would leave a trailing separator on the path, so the folder is named by
  // itself.
  const std::string path = std::string(c.step.path).empty() ? dataDir_.Path().string()
                                                            : (dataDir_.Path() / c.step.path).string();
  disk.Add({c.step.call, path, c.error});
  record->AddItem(ItemType::COIN, 5, "test");
  Tick();
  Tick();
  EXPECT_GE(disk.Hits(), 2) << "the failed save was tried again";
  EXPECT_TRUE(log_.Contains("Failed to save file")) << "the failure is answered, not taken for a save";

  disk.Clear();
  record->AddItem(ItemType::COIN, 10, "test");
  Tick();
  // 100 + 1 + 5 + 10 = 116: the change made during the failures is saved along with the later one.
  EXPECT_EQ(SavedCoins(), 116);
  EXPECT_TRUE(log_.Contains("saved again"));
  // A lower bound, because the backup's content depends on the step: if the folder flush failed,
  // data had already been replaced and a retry can back up 106 instead of 101.
  EXPECT_GE(Tree(Backup())["data"]["_itemInfos"]["COIN"]["c"].get<int64_t>(), 101);
  EXPECT_EQ(save_start::CheckDataFolder(dataDir_.Path()), std::nullopt);
  // front() is evaluated only when the expectation fails, and then there is at least one name.
  EXPECT_TRUE(Temps().empty()) << Temps().front();
}

// Test names may not hold spaces, so "open the new file" with ENOSPC becomes
// open_the_new_file_ENOSPC.
INSTANTIATE_TEST_SUITE_P(EveryStep, SaveFaultTest, testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = info.param.step.name;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name + (info.param.error == ENOSPC ? "_ENOSPC" : info.param.error == EIO ? "_EIO" : "_short");
});

// Runs once, outside the parameter list, so it must not call GetParam.
TEST_F(SaveFaultTest, WhatAKilledWriteLeftIsRemovedAtTheNextStart) {
  for (const char* name : {"data.tmp", "data.bak.tmp", "prefs.json.tmp"}) WriteText(dataDir_.Path() / name, "{}");
  WriteText(dataDir_.Path() / "data", R"({"data": {"level": 4}})");
  EXPECT_EQ(save_start::CheckDataFolder(dataDir_.Path()), std::nullopt);
  EXPECT_TRUE(Temps().empty());
  EXPECT_TRUE(std::filesystem::exists(dataDir_.Path() / "data"));
}

}  // namespace
