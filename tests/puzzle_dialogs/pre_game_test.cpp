// The pre-level dialog pushed as the flow does: the group's stars and selection, taps in the current
// group and in a replayed one, the letter row and its settings, Play, the close action only for the
// close button, and the decoration hints traded for coins on entering a new chapter.
#include "gamedata/record/fly_events.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/tables/prefs_define.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "round_fixture.h"

namespace {

class PreGameTest : public round_test::RoundTest {
 protected:
  // The group object is freed when this returns, so Initialize has to take what it needs from it.
  // The close action counts its runs, which lets a test tell the close button from the other ways
  // of closing.
  MainPreGameDialog* Open(int groupLevel, const std::string& reason = "level_btn") {
    auto* d = Push<MainPreGameDialog>(MainPreGameDialog::AssetName);
    std::unique_ptr<GroupInfo> group = journey->GetGroupInfoByLevel(groupLevel);
    d->Initialize(*group, reason, [this] { ++closeActions; });
    return d;
  }
  std::vector<bool> Stars(MainPreGameDialog* d) const {
    std::vector<bool> on;
    for (const auto& item : d->View()->levelItems) on.push_back(item->StarOn->ActiveSelf());
    return on;
  }
  std::vector<bool> Selected(MainPreGameDialog* d) const {
    std::vector<bool> on;
    for (const auto& item : d->View()->levelItems) on.push_back(item->Selected->ActiveSelf());
    return on;
  }
  // Hidden children are skipped, as the row may hold tiles that are not in use. The rest are
  // joined in child order, so the result also shows how the letters were sorted.
  std::string Letters(MainPreGameDialog* d) const {
    std::string shown;
    engine::GameObject* row = &d->View()->letterGroupRoot->gameObject();
    for (int i = 0; i < row->ChildCount(); ++i)
      if (row->Child(i)->ActiveSelf()) shown += row->Child(i)->GetComponentInChildren<engine::Text>()->GetText();
    return shown;
  }
  void TapItem(MainPreGameDialog* d, int index) { d->View()->levelItems[index]->ItemButton()->Click(); }
  int closeActions = 0;
};

// Level 8 is the second of the third group (7 to 9), hence the title 3-2 and one star, for level
// 7. Tapping a neighbour gives a prompt and changes nothing: the passed level 7 gets the first
// text, the level 9 still ahead gets the second, and level 8 itself gets none.
TEST_F(PreGameTest, TheCurrentGroupKeepsItsLevelWhateverIsTapped) {
  Start(8);
  MainPreGameDialog* d = Open(8);
  EXPECT_TRUE(d->IsCurrentGroup());
  EXPECT_EQ(Stars(d), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Selected(d), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(d->View()->txtTitle->GetText(), "Level 3-2");
  EXPECT_TRUE(log_.Contains("[MainPreGameDialog]this.group.State:CURRENT"));
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"enter_pre_level openType=level_btn"}));
  Seconds(1);
  TapItem(d, 0);
  TapItem(d, 2);
  TapItem(d, 1);
  EXPECT_EQ(requests, (std::vector<std::string>{"prompt TID_CODE_GROUP_FIRST", "prompt TID_CODE_LEVEL_FAULT"}));
  EXPECT_EQ(d->CurrentLevel()->LevelId, 8);

  Tap(d->View()->btnPlay);
  EXPECT_EQ(requests.back(), "will puzzle");
  // The button is switched off at once, so a second tap during the 0.1 s before the level starts
  // cannot start it again.
  EXPECT_FALSE(d->View()->btnPlay->Interactable());
  Seconds(0.05);
  EXPECT_EQ(Requested("puzzle 8"), 0) << "the level starts 0.1 s later";
  Seconds(0.1);
  EXPECT_EQ(requests.back(), "puzzle 8 Main_Pre_Game_Dialog");
  Seconds(1);
  EXPECT_EQ(closeActions, 0) << "Play closes without the close action";
  EXPECT_EQ(Tracked().size(), 1u) << "no level_start for a dialog opened by a tap";
}

