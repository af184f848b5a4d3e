// The reward dialog on the real dialog stack and its scene file, manual clock: rewards granted at
// opening, the video multiplier (a fake advert layer, its videos answered by the test), coin flights on
// collect, and collect reached twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "daily/daily_dialogs.h"
#include "daily/reward/main_reward_dialog.h"
#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/record_fixture.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/video_mgr.h"
#include "levelmap/port_fakes.h"
#include "support/fake_ports.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace {

// Drives the reward dialog from opening to closing and compares what the player owns with what the
// screen shows. A dialog test fills a GenericRewardArgs, Open pushes the dialog and hands it the
// args, and Seconds moves the clock through its clips. The listeners copy flight requests into
// `flights` and count pauses and resumes, while the args' callbacks bump the other counters. A
// recorded flight does not arrive until Land runs its action, so a test can look at the moment
// between collect and arrival. The counters belong to the fixture and add up over the dialogs of
// one test.
class RewardDialogTest : public record_test::RecordTest {
 protected:
  void SetUp() override {
    Frames(1);
    record = NewRecord();
    VUserDataLogic::Context().record = record.get();
    ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    ui::InitUiFramework();
    daily::InitDailyDialogs();
    manager = VUIManager::LoadRoot();
    ASSERT_NE(manager, nullptr);
    tracking = Plugged<FakeTracking>();
    VEventManager* bus = VEventManager::Instance();
    listeners = {
        bus->Listen<GameEvents::IconFlyAnim>([this](GameEvents::IconFlyAnim& e) { flights.push_back(e.param); }),
        bus->Listen<GameEvents::UserResSyncPause>([this](GameEvents::UserResSyncPause&) { ++pauses; }),
        bus->Listen<GameEvents::UserResSyncResume>([this](GameEvents::UserResSyncResume&) { ++resumes; }),
    };
  }
  void TearDown() override {
    // The listener lambdas hold `this`, so their handles are dropped before the fixture's members
    // are destroyed.
    listeners.clear();
    // The context holds a plain pointer to a record that the fixture owns, so it is cleared before
    // the unique_ptr frees the record.
    VUserDataLogic::Context().record = nullptr;
  }

  // A pushed dialog, initialised, its open clip played out.
  MainRewardDialog* Open(std::shared_ptr<GenericRewardArgs> args) {
    // The callbacks go in before the args are moved into the dialog, and they replace those the
    // caller may have set. The caller's shared pointer still refers to the same args.
    args->onCollect = [this] { ++collects; };
    args->onCloseFinished = [this] { ++closeFinished; };
    args->onFlyFinished = [this] { ++flyFinished; };
    auto* dialog = manager->PushDialog<MainRewardDialog>(MainRewardDialog::kAssetName, "Main_Reward_appear_box03");
    if (!dialog) return nullptr;
    dialog->Initialize(std::move(args));
    Seconds(1);
    return dialog;
  }
  static std::shared_ptr<GenericRewardArgs> Chest() {
    auto args = std::make_shared<GenericRewardArgs>();
    args->titleTID = "TID_CODE_REWARD_SECTION_TITLE";
    args->reason = "section";
    return args;
  }
  void Seconds(double s) { Eng().StepSeconds(s); }
  int64_t Coins() { return record->GetCoin(); }
  // Lets every flight so far arrive.
  void Land() {
    // The list is not emptied afterwards, so a second call would run the same actions again.
    for (const auto& flight : flights)
      if (flight.action) flight.action();
  }
  // A null component counts as not shown.
  static bool Shown(engine::Component* c) { return c && c->gameObject().ActiveSelf(); }
  // Cells stand under contentRoot in the order the rewards were appended. Nothing here checks for
  // null, so the cell must exist.
  static std::string CellText(MainRewardDialog* d, int i) {
    engine::GameObject& content = d->View()->contentRoot->gameObject();
    return content.Child(i)->GetComponentInChildren<engine::Text>()->GetText();
  }
  static std::string ChildText(engine::Component* c, int i) {
    return c->gameObject().Child(i)->GetComponentInChildren<engine::Text>(true)->GetText();
  }
  int Count(const std::string& name) const { return static_cast<int>(tracking->Named(name).size()); }
  void Send(std::shared_ptr<VGameEvent> e) { VEventManager::Instance()->Send(e); }

