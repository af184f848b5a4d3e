// Taps on the map screen, as a player makes them on the manual clock: groups, locked groups, chests
// (open, taken, locked with and without something to unlock), the master level; the chest's reward
// and what follows it; the album bubble; the pop-up status and hiding under other dialogs.
#include "engine/anim/animation.h"
#include "map_screen_fixture.h"
#include "puzzle_dialogs/pre_game_dialog.h"

namespace map_screen_test {
namespace {

bool ClickClipPlays(LevelGroupItem* item) {
  auto* anim = item ? item->gameObject().GetComponentInChildren<engine::Animation>(true) : nullptr;
  return anim && anim->IsPlaying(MainLevelMapDialog::kClickClip);
}

struct TapCase {
  const char* name;
  int level;
  std::set<int> chests;
  int tapped;
  const char* top;     // the dialog on top afterwards
  const char* sent;    // a prompt the tap sent; empty: none
  bool clickClip;
  bool album;
};

class Taps : public MapScreenTest, public testing::WithParamInterface<TapCase> {};

TEST_P(Taps, OpenWhatTheGroupHolds) {
  const TapCase& c = GetParam();
  ASSERT_NE(Open(c.level, c.chests), nullptr);
  TapGroup(c.tapped);
  EXPECT_EQ(ClickClipPlays(Item(c.tapped)), c.clickClip);
  Frames(20);
  ASSERT_NE(Top(), nullptr);
  EXPECT_EQ(Top()->DialogName(), c.top);
  if (*c.sent) EXPECT_TRUE(Sent(c.sent));
  else EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& s) { return s.starts_with("TID"); }));
  EXPECT_EQ(Shown(dialog->View()->albumRoot), c.album);
}

