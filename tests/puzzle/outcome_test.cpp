// What each word does on the crossword screen, on the manual clock (1/64 s frames: every wait ends
// on the first frame at or after its time), over the fixture level "cats / cast / sat":
//   c a t s      cats across the top, cast down the left, sat down the right;
//   a . . a      (0,0) and (3,0) are the crossings.
//   s . . t
//   t
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "outcome_fixture.h"

namespace outcome_test {
namespace {

// Turns waits into frame counts for tests that check the frame just before an effect and the frame
// of the effect itself. Each test plays the fixture level, links words or calls an outcome method,
// steps the clock and compares what the fake screen and the event lists recorded. A wait ends on a
// whole frame, so 0.05 s is 3.2 frames and counts as 4. Consecutive waits must therefore be
// rounded one by one and then added. The small subtraction keeps a product that lands a hair above
// a whole number from gaining a frame.
int Ceil64(float seconds) { return static_cast<int>(std::ceil(seconds * 64 - 1e-4f)); }

// Pins the timeline of a right answer to the frame. The answer counts as found at once, while the
// pictures follow their letters and the praise follows the sync.
TEST_F(OutcomeTest, RightAnswerFliesItsLettersThenSyncsAfterTheLastLands) {
  Play(1);
  ASSERT_EQ(Link("cats"), LinkResult::RIGHT);
  EXPECT_EQ(events, (std::vector<std::string>{"found:cats"})) << "found at the check";
  EXPECT_EQ(CellAt(1, 0)->State(), LetterState::SHOW);
  EXPECT_FALSE(CellAt(1, 0)->Synced) << "its picture waits for its letter";
  // linked_right, four letters 0.05 s apart, each flying letterFlyTime.
  const int lastLands = Ceil64(kLinkedRight) + 3 * Ceil64(0.05f) + Ceil64(0.5f);
  // There is a gap after the last letter too, so the sync comes one gap later than the last
  // landing: 16 + 3 * 4 + 32 = 60 for the landing and 16 + 4 * 4 + 32 = 64 for the sync.
  const int sync = Ceil64(kLinkedRight) + 4 * Ceil64(0.05f) + Ceil64(0.5f);
  Frames(lastLands - 1);
  EXPECT_FALSE(CellAt(3, 0)->Synced);
  Frames(1);
  EXPECT_TRUE(CellAt(3, 0)->Synced);
  EXPECT_EQ(recycled, 4);
  EXPECT_FALSE(outcomes->Praise().IsShowing());
  // Runs to frame 63, the last one without praise.
  Frames(sync - lastLands - 1);
  EXPECT_FALSE(outcomes->Praise().IsShowing());
  Frames(1);
  EXPECT_TRUE(outcomes->Praise().IsShowing()) << "the sync praises the longest word";
  EXPECT_EQ(fetched, 4);
  EXPECT_TRUE(screen.TouchOn());
}

// With (0,1) to (0,3) hinted open, the crossing (0,0) is the only hidden cell of cast, so linking
// cats completes it as well. The linked word must be reported before the one it completes.
TEST_F(OutcomeTest, AnAnswerThatCompletesACrossingOneFindsBothInOrderWithOnePraise) {
  Play(1);
  // cast open but for its crossing with cats
  CellAt(0, 1)->UpdateState(LetterState::HINT, "a", true, RevealReason::RHINT);
  CellAt(0, 2)->UpdateState(LetterState::HINT, "s", true, RevealReason::RHINT);
  CellAt(0, 3)->UpdateState(LetterState::HINT, "t", true, RevealReason::RHINT);
  ASSERT_EQ(Link("cats"), LinkResult::RIGHT);
  EXPECT_EQ(events, (std::vector<std::string>{"found:cats", "found:cast"}));
  EXPECT_EQ(tutorial.heard.Heard(IntroTrigger::FindRightWord), (std::vector<std::string>{"cats", "cast"}));
  // Well past the sync at frame 64, so both answers have been revealed.
  Frames(64 * 2);
  EXPECT_TRUE(data->GetCrossAnswer("cast")->Found());
  EXPECT_TRUE(CellAt(0, 3)->Synced) << "the crossing answer's cells are revealed in the same sync";
}

// The clip depends on the answer's direction: cats runs across and sat runs down. Both words are
// found first, and their routines are given time to end, so that the second link is a repeat.
TEST_F(OutcomeTest, RepeatsShakeTheirCellsWithTouchOffUntilTheStripEmpties) {
  Play(1);
  Link("cats");
  Frames(64 * 2);
  Link("sat");
  Frames(64 * 2);
  for (auto [word, clip] : {std::pair{"cats", "duplicate_heng"}, std::pair{"sat", "duplicate_shu"}}) {
    screen.cellClips.clear();
    // The earlier right answers may have raised this counter, so the test compares with its value
    // just before the repeat.
    const int updates = screen.linkedUpdates;
    ASSERT_EQ(Link(word), LinkResult::DUPLICATE);
    EXPECT_FALSE(screen.TouchOn());
    ASSERT_EQ(screen.cellClips.size(), std::string(word).size());
    for (const auto& [cell, played] : screen.cellClips) EXPECT_EQ(played, clip);
    // The lock lasts as long as linked_right, 16 frames: still off after 15, on again after the
    // next.
    Frames(Ceil64(kLinkedRight) - 1);
    EXPECT_FALSE(screen.TouchOn());
    Frames(1);
    EXPECT_EQ(screen.linkedUpdates, updates + 1);
    EXPECT_TRUE(screen.TouchOn());
  }
}

// An extra word is only counted while the level runs; its coin is paid by the clear.
TEST_F(OutcomeTest, ExtraWordsFlyToTheirButtonAndPayNothingYet) {
  Play(1);
  ASSERT_EQ(Link("act"), LinkResult::EXTRA);
  EXPECT_EQ(events, (std::vector<std::string>{"extra:act"}));
  EXPECT_EQ(tutorial.heard.Heard(IntroTrigger::FindExtraWord), std::vector<std::string>{"act"});
  EXPECT_EQ(data->EffectiveOperation, 1);
  Frames(Ceil64(kLinkedRight) + 1);
  // All three letters are out by frame 17. With the 4-frame gaps of a right answer the second
  // would not start before frame 20.
  EXPECT_EQ(fetched, 3);
  Frames(64 * 2);
  EXPECT_EQ(recycled, 3) << "every letter reached the button";
  EXPECT_TRUE(screen.coinsAdded.empty());
  EXPECT_TRUE(icons.empty());
  EXPECT_TRUE(outcomes->View().dictBtn->Parent()->ActiveSelf()) << "the dictionary button shows with a found word";
}

// The expected order is the order of finding, which is why sat is linked before cats. Of the four
// calls only two open anything: the drag and the tap during linking are ignored.
TEST_F(OutcomeTest, ATapOnACrossingOfTwoFoundAnswersOpensBothEarlierFirstAndADragNothing) {
  Play(1);
  Link("sat");
  Frames(64 * 2);
  Link("cats");
  Frames(64 * 2);
  std::vector<std::vector<std::string>> opened;
  listeners.push_back(bus->Listen<GameEvents::OpenDictDialog>(
      [&](GameEvents::OpenDictDialog& e) { opened.push_back(e.words); }));
  const engine::Vector2 crossing{350, 50};  // cell (3, 0): s of cats and sat
  outcomes->TryOpenDict(crossing, crossing);
  outcomes->TryOpenDict(crossing, {150, 50});  // a drag that began on another cell
  outcomes->TryOpenDict({150, 50}, {150, 50});  // cats alone
  // While letters are being linked, even a tap that opened both words before must do nothing.
  screen.linking = true;
  outcomes->TryOpenDict(crossing, crossing);
  EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{"sat", "cats"}, {"cats"}}));
}