  std::unique_ptr<UserData> record;
  VUIManager* manager = nullptr;
  std::vector<std::shared_ptr<VEventListener>> listeners;
  std::vector<GameEvents::IconFlyAnim::Param> flights;
  FakeTracking* tracking = nullptr;  // owned by the ports
  int pauses = 0, resumes = 0, collects = 0, closeFinished = 0, flyFinished = 0;
};

// Follows one reward through the multiplier: 100 coins are paid at opening, 300 are promised on
// the button, and a paid video adds the missing 200. The balance, the number in the cell and the
// flight are checked apart because they change at different times.
TEST_F(RewardDialogTest, HundredCoinsTimesThreeWithAPaidVideo) {
  // Plugged in before the dialog opens: without an advert source the video button stays hidden, as
  // CollectTwicePaysAndFliesOnce shows.
  FakeAdverts* adverts = Plugged<FakeAdverts>();
  const int64_t before = Coins();
  auto chest = Chest();
  chest->AppendReward(ItemType::COIN, 100);
  MainRewardDialog* dialog = Open(chest);
  ASSERT_NE(dialog, nullptr);
  MainRewardView* v = dialog->View();

  EXPECT_EQ(Coins(), before + 100) << "granted as the dialog opens";
  EXPECT_EQ(pauses, 1) << "the coin counter holds its old value";
  EXPECT_EQ(CellText(dialog, 0), "100");
  ASSERT_TRUE(Shown(v->btnVideo.Get()));
  EXPECT_EQ(dialog->VideoKey(), "ratio3");
  EXPECT_EQ(v->btnVideo->gameObject().Find("num")->GetComponent<engine::Text>()->GetText(), "\u00D7 300");
  // While a video is on offer, collecting is the lesser choice: the grey button with the blue
  // label. Without an offer it is the blue button with the green label, as the mixed reward test
  // checks.
  EXPECT_TRUE(Shown(v->txtCollectButtonBlue.Get()));
  EXPECT_FALSE(Shown(v->txtCollectButtonGreen.Get()));
  EXPECT_EQ(v->CollectButton->gameObject().GetComponent<engine::Image>()->GetSprite(),
            engine::Sprites::Get().Load("Sprites/Common/btn_grey"));
  EXPECT_EQ(Count("video_entry"), 1);
  EXPECT_TRUE(dialog->GetTouchEnabled());

  // A video that closes unpaid only unlocks touch; another slot's paid video changes nothing.
  v->btnVideo->Click();
  EXPECT_EQ(adverts->pending, std::vector<RvSlot>{RvSlot::RATIO3});
  EXPECT_EQ(Count("video_btn_tap"), 1);
  EXPECT_FALSE(dialog->GetTouchEnabled());
  EXPECT_EQ(adverts->AnswerPending(false), 1);
  EXPECT_TRUE(log_.Contains("can not play video left:3"));
  EXPECT_TRUE(dialog->GetTouchEnabled());
  EXPECT_TRUE(Shown(v->btnVideo.Get()));
  // Both events report a paid video, but for slots other than the RATIO3 this dialog asked for.
  // The two seconds that follow are longer than the whole count of 0.3 + 1.25 s, so a count
  // started by mistake would show in the balance.
  Send(GameEvents::OnRewardedVideoAdClosed::Create(RvSlot::RATIO, true, 2));
  Send(GameEvents::OnRewardedVideoAdClosed::Create(RvSlot::Video_Coin, true, 2));
  Seconds(2);
  EXPECT_TRUE(Shown(v->btnVideo.Get()));
  EXPECT_EQ(Coins(), before + 100);

  v->btnVideo->Click();
  EXPECT_EQ(adverts->AnswerPending(), 1);
  EXPECT_FALSE(Shown(v->btnVideo.Get()));
  EXPECT_FALSE(Shown(v->CollectButton.Get()));
  // Touch stays locked after a paid video, unlike after the unpaid one, because the count and the
  // collect that follows run without the player.
  EXPECT_FALSE(dialog->GetTouchEnabled());
  // The count waits 0.3 s and then runs for 1.25 s, so 0.925 s is its middle. The cell must show a
  // number between the two ends, while the balance already has the full 300.
  Seconds(0.3 + 1.25 / 2);
  const int halfway = std::stoi(CellText(dialog, 0));
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 300);
  EXPECT_EQ(Coins(), before + 300) << "the extra 200 granted when the count starts";
  // Sent in the middle of the count, with the right slot and marked paid: a second grant would
  // bring the balance to 500 or more.
  Send(GameEvents::OnRewardedVideoAdClosed::Create(RvSlot::RATIO3, true, 0));  // earned once per dialog
  // The other half of the count and 0.05 s to spare, so that the last step and the automatic
  // collect have both run.
  Seconds(1.25 / 2 + 0.05);
  EXPECT_EQ(CellText(dialog, 0), "300");
  EXPECT_EQ(Coins(), before + 300);

  // Collect ran by itself: the extra 200 fly, not granted again.
  ASSERT_EQ(flights.size(), 1u);
  // The flight carries 300 - 100 = 200 coins, and its reason is that of the doubled chest, not the
  // "section" given in the args.
  EXPECT_EQ(flights[0].count, 200);
  EXPECT_EQ(flights[0].reason, "level_chest_double");
  // The coins are in the record already, so the flight must not add them when it arrives.
  EXPECT_FALSE(flights[0].modifyItemCount);
  EXPECT_EQ(collects, 1);
  EXPECT_EQ(flyFinished, 0);
  Land();
  EXPECT_EQ(flyFinished, 1);
  EXPECT_EQ(resumes, 1);
  // Closing takes time of its own; the finished callback and the empty stack are checked after it.
  Seconds(1);
  EXPECT_EQ(closeFinished, 1);
  EXPECT_EQ(manager->DialogCount(), 0);
  EXPECT_EQ(Coins(), before + 300);
}

