/*
 * Runs plays of small fixture levels and checks how words are judged, answers completed, game
 * types and master or daily levels chosen, and rewards counted. The world builds a play together
 * with its board; a word then goes through Check, which judges it and leaves the cells alone, or
 * through Link, which also reveals a right word and collects completed answers. FillAnswer events
 * gather in `filled`, so the words announced on the bus can be compared with the words the play
 * recorded. Master picks and the global random generator live outside a single play, so state set
 * there must be reset.
 */
#include <gtest/gtest.h>

#include "foundation/core/event_manager.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_random.h"
#include "puzzle_fakes.h"
#include "support/engine_fixture.h"

namespace {

using puzzle_test::PuzzleWorld;

class PlayStateTest : public testing_support::EngineTest {
 protected:
  // Subscribes before a test body runs, so the first judged word is heard too. The text is copied,
  // so `filled` does not depend on how long the answer lives.
  PlayStateTest() {
    fillListener_ = VEventManager::Instance()->Listen<GameEvents::FillAnswer>(
        [this](GameEvents::FillAnswer& e) { filled.push_back(e.answer->Content); });
  }
  // Judges without revealing: a RIGHT word is recorded, yet its cells stay hidden until something
  // else shows them. `forced` is the word a tutorial step insists on.
  LinkResult Check(GamePlayData& data, const std::string& word, const std::string& forced = "") {
    CrossAnswer* answer = nullptr;
    return data.CheckAnswer(word, answer, forced);
  }
  LinkResult Link(GamePlayData& data, const std::string& word) { return puzzle_test::LinkAndReveal(data, word); }

