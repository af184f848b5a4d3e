// The map book on the real dialog stack and its scene file, manual clock, over the test journey of
// map_book_fixture.h: pages of four, the start page, the groups to go, tabs, the booster bubble, the
// "new" mark, and the failures (missing title template, missing fish template, a chapter not reached).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/prefs.h"
#include "map_book_fixture.h"

namespace {

using namespace map_book_test;

TEST(MapBookStartPage, LeadingUnlockedEntriesChooseThePage) {
  const struct {
    std::vector<bool> unlocked;
    int page;
  } cases[] = {
      {{}, 0},
      {{false, true}, 0},
      {{true, true, true, false}, 0},
      {{true, true, true, true}, 0},
      {{true, true, true, true, true}, 1},
      {{true, true, true, true, false, true, true, true, true}, 0},
      {{true, true, true, true, true, true, true, true, true}, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(MainMapBookDialog::StartPage(c.unlocked), c.page) << c.unlocked.size();
  EXPECT_EQ(MainMapBookDialog::GroupsToGo(20, 12), 3);
  EXPECT_EQ(MainMapBookDialog::GroupsToGo(13, 12), 1);
}

TEST_F(MapBookTest, FiveHandbookDecorationsFillTwoPagesOfFour) {
  MainMapBookDialog* book = Open(12, false);
  ASSERT_NE(book, nullptr);
  MainMapBookView* v = book->View();
  EXPECT_EQ(book->CurrentState(), State::DEC);
  EXPECT_TRUE(Shown(v->decIcon->selectRoot) && Shown(v->fishIcon->unSelectRoot));
  // The decoration of level 7 is not in the book; 4 and 10 are unlocked at level 12.
  EXPECT_EQ(Cells(*book), "UULL|L---");
  EXPECT_EQ(Text(Cell(*book, 0, 0).unlockTitle), "T");
  EXPECT_EQ(Text(Cell(*book, 0, 3).lockDesc), "Level groups to unlock it: 3");
  EXPECT_EQ(Text(Cell(*book, 0, 2).lockDesc), "Level groups to unlock it: 1");
  EXPECT_FALSE(Shown(Cell(*book, 0, 0).unlockFishRoot) || Shown(Cell(*book, 0, 0).lockFishRoot));
  // Two leading unlocked: the first page, the next arrow only, two dots with the first marked.
  EXPECT_EQ(Page(*book), 0);
  EXPECT_FALSE(Shown(v->btnPre));
  EXPECT_TRUE(Shown(v->btnNext));
  EXPECT_EQ(v->scrollDots->count, 2);
  EXPECT_EQ(v->title->gameObject().ChildCount(), 1);
  // The next arrow glides to the second page, which then offers only the way back.
  v->btnNext->Click();
  Eng().StepSeconds(0.5);
  EXPECT_EQ(Page(*book), 1);
  EXPECT_TRUE(Shown(v->btnPre));
  EXPECT_FALSE(Shown(v->btnNext));
}

struct StartCase {
  int level;
  bool fish;
  const char* cells;
  int page;
};

class MapBookStartTest : public MapBookTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MapBookStartTest, OpensOnThePageOfTheFirstLockedEntry) {
  const StartCase& c = GetParam();
  MainMapBookDialog* book = Open(c.level, c.fish);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->CurrentState(), c.fish ? State::FISH : State::DEC);
  EXPECT_EQ(Cells(*book), c.cells);
  EXPECT_EQ(Page(*book), c.page);
  EXPECT_EQ(Shown(book->View()->btnPre), c.page != 0);
  EXPECT_EQ(Shown(book->View()->btnNext), c.page != 1);
}

INSTANTIATE_TEST_SUITE_P(MapBook, MapBookStartTest,
                         ::testing::Values(StartCase{21, false, "UUUU|L---", 0},  // the fifth decoration locked
                                           StartCase{23, false, "UUUU|U---", 1},  // all five
                                           StartCase{8, true, "UUUL|L---", 0},    // fish 1-3, 4 locked
                                           StartCase{14, true, "UUUU|U---", 1},   // fish 1-5
                                           StartCase{1, true, "ULLL|L---", 0}));  // only the first fish

TEST_F(MapBookTest, OpensOnThePlayersChapterWhateverInitIsGiven) {
  MainMapBookDialog* book = Open(27, false);
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->ChapterButtons().size(), 2u);
  EXPECT_EQ(book->CurrentChapterId(), 2);
  EXPECT_TRUE(TabSelected(*book, 2));
  EXPECT_FALSE(TabSelected(*book, 1));
  EXPECT_EQ(Cells(*book), "U---");
}