TEST_F(PreGameTest, AReplayedGroupOpensOnTheLastReplayAndFollowsTaps) {
  Start(8);
  // Set before Open, because the dialog picks its selected level while it is initialised: the last
  // replay, 2, if the group is an earlier one.
  PrefsDefine::LastReplayLevel.SetValue(2);
  MainPreGameDialog* d = Open(2, "auto");
  EXPECT_FALSE(d->IsCurrentGroup());
  EXPECT_EQ(Stars(d), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(d->CurrentLevel()->LevelId, 2);
  EXPECT_EQ(d->View()->txtTitle->GetText(), "Level 1-2");
  EXPECT_TRUE(d->View()->levelPassed->ActiveSelf());
  TapItem(d, 2);
  EXPECT_EQ(d->CurrentLevel()->LevelId, 3);
  EXPECT_EQ(Selected(d), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(d->View()->txtTitle->GetText(), "Level 1-3");
  // The expected row is worked out from the puzzle itself: its letters in capitals, then sorted.
  // Capitals have to come first, since the sort compares character codes.
  EXPECT_EQ(Letters(d), [&] {
    std::string wheel = puzzles->GetPuzzle(PuzzleType::CROSS, 3).AllLetter(3);
    for (char& c : wheel) c = static_cast<char>(std::toupper(c));
    std::sort(wheel.begin(), wheel.end());
    return wheel;
  }());
  Tap(d->View()->btnPlay);
  Seconds(0.2);
  EXPECT_EQ(requests.back(), "puzzle 3 Main_Pre_Game_Dialog");
  EXPECT_EQ(Tracked().back(), "level_clear_record step=level_start") << "after an automatic opening";
}

TEST_F(PreGameTest, LettersAreSortedAndStyledByTheSettingForTheirCount) {
  Start(8);
  // A level whose letter count has no setting of its own.
  int seven = 0;
  // Finds the first level whose letter count is not 5, 6 or 8, the three counts given settings
  // below. The assertion after the loop stops the test if the shipped puzzles have no such level.
  for (int id = 1; id <= VTableUtil::MaxLevelID() && !seven; ++id) {
    const size_t n = puzzles->GetPuzzle(PuzzleType::CROSS, id).AllLetter(id).size();
    if (n != 5 && n != 6 && n != 8) seven = id;
  }
  ASSERT_GT(seven, 0);
  auto* d = Push<MainPreGameDialog>(MainPreGameDialog::AssetName);
  // Open is not used here because the settings must be replaced between the push and Initialize,
  // which builds the row from them. Each entry starts with its letter count, then spacing, font
  // size, width and height; the checks expect the last one: 13, 52, 104 and 105.
  d->View()->settings = {{5, 11, 50, 100, 101}, {6, 12, 51, 102, 103}, {8, 13, 52, 104, 105}};
  PrefsDefine::LastReplayLevel.SetValue(seven);
  d->Initialize(*journey->GetGroupInfoByLevel(seven), "level_btn", nullptr);
  const std::string shown = Letters(d);
  EXPECT_EQ(shown.size(), puzzles->GetPuzzle(PuzzleType::CROSS, seven).AllLetter(seven).size());
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << shown;
  engine::GameObject* row = &d->View()->letterGroupRoot->gameObject();
  EXPECT_FALSE(d->View()->letterTemplate->ActiveSelf());
  EXPECT_EQ(d->View()->letterGroupRoot->Spacing(), 13) << "no setting for the count: the last";
  for (int i = 0; i < row->ChildCount(); ++i) {
    engine::GameObject* tile = row->Child(i);
    if (!tile->ActiveSelf()) continue;
    EXPECT_EQ(dynamic_cast<engine::RectTransform&>(tile->transform()).SizeDelta(), engine::Vector2(104, 105));
    EXPECT_EQ(tile->GetComponentInChildren<engine::Text>()->FontSize(), 52);
  }
}

class DecorTradeTest : public PreGameTest {
 protected:
  void SetUp() override {
    std::string config = Shipped("game_config");
    // Each hint is worth 10 coins and a trade pays at most 30. So 2 hints give 20, while 4 would
    // give 40 and are cut to 30.
    config = round_test::WithCell(round_test::WithCell(config, kDecorHintChange, "10"), kDecorHintCoinMax, "30");
    LoadTables({{"game_config", config}});
  }
  int Gift() const { return VTableUtil::GameConfig()->DecorHintGift; }
  // A new record is in chapter 1; level 26 is in chapter 2.
  std::vector<std::string> SyncEvents() const { return sync; }
  // Call it after Start, so that the record holds just the events of the trade. Events for items
  // other than coins are left out of the pauses and resumes.
  void ListenSync() {
    listeners = {VEventManager::Instance()->Listen<GameEvents::UserResSyncPause>([this](auto& e) {
                   if (e.type == ItemType::COIN) sync.push_back("pause");
                 }),
                 VEventManager::Instance()->Listen<GameEvents::UserResSyncResume>([this](auto& e) {
                   if (e.type == ItemType::COIN) sync.push_back("resume");
                 }),
                 // The flight, answered as the player-data logic does once its icons arrived.
                 VEventManager::Instance()->Listen<GameEvents::IconFlyAnim>([this](GameEvents::IconFlyAnim& e) {
                   // " adding" would appear if the flight itself raised the coin count. The
                   // expected "fly 30" is without it, because the coins were booked before the
                   // flight and would otherwise be paid twice.
                   sync.push_back("fly " + std::to_string(e.param.count) + (e.param.modifyItemCount ? " adding" : ""));
                   // Tells the dialog that the icons have landed; the resume of the coin counter
                   // comes after it.
                   if (e.param.action) e.param.action();
                 })};
  }
  void TearDown() override {
    // The listeners capture this fixture, so they are removed before the base class tears the rest
    // down.
    for (auto& l : listeners) VEventManager::Instance()->RemoveListener(l);
    PreGameTest::TearDown();
  }
  std::vector<std::string> sync;
  std::vector<std::shared_ptr<VEventListener>> listeners;
};

TEST_F(DecorTradeTest, FourHintsBecomeThirtyCoinsOnceWhenTheDialogOpens) {
  Start(26);
  ListenSync();
  record->SetItemCount(ItemType::DECOR, 4, "test");
  MainPreGameDialog* d = Open(26);
  EXPECT_EQ(d->View()->txtDecorBubble->GetText(), "Trade your decoration hints for 30 coins");
  // Booked at once, in one change, before any show.
  EXPECT_EQ(record->GetCoin(), 30);
  // The old hints are gone and the new chapter's gift is in their place, so the count is the gift
  // alone and not 4 plus the gift.
  EXPECT_EQ(record->GetItemCount(ItemType::DECOR), Gift());
  EXPECT_EQ(sync, (std::vector<std::string>{"pause"}));
  EXPECT_TRUE(d->IsConverting());
  Seconds(1.5);
  ASSERT_TRUE(d->View()->btnDecorBubble->gameObject().ActiveInHierarchy()) << "the bubble waits for a tap";
  // The rest of the dialog stays invisible until the bubble has been tapped and the show has run,
  // so a player cannot press Play in the middle of it.
  EXPECT_EQ(d->View()->contentGroup->Alpha(), 0);
  Tap(d->View()->btnDecorBubble);
  EXPECT_TRUE(d->View()->rtfCoinFlyTarget->gameObject().ActiveSelf());
  Seconds(5);
  EXPECT_FALSE(d->IsConverting());
  EXPECT_EQ(record->GetCoin(), 30) << "the bubble only plays the flight";
  EXPECT_EQ(d->View()->btnDecorHint->count->GetText(), std::to_string(Gift()));
  EXPECT_EQ(d->View()->txtDecorBubble->GetText(), "New decoration hints are ready!");
  EXPECT_EQ(sync, (std::vector<std::string>{"pause", "fly 30", "resume"}));
  EXPECT_FALSE(d->View()->rtfCoinFlyTarget->gameObject().ActiveSelf());
  EXPECT_EQ(d->View()->contentGroup->Alpha(), 1);

  manager->PopDialog(d);
  Seconds(1);
  // Opened a second time for the same chapter: the coins stay at 30 and no second gift is added.
  MainPreGameDialog* again = Open(26);
  EXPECT_FALSE(again->IsConverting()) << "the same chapter trades nothing";
  EXPECT_EQ(record->GetCoin(), 30);
  EXPECT_EQ(record->GetItemCount(ItemType::DECOR), Gift());
}

// With nothing to trade, the coin counter is not paused and no flight starts, so the sync list
// stays empty. The tap on the bubble goes straight to revealing the new decoration.
TEST_F(DecorTradeTest, NoHintsPayNothingButTheGiftStillComes) {
  Start(26);
  ListenSync();
  MainPreGameDialog* d = Open(26);
  EXPECT_EQ(d->View()->txtDecorBubble->GetText(), "Decoration hints can be traded for up to 0 coins");
  EXPECT_EQ(record->GetItemCount(ItemType::DECOR), Gift());
  Seconds(1.5);
  Tap(d->View()->btnDecorBubble);
  EXPECT_FALSE(d->View()->rtfCoinFlyTarget->gameObject().ActiveSelf()) << "no coin flight";
  Seconds(0.1);
  EXPECT_TRUE(d->View()->newDecorFx->ActiveSelf()) << "the new decoration is revealed";
  Seconds(5);
  EXPECT_EQ(record->GetCoin(), 0);
  EXPECT_TRUE(sync.empty());
}

TEST_F(DecorTradeTest, ClosingDuringTheBubbleLosesNothingAndLetsTheCounterGo) {
  Start(26);
  ListenSync();
  record->SetItemCount(ItemType::DECOR, 2, "test");
  MainPreGameDialog* d = Open(26);
  Seconds(1.5);
  d->OnBackKey();  // once the open clip ended, the back key (and the mask) close it
  Seconds(1);
  EXPECT_EQ(manager->DialogCount(), 0);
  // Two hints at 10 coins each. They were booked when the dialog opened, so closing it before the
  // tap costs the player nothing.
  EXPECT_EQ(record->GetCoin(), 20);
  EXPECT_EQ(record->GetItemCount(ItemType::DECOR), Gift());
  // The resume has to come from closing, since no flight took place; without it the coin counter
  // would stay paused after the dialog is gone.
  EXPECT_EQ(sync, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_EQ(closeActions, 0);
}

// Mask, back key and close button each close the dialog in turn, and closeActions stays at 0 until
// the last. The mask is also tried during the open clip, where the dialog must stay.
TEST_F(PreGameTest, OnlyTheCloseButtonRunsTheCloseActionAndTheMaskWaitsForTheOpenClip) {
  Start(8);
  MainPreGameDialog* d = Open(8);
  EXPECT_FALSE(d->CloseByMask());
  manager->OnClickMask();
  Seconds(0.05);
  EXPECT_EQ(manager->DialogCount(), 1) << "the mask does nothing before the open clip ends";
  Seconds(1);
  EXPECT_TRUE(d->CloseByMask());
  manager->OnClickMask();
  Seconds(1);
  EXPECT_EQ(manager->DialogCount(), 0);
  EXPECT_EQ(closeActions, 0);

  d = Open(8);
  Seconds(1);
  manager->OnBackKey();
  Seconds(1);
  EXPECT_EQ(closeActions, 0);

  d = Open(8);
  Seconds(1);
  Tap(d->View()->btnClose);
  // A moment after the tap the close clip is still running, so the action has not been called yet.
  Seconds(0.01);
  EXPECT_EQ(closeActions, 0) << "after the close clip";
  Seconds(1);
  EXPECT_EQ(closeActions, 1);
}

TEST_F(PreGameTest, TappingTheMascotCyclesItsThreeTalks) {
  Start(8);
  record->SetItemCount(ItemType::DECOR, 1, "test");  // held once: the layer shows for the player's level
  MainPreGameDialog* d = Open(8);
  Seconds(1);
  std::vector<std::string> talks;
  // Four taps on three texts: the fourth has to show the first again. The second between taps lets
  // each talk finish before the next.
  for (int i = 0; i < 4; ++i) {
    Tap(d->View()->btnDogClick);
    talks.push_back(d->View()->txtDogClickMessage->GetText());
    Seconds(1);
  }
  EXPECT_EQ(talks[0], GameUtils::Localization("TID_CODE_DECOR_HINT_DOG_DESC_1"));
  EXPECT_EQ(talks[2], GameUtils::Localization("TID_CODE_DECOR_HINT_DOG_DESC_3"));
  EXPECT_EQ(talks[3], talks[0]);
  EXPECT_NE(talks[1], talks[0]);
  EXPECT_EQ(d->View()->dogSkel->AnimationState()->GetCurrent(0)->animationName, "idle");
}

TEST_F(PreGameTest, ThePlayHandShowsUpToTheGuideLevelInTheCurrentGroup) {
  Start(2);  // the shipped guide level is above 2
  MainPreGameDialog* d = Open(2);
  Seconds(1);
  engine::GameObject* hand = d->View()->btnPlay->gameObject().Parent();
  // A second after opening, the hand may still be in its appearing clip or already in the one that
  // follows, so either is accepted.
  EXPECT_TRUE(hand->GetComponent<engine::Animation>()->IsPlaying("Main_Pre_Game_Dialog_play_hand_appear") ||
              hand->GetComponent<engine::Animation>()->IsPlaying("Main_Pre_Game_Dialog_play_hand"));
  EXPECT_FALSE(d->View()->btnVideo->gameObject().ActiveSelf()) << "the pre-level dialog offers no video";
}

}  // namespace
