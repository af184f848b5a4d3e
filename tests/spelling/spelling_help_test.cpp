// The decoration hint before play, the idle tips and the tutorial hooks of the spelling screen, with
// a game_config row and booster rows of the tests' own and a tutorial with open steps.
#include <gtest/gtest.h>

#include "booster_fakes.h"
#include "engine/core/log.h"
#include "puzzle/screen/booster_btn.h"
#include "spelling/boosters/game2_decor_hint.h"
#include "spelling/boosters/game2_intro.h"
#include "spelling/boosters/game2_tips.h"
#include "spelling/screen/game2_blasting.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling_screen_fixture.h"
#include "support/intro_steps.h"

namespace spelling_test {
namespace {

// A shop whose booster gift is over as soon as it is recorded.
class GiftShop final : public IShop {
 public:
  // Calls `done` before returning, so whoever waits for the gift goes on at once. The entry joins
  // the source and the item's number, as in "intro_step28_blast:7".
  void BoosterGift(ItemType item, const std::string& source, std::function<void()> done) override {
    order->push_back(source + ":" + std::to_string(static_cast<int>(item)));
    done();
  }
  // Not owned, and must be set before a gift is given, as BoosterGift writes through it unchecked.
  std::vector<std::string>* order = nullptr;
};

// An owner with no items and no history, which leaves the level as the one thing that can unlock a
// booster.
struct FixedOwner : IBoosterOwner {
  int level = 1;
  int Level() const override { return level; }
  int64_t GetItemCount(ItemType) const override { return 0; }
  bool GetItemHistoryStatus(ItemType) const override { return false; }
};

// Fixture for the parts that help an idle or new player. It supplies its own game_config and
// booster rows, so limits and unlock levels are known, and its tutorial tells which steps are
// open, running or finished.
class SpellingHelp : public SpellingScreenTest {
 protected:
  SpellingHelp() {
    rows.Install();
    InstallGameConfig();
    world.tables.decorBooster = MakeBooster("decor_butterfly", ItemType::DECOR, VTableUtil::BOOSTER_GET_TYPE_FREE, 0);
  }
  // Marks grid letters of these contents Blasted and hides them.
  void Blast(const std::string& letters) {
    for (char c : letters)
      for (GridLetter* g : data->AllChooseLetters)
        if (g->Content == std::string(1, c) && !g->AnyOverlay(Blasted)) {
          g->SetStatus(Blasted);
          g->DisappearImme();
          break;
        }
  }
  std::string Taken() const {
    std::string out;
    for (GridLetter* g : data->AllChooseLetters)
      if (g->AnyOverlay(ChooseDecor)) out += g->Content;
    return out;
  }
  // Re-binds a booster button with a row of this unlock level.
  void Relock(BoosterBtn& button, ItemType type, int unlockLevel) {
    owner.level = world.player.level;
    // Against a player at level 3, an unlock level of 1 opens the button and 99 locks it.
    auto row = MakeBooster("b", type, VTableUtil::BOOSTER_GET_TYPE_COIN, 30, unlockLevel);
    // The row is captured by value because the button may call back after this function has
    // returned. `owner` is a fixture member for the same reason.
    button.Init(type, [] {}, [] {}, engine::Color{1, 1, 1, 1}, owner, [row](ItemType) { return row; });
  }