// Two cells of cats carry bonuses of different kinds, so each payment can be told apart by its
// reason. Both cells lie off the crossings and belong to cats alone.
TEST_F(OutcomeTest, BonusCoinsPayOncePerCellWithTheirReasonAndTheCounterResumesAfterTheFirstLands) {
  Play(1);
  engine::RectTransform& counter = Node("CoinCounter", nullptr, {400, 900}, {10, 10});
  screen.coinCounter = &counter;
  ASSERT_TRUE(CellAt(1, 0)->TryToSetBonus(BonusLetterType::GAME_BONUS));
  ASSERT_TRUE(CellAt(2, 0)->TryToSetBonus(BonusLetterType::PRE_BONUS));
  Link("cats");
  Frames(64 * 2);
  const int coin = VTableUtil::GameConfig()->BonusLetterCoin;
  EXPECT_EQ(screen.coinsAdded, (std::vector<std::pair<int, std::string>>{{coin, "bonus_words"}, {coin, "pre_booster"}}))
      << "paid when the letter lands, not again when the answer's cells are revealed";
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_FLOAT_EQ(flights[0].duration, 0.75f);
  EXPECT_EQ(flights[0].endPos, counter.Position());
  EXPECT_TRUE(resumedAt.empty()) << "resumed only after a coin arrives";
  const double arrived = engine::Time::GameTime();
  // The bus only records the flight, so the test reports the arrival itself. The counter resumes
  // 0.2 s later, which is 12.8 frames and so ends on frame 13, about 0.203 s after the arrival and
  // within the allowed 1/64 s.
  flights[0].onFirstArrive();
  Frames(Ceil64(0.2f));
  ASSERT_EQ(resumedAt.size(), 1u);
  EXPECT_NEAR(resumedAt[0] - arrived, 0.2, 1.0 / 64);
  // The coin comes from the same pool as the letters: four letters of cats and this one object
  // make 5.
  flights[0].recycler(flights[0].fetcher());
  EXPECT_EQ(recycled, 5);
}