TEST_F(RewardDialogTest, AMixedRewardShowsNoMultiplierAndFliesOnlyItsCoins) {
  // With adverts available, a missing video button can be put down to the mixed reward alone.
  Plugged<FakeAdverts>();
  const int64_t coins = Coins();
  const int64_t hints = record->GetItemCount(ItemType::RANDOM_HINT);
  auto chest = Chest();
  // Four rewards are appended and two survive: NONE is dropped in spite of its count of 5, and
  // SHUFFLE because its count is 0.
  chest->AppendReward(ItemType::COIN, 50).AppendReward(ItemType::RANDOM_HINT, 2).AppendReward(ItemType::NONE, 5)
      .AppendReward(ItemType::SHUFFLE, 0);
  MainRewardDialog* dialog = Open(chest);
  ASSERT_NE(dialog, nullptr);
  MainRewardView* v = dialog->View();
  ASSERT_EQ(v->contentRoot->gameObject().ChildCount(), 2) << "NONE and non-positive counts never enter the list";
  EXPECT_FALSE(Shown(v->btnVideo.Get()));
  EXPECT_TRUE(Shown(v->txtCollectButtonGreen.Get()));
  EXPECT_FALSE(Shown(v->txtCollectButtonBlue.Get()));
  EXPECT_EQ(v->CollectButton->gameObject().GetComponent<engine::Image>()->GetSprite(),
            engine::Sprites::Get().Load("Sprites/Common/btn_blue"));
  EXPECT_EQ(Count("video_entry"), 0);
  // A coin cell shows the bare number, and a booster cell puts a multiplication sign before its
  // count.
  EXPECT_EQ(CellText(dialog, 0), "50");
  EXPECT_EQ(CellText(dialog, 1), "\u00D7 2");
  auto* hintImage = v->contentRoot->gameObject().Child(1)->GetComponentInChildren<engine::Image>();
  EXPECT_EQ(hintImage->GetSprite(), engine::Sprites::Get().Load("Icon/booster_random_hint_big"));
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(record->GetItemCount(ItemType::RANDOM_HINT), hints + 2);

  v->CollectButton->Click();
  // Two rewards are collected but one flight is asked for: the hints were paid at opening and do
  // not fly.
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].count, 50);
  EXPECT_EQ(flights[0].reason, "section");
  EXPECT_EQ(flyFinished, 0);
  Land();
  EXPECT_EQ(flyFinished, 1);
  EXPECT_EQ(Coins(), coins + 50);
}

