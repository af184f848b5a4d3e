/*
 * Plays the spelling tool without its screen, over grid letters and level data built from two
 * small JSON levels. Open builds the data and grid, then the Game2Spell on top of them; Spell taps
 * letters into it; the tool answers through host callbacks that write into fixture members. Each
 * test alternates taps with checks of the slots, the grid and those members. A level must be
 * opened before anything is spelled, and opening it again stands for leaving the screen and coming
 * back.
 */
#include <gtest/gtest.h>

#include "puzzle/puzzle_fakes.h"
#include "spelling/spell/game2_spell.h"
#include "spelling_open.h"
#include "support/engine_fixture.h"

namespace {

using puzzle_test::PuzzleWorld;

// Level 1: target "tea" over the grid t e a x e, extras "eat", "ate" and (too long) "tease".
// Level 2: a four-letter target with a given first letter.
constexpr const char* kLevels = R"({
  "1": {"ans": ["tea"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 3, "h": 1,
        "ext": ["eat", "ate", "tease"], "allchars": "teaxe"},
  "2": {"ans": ["cats"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 4, "h": 1,
        "ext": ["acts", "scat"], "tips": "c***", "allchars": "catsoe"}
})";

class SpellTest : public testing_support::EngineTest {
 protected:
  SpellTest() : world(dataDir_.Path().string(), kLevels) {
    // Both services are set before a level opens, because Open expects spelling play data from the
    // world.
    world.services.newGameMode = true;
    world.services.spellingPlay = Game2PlayData::Factory(world.services);
  }

  // Opens a level as the spelling screen does, then builds the tool over it.
  void Open(int level) {
    // The old tool refers to the play data, so it goes before the data and grid under it are
    // replaced.
    spell.reset();
    // A replay leaves the player's level alone, so it can stay ahead of the level being opened.
    if (!replay) world.player.level = level;
    data = spelling_test::OpenSpellingLevel(world, level, grid, retrieved);
    ASSERT_TRUE(data);
    for (const auto& g : grid)
      if (g->AnyOverlay(Blasted)) g->DisappearImme();  // as the grid's view shows a restored blast
    Game2Spell::Host host;
    host.playSound = [this](const std::string& s) { sounds.push_back(s); };
    host.showTip = [this](const std::string& t) { tips.push_back(t); };
    host.markDirty = [this] { ++dirty; };
    // Read again at each call, so a test starts or ends a tutorial step just by assigning `step`.
    host.runningStep = [this] { return step; };
    host.levelCleared = [this](int c) { coins = c; };
    spell = std::make_unique<Game2Spell>(*data, host);
  }
  // Taps the shown grid letters spelling `word`, in order.
  void Spell(const std::string& word) {
    for (char c : word) {
      // Searched afresh for each tap, since a chosen letter leaves the grid. With two e's shown,
      // the first in grid order is taken, and a second tap on "e" gets the other.
      auto it = std::find_if(grid.begin(), grid.end(),
                             [&](const auto& g) { return g->IsAppear() && g->Content == std::string(1, c); });
      ASSERT_NE(it, grid.end()) << "no shown " << c;
      spell->OnChooseLetterClick(**it);
    }
  }
  LetterCell& Slot(int i) { return *data->TargetAnswer()->Letters()[i]; }
  std::string Shown() const {
    std::string out;
    // A shown letter prints itself, a blasted one "#", and one hidden for another reason, such as
    // sitting in a slot, "_".
    for (const auto& g : grid) out += g->IsAppear() ? g->Content : (g->AnyOverlay(Blasted) ? "#" : "_");
    return out;
  }
  int Count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