  PuzzleWorld world{dataDir_.Path().string()};
  std::vector<std::string> filled;
  std::shared_ptr<VEventListener> fillListener_;
};

TEST_F(PlayStateTest, JudgingWordsInOrder) {
  // Level 1: ans cats/cast/sat, add sac, ext act/acts/scat, shrt at/as. Level 2 lists "tee" in ans and ext.
  auto data = world.Play(1);
  struct Step {
    const char* word;
    LinkResult expected;
  };
  // The steps share one play and build on each other, so their order matters. "CATS" makes the
  // lower-case "cats" a repeat, which shows that case is ignored, and "at" fails on length
  // although the level lists it.
  const std::vector<Step> steps = {
      {"a", LinkResult::FINISH},
      {"at", LinkResult::INVALID_LENGTH},
      {"xyz", LinkResult::WRONG},
      {"CATS", LinkResult::RIGHT},
      {"cats", LinkResult::DUPLICATE},
      {"act", LinkResult::EXTRA},
      {"Act", LinkResult::DUPLICATE_EXTRA},
      {"sac", LinkResult::RIGHT},  // fits "sat": the crossing 's' and two free cells
      {"sat", LinkResult::EXTRA},  // now an alternative that fits no open answer
      {"sat", LinkResult::DUPLICATE_EXTRA},
  };
  for (const Step& s : steps) EXPECT_EQ(Link(*data, s.word), s.expected) << s.word;
  // Accepting the alternative swaps the two words: "sac" takes the place of "sat" among the
  // answers and on the board, and "sat" moves to the options. That is why "sat" counted as an
  // extra word above.
  EXPECT_EQ(data->Puzzle.Answer[2], "sac");
  EXPECT_EQ(data->Puzzle.Options[0], "sat");
  EXPECT_EQ(data->Answers()[2]->Content, "sac");
  // Right and extra words share this list in the order found, stored in lower case; extra words
  // are also kept in a set of their own.
  EXPECT_EQ(data->FoundWords(), (std::vector<std::string>{"cats", "act", "sac", "sat"}));
  EXPECT_EQ(data->FoundExtraWords, (std::set<std::string>{"act", "sat"}));
  EXPECT_EQ(filled, (std::vector<std::string>{"cats", "sac"})) << "one FillAnswer per right word, none for repeats";

  auto two = world.Play(2);
  EXPECT_EQ(Link(*two, "tee"), LinkResult::EXTRA) << "a word in ans and ext is always extra";
  EXPECT_EQ(Link(*two, "tee"), LinkResult::DUPLICATE_EXTRA);
}

TEST_F(PlayStateTest, AlternativeMustMatchCrossingsAndRevealedLetters) {
  auto data = world.Play(1);
  LetterCell* sFree = data->Answers()[2]->Letters()[1];  // 'a' of "sat", unshared
  // "sac" needs an 'a' in this cell, but the cell now shows 'o', so the swap is refused and the
  // word falls back to an extra one.
  puzzle_test::Hint(sFree, "o");  // a revealed letter the alternative does not have
  EXPECT_EQ(Check(*data, "sac"), LinkResult::EXTRA);
  EXPECT_EQ(data->Puzzle.Answer[2], "sat");
}

TEST_F(PlayStateTest, ForcedTutorialWordRecordsNoOtherRightWord) {
  auto data = world.Play(1);
  // "cast" is a real answer, but the step wants "cats". It gets the same verdict as a one-letter
  // link and leaves no record and no event, so it can still be found later.
  EXPECT_EQ(Check(*data, "cast", "cats"), LinkResult::FINISH);
  EXPECT_TRUE(data->FoundWords().empty());
  EXPECT_TRUE(filled.empty());
  EXPECT_EQ(Check(*data, "act", "cats"), LinkResult::EXTRA) << "extra words are still recorded";
  EXPECT_EQ(Check(*data, "cats", "cats"), LinkResult::RIGHT);
  EXPECT_EQ(Check(*data, "cast"), LinkResult::RIGHT) << "once the step is over the word counts";
  EXPECT_EQ(data->FoundWords(), (std::vector<std::string>{"act", "cats", "cast"}));
}

TEST_F(PlayStateTest, CompletionByRevealsIncludingACrossingAnswer) {
  auto data = world.Play(1);
  CrossAnswer* cats = data->Answers()[0];
  CrossAnswer* sat = data->Answers()[2];
  // Hint every cell of "sat" but the shared 's', then reveal "cats": both complete in one call.
  puzzle_test::Hint(sat->Letters()[1], "a");
  puzzle_test::Hint(sat->Letters()[2], "t");
  int left = 0;
  CrossAnswer* last = nullptr;
  // Two of the three cells of "sat" are revealed, so nothing completes and all three answers
  // remain open.
  EXPECT_TRUE(data->RefreshAnswers(left, last).empty());
  EXPECT_EQ(left, 3);
  puzzle_test::RevealAnswer(*cats);
  std::vector<CrossAnswer*> open;
  // Revealing "cats" also uncovered the crossing 's', the last cell "sat" lacked. Both complete
  // here, the open count drops from 3 to 1, and "cast" is left.
  const std::vector<CrossAnswer*> done = data->RefreshAnswers(left, last, &open);
  EXPECT_EQ(done, (std::vector<CrossAnswer*>{cats, sat}));
  EXPECT_EQ(left, 1);
  EXPECT_EQ(last, data->Answers()[1]);
  EXPECT_EQ(open, std::vector<CrossAnswer*>{data->Answers()[1]});
  EXPECT_EQ(filled, (std::vector<std::string>{"cats", "sat"}));
  // This cell was hinted; completing its answer moves it on from HINT to SHOW.
  EXPECT_EQ(sat->Letters()[1]->State(), LetterState::SHOW);
  EXPECT_EQ(sat->Letters()[0]->GetRevealReason(), RevealReason::INCIDENT) << "an in-sync cell shows incidentally";
  EXPECT_TRUE(data->RefreshAnswers(left, last).empty()) << "completed answers are reported once";
  EXPECT_EQ(data->GetLeftCount(), 1);
  EXPECT_EQ(filled.size(), 2u);
}

TEST_F(PlayStateTest, FirstRepeatOfAnExtraWordIsForgivenOnce) {
  auto data = world.Play(1);
  EXPECT_EQ(Check(*data, "act"), LinkResult::EXTRA);
  data->RememberExtraWord("act");
  // Asking changes the state: the first call uses up the forgiveness, so the same question answers
  // differently the second time.
  EXPECT_FALSE(data->IsRepeatTipDue("act"));
  EXPECT_TRUE(data->IsRepeatTipDue("act"));
  EXPECT_TRUE(data->IsRepeatTipDue("never-recorded")) << "no entry reads as forgiven already";
}

TEST_F(PlayStateTest, GameTypesAndBonus) {
  // The player's level decides the type: level 2 is the newest play here, while level 1 lies below
  // it and becomes a replay.
  world.player.level = 2;
  auto newest = world.Play(2);
  EXPECT_TRUE(newest->IsNewest());
  auto replay = world.Play(1);
  EXPECT_TRUE(replay->IsReplay());
  EXPECT_EQ(world.prefs.GetString("__LastReplayLevel"), "1");
  // A replay empties the puzzle's own bonus list, but the play's `bonusWords` and the mark on the
  // answer remain.
  EXPECT_TRUE(replay->Puzzle.BonusWords.empty()) << "no bonus coins on a replay";
  EXPECT_TRUE(replay->bonusWords.contains("cast"));
  EXPECT_TRUE(replay->Answers()[1]->IsBonus);
  EXPECT_EQ(replay->DecorHintBoosterConfig, nullptr);
  world.player.level = 1;
  auto first = world.Play(1);
  EXPECT_EQ(first->Puzzle.BonusWords, std::vector<std::string>{"cast"});
  EXPECT_EQ(first->DecorHintBoosterConfig, world.tables.decorBooster);
  EXPECT_EQ(first->MaxAnswerLength, 4);
  EXPECT_EQ(first->StartTimeStamp, world.now);
  // The fake tables end at level 5, so level 6 is a master play.
  EXPECT_EQ(GamePlayData::GetGameTypeByLevel(world.services, 6), GameType::MASTER);
}

TEST_F(PlayStateTest, MasterPickWindowOfTwenty) {
  std::set<int> picks;
  int last = 0;
  // The set drops duplicates, so 20 entries prove that no level came twice within one window.
  for (int i = 0; i < 20; ++i) picks.insert(last = GamePlayData::GetMasterLevel(world.services));
  EXPECT_EQ(picks.size(), 20u);
  for (int p : picks) EXPECT_TRUE(p >= 100 && p < 150);
  // Once the window is full it starts over with its last pick alone.
  EXPECT_EQ(world.prefs.GetString("l.mtr20"), std::to_string(last));

  GamePlayData::ResetMasterLevelHistory();
  // Entries that are no number, or empty, are skipped; 101 and 102 still count as recent picks.
  world.prefs.SetString("l.mtr20", "101,x,,102");
  GlobalRandom().Set(std::make_unique<GameRandom>(3));
  // Ten picks on top of the two saved ones make twelve, so the window of twenty does not fill and
  // both stay excluded throughout.
  for (int i = 0; i < 10; ++i) {
    int p = GamePlayData::GetMasterLevel(world.services);
    EXPECT_TRUE(p != 101 && p != 102) << "the saved window is kept across runs";
  }

  // The range from 100 to 120 is just 20 wide, too small for this window, so the pick falls back
  // to the maximum and logs it.
  world.tables.masterMax = 120;
  EXPECT_EQ(GamePlayData::GetMasterLevel(world.services), 120);
  EXPECT_TRUE(log_.Contains("random range is too small"));
  // Takes the seeded generator out again, so later tests do not draw from it.
  GlobalRandom().Set(nullptr);
}

TEST_F(PlayStateTest, DailyPlays) {
  auto firstEver = GamePlayData::DailyChallengeGame(world.services, 380, 0);
  EXPECT_TRUE(firstEver->IsDaily());
  EXPECT_EQ(world.player.dailyFirst, 380);
  EXPECT_EQ(firstEver->RealPuzzleId, 378) << "the first daily plays the configured day";
  EXPECT_EQ(firstEver->Puzzle.Answer.front(), "sun");
  // Day 380 is now on record as the first daily, so playing it again leads to the same puzzle,
  // while day 379 gets another one.
  EXPECT_EQ(GamePlayData::DailyChallengeGame(world.services, 380, 0)->RealPuzzleId, 378);
  EXPECT_EQ(GamePlayData::DailyChallengeGame(world.services, 379, 0)->Puzzle.Answer.front(), "moon");
  // The file is named after the day asked for, 380, not after puzzle 378, and the finished day is
  // reported the same way.
  EXPECT_EQ(firstEver->SnapshotPath, dataDir_.Path().string() + "/v_snp_d/380");
  firstEver->OnLevelClear();
  EXPECT_EQ(world.player.finishedDays, std::vector<int>{380});
}

TEST_F(PlayStateTest, RewardsAndScore) {
  world.tables.sections[1] = puzzle_test::MakeSection(1, 3, "coin", 50);
  world.tables.sections[2] = puzzle_test::MakeSection(2, 5, "shuffle", 2);
  world.tables.boosterItems["shuffle"] = ItemType::SHUFFLE;
  auto data = world.Play(1);
  // Scores are looked up by length, starting at three letters: a word of four gives 20, a word of
  // three gives 10.
  EXPECT_EQ(data->RewardScore(), 20 + 20 + 10) << "cats, cast, sat";
  Check(*data, "act");
  Check(*data, "scat");
  // Two extra words at 2 coins each.
  EXPECT_EQ(data->ExtraWordsReward(), 4);
  ItemType type{};
  int number = -1;
  // Level 2 does not end a section, so there is no reward and the type is set to COUNT; levels 3
  // and 5 are section ends.
  EXPECT_FALSE(GamePlayData::TryGetRewardItem(world.services, 2, type, number));
  EXPECT_EQ(type, ItemType::COUNT);
  EXPECT_TRUE(GamePlayData::TryGetRewardItem(world.services, 3, type, number));
  EXPECT_EQ(type, ItemType::COIN);
  EXPECT_EQ(number, 50);
  EXPECT_TRUE(GamePlayData::TryGetRewardItem(world.services, 5, type, number));
  EXPECT_EQ(type, ItemType::SHUFFLE);

  // Two letters fall below the score table and nine above it, so each adds -1, for a total of 8.
  engine::Json level = engine::Json::parse(R"({"ans":["ab","abcdefghi","abc"]})");
  data->Puzzle = Puzzle(level);
  EXPECT_EQ(data->RewardScore(), -1 + -1 + 10) << "lengths outside 3..8 count -1";

  // Two butterflies over eight answers are 0.25, past the first star ratio of 0.2 but short of
  // 0.5, hence one star.
  data->Puzzle.Answer.assign(8, "cat");
  data->ButterflyCount = 2;
  EXPECT_EQ(data->StarCount(), 1);
  EXPECT_EQ(data->GetInGameItemUsage(ItemType::SHUFFLE), 0);
  data->OnUserUseInGameItem(ItemType::SHUFFLE, 2);
  EXPECT_EQ(data->GetInGameItemUsage(ItemType::SHUFFLE), 2);
}

TEST_F(PlayStateTest, EventsCarryTheLivePlay) {
  auto data = world.Play(1);
  GamePlayData* heard = nullptr;
  auto l = VEventManager::Instance()->Listen<GameEvents::OnLevelClear>([&heard](GameEvents::OnLevelClear& e) { heard = e.Data; });
  VEventManager::Instance()->Send(GameEvents::OnLevelClear::Create(data.get()));
  EXPECT_EQ(heard, data.get());
  std::string word;
  auto r = VEventManager::Instance()->Listen<GameEvents::FindRightWordInGame>(
      [&word](GameEvents::FindRightWordInGame& e) { word = e.answer + (e.isExtra ? "+" : "-"); });
  // The flag travels as given, even though "cats" is an answer of the level. The check right after
  // Send relies on listeners being called before it returns.
  VEventManager::Instance()->Send(GameEvents::FindRightWordInGame::Create(data.get(), "cats", true));
  EXPECT_EQ(word, "cats+");
}

}  // namespace