TEST_F(RewardDialogTest, AFlightThatLandsAtOnceStillEndsTheFlightsOnce) {
  // With no coin counter on screen a flight arrives as it is asked for, before the next reward is seen.
  listeners.push_back(VEventManager::Instance()->Listen<GameEvents::IconFlyAnim>([](GameEvents::IconFlyAnim& e) {
    // Runs the action inside the Send, while the dialog is still going through its rewards. The
    // end of the flights must be reported neither early nor a second time when the hint that
    // follows turns out not to fly.
    if (e.param.action) e.param.action();
  }));
  auto chest = Chest();
  chest->AppendReward(ItemType::COIN, 30).AppendReward(ItemType::RANDOM_HINT, 1);
  MainRewardDialog* dialog = Open(chest);
  ASSERT_NE(dialog, nullptr);
  dialog->View()->CollectButton->Click();
  EXPECT_EQ(flyFinished, 1);

  auto boosters = Chest();
  boosters->AppendReward(ItemType::SHUFFLE, 2);
  // Clears away the first dialog. Since `flyFinished` is kept over both, the 2 below means one
  // more call for the boosters.
  manager->ClearAllDialogs();
  dialog = Open(boosters);
  ASSERT_NE(dialog, nullptr);
  dialog->View()->CollectButton->Click();
  EXPECT_EQ(flyFinished, 2) << "no coins: at once";
}

TEST_F(RewardDialogTest, CollectTwicePaysAndFliesOnce) {
  auto chest = Chest();
  chest->AppendReward(ItemType::COIN, 100);
  const int64_t before = Coins();
  MainRewardDialog* dialog = Open(chest);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(Shown(dialog->View()->btnVideo.Get())) << "no rewarded video without an advert source";
  // A second tap while the dialog closes, then the back key (which a closing dialog no longer hears).
  dialog->View()->CollectButton->Click();
  dialog->View()->CollectButton->Click();
  // Called directly rather than through the stack, so the dialog itself has to ignore it.
  dialog->OnBackKey();
  EXPECT_EQ(flights.size(), 1u);
  EXPECT_EQ(collects, 1);
  // The two taps are tracked and the back key adds nothing, whereas the flight and the collect
  // callback happen once.
  EXPECT_EQ(Count("level_clear_record"), 2) << "tracked on every collect";
  Seconds(1);
  EXPECT_EQ(closeFinished, 1);
  EXPECT_EQ(Coins(), before + 100);
}