  PuzzleWorld world;
  std::unique_ptr<Game2PlayData> data;
  std::vector<std::unique_ptr<GridLetter>> grid;
  std::unique_ptr<Game2Spell> spell;
  std::vector<std::string> sounds, tips;
  std::string step;
  int dirty = 0;
  int coins = -1;
  bool retrieved = false;
  bool replay = false;
};

TEST_F(SpellTest, JudgingExtrasWrongWordsAndTheTarget) {
  Open(1);
  Spell("ea");
  EXPECT_EQ(spell->PromptSlot(), 2);
  EXPECT_EQ(Slot(0).State(), LetterState::HINT);
  EXPECT_EQ(Slot(0).GetRevealReason(), RevealReason::GAME2_ACTIVE);

  // A new extra word: the e the target cannot use is blasted, the rest comes back.
  Spell("t");
  // "eat" took the e at index 1. The grid has two e's and "tea" needs one, so that e can go and
  // "teaxe" becomes "t#axe".
  EXPECT_EQ(spell->LastOutcome(), SpellOutcome::EXTRA);
  EXPECT_TRUE(data->FoundExtraWords.contains("eat"));
  EXPECT_EQ(Shown(), "t#axe");
  EXPECT_EQ(Count("letter_explode"), 1);
  EXPECT_EQ(spell->PromptSlot(), 0);
  EXPECT_EQ(Slot(0).State(), LetterState::HIDE);
  EXPECT_EQ(Slot(0).FirstRevealReason(), RevealReason::GAME2_HIDE) << "both reasons follow a slot";

  // An extra word needing all its letters blasts none.
  Spell("ate");
  EXPECT_EQ(spell->LastOutcome(), SpellOutcome::EXTRA);
  EXPECT_EQ(Shown(), "t#axe");
  EXPECT_EQ(Count("letter_explode"), 1);

  // Repeats: the first passes quietly, the next toasts.
  Spell("eat");
  // "eat" is now spelled with the last e, which the target needs, so the repeat must hand it back.
  EXPECT_EQ(spell->LastOutcome(), SpellOutcome::DUPLICATE);
  EXPECT_TRUE(tips.empty());
  Spell("eat");
  EXPECT_EQ(tips, (std::vector<std::string>{"TID_CODE_EXTRA_WORD_REPEAT"}));
  EXPECT_EQ(Shown(), "t#axe") << "a repeat goes back";

  // Anything else goes back; a word of another length is never a listed extra.
  Spell("xat");
  EXPECT_EQ(spell->LastOutcome(), SpellOutcome::WRONG);
  EXPECT_EQ(Count("word_error_2"), 1);
  EXPECT_EQ(Shown(), "t#axe");
  // Still "eat" and "ate": neither the repeats nor the wrong word added an entry.
  EXPECT_EQ(data->FoundExtraWords.size(), 2u);

  // Written just before the clear, so the reopening below would find this snapshot if the clear
  // left it behind.
  ASSERT_TRUE(data->WriteSnapshot());
  Spell("tea");
  EXPECT_EQ(spell->LastOutcome(), SpellOutcome::TARGET);
  EXPECT_TRUE(spell->Cleared());
  EXPECT_EQ(coins, 2) << "a coin per extra word";
  EXPECT_EQ(Slot(1).State(), LetterState::SHOW);
  // Slots show capitals while the grid's content is lower case.
  EXPECT_EQ(Slot(1).Content(), "E");
  EXPECT_EQ(Slot(1).GetRevealReason(), RevealReason::GAME2_SHOW);
  Open(1);
  EXPECT_FALSE(retrieved) << "the snapshot ends with the clear";
}

TEST_F(SpellTest, SlotTapsTakeTheRestBack) {
  Open(2);  // cats, c given
  EXPECT_EQ(spell->MaskLetter(0), "c");
  Spell("o");
  EXPECT_EQ(dirty, 1) << "a letter short of a full row marks the snapshot";
  EXPECT_EQ(Slot(0).GetRevealReason(), RevealReason::GAME2_ACTIVE) << "not the hinted letter";
  EXPECT_EQ(spell->MaskLetter(0), "*");
  spell->OnLetterViewClick(Slot(0));
  EXPECT_EQ(spell->MaskLetter(0), "c") << "the mask comes back";
  // With the given c in slot 0 the reason is GAME2_HINTACTIVE, where the o above gave
  // GAME2_ACTIVE.
  Spell("cat");
  EXPECT_EQ(Slot(0).GetRevealReason(), RevealReason::GAME2_HINTACTIVE);
  const int moves = data->EffectiveOperation;

  // Tapping slot 1 returns a and t together, keeps the c before them, and counts as one operation.
  // Spelled holds grid indexes, so 0 is the c at the grid's start.
  spell->OnLetterViewClick(Slot(1));
  EXPECT_EQ(data->Spelled[0], 0);
  EXPECT_EQ(data->Spelled[1], Game2PlayData::INVAILD_SPELLED_INDEX);
  EXPECT_EQ(data->Spelled[2], Game2PlayData::INVAILD_SPELLED_INDEX);
  EXPECT_EQ(spell->PromptSlot(), 1);
  EXPECT_EQ(Shown(), "_atsoe");
  EXPECT_EQ(data->EffectiveOperation, moves + 1);

  spell->OnLetterViewClick(Slot(3));
  EXPECT_EQ(data->EffectiveOperation, moves + 1) << "an empty slot changes nothing";

  step = "intro_step2-1";
  spell->OnLetterViewClick(Slot(0));
  EXPECT_EQ(data->Spelled[0], 0) << "slot taps wait for the tutorial step";
  step.clear();
}

TEST_F(SpellTest, ResumesAndTheRestoredExtraToastsAtOnce) {
  Open(1);
  Spell("eat");
  Spell("te");
  ASSERT_TRUE(data->WriteSnapshot());

  Open(1);
  ASSERT_TRUE(retrieved);
  // "t" and "e" fill slots 0 and 1 again from the snapshot, so the prompt stands at slot 2.
  EXPECT_EQ(spell->PromptSlot(), 2);
  EXPECT_EQ(Shown(), "_#ax_") << "spelled letters stay out of the grid, the blasted e stays blasted";
  // Empties the row from its first slot, putting t and the last e back where "eat" can use them.
  spell->OnLetterViewClick(Slot(0));
  Spell("eat");
  EXPECT_EQ(tips, (std::vector<std::string>{"TID_CODE_EXTRA_WORD_REPEAT"})) << "found before this screen";
}

TEST_F(SpellTest, AReplayPaysNothing) {
  replay = true;
  // Ahead of level 1, which is what makes the opening below a replay.
  world.player.level = 2;
  Open(1);
  ASSERT_TRUE(data->IsReplay());
  Spell("eat");
  Spell("tea");
  // `coins` starts at -1, so 0 also proves that the clear was reported.
  EXPECT_EQ(coins, 0);
}

}  // namespace