INSTANTIATE_TEST_SUITE_P(
    MapScreen, Taps,
    testing::Values(TapCase{"OpenGroup", 5, {}, 4, "Main_Pre_Game_Dialog", "", true, false},
                    TapCase{"LockedGroup", 1, {}, 4, "Main_Map_Dialog", "TID_CODE_GROUP_FAULT", true, false},
                    TapCase{"OpenChest", 10, {}, 100009, "Main_Reward_Dialog", "", true, false},
                    TapCase{"TakenChest", 12, {100009}, 100009, "Main_Map_Dialog", "", false, false},
                    TapCase{"LockedChestUnlockingAFish", 5, {}, 100009, "Main_Map_Dialog", "", true, true},
                    TapCase{"LockedChestUnlockingNothing", 12, {100009}, 100015, "Main_Map_Dialog",
                            "TID_CODE_SECTION_REWARD_NO", true, false}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(MapScreenTest, APreLevelDialogClosedByItsButtonAsksForATalk) {
  ASSERT_NE(Open(5), nullptr);
  std::vector<LevelMapEvents::ShowDecorationTalk> talks;
  auto listener = VEventManager::Instance()->Listen<LevelMapEvents::ShowDecorationTalk>(
      [&talks](LevelMapEvents::ShowDecorationTalk& e) { talks.push_back(e); });
  TapGroup(4);
  Frames(40);
  auto* pre = dynamic_cast<MainPreGameDialog*>(Top());
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->OpenReason(), "level_btn");
  ASSERT_NE(pre->View()->btnClose.Get(), nullptr);
  pre->View()->btnClose->Click();
  Frames(64);
  ASSERT_EQ(talks.size(), 1u);
  EXPECT_TRUE(talks[0].automatic);
  const bool dailyOpen = record->Level() >= VTableUtil::GameConfig()->DailyUnlockLevel;
  EXPECT_EQ(talks[0].state, dailyOpen ? TalkState::talk_close_pre_challenge : TalkState::talk_close_pre);
}

TEST_F(MapScreenTest, TheMasterGroupStartsTheLevelPastTheLast) {
  ASSERT_NE(Open(22, {100009, 100015, 200021}, 2), nullptr);
  ASSERT_NE(Item(22), nullptr);
  TapGroup(22);
  Frames(10);
  EXPECT_TRUE(Sent("SwitchToPuzzleGame 22 Main_Map_Dialog"));
  EXPECT_EQ(Top()->DialogName(), "Main_Map_Dialog");
}

TEST_F(MapScreenTest, AChestIsTakenWhenItsDialogOpensAndPaysOnce) {
  ASSERT_NE(Open(10), nullptr);
  const int64_t coins = record->GetCoin();
  TapGroup(100009);
  Frames(4);
  ASSERT_EQ(Top()->DialogName(), "Main_Reward_Dialog");
  // Marked taken while the dialog is up: a kill now would not leave it to pay again.
  EXPECT_TRUE(record->IsSectionRewardTaken(100009));
  EXPECT_GT(record->GetCoin(), coins);
  EXPECT_FALSE(Sent("RefreshLevel 100009"));
  ASSERT_TRUE(CollectAndClose());
  EXPECT_TRUE(Sent("RefreshLevel 100009"));
  EXPECT_TRUE(Heard(IntroTrigger::TakeSectionReward));
  EXPECT_TRUE(Heard(IntroTrigger::TakeSectionRewardFinished));
  // Chest 100009 closes a section the player left long ago? No: level 10 is the one after it, so the
  // path grows to 10 and nothing switches the map.
  EXPECT_FALSE(std::any_of(sent.begin(), sent.end(), [](const std::string& s) { return s.starts_with("SwitchTo"); }));
  // Tapped again: taken, so nothing opens.
  const int64_t after = record->GetCoin();
  TapGroup(100009);
  Frames(20);
  EXPECT_EQ(Top()->DialogName(), "Main_Map_Dialog");
  EXPECT_EQ(record->GetCoin(), after);
}

TEST_F(MapScreenTest, AChaptersLastChestTappedOnTheMapEndsTheChapter) {
  ASSERT_NE(Open(16, {100009}), nullptr);
  ASSERT_EQ(logic->LastLevel(), 16);
  TapGroup(100015);
  Frames(4);
  ASSERT_TRUE(CollectAndClose());
  Eng().StepSeconds(2);  // the next-chapter button's unlock clip
  EXPECT_TRUE(Sent("SwitchToLevelMap 16 Game_Clear_Dialog"));
}

TEST_F(MapScreenTest, AChestOfAnEarlierSectionMovesNothingAfterItsReward) {
  ASSERT_NE(Open(13), nullptr);  // the section after chest 100009 is under way
  TapGroup(100009);
  Frames(4);
  ASSERT_TRUE(CollectAndClose());
  Eng().StepSeconds(2);
  EXPECT_TRUE(record->IsSectionRewardTaken(100009));
  EXPECT_FALSE(std::any_of(sent.begin(), sent.end(), [](const std::string& s) { return s.starts_with("SwitchTo"); }));
}

TEST_F(MapScreenTest, TheAlbumShowsTheFishBeforeTheDecorationAndHidesOnTheNextTap) {
  ASSERT_NE(Open(5), nullptr);
  MainLevelMapView* v = dialog->View();
  TapGroup(100009);
  Frames(20);
  ASSERT_TRUE(Shown(v->albumRoot));
  EXPECT_TRUE(Shown(v->bubble1));
  EXPECT_FALSE(Shown(v->bubble2));
  EXPECT_TRUE(Shown(v->albumFishIcon));
  EXPECT_FALSE(Shown(v->albumIcon1));
  EXPECT_NE(v->albumText1->GetText().find("fish"), std::string::npos) << v->albumText1->GetText();
  ASSERT_NE(dialog->FishIconObject(), nullptr);
  EXPECT_NE(v->albumFishIcon->GetTexture(), nullptr);
  EXPECT_EQ(dialog->AlbumItem(), Item(100009));
  // The bubble follows its chest.
  engine::Vector2 local;
  ASSERT_TRUE(dialog->ScreenToDialogLocal(Item(100009)->transform().Position(), local));
  EXPECT_NEAR(v->albumRoot->LocalPosition().x, local.x, 0.5f);
  // A tap on open water hides it, and the fish picture goes with it.
  engine::Input::Get().QueuePointerDown({540, 700});
  Frames(1);
  engine::Input::Get().QueuePointerUp({540, 700});
  Frames(30);
  EXPECT_FALSE(Shown(v->albumRoot));
  EXPECT_EQ(dialog->FishIconObject(), nullptr);
}

// The fish of level 10 names a picture that is not there.
class MissingFishPicture : public MapScreenTest {
 public:
  MissingFishPicture() { fishPicture = "Icon/no_such_fish"; }
};

TEST_F(MissingFishPicture, LeavesTheBubbleOpenWithoutText) {
  ASSERT_NE(Open(5), nullptr);
  TapGroup(100009);
  Frames(20);
  MainLevelMapView* v = dialog->View();
  EXPECT_TRUE(Logged("cannot load fish:Icon/no_such_fish"));
  EXPECT_TRUE(Shown(v->albumRoot));
  EXPECT_TRUE(Shown(v->bubble1));
  EXPECT_EQ(v->albumText1->GetText(), "");
}

TEST_F(MapScreenTest, PopupRunsAndOtherDialogsShowAndHideTheScreen) {
  ASSERT_NE(Open(5), nullptr);
  VEventManager* bus = VEventManager::Instance();
  // A run's end with no run seen: status 2, the screen is not shown again.
  bus->Send(GameEvents::TriggerPopupDone::Create(PopupCondition::NONE, nullptr));
  EXPECT_EQ(dialog->PopupStatus(), 2);
  // A dialog of the manual-hide list hides the screen; its pop shows it again.
  VGameDialogBase* settings = ui->PushDialog("Main_Settings_Dialog");
  ASSERT_NE(settings, nullptr);
  Frames(2);
  EXPECT_FALSE(dialog->Appeared());
  ui->PopDialog(settings);
  Frames(40);
  EXPECT_TRUE(dialog->Appeared());
  // Leaving for a level: the pop-up events are ignored and the screen never shows again.
  bus->Send(GameEvents::WillSwitchToPuzzleGame::Create());
  bus->Send(GameEvents::TriggerPopup::Create(PopupCondition::NONE));
  EXPECT_EQ(dialog->PopupStatus(), 3);
  settings = ui->PushDialog("Main_Settings_Dialog");
  Frames(2);
  EXPECT_FALSE(dialog->Appeared());
  ui->PopDialog(settings);
  Frames(40);
  EXPECT_FALSE(dialog->Appeared());
}

TEST_F(MapScreenTest, ARunHiddenScreenShowsAgainWhenTheRunEnds) {
  ASSERT_NE(Open(5), nullptr);
  VEventManager* bus = VEventManager::Instance();
  bus->Send(GameEvents::TriggerPopup::Create(PopupCondition::NONE));
  EXPECT_EQ(dialog->PopupStatus(), 1);
  VGameDialogBase* settings = ui->PushDialog("Main_Settings_Dialog");
  Frames(2);
  EXPECT_FALSE(dialog->Appeared());
  bus->Send(GameEvents::TriggerPopupDone::Create(PopupCondition::NONE, nullptr));
  EXPECT_EQ(dialog->PopupStatus(), 2);
  EXPECT_TRUE(dialog->Appeared());
  ui->PopDialog(settings);
}

TEST_F(MapScreenTest, DragsScrollTheMapAndATouchHidesTheFinger) {
  ASSERT_NE(Open(5), nullptr);
  const float before = MapX();
  engine::Input::Get().QueuePointerDown({900, 960});
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    engine::Input::Get().QueuePointerMove({900.f - 60 * i, 960});
    Frames(1);
  }
  engine::Input::Get().QueuePointerUp({540, 960});
  Frames(1);
  EXPECT_LT(MapX(), before - 1);
  EXPECT_EQ(Top()->DialogName(), "Main_Map_Dialog") << "a drag is no tap";
  // The finger, shown, goes in the frame a touch comes down.
  dialog->View()->levelIntroFinger->SetActive(true);
  engine::Input::Get().QueuePointerDown({540, 1700});
  Frames(1);
  EXPECT_TRUE(dialog->UserInput());
  EXPECT_FALSE(Shown(dialog->View()->levelIntroFinger));
  engine::Input::Get().QueuePointerUp({540, 1700});
  Frames(1);
}

}  // namespace
}  // namespace map_screen_test