TEST_F(MapBookTest, TabsRebuildFromThePoolAndIgnoreTheShownChoice) {
  MainMapBookDialog* book = Open(12, false);
  ASSERT_NE(book, nullptr);
  std::vector<MapBookGroup*> first;
  for (const auto& p : book->Pages()) first.push_back(p.Get());
  // The chapter or kind already shown: nothing changes.
  book->OnClickChapter(1);
  book->StateChange(State::DEC);
  ASSERT_EQ(book->Pages().size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(book->Pages()[i].Get(), first[i]);
  // Fish: the pooled pages come back (last returned, first taken), filled with fish.
  book->StateChange(State::FISH);
  Frames(1);
  EXPECT_EQ(book->CurrentState(), State::FISH);
  EXPECT_TRUE(Shown(book->View()->fishIcon->selectRoot) && Shown(book->View()->decIcon->unSelectRoot));
  EXPECT_EQ(Cells(*book), "UUUU|L---");
  EXPECT_EQ(Text(Cell(*book, 1, 0).lockFishDesc), "Level groups until it joins: 1");
  EXPECT_EQ(book->Pages()[0].Get(), first[0]);
  EXPECT_EQ(book->Pages()[1].Get(), first[1]);
  // A chapter not reached shows only its locked look, whatever the kind.
  book->OnClickChapter(2);
  Frames(1);
  EXPECT_EQ(book->CurrentChapterId(), 2);
  EXPECT_TRUE(TabSelected(*book, 2) && !TabSelected(*book, 1));
  EXPECT_TRUE(Shown(book->View()->lockedRoot));
  EXPECT_FALSE(Shown(book->View()->unlockedRoot));
  // Nothing of the chapter before stays on view, its title least of all.
  EXPECT_FALSE(book->View()->title->gameObject().ActiveInHierarchy());
  EXPECT_TRUE(book->Pages().empty());
  book->StateChange(State::DEC);
  EXPECT_TRUE(book->Pages().empty() && Shown(book->View()->lockedRoot));
  book->OnClickChapter(1);
  Frames(1);
  EXPECT_TRUE(Shown(book->View()->unlockedRoot) && !Shown(book->View()->lockedRoot));
  EXPECT_EQ(Cells(*book), "UULL|L---");
  EXPECT_EQ(book->View()->title->gameObject().ChildCount(), 1);
}

TEST_F(MapBookTest, BoosterBubbleOpensAndClosesWithItsClips) {
  MainMapBookDialog* book = Open(12, false);
  ASSERT_NE(book, nullptr);
  MainMapBookView* v = book->View();
  EXPECT_FALSE(Shown(v->chatRoot) || Shown(v->boosterCloseBtn));
  v->boosterBtn->Click();
  EXPECT_TRUE(Shown(v->chatRoot) && Shown(v->boosterCloseBtn));
  Frames(1);
  EXPECT_EQ(Text(v->boosterDesc), "Decorations in this chapter give T.");
  v->boosterCloseBtn->Click();
  EXPECT_FALSE(Shown(v->boosterCloseBtn));
  EXPECT_TRUE(Shown(v->chatRoot));  // until its closing clip has played
  Eng().StepSeconds(0.25);
  EXPECT_FALSE(Shown(v->chatRoot));
  // A chapter tab closes an open bubble.
  v->boosterBtn->Click();
  book->OnClickChapter(2);
  Eng().StepSeconds(0.25);
  EXPECT_FALSE(Shown(v->chatRoot) || Shown(v->boosterCloseBtn));
}

TEST_F(MapBookTest, MissingTemplatesAreLoggedAndTheBookStillShows) {
  titleOfChapter2 = "MapBook/no_such_title";
  LoadTables();
  MainMapBookDialog* book = Open(28, true);
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(log_.Contains("cannot load the chapter title MapBook/no_such_title"));
  ASSERT_EQ(Cells(*book), "U---");
  EXPECT_EQ(book->View()->title->gameObject().ChildCount(), 0);
  // The fish icon templates of the fixture do not exist: one log line per fish, the texts without a picture.
  EXPECT_TRUE(log_.Contains("cannot load fish:Icon/f"));
  const MainMapBookViewItem& cell = Cell(*book, 0, 0);
  EXPECT_TRUE(Shown(cell.unlockFishRoot));
  EXPECT_FALSE(Shown(cell.fishModelTexture));
  EXPECT_EQ(Text(cell.unlockFishTitle), "T");
  book->OnClickChapter(1);
  book->StateChange(State::DEC);
  book->StateChange(State::FISH);
  EXPECT_EQ(log_.Count("cannot load fish:Icon/f"), 6);
}

// The map screen's button: the "new" mark chooses the first page kind and is cleared by the press.
TEST_F(MapBookTest, TheNewMarkChoosesTheKindAndIsCleared) {
  Start(12);
  manager = VUIManager::LoadRoot();
  ASSERT_NE(manager, nullptr);
  engine::Prefs& prefs = Eng().GetPrefs();
  for (const auto& [mark, state] : {std::pair{0, State::FISH}, {1, State::DEC}, {2, State::FISH}}) {
    prefs.SetInt(MainMapBookDialog::kNewMarkKey, mark);
    MainMapBookDialog* book = MainMapBookDialog::OpenFromMapScreen(*manager);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->CurrentState(), state) << mark;
    EXPECT_EQ(prefs.GetInt(MainMapBookDialog::kNewMarkKey, -1), 0);
    book->OnClose();
    Eng().StepSeconds(1);
  }
  EXPECT_EQ(Tracked(), std::vector<std::string>(3, "sys_tap:map_book"));
}

}  // namespace