// With nothing to fly to, the coins are still added, no flight is sent and the resume event comes
// without waiting for an arrival.
TEST_F(OutcomeTest, WithoutACoinCounterBonusCoinsArePaidAndTheCounterFollowsAgain) {
  Play(1);
  ASSERT_TRUE(CellAt(1, 0)->TryToSetBonus(BonusLetterType::GAME_BONUS));
  Link("cats");
  Frames(64 * 2);
  EXPECT_EQ(screen.coinsAdded.size(), 1u);
  EXPECT_TRUE(flights.empty());
  EXPECT_EQ(resumedAt.size(), 1u);
}

// Returns the scene object, so a test can check that the very same figure moved to another cell.
// Gives null both for a cell without an entry and for an entry whose figure is gone.
engine::GameObject* FigureOn(FakeScreen& screen, LetterCell* cell) {
  auto it = screen.figures.find(cell);
  return it == screen.figures.end() || !it->second ? nullptr : it->second->SceneObject();
}

// The cells of cast run down column 0, so a hint target's index equals the row. Each hint lands on
// the cell where the figure stands and drives it onwards.
TEST_F(OutcomeTest, AHintedFigureHopsWithinItsAnswerAndDisappearsOnceWhenNoneIsLeft) {
  Play(1);
  CrossAnswer* cast = data->GetCrossAnswer("cast");
  LetterCell* start = CellAt(0, 1);
  start->SetOverlayBitMask(Decor, cast->Order);
  ASSERT_NE(screen.LoadOverlay(*start, Decor, nullptr), nullptr);
  engine::GameObject* figure = FigureOn(screen, start);
  // A hint on the figure's cell: it hops on to the next hidden cell of cast.
  auto reveal = outcomes->ApplyHint(RevealReason::RHINT, HintTarget{cast, 1}, nullptr, true);
  EXPECT_EQ(data->EffectiveOperation, 1);
  // ApplyHint has already counted the operation; running the callback it returned opens the cell
  // and starts the hop.
  reveal();
  // The figure is registered under its new cell as soon as the hop starts, while its position
  // arrives after 0.35 s, 22.4 frames rounded up to 23.
  EXPECT_EQ(FigureOn(screen, CellAt(0, 2)), figure);
  EXPECT_TRUE(CellAt(0, 2)->HasOverlay(Decor));
  EXPECT_FALSE(screen.TouchOn()) << "touch is off while it hops";
  Frames(Ceil64(0.35f));
  EXPECT_TRUE(screen.TouchOn());
  EXPECT_NEAR(figure->transform().Position().y, -2, 1e-4f);
  // Hints on (0,2) and then (0,3): the last hop, then no hidden cell is left and it disappears.
  outcomes->ApplyHint(RevealReason::RHINT, HintTarget{cast, 2}, nullptr, true)();
  Frames(Ceil64(0.35f));
  // This test does not hint (0,0), and the figure does not go back there: after the hint on (0,3)
  // no cell holds one.
  outcomes->ApplyHint(RevealReason::RHINT, HintTarget{cast, 3}, nullptr, true)();
  EXPECT_TRUE(screen.figures.empty());
  EXPECT_TRUE(figure->GetComponent<OverlayObject>()->IsDirty);
  // The entry is gone at once, but the object stays active until its disappearance has played, so
  // the test waits before checking.
  Frames(64);
  EXPECT_FALSE(figure->ActiveSelf()) << "back in its pool";
}

