// The rewarded-video books: watches left and cool-downs per key under the payer tier's daily cap, UTC
// days of the device clock, the saved records, and a rewarded close counted and announced.
#include "monetize/video_book.h"

#include <gtest/gtest.h>

#include "advert_fixture.h"
#include "engine/io/prefs.h"
#include "foundation/context/game_context.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"

namespace {

using advert_test::AdvertTest;
using monetize::VideoBook;

class VideoBookTest : public AdvertTest {
 protected:
  void SetUp() override {
    AdvertTest::SetUp();
    Start();
  }
  VideoBook& Books() { return VideoBook::Current(); }
  int Left(const char* key) {
    int left = 0;
    Books().GetVideoInfo(key, left);
    return left;
  }
  std::string Stored() { return KivSDK::GameContext::Current().Prefs().GetString(VideoBook::kRecordKey); }
};

TEST_F(VideoBookTest, FirstWatchCapAndCoolDownThenTheUtcDayTurns) {
  // "video_coin": WatchCd 300, MaxTimesFree 6.
  int left = 0;
  EXPECT_EQ(Books().GetVideoInfo("video_coin", left), 0);
  EXPECT_EQ(left, 1);  // never watched: one, not the cap
  EXPECT_EQ(Books().WatchOnce("video_coin", left), 300);
  EXPECT_EQ(left, 5);
  Advance(100);
  EXPECT_EQ(Books().GetVideoInfo("video_coin", left), 200);
  // A watch just before midnight UTC and one just after: a new day starts at 1.
  SetNow(1709337599);  // 2024-03-01 23:59:59
  Books().WatchOnce("video_coin", left);
  EXPECT_EQ(left, 4);
  SetNow(1709337601);
  Books().WatchOnce("video_coin", left);
  EXPECT_EQ(left, 5);
  // The clock moved back a day: the stamp restarts now, the full cool-down and no watch counted.
  SetNow(1709337601 - 86400);
  EXPECT_EQ(Books().GetVideoInfo("video_coin", left), 300);
  EXPECT_EQ(left, 6);
}

TEST_F(VideoBookTest, KeysOutsideTheSevenAndTheTesterSwitch) {
  int left = 0;
  EXPECT_EQ(Books().GetVideoInfo("coin", left), -1);  // the slot Coin has no key
  EXPECT_EQ(left, -1);
  EXPECT_EQ(Books().WatchOnce("nope", left), -1);
  EXPECT_EQ(left, -1);
  EXPECT_TRUE(Books().Order().empty());
  Books().IgnoreCDandLimit = true;
  EXPECT_EQ(Books().GetVideoInfo("video_coin", left), -1);
  EXPECT_EQ(left, 100);
}

TEST_F(VideoBookTest, DailyCapByPayerTier) {
  VTableVideo::EntryPtr row = Books().GetConfig("video_coin");
  ASSERT_NE(row, nullptr);
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  ASSERT_NE(config, nullptr);
  struct Case {
    const char* name;
    bool bought, normal, special;
    float paid;
    int cap;
  };
  const float special = static_cast<float>(config->SpecialPettyPaid), petty = static_cast<float>(config->PettyPaid);
  for (Case c : {
           Case{"no purchase", false, false, false, 0, row->MaxTimesFree},
           Case{"only beginner packs", true, false, true, 5, row->MaxTimesSpecial},
           Case{"special and normal, below", true, true, true, special - 0.01f, row->MaxTimesSpecialLess},
           Case{"special and normal, equal", true, true, true, special, row->MaxTimesSpecialMore},
           Case{"normal only, below", true, true, false, petty - 0.01f, row->MaxTimesNoSpecialLess},
           Case{"normal only, equal", true, true, false, petty, row->MaxTimesNoSpecialMore},
       }) {
    SCOPED_TRACE(c.name);
    record_->Members().iaps.clear();
    if (c.bought) record_->Members().iaps.emplace_back();
    record_->Derived().ActivedNormal = c.normal;
    record_->Derived().ActivedBeginner = c.special;
    record_->Members().purcharseAccumulation = c.paid;
    EXPECT_EQ(Books().DailyCap(*row), c.cap);
  }
}

TEST_F(VideoBookTest, RecordsRoundTripAndBadOnesAreDropped) {
  int left = 0;
  Books().WatchOnce("ratio", left);
  Books().WatchOnce("video_coin", left);
  const std::string saved = Stored();
  EXPECT_EQ(saved, "{\"list\":[{\"ID\":\"ratio\",\"Stamp\":1709280000,\"Times\":1},"
                   "{\"ID\":\"video_coin\",\"Stamp\":1709280000,\"Times\":1}]}");
  Restart();
  SetUp();
  EXPECT_EQ(Books().Order(), (std::vector<std::string>{"ratio", "video_coin"}));
  EXPECT_EQ(Left("ratio"), 4);

  // One bad element, one unknown key and one out of range: each dropped, the rest kept.
  KivSDK::GameContext::Current().Prefs().SetString(
      VideoBook::kRecordKey,
      "{\"list\":[{\"ID\":\"gone\",\"Stamp\":1,\"Times\":1},{\"ID\":\"ratio\",\"Stamp\":\"x\",\"Times\":1},"
      "{\"ID\":\"ratio3\",\"Stamp\":99999999999,\"Times\":1},{\"ID\":\"video_coin\",\"Stamp\":1709280000,\"Times\":2}]}");
  monetize::VideoBook fresh;
  fresh.Init(record_.get());
  EXPECT_EQ(fresh.Order(), std::vector<std::string>{"video_coin"});
  // An unparsable record: logged, no records.
  KivSDK::GameContext::Current().Prefs().SetString(VideoBook::kRecordKey, "{\"list\":[");
  monetize::VideoBook broken;
  broken.Init(record_.get());
  EXPECT_TRUE(broken.Order().empty());
  EXPECT_TRUE(log_.Contains("__GameVideoData"));
}

TEST_F(VideoBookTest, ARewardedCloseIsCountedAfterScreensHearItAndAnnounced) {
  std::vector<int> seenByScreen;
  auto screen = VEventManager::Instance()->Listen<GameEvents::OnRewardedVideoAdClosed>(
      [&](GameEvents::OnRewardedVideoAdClosed&) { seenByScreen.push_back(Left("ratio")); });
  Send(GameEvents::OnRewardedVideoAdClosed::Create(RvSlot::RATIO, true, 1));
  Send(GameEvents::OnRewardedVideoAdClosed::Create(RvSlot::RATIO, false, -1));  // not rewarded: nothing
  EXPECT_EQ(seenByScreen, (std::vector<int>{1, 4}));
  EXPECT_EQ(Left("ratio"), 4);
  EXPECT_NE(std::find(heard_.begin(), heard_.end(), "refresh ratio 4"), heard_.end());
}

}  // namespace
