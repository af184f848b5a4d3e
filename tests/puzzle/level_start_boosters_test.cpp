// The level-start boosters on the real crossword screen, on the manual clock: how many bonus words the
// player's items buy, when the items go, the lightning and the birds' coins, a restored level; and the
// decoration figures the mascot sends onto cells. Offscreen pictures of the birds dropping coins and of
// the figures on their cells go to the temp folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "booster_rows.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/record_fixture.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_events.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_fakes.h"
#include "screen_fixture.h"
#include "scripted_ports.h"

namespace puzzle_test {
namespace {

class LevelStartBoostersTest : public ScreenTest {
 protected:
  LevelStartBoostersTest() : world_(dataDir_.Path().string(), ReadFixture("levels_boosters.json")) {
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    auto decor = std::make_shared<VTableBoosterEntry>();
    decor->Id = "decor_03";
    world_.tables.decorBooster = decor;
    world_.tables.decorWordsMax = {3, 5};  // seven answers: three figures
    LoadPreBonusRow(2);
    RecordEnvironment env;
    env.rules = &rules_;
    env.serverTimestamp = [] { return int64_t{1'700'000'000}; };
    env.localTimestamp = env.serverTimestamp;
    env.groupId = [] { return 0; };
    env.deviceId = "device-A";
    record_ = std::make_unique<UserData>(env);
    record_->Init();
    VUserDataLogic::Context().record = record_.get();
    unlocks_ = VEventManager::Instance()->Listen<GameEvents::FunctionUnlock>(
        [this](GameEvents::FunctionUnlock& e) { unlocked_.push_back(e.Id); });
  }
  ~LevelStartBoostersTest() override {
    VEventManager::Instance()->RemoveListener(unlocks_);
    VUserDataLogic::Context().record = nullptr;
  }
  // The booster table holds only the bonus words' row, with its cap on words.
  static void LoadPreBonusRow(int cap) { LoadBoosterRows({BoosterRow("pre_bonus_words", 0, 0, 1, cap)}); }

  PuzzleGameDialog* Open(int level, std::shared_ptr<GamePlayData> data = nullptr) {
    if (!data) data = GamePlayData::NormalGame(world_.services, level);
    auto* d = manager_->PushDialog<PuzzleGameDialog>();
    if (d) d->Init(data);
    for (int i = 0; i < 64 * 6 && d && !d->Started(); ++i) Frames(1);
    return d && d->Started() ? d : nullptr;
  }
  static CrossAnswer* Answer(PuzzleGameDialog& d, const std::string& word) { return d.Data()->GetCrossAnswer(word); }
  static LetterView* Cell(PuzzleGameDialog& d, const std::string& word, size_t i) {
    return dynamic_cast<LetterView*>(Answer(d, word)->Letters()[i]);
  }
  int64_t Coins() const { return record_->GetCoin(); }
  int64_t Spent(ItemType type) const {
    int64_t n = 0;
    for (const auto& [t, count] : world_.player.costs) n += t == type ? count : 0;
    return n;
  }
  static int Figures(PuzzleGameDialog& d) {
    std::set<LetterView*> cells;
    for (CrossAnswer* a : d.Data()->Answers())
      for (LetterCell* c : a->Letters()) cells.insert(dynamic_cast<LetterView*>(c));
    int n = 0;
    for (LetterView* c : cells) n += static_cast<int>(c->OverlayObjects().size());
    return n;
  }
  void Picture(const std::string& name) {
    engine::OffscreenRenderer target(1080, 1920);
    engine::UiPainter::PaintFrame(Eng().GetScene(), target);
    EXPECT_TRUE(target.WritePng(std::filesystem::temp_directory_path() / ("quill_" + name + ".png")));
  }

  PuzzleWorld world_;
  record_test::FakeRules rules_;
  std::unique_ptr<UserData> record_;
  ScriptedTutorial& tutorial_ = Plug<ScriptedTutorial>();
  std::shared_ptr<VEventListener> unlocks_;
  std::vector<std::string> unlocked_;
};

TEST_F(LevelStartBoostersTest, BonusWordCountFollowsItemsOpenAnswersTheCapAndUse) {
  PuzzleGameDialog* d = Open(1);  // nothing owned: nothing runs
  ASSERT_NE(d, nullptr);
  struct Case {
    int64_t owned;
    int param;
    int used;
    int found;
    int words;
  };
  // Seven answers: open = (7 - found) / 2, cap = min(7 / 2, Param) - used.
  for (const Case& c : std::vector<Case>{{5, 2, 0, 0, 2},
                                         {5, 2, 2, 0, 0},
                                         {0, 2, 0, 0, 0},
                                         {1, 2, 0, 0, 1},
                                         {9, 9, 0, 0, 3},
                                         {9, 9, 0, 4, 1},
                                         {9, 9, 1, 0, 2},
                                         {9, 1, 2, 0, 0}}) {
    world_.player.items[ItemType::PRE_BONUS] = c.owned;
    LoadPreBonusRow(c.param);
    d->Data()->inGameItemUsage[ItemType::PRE_BONUS] = c.used;
    d->Data()->foundWords.assign(static_cast<size_t>(c.found), "x");
    EXPECT_EQ(d->CalculatePreBonusCount(), c.words) << c.owned << " owned, Param " << c.param << ", " << c.used
                                                    << " used, " << c.found << " found";
  }
  LoadBoosterRows({});  // no row: no words, and the line says so
  EXPECT_EQ(d->CalculatePreBonusCount(), 0);
  EXPECT_TRUE(log_.Contains("no booster row pre_bonus_words"));
}

TEST_F(LevelStartBoostersTest, TwoWordsSpendTheirItemsOnceThenLightningOpensTheirFirstCellsAndBirdsDropCoins) {
  world_.player.items[ItemType::PRE_BONUS] = 5;
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->LevelStartBoostersStarted());
  Frames(2);
  // Spent in one go before any effect: the first cells are in the play state, not yet drawn.
  ASSERT_EQ(world_.player.costs.size(), 1u);
  EXPECT_EQ(world_.player.costs[0], std::make_pair(ItemType::PRE_BONUS, int64_t{2}));
  EXPECT_EQ(d->Data()->GetInGameItemUsage(ItemType::PRE_BONUS), 2);
  EXPECT_EQ(Cell(*d, "rats", 0)->State(), LetterState::HINT);
  EXPECT_FALSE(Cell(*d, "rats", 0)->Synced);
  EXPECT_EQ(std::count(unlocked_.begin(), unlocked_.end(), "pre_bonus_words"), 1);
  EXPECT_TRUE(d->View()->preBonusBtn->gameObject().ActiveSelf());
  Seconds(0.6);  // the first lightning has struck; the second is still on its way
  EXPECT_TRUE(Cell(*d, "rats", 0)->Synced);
  EXPECT_EQ(Cell(*d, "rats", 0)->FirstRevealReason(), RevealReason::PREBOUNS);
  EXPECT_FALSE(Cell(*d, "star", 0)->Synced);
  Seconds(0.3);  // both birds hover; they take off together a quarter second after the last strike
  EXPECT_TRUE(Cell(*d, "star", 0)->Synced);
  EXPECT_FALSE(Cell(*d, "rats", 1)->HasBonus());
  Seconds(0.55);
  Picture("prebonus_birds");
  Seconds(1.5);
  for (const char* word : {"rats", "star"})
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(Cell(*d, word, i)->BonusType, BonusLetterType::PRE_BONUS) << word << i;
  EXPECT_FALSE(Cell(*d, "stare", 1)->HasBonus());  // a word not chosen
  EXPECT_FALSE(d->View()->preBonusBtn->gameObject().ActiveSelf());
  EXPECT_EQ(Spent(ItemType::PRE_BONUS), 2);  // still the one payment
}

// The files as a run killed in the frame after the spend leaves them: the words paid for come back
// and nothing is spent again.
TEST_F(LevelStartBoostersTest, AKillRightAfterTheSpendKeepsTheWordsPaidFor) {
  world_.player.items[ItemType::PRE_BONUS] = 5;
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  Frames(2);
  ASSERT_EQ(Spent(ItemType::PRE_BONUS), 2);
  std::shared_ptr<GamePlayData> again = GamePlayData::NormalGame(world_.services, 1);
  manager_->ClearAllDialogs();
  Frames(2);
  ASSERT_TRUE(again->HasSnapshot());
  PuzzleGameDialog* restored = Open(1, again);
  ASSERT_NE(restored, nullptr);
  Seconds(3);
  EXPECT_EQ(Spent(ItemType::PRE_BONUS), 2);
  EXPECT_EQ(world_.player.GetItemCount(ItemType::PRE_BONUS), 3);
  for (const char* word : {"rats", "star"}) {
    EXPECT_EQ(Cell(*restored, word, 0)->State(), LetterState::HINT) << word;
    EXPECT_EQ(Cell(*restored, word, 0)->FirstRevealReason(), RevealReason::PREBOUNS) << word;
  }
}

TEST_F(LevelStartBoostersTest, AReplayOrNoItemsHideTheButtonAndSpendNothing) {
  struct Case {
    const char* name;
    int playerLevel;
    int64_t owned;
  };
  for (const Case& c : std::vector<Case>{{"replay", 2, 5}, {"none owned", 1, 0}}) {
    world_.player.level = c.playerLevel;
    world_.player.items[ItemType::PRE_BONUS] = c.owned;
    PuzzleGameDialog* d = Open(1);
    ASSERT_NE(d, nullptr) << c.name;
    Seconds(2);
    EXPECT_FALSE(d->View()->preBonusBtn->gameObject().ActiveSelf()) << c.name;
    EXPECT_TRUE(world_.player.costs.empty()) << c.name;
    EXPECT_EQ(std::count(unlocked_.begin(), unlocked_.end(), "pre_bonus_words"), 0) << c.name;
    manager_->ClearAllDialogs();
    Frames(2);
  }
}

TEST_F(LevelStartBoostersTest, ADecoratedCellsCoinIsPaidAtOnceAndARestoredLevelPaysNothingAgain) {
  world_.player.items[ItemType::PRE_BONUS] = 1;
  const int coin = VTableUtil::GameConfig()->BonusLetterCoin;
  ASSERT_GT(coin, 0);
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  LetterView* decorated = Cell(*d, "rats", 2);
  decorated->SetOverlayBitMask(Decor, Answer(*d, "rats")->Order);
  const int64_t before = Coins();
  Seconds(1.2);  // the bird takes off and drops its coins
  EXPECT_EQ(Coins(), before + coin);
  EXPECT_FALSE(decorated->HasBonus());
  EXPECT_EQ(Cell(*d, "rats", 1)->BonusType, BonusLetterType::PRE_BONUS);
  Seconds(2.5);  // the coin has flown to its counter; the snapshot is written
  EXPECT_EQ(Coins(), before + coin);
  manager_->ClearAllDialogs();
  Frames(2);

  std::shared_ptr<GamePlayData> again = GamePlayData::NormalGame(world_.services, 1);
  ASSERT_TRUE(again->HasSnapshot());
  world_.player.items[ItemType::PRE_BONUS] = 5;
  PuzzleGameDialog* restored = Open(1, again);
  ASSERT_NE(restored, nullptr);
  Seconds(3);
  EXPECT_EQ(Spent(ItemType::PRE_BONUS), 1);
  EXPECT_EQ(Coins(), before + coin);
  EXPECT_EQ(Cell(*restored, "rats", 1)->BonusType, BonusLetterType::PRE_BONUS);  // the dropped coins stay
  EXPECT_EQ(Cell(*restored, "star", 0)->State(), LetterState::HIDE);
}

TEST_F(LevelStartBoostersTest, NoItemAReplayOrADailyPlacesNoFigure) {
  struct Case {
    const char* name;
    int64_t owned;
    GameType type;
  };
  for (const Case& c : std::vector<Case>{{"no item", 0, GameType::NEWEST},
                                         {"replay", 5, GameType::REPLAY},
                                         {"daily", 5, GameType::DAILY}}) {
    world_.player.items[ItemType::DECOR] = c.owned;
    std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(world_.services, 1);
    data->GameType = c.type;
    PuzzleGameDialog* d = Open(1, data);
    ASSERT_NE(d, nullptr) << c.name;
    Seconds(2);
    EXPECT_EQ(Figures(*d), 0) << c.name;
    EXPECT_FALSE(d->View()->decoreBtn->gameObject().ActiveSelf()) << c.name;
    EXPECT_EQ(Spent(ItemType::DECOR), 0) << c.name;
    manager_->ClearAllDialogs();
    Frames(2);
  }
}

TEST_F(LevelStartBoostersTest, WithTheTutorialStepOpenFiguresFlyATenthAfterTheStepAndItemsGoAtTheChoice) {
  world_.player.items[ItemType::DECOR] = 10;
  tutorial_.open = {"step25"};
  tutorial_.waitingFor = {"decor"};  // the tutorial's step holds the flight
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  Frames(2);
  EXPECT_EQ(Spent(ItemType::DECOR), 3);  // spent when chosen, before anything flies
  EXPECT_TRUE(d->View()->decoreBtn->gameObject().ActiveSelf());
  auto* skeleton = d->View()->dogAnimation->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "decor_03_appear");
  EXPECT_EQ(tutorial_.heard.Heard(IntroTrigger::FunctionUnlock), std::vector<std::string>{"decor"});
  Seconds(2);
  EXPECT_EQ(Figures(*d), 0);
  EXPECT_FALSE(d->Outcomes()->View().mascot->interactable);
  tutorial_.waitingFor.clear();  // the step is done
  Frames(1);
  EXPECT_TRUE(d->Outcomes()->View().mascot->interactable);
  EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "decor_03_disappear");
  Seconds(0.06);
  EXPECT_EQ(Figures(*d), 0);
  Seconds(0.08);
  EXPECT_EQ(Figures(*d), 3);
  Seconds(0.7);
  Picture("decor_figures_on_cells");
  EXPECT_EQ(Spent(ItemType::DECOR), 3);
}

TEST_F(LevelStartBoostersTest, ACoinUnderALandingFigureIsCollectedAndTheDebugRequestPlacesOneMore) {
  world_.player.items[ItemType::DECOR] = 1;
  std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(world_.services, 1);
  PuzzleGameDialog* d = Open(1, data);
  ASSERT_NE(d, nullptr);
  // The one figure goes to the first target; a coin waits there.
  LetterCell* target = nullptr;
  for (CrossAnswer* a : data->Answers())
    for (LetterCell* c : a->Letters())
      if (c->HasOverlay(Decor)) target = c;
  ASSERT_NE(target, nullptr);
  target->TryToSetBonus(BonusLetterType::GAME_BONUS);
  const int64_t before = Coins();
  Seconds(2);  // thrown after 0.9 s, landed within 0.6 s more
  EXPECT_FALSE(target->HasBonus());
  EXPECT_EQ(Coins(), before + VTableUtil::GameConfig()->BonusLetterCoin);
  EXPECT_EQ(Figures(*d), 1);

  world_.player.items[ItemType::DECOR] = 1;
  auto debug = GameEvents::DebugTools::Create();
  debug->Reason = "DECOR";
  VEventManager::Instance()->Send(debug);
  Seconds(2);
  EXPECT_EQ(Figures(*d), 2);
  EXPECT_EQ(Spent(ItemType::DECOR), 2);
}

}  // namespace
}  // namespace puzzle_test