// The figures stand on (1,0) and (2,0), cells that cats itself opens. The hints they give must
// therefore land on hidden cells of cast or sat, and on two different ones.
TEST_F(OutcomeTest, FiguresOnARightAnswerFlyToHintTargetsTheLastFirstAndRevealThem) {
  Play(1);
  for (int x : {1, 2}) {
    CellAt(x, 0)->SetOverlayBitMask(Decor, data->GetCrossAnswer("cats")->Order);
    screen.LoadOverlay(*CellAt(x, 0), Decor, nullptr);
  }
  Link("cats");
  EXPECT_FALSE(screen.TouchOn()) << "an answer over figures keeps touch off until its sync";
  Frames(64 * 3);
  EXPECT_TRUE(screen.TouchOn());
  EXPECT_TRUE(screen.figures.empty());
  // Counts by reveal reason, so the cells opened by cats itself stay out of the sum.
  int hinted = 0;
  for (LetterCell* c : data->allLetters)
    if (c->GetRevealReason() == RevealReason::DECORHINT) ++hinted;
  EXPECT_EQ(hinted, 2) << "two figures, two different hint targets";
  EXPECT_EQ(screen.commonEffects.size(), 2u);
}

// Once cats and sat are found only cast is left, and its four cells blink after the reminder's
// wait. The clip differs by cell: the open c plays one and the hidden a plays another.
TEST_F(OutcomeTest, TheLastWordIsPointedAtUnlessFoundMeanwhile) {
  Play(1);
  const float remind = static_cast<float>(VTableUtil::GameConfig()->RemindLastTime);
  Link("cats");
  Frames(64 * 2);
  Link("sat");
  Frames(64 * 2);
  // Drops the clips of the earlier links so that only the reminder's are counted.
  screen.cellClips.clear();
  Frames(Ceil64(remind) + 64);
  ASSERT_EQ(screen.cellClips.size(), 4u) << "one left: cast blinks cell by cell";
  EXPECT_EQ(screen.cellClips[0].second, "letter_zimu");  // its c is shown
  EXPECT_EQ(screen.cellClips[1].second, "letter_kuang");

  // Found meanwhile: nothing blinks.
  outcomes->StartRoutine(outcomes->ProcessLastWord(data->GetCrossAnswer("cats"), 0.5f));
  // Without this the four clips of the first reminder would still be in the list. The 64 frames
  // after it outlast the 0.5 s wait of 32 frames.
  screen.cellClips.clear();
  Frames(64);
  EXPECT_TRUE(screen.cellClips.empty());
}

// Leaves two answers that hang on the single hidden cell (0,0). The reminder then runs although
// two answers are open, and it covers both of them.
TEST_F(OutcomeTest, TwoLeftSharingAHiddenCellPointsAtTheOther) {
  Play(1);
  // Everything of cats and cast open but their crossing (0,0): finding either completes both.
  for (int y : {1, 2, 3}) CellAt(0, y)->UpdateState(LetterState::HINT, std::string(1, "cast"[y]), true, RevealReason::RHINT);
  for (int x : {1, 2, 3}) CellAt(x, 0)->UpdateState(LetterState::HINT, std::string(1, "cats"[x]), true, RevealReason::RHINT);
  Link("sat");
  Frames(64 * 2);
  screen.cellClips.clear();
  Frames(Ceil64(static_cast<float>(VTableUtil::GameConfig()->RemindLastTime)) + 64);
  std::set<CellCoordinate> blinked;
  for (const auto& [cell, clip] : screen.cellClips) blinked.insert(cell);
  // Four cells for each answer make 8, although the two have only seven different cells: the
  // shared crossing counts once per answer.
  EXPECT_EQ(screen.cellClips.size(), 8u) << "both answers are highlighted";
}

// Runs the whole clear once as the newest level and once as a replay, which differ in whether
// extra words are paid.
class LevelClearTest : public OutcomeTest, public testing::WithParamInterface<GameType> {};