TEST_F(RewardDialogTest, ComesOutOfTheChestHidesItAndShowsItAgainOnCollect) {
  engine::GameObject* chestOnMap = engine::GameObject::Create("Chest");
  chestOnMap->transform().SetPosition({240, 300, 0});
  auto chest = Chest();
  chest->AppendReward(ItemType::COIN, 10);
  // Open is not used here because it lets a second pass, and the move out of the chest has to
  // start straight after Initialize.
  auto* dialog = manager->PushDialog<MainRewardDialog>(MainRewardDialog::kAssetName, "Main_Reward_appear_box02");
  ASSERT_NE(dialog, nullptr);
  dialog->Initialize(chest);
  dialog->PlayRewardComeAni(&chestOnMap->transform());
  // Read before any time passes: the dialog already stands at the chest's position, and the chest
  // is still visible.
  const engine::Vector3 start = dialog->transform().Position();
  EXPECT_NEAR(start.x, 240, 0.01);
  EXPECT_NEAR(start.y, 300, 0.01);
  EXPECT_TRUE(chestOnMap->ActiveSelf());
  // The move starts after 0.1 s and lasts `showTime`; the extra 0.05 s makes sure that its last
  // step has run.
  Seconds(0.1 + dialog->View()->showTime + 0.05);
  EXPECT_FALSE(chestOnMap->ActiveSelf()) << "the chest seems to become the dialog";
  const engine::Vector3 settled = dialog->transform().LocalPosition();
  EXPECT_NEAR(settled.x, 0, 0.01);
  EXPECT_NEAR(settled.y, 0, 0.01);
  Seconds(1);
  dialog->View()->CollectButton->Click();
  EXPECT_TRUE(chestOnMap->ActiveSelf());
}

TEST_F(RewardDialogTest, EntryChoosesTitlePictureAndVideoKey) {
  struct Case {
    GenericRewardArgs::EEntry entry;
    bool pro;
    std::string sprite;
    std::string key;
  };
  const std::vector<Case> cases = {
      {GenericRewardArgs::EEntry::level, true, "Sprites/Reward/title_level", "ratio3"},
      {GenericRewardArgs::EEntry::level, false, "Sprites/Reward/title_pro", "ratio3"},
      {GenericRewardArgs::EEntry::dailyReward, false, "Sprites/Reward/title_daily", "ratio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    auto args = Chest();
    args->entry = c.entry;
    args->isRewardPro = c.pro;
    args->AppendReward(ItemType::COIN, 10);
    MainRewardDialog* dialog = Open(args);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->View()->imgTitle->GetSprite(), engine::Sprites::Get().Load(c.sprite));
    EXPECT_EQ(dialog->VideoKey(), c.key);
    // The stack is emptied and given a second, so that the next case starts without the previous
    // dialog.
    manager->ClearAllDialogs();
    Seconds(1);
  }
  // The video chest builds its cells in its own view: this dialog refuses it and grants nothing.
  const int64_t before = Coins();
  auto video = Chest();
  video->entry = GenericRewardArgs::EEntry::video_coin_reward;
  video->AppendReward(ItemType::COIN, 10);
  MainRewardDialog* dialog = Open(video);
  // The dialog is pushed before Initialize refuses the args, so Open still returns it; it then
  // takes itself off the stack.
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(log_.Contains("video_coin_reward"));
  EXPECT_EQ(Coins(), before);
  Seconds(1);
  EXPECT_EQ(manager->DialogCount(), 0);
  EXPECT_TRUE(flights.empty());
}

TEST_F(RewardDialogTest, WithoutAnAdvertLayerNoKeyHasWatchesLeft) {
  // Starts at a value that neither answer uses, which proves that the call writes it: 0 for a
  // known key without adverts, -1 for an unknown key.
  int remaining = 7;
  VideoMgr::GetVideoInfo("ratio3", remaining);
  EXPECT_EQ(remaining, 0);
  EXPECT_FALSE(VideoMgr::RvEnabled("ratio3"));
  VideoMgr::GetVideoInfo("no_such_key", remaining);
  EXPECT_EQ(remaining, -1);
  EXPECT_EQ(VideoMgr::SlotOf("feed_surprise"), RvSlot::FEED_SURPRISE);
  ASSERT_NE(VideoMgr::GetConfig("ratio3"), nullptr);
  EXPECT_EQ(VideoMgr::GetConfig("ratio3")->RewardParm, 3);
}

}  // namespace
