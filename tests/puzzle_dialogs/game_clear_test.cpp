// The level-clear dialog pushed as the flow does after a clear (the next level already unlocked): big
// and normal clears, the group's stars and the claw, the pop-up run, the way on (next level, the map at
// a section's end or when a map feature unlocks, the next master level), the interstitial request with
// the tutorial's triggers after it, the beginner box and the back key.
#include <algorithm>

#include "puzzle_dialogs/game_clear_dialog.h"
#include "round_fixture.h"

namespace {

// Each test calls Clear to set the player's level, plug the fakes and push the dialog, then lets
// time pass, continues and reads the recorded requests. The order of those requests and the
// adverts counted tell which way on was taken.
class GameClearTest : public round_test::RoundTest {
 protected:
  void SetUp() override {
    // A map feature unlocks at 16 only (the shipped table also has one at 10).
    LoadTables({{"map_unlock", "1\t16\t\n"}});
  }
  // Clears `level` as `type`, the player now at `playerLevel`.
  VGameClearDialog* Clear(int level, GameType type, int playerLevel) {
    // The player's level is set before the dialog is initialised, as it decides which stars are
    // already lit and whether the clear counts as new. The fakes go in after it and before the
    // push, so the dialog finds them from its first step.
    Start(playerLevel);
    adverts = Plugged<FakeAdverts>();
    daily = Plugged<FakeDaily>();
    // Copied at this point, so a test has to set passedToday before it calls Clear.
    daily->allPassed = passedToday;
    tutorial = Plugged<FakeTutorial>();
    play = std::make_unique<GamePlayData>(services);
    play->GameType = type;
    play->LevelId = level;
    play->SectionId = VTableUtil::GetSectionIdByLevel(level);
    // The dictionary button hands on the found words and then the extra ones, so this order comes
    // back as "cat act tac".
    play->foundWords = {"cat", "act"};
    play->FoundExtraWords = {"tac"};
    auto* d = Push<VGameClearDialog>(VGameClearDialog::AssetName);
    // The dialog gets a raw pointer. The play data is therefore a member of the fixture and stays
    // alive while the test runs.
    d->InitWithData(play.get());
    return d;
  }
  std::vector<bool> Stars(VGameClearDialog* d) {
    std::vector<bool> on;
    for (const auto& star : d->View()->goLevels) on.push_back(star->ActiveSelf());
    return on;
  }
  // A missing Animation component also gives false, so a wrong object looks the same as a clip
  // that is not playing.
  bool Playing(engine::GameObject* o, const char* clip) {
    auto* animation = o->GetComponent<engine::Animation>();
    return animation && animation->IsPlaying(clip);
  }
  void Continue(VGameClearDialog* d) { d->View()->btnTapContinue->Click(); }
  // Counts requests for the LEVEL slot alone; a test that wants no advert of any kind looks at the
  // list itself.
  int Interstitials() const { return static_cast<int>(std::count(adverts->interstitials.begin(),
                                                                   adverts->interstitials.end(), AdSlot::LEVEL)); }