TEST_P(LevelClearTest, AScriptedLevelEndsWithTouchOffTheSnapshotGoneExtraCoinsAndTheEventAfterTheClose) {
  Play(1, GetParam());
  engine::RectTransform& counter = Node("CoinCounter", nullptr, {400, 900}, {10, 10});
  screen.coinCounter = &counter;
  // A snapshot is written and read back first, since its absence after the clear would otherwise
  // prove nothing.
  ASSERT_TRUE(data->WriteSnapshot());
  ASSERT_EQ(world.store.Read(data->SnapshotPath).status, ISnapshotStore::ReadStatus::Ok);
  for (const char* extra : {"act", "acts", "scat"}) {
    ASSERT_EQ(Link(extra), LinkResult::EXTRA);
    Frames(64 * 2);
  }
  for (const char* word : {"cats", "sat"}) {
    Link(word);
    Frames(64 * 2);
  }
  // The last answer locks touch during the link itself, before a single frame has passed.
  Link("cast");
  EXPECT_EQ(screen.touchLog.back(), "-RefreshAnswerStatus left == 0");
  Frames(64);  // the letters land, the sync praises and starts the clear
  EXPECT_TRUE(outcomes->IsClearing());
  EXPECT_TRUE(screen.saveStopped);
  EXPECT_EQ(world.store.Read(data->SnapshotPath).status, ISnapshotStore::ReadStatus::Missing);
  EXPECT_FALSE(world.prefs.HasKey(GamePlayData::KEY_REPLAY_LEVEL));
  EXPECT_EQ(outcomes->View().dogAnimation->GetComponent<engine::SkeletonAnimation>()->GetCurrent(0)->animationName,
            "complete");
  if (GetParam() == GameType::REPLAY) {
    EXPECT_TRUE(icons.empty()) << "a replay pays no extra words";
  } else {
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].count, 3);
    EXPECT_TRUE(icons[0].modifyItemCount) << "one coin per extra word, added through the flight";
    EXPECT_EQ(icons[0].reason, "extra");
    // The icon flight is recorded and not played, so the test runs its arrival callback by hand.
    icons[0].action();  // the coins have arrived
  }
  Frames(64 * 3);
  ASSERT_TRUE(screen.popDone) << "the screen closes once the praise and coins are done";
  EXPECT_TRUE(std::find(events.begin(), events.end(), "clear before close") == events.end());
  // Must be set before popDone runs, because the listener reads it at the moment the clear event
  // is sent.
  screen.closed = true;
  screen.popDone();
  EXPECT_EQ(events.back(), "clear after close");
  // At least one off has no matching on, so a finished level cannot be played further.
  EXPECT_GT(screen.touchLocks, 0) << "touch stays off for good";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LevelClearTest, testing::Values(GameType::NEWEST, GameType::REPLAY));

// Calls the clear directly with one extra word found. The coin is added within the call itself,
// with no flight to wait for, and the screen still closes after the 0.5 s delay.
TEST_F(OutcomeTest, WithoutACoinCounterTheClearStillPaysItsExtraWordsAndEnds) {
  Play(1);
  Link("act");
  Frames(64 * 2);
  outcomes->OnLevelClear(0.5f);
  EXPECT_EQ(screen.coinsAdded, (std::vector<std::pair<int, std::string>>{{1, "extra"}}));
  Frames(64);
  EXPECT_TRUE(screen.popDone);
}

// The second call must be ignored while the first is under way. The touch log shows this, as a
// clear that started twice would log its lock twice.
TEST_F(OutcomeTest, TheDebugPassClearsAtOnceAndOnlyOnce) {
  Play(1);
  outcomes->OnLevelClear(1.0f);
  outcomes->OnLevelClear(1.0f);
  EXPECT_EQ(std::count(screen.touchLog.begin(), screen.touchLog.end(), "-OnLevelClear"), 1);
  // One second is 64 frames, and one more leaves room for the close to be requested.
  Frames(Ceil64(1.0f) + 1);
  EXPECT_TRUE(screen.popDone);
}

}  // namespace
}  // namespace outcome_test

namespace outcome_test {
namespace {

// The clear pays one coin per extra word, so every group's configuration shows that in the
// extra-words dialog (count x PrizeWordCoin).
class ShippedConfigTest : public testing_support::EngineTest {};

TEST_F(ShippedConfigTest, EveryGroupShowsTheOneCoinAnExtraWordPays) {
  for (int group = 0; group < 4; ++group) {
    // Each group gets its own manager, so no values from the shared instance or from the group
    // before can reach the check.
    VTableManager tables;
    // A failed load ends the test here, because the next line reads through the row it looks up.
    ASSERT_TRUE(tables.LoadTables(VTableManager::ResourceProvider(group))) << group;
    EXPECT_EQ(tables.GetGameConfigByID(1)->PrizeWordCoin, 1) << "group " << group;
  }
}

}  // namespace
}  // namespace outcome_test
