/*
 * Saves player records, edits or damages the file, and loads it into another record to see what
 * comes back. Tree and WriteText unscramble and scramble the JSON, so a test can change one member
 * and keep the rest as saved. File() waits for the writer first, which keeps a queued save from
 * landing on top of an edit. A file unreadable as a whole falls back to data.bak or to a new
 * player, while single bad members are skipped. FromJSON is stricter and refuses the whole record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/io/prefs.h"
#include "record_fixture.h"

namespace {

using record_test::RecordTest;
using record_test::UnwritableRecord;

// Writes through Members() to give the members values unlike those of a new record, so one lost in
// a save or load shows up as a difference in the bytes. A member left out here is compared at its
// starting value, which proves less.
void FillEveryMember(UserData& u) {
  UserDataMembers& m = u.Members();
  m.dailyRewrd.TakeCount = 2;
  m.dailyRewrd.LastTakeTime = 1699990000;
  m.dailyRewrd.TakeableCount = 5;
  m.socialId = "fb-1";
  m.socialName = "Zoë \xF0\x9F\x90\x9F";  // beyond the basic plane too
  m.socialPic = "https://pic/1";
  m.referer = "friend-7";
  m.refererRwdSended = true;
  m.socialBindRwdCollected = true;
  m.level = 17;
  m.score = 4200;
  m.iaps = {{1699000000, 3, "receipt"}, {1699000100, 5, ""}};
  m.packHint = UserData::PACK_HINT_UP;
  m.packs[12] = {1699000000, 1699086400, UserData::PackInfo::BUYED};
  m.activityDatas["weekend"] = {10, 2, 3, 4, "g", 1, 2};
  // One true and one false entry, so a flag that is dropped when false would be noticed.
  m.introdatas = {{"step1", true}, {"step15", false}};
  m.sectionCompleteTimestamp[3] = 638000000000000000;
  m.userName = "Ann";
  m.sectionReward = {3, 6};
  m.feedTimes = 2;
  m.nextFeedTime = 1700000100;
  m.nextFeedSupriseTime = 1700000200;
  m.beginnerBox = true;
  m.iapChecker = 1;
  // 12.99 has no exact float form, so the printed number has to read back to the same float and
  // print the same again.
  m.purcharseAccumulation = 12.99f;
  m.videoMission = 4;
  m.dailyRecords = "1a 1b";
  m.dailyTicketRecords = "1c";
  m.dailyOpenDay = 1700;
  m.dailyFirstPlayDay = 1701;
  m.untakeRewardsRecord = "231101 3 1|";
  m.itemInfos[ItemType::COIN] = {ItemType::COIN, 1234, true};
  m.itemInfos[ItemType::SHUFFLE] = {ItemType::SHUFFLE, 3, true};
  m.decorChapter = 4;
  m.decorationRewrad = {{2, true}, {5, false}};
  m.decorationTimeStamp = 1699999999;
  u.SetUserId("user-9");
  // One increase from nothing gives this device version 1, which the round trip reads back.
  u.GetVersionMap().IncreaseVersion();
}

class UserDataFileTest : public RecordTest {};

TEST_F(UserDataFileTest, NewRecordFileLayout) {
  auto record = NewRecord();
  ASSERT_TRUE(record->SaveToFile());
  std::string bytes = Bytes(File());
  // The UTF-8 byte order mark stands in front of the scrambled text.
  ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(bytes.find("data_id"), std::string::npos) << "the text is scrambled";

  engine::Json tree = Tree(File());
  std::vector<std::string> top;
  for (const auto& [key, value] : tree.items()) top.push_back(key);
  // The comparison covers the order of the keys as well as their presence, so moving a member in
  // the save code fails here and in the longer list below.
  EXPECT_EQ(top, (std::vector<std::string>{"data_id", "user_id", "ver_map", "data"}));
  EXPECT_EQ(tree["data_id"], "1");
  EXPECT_EQ(tree["user_id"], "");
  EXPECT_EQ(tree["ver_map"], engine::Json::object());

  std::vector<std::string> keys;
  for (const auto& [key, value] : tree["data"].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "DailyRewrd", "socialId", "socialName", "socialPic", "referer", "refererRwdSended",
                      "socialBindRwdCollected", "level", "groupId", "score", "createTime", "iaps", "packHint", "packs",
                      "items", "activityDatas", "introdatas", "sectionCompleteTimestamp", "userName",
                      "sectionReward", "feedTimes", "nextFeedTime", "nextFeedSupriseTime", "_beginnerBox",
                      "iapChecker", "purcharseAccumulation", "videoMission", "dailyRecords", "dailyTicketRecords",
                      "dailyOpenDay", "dailyFirstPlayDay", "untakeRewardsRecord", "_itemInfos", "decorChapter",
                      "decorationRewrad", "decorationTimeStamp", "paid_mails", "create_version"}));
  // The older item map is still written, but empty; the counts live in _itemInfos.
  EXPECT_EQ(tree["data"]["items"], engine::Json::object());
  // The 100 coins come from the fixture's rules for a new player.
  EXPECT_EQ(tree["data"]["_itemInfos"].dump(), R"({"COIN":{"c":100,"ls":false}})");
  EXPECT_EQ(tree["data"]["DailyRewrd"].dump(), R"({"a":0,"b":0,"c":0})");
  EXPECT_EQ(tree["data"]["create_version"], 10);
}

TEST_F(UserDataFileTest, FullRecordRoundTripsToTheSameBytes) {
  auto first = NewRecord();
  FillEveryMember(*first);
  ASSERT_TRUE(first->SaveToFile());
  std::string written = Bytes(File());

  // Starts a new engine, so the second record has nothing but the file to read from.
  Restart();
  auto second = std::make_unique<UserData>(Environment());
  second->Init();
  ASSERT_TRUE(second->LoadFromFile());
  EXPECT_EQ(second->GetItemCount(ItemType::SHUFFLE), 3);
  EXPECT_EQ(second->UserId(), "user-9");
  EXPECT_EQ(second->GetVersionMap().GetVersion(), 1);
  ASSERT_TRUE(second->SaveToFile());
  // Comparing bytes also covers the members not read one by one above, and their order.
  EXPECT_EQ(Bytes(File()), written);
}

TEST_F(UserDataFileTest, ForeignKeysSurviveEverySave) {
  auto record = NewRecord();
  ASSERT_TRUE(record->SaveToFile());
  engine::Json tree = Tree(File());
  // Added after data in this tree, yet expected first in the saved file: the known members are
  // written behind the foreign ones.
  tree["from_newer_build"] = {{"x", 1}};
  tree["data"]["futureMember"] = engine::Json::array({1, 2});
  WriteText(File(), tree.dump());

  auto loaded = std::make_unique<UserData>(Environment());
  ASSERT_TRUE(loaded->LoadFromFile());
  loaded->AddItem(ItemType::COIN, 5, "test");
  ASSERT_TRUE(loaded->SaveToFile());
  engine::Json saved = Tree(File());
  EXPECT_EQ(saved["from_newer_build"]["x"], 1);
  EXPECT_EQ(saved["data"]["futureMember"], engine::Json::array({1, 2}));
  // This record was never given Init, so its 100 coins come from the file: 100 + 5 = 105.
  EXPECT_EQ(saved["data"]["_itemInfos"]["COIN"]["c"], 105);
  EXPECT_EQ(saved.begin().key(), "from_newer_build") << "unknown members stay ahead of the envelope";
}

TEST_F(UserDataFileTest, LegacyItemCountsMoveOnceWithTheirLockPreferences) {
  WriteText(File(), R"({"user_id":"u1","data":{"items":{"PRE_BONUS":4,"COIN":50,"SHUFFLE":2},"level":3}})");
  engine::Prefs& prefs = Eng().GetPrefs();
  // The preference key is the user id followed by the item name, "u1" + "PRE_BONUS", so the flag
  // is found through the user_id in the file.
  prefs.SetInt("u1PRE_BONUS", 1);
  prefs.SetInt("u1SHUFFLE", 1);  // not one of the three legacy flags: stays

  auto record = std::make_unique<UserData>(Environment());
  record->Init();
  int dirty = 0;
  // Subscribed before the load, because the event is raised while loading.
  record->OnDataDirty.Subscribe([&] { ++dirty; });
  ASSERT_TRUE(record->LoadFromFile());
  // Three items move, but the record reports itself dirty once.
  EXPECT_EQ(dirty, 1);
  EXPECT_EQ(record->GetItemCount(ItemType::PRE_BONUS), 4);
  EXPECT_TRUE(record->GetItemHistoryStatus(ItemType::PRE_BONUS));
  // The count from the file replaces the new player's 100 coins instead of adding to them.
  EXPECT_EQ(record->GetCoin(), 50);
  EXPECT_FALSE(record->GetItemHistoryStatus(ItemType::COIN));
  // The count moves like the others; it is the preference that is left where it was.
  EXPECT_EQ(record->GetItemCount(ItemType::SHUFFLE), 2);
  EXPECT_FALSE(prefs.HasKey("u1PRE_BONUS"));
  EXPECT_TRUE(prefs.HasKey("u1SHUFFLE"));
  ASSERT_TRUE(record->SaveToFile());
  // With the old map saved empty, the next load finds nothing to move.
  EXPECT_EQ(Tree(File())["data"]["items"], engine::Json::object());

  auto again = std::make_unique<UserData>(Environment());
  again->Init();
  dirty = 0;
  again->OnDataDirty.Subscribe([&] { ++dirty; });
  ASSERT_TRUE(again->LoadFromFile());
  EXPECT_EQ(dirty, 0) << "a migrated file is not migrated again";
  EXPECT_EQ(again->GetItemCount(ItemType::PRE_BONUS), 4);
}

TEST_F(UserDataFileTest, SavingKeepsThePreviousFileAsTheLastGoodCopy) {
  auto record = NewRecord();
  ASSERT_TRUE(record->SaveToFile());
  std::string first = Bytes(File());
  // The extra coin makes the two saves differ, so the backup can be told from the current file.
  record->AddItem(ItemType::COIN, 1, "t");
  ASSERT_TRUE(record->SaveToFile());
  EXPECT_EQ(Bytes(Backup()), first);
  EXPECT_NE(Bytes(File()), first);
  EXPECT_FALSE(std::filesystem::exists(dataDir_.Path() / "data.tmp"));
}

// A save that went bad in one of the ways a file goes bad.
struct BadFile {
  // The name labels the case in failure messages; spoil gets the test for its helpers and the path
  // of the file to damage.
  const char* name;
  std::function<void(RecordTest&, const std::filesystem::path&)> spoil;
};

std::vector<BadFile> BadFiles() {
  // Captured by copy below, because the returned functions outlive this local.
  auto good = [](const std::filesystem::path& p) { return engine::fileio::ReadFile(p).value_or(""); };
  return {
      {"truncated by a kill mid-write",
       [good](RecordTest&, const std::filesystem::path& p) {
         std::string bytes = good(p);
         // Half of the scrambled bytes, with the start of the file intact.
         ASSERT_TRUE(engine::fileio::WriteFileAtomic(p, bytes.substr(0, bytes.size() / 2)));
       }},
      {"garbage bytes", [](RecordTest&, const std::filesystem::path& p) {
         // The length is given because the first byte is zero, and a plain C string would end
         // there: three bytes, "garbage" and one more make 11.
         ASSERT_TRUE(engine::fileio::WriteFileAtomic(p, std::string("\x00\xFF\x13garbage\x80", 11)));
       }},
      {"empty", [](RecordTest&, const std::filesystem::path& p) { ASSERT_TRUE(engine::fileio::WriteFileAtomic(p, "")); }},
      {"not an object", [](RecordTest& t, const std::filesystem::path& p) { t.WriteText(p, "[1,2]"); }},
      {"a bad version map", [](RecordTest& t, const std::filesystem::path& p) {
         // Properly scrambled and valid JSON, so the failure comes from the version "x". The
         // socialId beside it would show up in a record that kept what it had read before giving
         // up.
         t.WriteText(p, R"({"ver_map":{"device-A":"x"},"data":{"socialId":"half"}})");
       }},
  };
}

TEST_F(UserDataFileTest, AnUnreadableSaveFallsBackToTheLastGoodCopyAndIsKeptAside) {
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    // An empty folder for each kind of damage, so the count of files set aside starts from 0 and
    // data.corrupt is a free name.
    std::filesystem::remove_all(dataDir_.Path());
    std::filesystem::create_directories(dataDir_.Path());
    auto record = NewRecord();
    record->AddItem(ItemType::COIN, 900, "t");  // 1000 coins in the older save
    ASSERT_TRUE(record->SaveToFile());
    record->AddItem(ItemType::COIN, 1, "t");
    // The second save moves the 1000-coin file to data.bak and leaves 1001 in data, the file
    // spoiled next.
    ASSERT_TRUE(record->SaveToFile());
    bad.spoil(*this, File());
    std::string spoiled = Bytes(File());

    auto loaded = NewRecord();
    ASSERT_TRUE(loaded->LoadFromFile()) << "the player is not new";
    // 1000 can come only from the backup: the spoiled save held 1001 and a new player has 100.
    EXPECT_EQ(loaded->GetCoin(), 1000);
    EXPECT_EQ(AsideCount(), 1);
    EXPECT_EQ(Bytes(dataDir_.Path() / "data.corrupt"), spoiled);
    ASSERT_TRUE(loaded->SaveToFile());
    EXPECT_EQ(Bytes(dataDir_.Path() / "data.corrupt"), spoiled) << "the bad file is never overwritten";
  }
}

TEST_F(UserDataFileTest, AnUnreadableSaveWithoutAGoodCopyStartsANewPlayerAfterMovingItAside) {
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    std::filesystem::remove_all(dataDir_.Path());
    std::filesystem::create_directories(dataDir_.Path());
    auto record = NewRecord();
    // One save leaves no earlier file to keep, so there is no data.bak to fall back to.
    ASSERT_TRUE(record->SaveToFile());
    bad.spoil(*this, File());
    std::string spoiled = Bytes(File());

    auto loaded = NewRecord();
    int loadedEvents = 0;
    // A listener takes this event to mean a stored record was read, so it must stay silent for a
    // new player.
    loaded->OnDataLoaded.Subscribe([&] { ++loadedEvents; });
    EXPECT_FALSE(loaded->LoadFromFile()) << "a new player";
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_EQ(loaded->SocialId(), "") << "nothing of a half-read record stays";
    EXPECT_EQ(loaded->Level(), 1);
    EXPECT_EQ(loaded->GetCoin(), 100);
    // The bad file was moved, not copied, which leaves its name free for the new player's first
    // save.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(Bytes(dataDir_.Path() / "data.corrupt"), spoiled);
    ASSERT_TRUE(loaded->SaveToFile());
    EXPECT_EQ(Bytes(dataDir_.Path() / "data.corrupt"), spoiled);
  }
}

TEST_F(UserDataFileTest, UnreadableMembersAreSkippedAndEverythingElseKept) {
  auto record = NewRecord();
  record->AddItem(ItemType::COIN, 400, "t");
  record->GMSetLevel(25);
  ASSERT_TRUE(record->SaveToFile());
  engine::Json tree = Tree(File());
  tree["data"]["_itemInfos"]["NO_SUCH_ITEM"] = {{"c", 3}, {"ls", false}};  // an item of a newer build
  // 99999999999 is above 4294967295, the largest 32-bit value, so it is skipped rather than cut
  // down to fit.
  tree["data"]["score"] = 99999999999;                                      // too wide for its member
  // The largest float is about 3.4e38.
  tree["data"]["purcharseAccumulation"] = 1e300;                            // beyond a float
  WriteText(File(), tree.dump());
  // Read after the edit, so both later comparisons are against the file with the bad members in
  // it.
  const std::string original = Bytes(File());

  auto loaded = NewRecord();
  ASSERT_TRUE(loaded->LoadFromFile());
  EXPECT_EQ(loaded->Level(), 25) << "a level-25 player stays at level 25";
  // 100 + 400 = 500: the bad entry beside COIN in _itemInfos does not cost the player the coins.
  EXPECT_EQ(loaded->GetCoin(), 500);
  EXPECT_EQ(loaded->Score(), 0) << "the bad member keeps its start value";
  EXPECT_TRUE(log_.Contains("[UserData] skipped _itemInfos.NO_SUCH_ITEM"));
  EXPECT_TRUE(log_.Contains("[UserData] skipped score"));
  EXPECT_TRUE(log_.Contains("[UserData] skipped purcharseAccumulation"));
  // Copied aside this time instead of moved, since the rest of the file is still usable.
  EXPECT_EQ(Bytes(dataDir_.Path() / "data.corrupt"), original) << "the original is kept aside";
  EXPECT_EQ(Bytes(File()), original) << "and the file itself stays until the next save";
  EXPECT_EQ(AsideCount(), 1);
}

TEST_F(UserDataFileTest, NoFileIsANewPlayerAndNothingIsMoved) {
  auto record = NewRecord();
  EXPECT_FALSE(record->LoadFromFile());
  EXPECT_EQ(AsideCount(), 0);
  // A missing file is the normal first start and is not logged as a failure.
  EXPECT_FALSE(log_.Contains("Failed to load file"));
}

TEST_F(UserDataFileTest, AFailingDiskKeepsTheOldFileAndLogsOnce) {
  auto record = NewRecord();
  ASSERT_TRUE(record->SaveToFile());
  std::string good = Bytes(File());
  // A folder holding that name makes opening the file for writing fail, so the save stops before
  // it touches data.
  std::filesystem::create_directory(dataDir_.Path() / "data.tmp");  // the temporary file cannot be made
  record->AddItem(ItemType::COIN, 1, "t");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(record->SaveToFile());
  // Three failures in a row give one log line, so a full disk does not flood the log.
  EXPECT_EQ(log_.Count("Failed to save file: "), 1);
  EXPECT_EQ(Bytes(File()), good);
  std::filesystem::remove(dataDir_.Path() / "data.tmp");
  EXPECT_TRUE(record->SaveToFile());
  // The coin added while saves were failing stayed in memory and reaches the file now: 100 + 1 =
  // 101.
  EXPECT_EQ(Tree(File())["data"]["_itemInfos"]["COIN"]["c"], 101);
}


TEST_F(UserDataFileTest, AFailedSerialisationWritesNothing) {
  UnwritableRecord record(Environment());
  record.Init();
  // A good save first, so there is a file and a tree to compare with after the failure.
  ASSERT_TRUE(record.SaveToFile());
  std::string good = Bytes(File());
  // A copy, because the comparison at the end needs the tree as it was before the failed save.
  engine::Json raw = record.RawTree();
  record.fail = true;
  record.AddItem(ItemType::COIN, 1, "t");
  EXPECT_FALSE(record.ToJSON().has_value());
  EXPECT_FALSE(record.SaveToFile());
  EXPECT_EQ(Bytes(File()), good);
  EXPECT_EQ(record.RawTree(), raw) << "the tree is not half-updated";
}

TEST_F(UserDataFileTest, ARecordFromTheServerIsTakenWholeOrNotAtAll) {
  auto record = NewRecord();
  record->SetUserId("u1");
  // user_id and score are valid and stand ahead of the bad level, so a record that took members as
  // it read them would change before the refusal.
  engine::Json bad = engine::Json::parse(R"({"user_id":"other","data":{"score":9,"level":"x","decorChapter":1e30}})");
  EXPECT_FALSE(record->FromJSON(&bad));
  EXPECT_EQ(record->UserId(), "u1");
  EXPECT_EQ(record->Score(), 0);
  // Leaving members out is allowed, unlike giving them a wrong type; the coins are absent here and
  // stay at 100.
  engine::Json good = engine::Json::parse(R"({"user_id":"other","ver_map":{"device-B":4},"data":{"score":9}})");
  EXPECT_TRUE(record->FromJSON(&good));
  EXPECT_EQ(record->UserId(), "other");
  EXPECT_EQ(record->Score(), 9);
  EXPECT_EQ(record->GetVersionMap().GetVersion("device-B"), 4);
  EXPECT_EQ(record->GetCoin(), 100) << "missing members keep their values";
}

}  // namespace