  bool passedToday = false;
  // Owned by the ports, plugged by Clear.
  FakeAdverts* adverts = nullptr;
  FakeDaily* daily = nullptr;
  FakeTutorial* tutorial = nullptr;
  // Declared before play, which is built from it, so it is destroyed after play.
  PlayServices services;
  std::unique_ptr<GamePlayData> play;
};

// Groups hold three levels, so 9 closes the group 7 to 9 and 10 opens the next. The stars for 7
// and 8 are lit from the start, and the third waits for the claw.
TEST_F(GameClearTest, TheGroupsLastLevelIsABigClearWithTheClawThenTheNextLevel) {
  VGameClearDialog* d = Clear(9, GameType::NEWEST, 10);
  EXPECT_TRUE(d->IsBigClear());
  EXPECT_TRUE(d->View()->skelPlay->gameObject().ActiveSelf());
  EXPECT_FALSE(d->View()->skelPlayNormal->gameObject().ActiveSelf());
  EXPECT_TRUE(Playing(&d->gameObject(), "game_level_clear_open"));
  EXPECT_EQ(Stars(d), (std::vector<bool>{true, true, false})) << "the cleared level's star comes with the claw";
  EXPECT_FALSE(d->GetTouchEnabled());
  EXPECT_TRUE(d->View()->goClearLevel->ActiveSelf());
  Seconds(0.9);
  EXPECT_EQ(Stars(d), (std::vector<bool>{true, true, true}));
  // The clip runs on the star's parent, not on the star, which was inactive until the claw brought
  // it.
  EXPECT_TRUE(Playing(d->View()->goLevels[2]->Parent(), "game_level_clear_gouzhua_appear"));
  EXPECT_EQ(Played("level_clear_get_claw"), 1);
  Frames(2);
  EXPECT_TRUE(d->GetTouchEnabled());
  EXPECT_TRUE(d->View()->btnTapContinue->Interactable());
  Seconds(3);
  // By now the opening animation on track 0 has played out and handed over to the idle one.
  EXPECT_EQ(d->View()->skelPlay->AnimationState()->GetCurrent(0)->animationName, "idle");

  Tap(d->View()->btnDic);
  EXPECT_EQ(requests.back(), "dict btn cat act tac");
  Continue(d);
  EXPECT_EQ(Tracked().front(), "level_clear_record step=tap_continue");
  Seconds(1);
  EXPECT_EQ(requests.back(), "puzzle 10 Game_Clear_Dialog");
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(manager->DialogCount(), 0);
  EXPECT_TRUE(log_.Contains("[game clear ad] adshowinter callback"));
}

// Level 10 is the first of its group, so the smaller clear has its own skeleton, opening clip,
// closing clip and idle animation. All four have to switch together.
TEST_F(GameClearTest, TheOtherLevelsOfAGroupAreANormalClear) {
  VGameClearDialog* d = Clear(10, GameType::NEWEST, 11);
  EXPECT_FALSE(d->IsBigClear());
  EXPECT_TRUE(Playing(&d->gameObject(), "game_level_clear_nomal_open"));
  EXPECT_TRUE(d->View()->skelPlayNormal->gameObject().ActiveSelf());
  EXPECT_EQ(d->View()->CloseAnimName(), "game_level_clear_nomal_close");
  Seconds(3);
  EXPECT_EQ(d->View()->skelPlayNormal->AnimationState()->GetCurrent(0)->animationName, "idle_nomal");
}

TEST_F(GameClearTest, ASectionsLastLevelGoesToTheMapWithTheNewSectionFlagAndNoAdvert) {
  VGameClearDialog* d = Clear(12, GameType::NEWEST, 13);
  Seconds(1);
  Continue(d);
  // Two checks bracket the delay: at 0.15 s nothing has been asked for, and at 0.25 s the map has.
  Seconds(0.15);
  EXPECT_EQ(Requested("map"), 0) << "0.2 s after continue";
  Seconds(0.1);
  EXPECT_EQ(requests.back(), "map 13 new Game_Clear_Dialog");
  // The list is checked for all slots, not just the level one, since the way to a new section asks
  // for no interstitial.
  EXPECT_TRUE(adverts->interstitials.empty());
}

// The table loaded in SetUp has a feature at 16, the level reached by clearing 15. Unlike at a
// section's end, the advert comes first and the map request has no "new" in it.
TEST_F(GameClearTest, AMapFeatureAtTheNextLevelGoesToTheMapAfterTheAdvert) {
  VGameClearDialog* d = Clear(15, GameType::NEWEST, 16);
  Seconds(1);
  Continue(d);
  Seconds(1);
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(requests.back(), "map 16 Game_Clear_Dialog");
}

// The player is at 20, so the whole group 4 to 6 is already passed and the claw has nothing to
// bring: it rests on the second star, level 5, without its sound. The way on follows the replayed
// level to 6, not the player's level.
TEST_F(GameClearTest, AReplayShowsItsStarsAtOnceAndMovesToTheLevelAfterIt) {
  VGameClearDialog* d = Clear(5, GameType::REPLAY, 20);
  EXPECT_EQ(Stars(d), (std::vector<bool>{true, true, true}));
  Seconds(0.6);
  EXPECT_TRUE(Playing(d->View()->goLevels[1]->Parent(), "game_level_clear_gouzhua_idle"));
  EXPECT_EQ(Played("level_clear_get_claw"), 0);
  Continue(d);
  Seconds(1);
  EXPECT_EQ(requests.back(), "puzzle 6 Game_Clear_Dialog");
}

TEST_F(GameClearTest, AMasterClearWithTodaysDailyPassedOffersNoDailyButton) {
  passedToday = true;
  VGameClearDialog* d = Clear(VTableUtil::MaxLevelID() + 1, GameType::MASTER, VTableUtil::MaxLevelID() + 1);
  EXPECT_TRUE(d->IsBigClear());
  EXPECT_FALSE(d->View()->goLevelRoot->ActiveSelf());
  EXPECT_TRUE(d->View()->goClearMaster->ActiveSelf());
  Seconds(1);
  EXPECT_FALSE(d->View()->btnDailyEntry->gameObject().ActiveSelf());
  // With the daily button hidden, the continue button is enlarged to 5000 by 5000 units.
  EXPECT_EQ(dynamic_cast<engine::RectTransform&>(d->View()->btnContinue->transform()).SizeDelta(), engine::Vector2(5000, 5000));
  Continue(d);
  Seconds(1);
  EXPECT_EQ(Interstitials(), 1);
  // The level asked for is the one the player is at, which here is the same number as the level
  // just cleared.
  EXPECT_EQ(requests.back(), "puzzle " + std::to_string(VTableUtil::MaxLevelID() + 1) + " Game_Clear_Dialog");
}

TEST_F(GameClearTest, TheBackKeyContinuesOnceAndOnlyAfterTheOpenClip) {
  VGameClearDialog* d = Clear(10, GameType::NEWEST, 11);
  manager->OnBackKey();
  Seconds(0.3);
  EXPECT_EQ(manager->DialogCount(), 1) << "ignored during the open clip";
  EXPECT_FALSE(d->CanBack());
  Seconds(0.5);
  EXPECT_TRUE(d->CanBack());
  // Two presses in a row: the first continues and the second must be ignored, or the level would
  // be requested twice and the tracking would hold more than two entries.
  manager->OnBackKey();
  manager->OnBackKey();
  Seconds(1);
  EXPECT_EQ(Requested("puzzle 11"), 1);
  EXPECT_EQ(Tracked().size(), 2u) << "tap_continue and the fresh continue, once each";
}

}  // namespace

