// Which words get which praise, shown for the length of its clip and hidden by the per-frame update.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "foundation/toolbox/scripted_random.h"
#include "puzzle/outcome/puzzle_praise.h"
#include "puzzle_fakes.h"

namespace {

using puzzle_test::PuzzleWorld;

// Both the value returned by the trigger and the time a praise stays up are measured against this
// length.
constexpr float kClipLength = 1.25f;
// The chance of a common praise: a draw up to and including 40 shows one, 41 does not.
constexpr int kRate = 40;

class PraiseTest : public testing_support::UiTest {
 protected:
  PraiseTest() {
    // The third column is the picture name the tests compare; the last column is 0 for a common
    // praise and 1 for an advanced one.
    table.LoadTable("1\tgood\twords_good\t10\t0\n2\tnice\twords_nice\t10\t0\n"
                    "4\texcellent\twords_excellent\t10\t1\n5\tamazing\twords_amazing\t10\t1\n");
    engine::RectTransform& praise = Node("PraiseWord", nullptr, {0, 300}, {400, 120});
    auto* anim = praise.gameObject().AddComponent<engine::Animation>();
    // The clip name has to match the one the praise code plays, since the tests look for it by
    // that name.
    anim->AddClip({.name = "game_guliyu", .length = kClipLength});
    view.objPraiseWord = &praise.gameObject();
    view.imgPraiseBg = &ImageNode("Bg", &praise, {0, 0}, {10, 10});
    view.txtPraise = Node("Text", &praise, {0, 0}, {10, 10}).gameObject().AddComponent<engine::Text>();
    data = world.Play(1);  // cats, cast, sat: the longest answer has 4 letters
  }
  // The praise for one word (the random draw of a common praise answers `draw`).
  std::string PraiseFor(const std::string& word, bool allCleared, int draw) {
    // Setting the praise up again hides what an earlier call showed, so "none" can be told from a
    // leftover picture.
    ScriptedRandom random({draw, 1});
    praise.InitPraiseWord(view, engine::Color::White(), table, random);
    CrossAnswer* answer = data->GetCrossAnswer(word);
    EXPECT_NE(answer, nullptr) << word;
    CrossAnswer* found[] = {answer};
    // The clip length comes back even when no praise is shown, so this check stands before the
    // IsShowing test.
    EXPECT_FLOAT_EQ(praise.TriggerPraiseWords(found, allCleared, *data, kRate), kClipLength);
    if (!praise.IsShowing()) return "none";
    auto sprite = view.imgPraiseBg->GetSprite();
    return sprite ? sprite->name : "no picture";
  }

  // Declared before `data`, so the play is destroyed before the world that owns its cells.
  PuzzleWorld world{dataDir_.Path().string()};
  std::unique_ptr<GamePlayData> data;
  VTableWordPraise table;
  PuzzlePraise::View view;
  PuzzlePraise praise;
};

TEST_F(PraiseTest, AdvancedForTheLastLongestAndBonusWordsNoneUnderFourLettersElseByChance) {
  const std::set<std::string> advanced{"words_excellent", "words_amazing"};
  const std::set<std::string> common{"words_good", "words_nice"};
  // A draw of 100 lies above the rate of 40 and would refuse a common praise, so an advanced one
  // here proves that chance plays no part.
  EXPECT_TRUE(advanced.contains(PraiseFor("sat", true, 100))) << "the level's last word";
  EXPECT_TRUE(advanced.contains(PraiseFor("cats", false, 100))) << "as long as the longest answer";
  // A draw of 1 would pass the rate; the length alone rules the word out.
  EXPECT_EQ(PraiseFor("sat", false, 1), "none") << "under four letters";
  data->Puzzle.BonusWords = {"sat"};
  EXPECT_TRUE(advanced.contains(PraiseFor("sat", false, 100))) << "a bonus word, even a short one";
  data->Puzzle.BonusWords.clear();
  data->MaxAnswerLength = 5;  // now four letters are not the longest: a common praise by the rate
  EXPECT_TRUE(common.contains(PraiseFor("cats", false, kRate)));
  EXPECT_EQ(PraiseFor("cats", false, kRate + 1), "none");
}

TEST_F(PraiseTest, ShowsForItsClipLengthAndANewPraiseReplacesTheOld) {
  // The script is empty because ShowPraiseWord is told which picture to show and needs no draw.
  ScriptedRandom random({});
  praise.InitPraiseWord(view, engine::Color(0.2f, 0.4f, 0.9f, 1), table, random);
  EXPECT_FALSE(view.objPraiseWord->ActiveSelf());
  EXPECT_FALSE(view.txtPraise->gameObject().ActiveSelf());
  EXPECT_EQ(view.imgPraiseBg->GetColor(), engine::Color(0.2f, 0.4f, 0.9f, 1));
  praise.ShowPraiseWord("words_good");
  EXPECT_TRUE(view.objPraiseWord->ActiveSelf());
  EXPECT_TRUE(view.objPraiseWord->GetComponent<engine::Animation>()->IsPlaying("game_guliyu"));
  ASSERT_NE(view.imgPraiseBg->GetSprite(), nullptr);
  EXPECT_EQ(view.imgPraiseBg->GetSprite()->name, "words_good");
  // A frame lasts 1/64 s, so 48 frames make 0.75 s.
  for (int i = 0; i < 48; ++i) Frames(1), praise.PraiseUpdate();  // 0.75 s in, a new praise
  praise.ShowPraiseWord("words_amazing");
  // By now 127 frames have passed since the first praise, well over 1.25 s, so still showing means
  // the new praise restarted the time. Frame 80 of the new one reaches 1.25 s exactly and hides
  // it.
  for (int i = 0; i < 79; ++i) Frames(1), praise.PraiseUpdate();  // 1.234 s of the new one
  EXPECT_TRUE(praise.IsShowing());
  Frames(1), praise.PraiseUpdate();
  EXPECT_FALSE(praise.IsShowing());
  EXPECT_FALSE(view.objPraiseWord->ActiveSelf());
}

}  // namespace