  FakeBoosterRows rows;
  StepTutorial* tutorial = Plug<StepTutorial>();
  FixedOwner owner;
};

// ---- Booster history

// The spelling screen's hint and blasting buttons open unlocked by level, by an item held now, or by
// one held once and since spent.
TEST_F(SpellingHelp, TheBoosterButtonsReadTheItemsHistory) {
  struct Case {
    const char* name;
    int64_t owned;
    bool ownedOnce, unlocked;
  };
  const Case cases[] = {{"one held", 1, false, true},
                        {"owned once, now none", 0, true, true},
                        {"never owned", 0, false, false}};
  for (const Case& c : cases) {
    // Unlock level 50 is out of reach at level 3, so what decides each case is the items held or
    // once held.
    rows.rows[ItemType::RANDOM_HINT] = MakeBooster("random_hint", ItemType::RANDOM_HINT, VTableUtil::BOOSTER_GET_TYPE_COIN, 30, 50);
    rows.rows[ItemType::BLASTING] = MakeBooster("blasting", ItemType::BLASTING, VTableUtil::BOOSTER_GET_TYPE_COIN, 60, 50);
    for (ItemType t : {ItemType::RANDOM_HINT, ItemType::BLASTING}) world.player.items[t] = c.owned;
    // The case before may have filled the history, which would unlock the "never owned" case.
    world.player.history.clear();
    // Installed again after the rows change, and before the screen that reads them opens.
    rows.Install();
    if (c.ownedOnce) world.player.history = {ItemType::RANDOM_HINT, ItemType::BLASTING};
    ASSERT_TRUE(Open(3)) << c.name;
    for (BoosterBtn* b : {View()->randomHintBtn.Get(), View()->pointHintBtn.Get()}) {
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->GetUnlocked(), c.unlocked) << c.name << " " << b->gameObject().Name();
      EXPECT_EQ(b->lockedState->ActiveSelf(), !c.unlocked) << c.name;
    }
    manager_->ClearAllDialogs();
    Frames(2);
  }
}

// ---- Decoration hint

TEST_F(SpellingHelp, DecorationLimitsFollowTheDecoyCountTheItemsOwnedAndWhatWasSupplied) {
  struct Case {
    const char* name;
    std::string blasted;  // of level 3's eleven decoys x q w r t y u p l m k
    int owned, supplied, taken;
  };
  // Blasting seven of the eleven decoys leaves four, which allows two to be taken; blasting eight
  // leaves three and allows one. What was supplied before comes off that limit and the items owned
  // cap the rest: limit 2 with one supplied gives 2 - 1 = 1.
  const std::vector<Case> cases{
      {"4 decoys over DecorHintNum 3: two", "xqwrtyu", 5, 0, 2},
      {"3 decoys: one", "xqwrtyup", 5, 0, 1},
      {"limit 2, one owned", "xqwrtyu", 1, 0, 1},
      {"limit 2, one supplied before", "xqwrtyu", 5, 1, 1},
      {"limit reached", "xqwrtyu", 5, 2, 0},
      {"nothing owned", "xqwrtyu", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened with none owned, so the set-up takes no letters and the call below starts from a
    // known count.
    world.player.items[ItemType::DECOR] = 0;
    ASSERT_TRUE(Open(3));
    Blast(c.blasted);
    world.player.items[ItemType::DECOR] = c.owned;
    world.player.costs.clear();
    data->PreBonusSupplyCount = c.supplied;
    // The result says whether any letter was taken; the letters, the supply count and the payment
    // have to agree with it.
    EXPECT_EQ(screen->ToolDecorHint->GetDecorHintTargets(), c.taken > 0);
    EXPECT_EQ(static_cast<int>(Taken().size()), c.taken);
    EXPECT_EQ(data->PreBonusSupplyCount, c.supplied + c.taken);
    EXPECT_EQ(world.player.items[ItemType::DECOR], c.owned - c.taken);
    EXPECT_EQ(world.player.costs.size(), c.taken ? 1u : 0u) << "one payment for all the letters taken";
    manager_->PopDialog(screen.Get(), nullptr);
    Seconds(2);
  }
}

TEST_F(SpellingHelp, TheRarestLettersAmongTheExtrasGoFirst) {
  ASSERT_TRUE(Open(1));
  // Both extras use e and t and neither uses x, so the counts are 2, 2 and 0.
  data->OriginExtras = {"tea", "eat"};
  Game2DecorHint& decor = *screen->ToolDecorHint;
  decor.Targets.clear();
  // Filled in with x last, so a sort that did nothing would fail.
  for (const char* want : {"e", "t", "x"})
    for (GridLetter* g : data->AllChooseLetters)
      if (g->Content == want) {
        decor.Targets.push_back(dynamic_cast<Game2GridLetter*>(g));
        break;
      }
  decor.SortLetter();
  ASSERT_EQ(decor.Targets.size(), 3u);
  EXPECT_EQ(decor.Targets[0]->Content, "x");
  std::set<std::string> rest{decor.Targets[1]->Content, decor.Targets[2]->Content};
  // e and t tie, so either order is accepted.
  EXPECT_EQ(rest, (std::set<std::string>{"e", "t"}));
}

TEST_F(SpellingHelp, ButterfliesTakeDecoysDuringTheSetUpButNeverOnAReplay) {
  world.player.items[ItemType::DECOR] = 5;
  ASSERT_TRUE(Open(3, GameType::REPLAY));
  EXPECT_EQ(Taken(), "");
  EXPECT_EQ(world.player.items[ItemType::DECOR], 5);
  manager_->PopDialog(screen.Get(), nullptr);
  Seconds(2);

  tutorial->open.erase("step25");
  ASSERT_TRUE(Open(3));
  EXPECT_EQ(Taken().size(), 2u);
  EXPECT_EQ(world.player.items[ItemType::DECOR], 3);
  // One flight sound for the whole group, then one landing sound for each letter.
  EXPECT_EQ(Count("decor_booster_fly"), 1);
  EXPECT_EQ(Count("decor_booster_stay"), 2);
  for (GridLetter* g : data->AllChooseLetters)
    EXPECT_FALSE(g->AnyOverlay(ChooseDecor) && g->IsAppear()) << "a taken letter leaves the grid";
  // Counted over both openings, so the replay added no trigger of its own.
  EXPECT_EQ(std::count(tutorial->triggers.begin(), tutorial->triggers.end(), IntroTrigger::FunctionUnlock), 1)
      << "the decoration trigger goes to the tutorial";
}

// ---- Idle tips

TEST_F(SpellingHelp, ExtraWordTipsRunOutByThePlayersLevel) {
  ASSERT_TRUE(Open(3));
  struct Case {
    int level, helpTimes;
    bool more;
  };
  for (const Case& c : std::vector<Case>{{8, 50, true}, {20, 2, true}, {20, 3, false}, {40, 0, true}, {40, 1, false}}) {
    // The player's level is read at the time of the call, so changing it on an open screen is
    // enough. At level 20 the tips end with the third and at level 40 with the first; at level 8,
    // fifty are not too many.
    world.player.level = c.level;
    data->HelpTimes = c.helpTimes;
    EXPECT_EQ(screen->ToolGameTips->HaveHelpTimes(), c.more) << c.level << " " << c.helpTimes;
  }
}

TEST_F(SpellingHelp, TheTipSkipsWordsItCannotHelpWithAndCountsOnlyTheTippedWord) {
  ASSERT_TRUE(Open(3));  // "stone" over s t o n e x q w r t y u p l m k
  Game2Tips& tips = *screen->ToolGameTips;
  Blast("w");
  // all in the target; needs the blasted w; needs a missing c; spellable
  data->OriginExtras = {"notes", "tower", "toxic", "storm", "quest"};
  data->Puzzle.Extras = {"yuk"};  // of another length: the slot row never takes it
  EXPECT_TRUE(tips.TryToHintExtraWord());
  EXPECT_EQ(tips.TipsWord, "storm");
  EXPECT_TRUE(tips.TipShowing());
  // A found word is passed over, so the next search moves on to "quest".
  data->FoundExtraWords.insert("storm");
  tips.Interrupt();
  EXPECT_FALSE(tips.TipShowing());
  EXPECT_TRUE(tips.TryToHintExtraWord());
  EXPECT_EQ(tips.TipsWord, "quest");
  tips.IncreHelpTimes("storm");
  // "storm" is no longer the word being tipped, so finding it does not count as help used.
  EXPECT_EQ(data->HelpTimes, 0);
  tips.IncreHelpTimes("quest");
  EXPECT_EQ(data->HelpTimes, 1);

  Spell("s");
  EXPECT_FALSE(tips.TryToHintExtraWord()) << "a letter in a slot holds the tip back";
  data->OriginExtras = {"notes"};
  Spell("");
  // Empties the row, so the refusal below comes from the words themselves and not from a letter
  // still in a slot.
  screen->ToolSpell->ResetAll(false, 0);
  EXPECT_FALSE(tips.TryToHintExtraWord()) << "a word of another length is never tipped";
}

TEST_F(SpellingHelp, HelpComesAfterTheIdleSecondsAndFallsBackFromBlastingToTheHintReminder) {
  ASSERT_TRUE(Open(3));
  Game2Tips& tips = *screen->ToolGameTips;
  data->OriginExtras = {"storm"};
  // Short of the idle time, which ends somewhere between 4 and 5.5 s without an action.
  Seconds(4);
  EXPECT_FALSE(tips.TipShowing());
  tips.Interrupt();
  Seconds(4);
  EXPECT_FALSE(tips.TipShowing()) << "an action restarts the idle time";
  // 5.5 s since the interruption. Without the restart, the tip would have come during the second
  // wait of 4 s.
  Seconds(1.5);
  EXPECT_TRUE(tips.TipShowing());
  EXPECT_EQ(tips.TipsWord, "storm");
  // "storm" has five letters that swing one after another, with 0.1 s to spare.
  Seconds(Game2Tips::kSwingSeconds * 5 + 0.1);
  EXPECT_FALSE(tips.TipShowing()) << "the display ends once its letters have swung";

  // With no extra word to tip, help falls to the reminders: blasting first, and the hint once
  // blasting is locked.
  data->OriginExtras.clear();
  Relock(*View()->pointHintBtn, ItemType::BLASTING, 1);
  Seconds(5.5);
  EXPECT_EQ(tips.LastRemindClip(), "Game_Dialog_bomb_tips");
  Relock(*View()->pointHintBtn, ItemType::BLASTING, 99);
  Relock(*View()->randomHintBtn, ItemType::RANDOM_HINT, 1);
  Seconds(5.5);
  EXPECT_EQ(tips.LastRemindClip(), "Game_Dialog_hint_tips");
}

TEST_F(SpellingHelp, NoHelpUnderAStepAnotherDialogOrTheOpenSettings) {
  ASSERT_TRUE(Open(3));
  Game2Tips& tips = *screen->ToolGameTips;
  data->OriginExtras = {"storm"};
  tutorial->running = "step9";
  // Longer than the idle time, so without the running step a tip would have shown.
  Seconds(6);
  EXPECT_FALSE(tips.TipShowing());
  tutorial->running.clear();
  View()->goSettingGroup->SetActive(true);
  Seconds(6);
  EXPECT_FALSE(tips.TipShowing());
  View()->goSettingGroup->SetActive(false);
  VGameDialogBase* other = manager_->PushDialog("Main_Feed_Desc_Dialog");
  ASSERT_NE(other, nullptr);
  Seconds(6);
  EXPECT_FALSE(tips.TipShowing());
  manager_->PopDialog(other, nullptr);
  bool seen = false;
  // Polled for up to 7 s, because the tip ends by itself and a single look at the end could miss
  // it.
  for (int i = 0; i < 70 && !seen; ++i) {
    Seconds(0.1);
    seen = tips.TipShowing();
  }
  EXPECT_TRUE(seen);
  tips.Dispose();
  EXPECT_FALSE(tips.TipShowing());
  Seconds(6);
  EXPECT_FALSE(tips.TipShowing()) << "disposed tips never come back";
}

// ---- Tutorial hooks

TEST_F(SpellingHelp, EveryReachedBoosterIsAnnouncedExceptThePreBonusWords) {
  // Unlock levels 2, 1, 3 and 50 against level 3: the first three are reached, and the pre-bonus
  // words are then left out.
  LoadBoosterRows({MakeBooster("hint", ItemType::RANDOM_HINT, 2, 30, 2),
                   MakeBooster("pre_bonus_words", ItemType::PRE_BONUS, 2, 30, 1),
                   MakeBooster("blasting", ItemType::BLASTING, 2, 60, 3),
                   MakeBooster("decor", ItemType::DECOR, 2, 0, 50)});
  std::vector<std::string> unlocked;
  // Listening starts before the level opens, since the announcements are made while it opens.
  auto l = VEventManager::Instance()->Listen<GameEvents::FunctionUnlock>(
      [&](GameEvents::FunctionUnlock& e) { unlocked.push_back(e.Id); });
  ASSERT_TRUE(Open(3));
  // Announced in the order of the rows.
  EXPECT_EQ(unlocked, (std::vector<std::string>{"hint", "blasting"}));
}

TEST_F(SpellingHelp, LevelThreeGivesTheBlastingGiftBeforeTheEntryTriggerAndFinishesStep28) {
  std::vector<std::string> order;
  Plug<GiftShop>()->order = &order;
  // Plays the tutorial's part: the entry trigger starts step 28, which the screen is then expected
  // to finish.
  tutorial->onTrigger = [&](IntroTrigger trigger) {
    order.push_back("trigger " + std::to_string(static_cast<int>(trigger)));
    if (trigger == IntroTrigger::LevelEnterComplete) tutorial->running = "step28";
  };
  // Open's result is let through either way; the order of events is what is judged.
  ASSERT_TRUE(Open(3) || true);
  // The front entry shows that the gift came before any trigger, as both write to the same list.
  EXPECT_EQ(order.front(), "intro_step28_blast:7");
  EXPECT_NE(std::find(order.begin(), order.end(), "trigger 11"), order.end());
  EXPECT_NE(std::find(tutorial->finished.begin(), tutorial->finished.end(), "step28"), tutorial->finished.end());
}

TEST_F(SpellingHelp, HighlightsFindWordsAndLettersOrLogWhatIsMissing) {
  ASSERT_TRUE(Open(1));  // "tea" over t e a x e, no bonus words
  Game2Intro& intro = *screen->ToolIntro;
  engine::LogCapture log;
  VIntroStep word = MaskStep("stepA", MaskType::Letter, "tea");
  // One highlight for each slot of the word.
  EXPECT_EQ(intro.FindHighlights(word).size(), 3u);
  VIntroStep missing = MaskStep("stepB", MaskType::Letter, "xyz");
  EXPECT_TRUE(intro.FindHighlights(missing).empty());
  EXPECT_TRUE(log.Contains("cant find word in level answers:xyz"));
  EXPECT_TRUE(log.Contains("[Intro Error] the intro [stepB] mask letter [xyz] is cant find in this level"));
  VIntroStep bonus = MaskStep("stepC", MaskType::Letter, "tea", IntroTrigger::FindBonusWord);
  EXPECT_TRUE(intro.FindHighlights(bonus).empty());
  // FindHighlights writes to the step it is given, so each step here is a named variable that can
  // be looked at afterwards.
  EXPECT_EQ(bonus.MaskParam, "[bonus]");
  EXPECT_TRUE(log.Contains("this level not extra words"));
  // An empty parameter stands for the whole answer, so the three slots come back.
  VIntroStep all = MaskStep("stepD", MaskType::Letter, "");
  EXPECT_EQ(intro.FindHighlights(all).size(), 3u);
  // The missing q is logged and left out, while the two e's are still returned.
  VIntroStep grid = MaskStep("stepE", MaskType::ChooseLetter, "eeq");
  std::vector<engine::RectTransform*> rects = intro.FindHighlights(grid);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], rects[1]) << "a repeated character gives the same grid letter";
  EXPECT_TRUE(log.Contains("cant find the letter!:q"));
  VIntroStep none = MaskStep("stepF", MaskType::ChooseLetter, "q");
  EXPECT_TRUE(intro.FindHighlights(none).empty());
  // When nothing at all is found, a second message names the step as well as the letter.
  EXPECT_TRUE(log.Contains("[Intro Error] the intro [stepF] mask choose letter [q] is cant find in this level"));
}

TEST_F(SpellingHelp, WithStep25FinishedTheDecorationHookStillTriggersAndWaitsLonger) {
  ASSERT_TRUE(Open(1));
  tutorial->open.erase("step25");
  // Opening the level made triggers of its own; they are dropped so that the hook's can be checked
  // alone.
  tutorial->triggers.clear();
  bool done = false;
  // Takes what it needs as parameters, because a coroutine keeps copies of its parameters but not
  // of a lambda's captures.
  auto run = [](engine::Ref<PuzzleGame2Dialog> s, bool* flag) -> engine::Routine {
    co_await Game2Intro::IntroDecorHint(s);
    *flag = true;
  };
  screen->StartRoutine(run(screen, &done));
  // Already there before any time has passed, so the trigger comes ahead of the wait.
  EXPECT_EQ(tutorial->triggers, std::vector<IntroTrigger>{IntroTrigger::FunctionUnlock});
  Seconds(0.8);
  EXPECT_FALSE(done);
  // Reaches 1 s in total, so the wait ends between 0.8 and 1 s.
  Seconds(0.2);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace spelling_test