namespace {

// After continue: the pop-up run had the cleared level; the tutorial hears the clear once the dialog has
// closed, and the closed interstitial unless the map comes next.
struct WayOnCase {
  const char* name;
  int level;
  bool advertLayer;
  std::vector<IntroTrigger> heard;
};

class ClearWayOn : public GameClearTest, public testing::WithParamInterface<WayOnCase> {};

TEST_P(ClearWayOn, TellsThePopupsAndTheTutorial) {
  const WayOnCase& c = GetParam();
  VGameClearDialog* d = Clear(c.level, GameType::NEWEST, c.level + 1);
  // Clear plugs a fake advert layer, so it can be taken out only afterwards. The port owned that
  // fake, which is why the fixture's pointer is cleared as well.
  if (!c.advertLayer) {
    Ports::All().Plug(std::unique_ptr<IAdverts>());
    adverts = nullptr;
  }
  Seconds(1);
  EXPECT_EQ(Requested("popups GAME_CLEAR_DIALOG " + std::to_string(c.level) + " " +
                      std::to_string(static_cast<int>(GameType::NEWEST))),
            1);
  EXPECT_TRUE(tutorial->triggers.empty()) << "nothing before continue";
  Continue(d);
  Seconds(1);
  std::vector<IntroTrigger> heard;
  for (const FakeTutorial::Trigger& t : tutorial->triggers) heard.push_back(t.kind);
  // Compares the order as well as the kinds: the clear is reported before the closed interstitial.
  EXPECT_EQ(heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    GameClear, ClearWayOn,
    testing::Values(
        WayOnCase{"NextLevelAfterAnInterstitial", 10, true,
                  {IntroTrigger::LevelClearComplete, IntroTrigger::FirstTimeCloseFullScreenAD}},
        WayOnCase{"NextLevelWithoutAnAdvertLayer", 10, false, {IntroTrigger::LevelClearComplete}},
        WayOnCase{"SectionEnd", 12, true, {IntroTrigger::LevelClearComplete}},
        WayOnCase{"MapFeatureAfterAnInterstitial", 15, true, {IntroTrigger::LevelClearComplete}}),
    [](const testing::TestParamInfo<WayOnCase>& info) { return std::string(info.param.name); });

TEST_F(GameClearTest, ADueBeginnerBoxContinuesByItselfAndTheWayOnStartsFromItsDialog) {
  // Clear plugs adverts, daily and tutorial but no shop, so this fake can go in first and has to,
  // because the box must be due when the dialog opens.
  FakeShop* shop = Plugged<FakeShop>();
  shop->boxDue = true;
  Clear(10, GameType::NEWEST, 11);
  Seconds(1);  // the pop-ups end and the continue fires by itself
  EXPECT_EQ(Tracked().front(), "level_clear_record step=tap_continue");
  Seconds(0.6);
  EXPECT_EQ(shop->boxesShown, 1);
  // The box holds up the way on. The next level is requested once the shop calls handBack, which
  // the test does itself in place of the closed box dialog.
  EXPECT_EQ(Requested("puzzle"), 0);
  ASSERT_TRUE(shop->handBack);
  shop->handBack(nullptr);
  Seconds(0.5);
  EXPECT_EQ(requests.back(), "puzzle 11 Game_Clear_Dialog");
}

}  // namespace

namespace {

TEST_F(GameClearTest, ADialogOfTheManualHideListFadesTheClearOutAndBackIn) {
  VGameClearDialog* d = Clear(10, GameType::NEWEST, 11);
  Seconds(1);
  auto* group = d->gameObject().GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // The settings dialog is on the hide list, so the clear fades to 0 beneath it but stays open.
  VGameDialogBase* settings = manager->PushDialog("Main_Settings_Dialog");
  ASSERT_NE(settings, nullptr);
  Seconds(0.3);
  EXPECT_EQ(group->Alpha(), 0);
  manager->PopDialog(settings);
  // Still under the 0.4 s wait, so the alpha has not moved; the following second covers the rest
  // of the wait and the fade itself.
  Seconds(0.35);
  EXPECT_EQ(group->Alpha(), 0) << "0.4 s later it starts to come back";
  Seconds(1);
  EXPECT_EQ(group->Alpha(), 1);

  VGameDialogBase* other = manager->PushDialog("Main_Reward_Dialog");
  Seconds(0.3);
  EXPECT_EQ(group->Alpha(), 1) << "a dialog outside the list leaves the clear as it is";
  manager->PopDialog(other);
}

}  // namespace
