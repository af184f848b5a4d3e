// The scene side of board cells, wheel letters and the strip: drawing per state and reason, the
// delayed coin, the grow-in, the pool hooks and the spelling slot's immediate drawing.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "puzzle/screen/choose_area_letter.h"
#include "puzzle/screen/letter_view.h"
#include "puzzle/screen/linked_letter_view.h"
#include "puzzle/screen/screen_pool.h"
#include "screen_fixture.h"

namespace puzzle_test {
namespace {

// Works on real templates inside a running screen, so clips, delays and coroutines need Seconds or
// Frames to move on before their results can be checked.
class LetterViewTest : public ScreenTest {
 protected:
  // Gives a hidden "e" with board scale 0.9, the size the grow-in test expects at the end. The
  // true passed to UpdateState draws the state at once; with false the drawing waits for
  // SyncState.
  LetterView* Cell() {
    LetterView* v = FromTemplate<LetterView>("Cell");
    EXPECT_NE(v, nullptr);
    v->Init({1, 2}, engine::Color::White(), engine::Color::White(), {10, 20}, 0.9f);
    v->UpdateState(LetterState::HIDE, "e", true, RevealReason::NONE);
    return v;
  }
  // Looks at the object's own active flag, not at its parents, and counts a missing component as
  // not shown.
  static bool Shown(engine::Component* c) { return c && c->gameObject().ActiveSelf(); }
};

// Two hints arrive before anything is drawn. The state keeps the first reason, RHINT, while the
// clip follows the last one, THINT, so a single SyncState plays one animation. The later SHOW is
// drawn at once and moves the cell from its text to its image.
TEST_F(LetterViewTest, AHintedCellIsHintTextWithoutOutlineAndItsCompletionTurnsItIntoAWhiteImageLetter) {
  LetterView* v = Cell();
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(Shown(v->LetterGraphic()));
  v->UpdateState(LetterState::HINT, "e", false, RevealReason::RHINT);
  v->UpdateState(LetterState::HINT, "e", false, RevealReason::THINT);
  EXPECT_FALSE(v->Synced);
  v->SyncState();
  EXPECT_EQ(v->LetterType(), ELetterType::Text);
  EXPECT_TRUE(Shown(v->txtLetter.Get()));
  EXPECT_EQ(v->txtLetter->GetText(), "E");
  EXPECT_EQ(v->txtLetter->GetColor(), LetterView::HintLetterColor());
  EXPECT_FALSE(v->GetTextOutline());
  EXPECT_EQ(v->FirstRevealReason(), RevealReason::RHINT);
  EXPECT_TRUE(v->Anim()->IsPlaying("letter_shouzhi_dianji"));  // the latest reason's clip, once

  v->UpdateState(LetterState::SHOW, "e", true, RevealReason::INCIDENT);
  EXPECT_EQ(v->LetterType(), ELetterType::Image);
  EXPECT_TRUE(Shown(v->imgChar.Get()));
  EXPECT_FALSE(Shown(v->txtLetter.Get()));
  EXPECT_TRUE(Shown(v->imgBgShow.Get()));
  EXPECT_EQ(v->imgChar->GetColor(), engine::Color::White());
}

// Both cells get a coin due after one second, and one is revealed before that. The type is
// recorded when the call is made, so a second coin is refused during the wait, and the revealed
// cell keeps its GAME_BONUS type although its coin object never appears.
TEST_F(LetterViewTest, ADelayedCoinShowsOnlyIfTheCellIsStillHiddenThen) {
  LetterView* shown = Cell();
  LetterView* hidden = Cell();
  ASSERT_TRUE(shown && hidden);
  EXPECT_TRUE(shown->TryToSetBonus(1.0f, BonusLetterType::GAME_BONUS));
  EXPECT_TRUE(hidden->TryToSetBonus(1.0f, BonusLetterType::GAME_BONUS));
  EXPECT_FALSE(hidden->TryToSetBonus(0, BonusLetterType::GAME_BONUS));  // one coin a cell
  shown->UpdateState(LetterState::SHOW, "e", true, RevealReason::SPELL);
  Seconds(1.1);
  EXPECT_EQ(shown->BonusType, BonusLetterType::GAME_BONUS);
  EXPECT_FALSE(shown->bonus->ActiveSelf());
  EXPECT_TRUE(hidden->bonus->ActiveSelf());
  EXPECT_FALSE(shown->TryToSetBonus(0, BonusLetterType::PRE_BONUS));  // not on a revealed cell
}

// The animation is given 0.8 s: at 0.4 s the callback has not run, at 0.9 s it has. The scale must
// end at the 0.9 given to Init and not at 1.
TEST_F(LetterViewTest, TheGrowInEndsAtTheBoardScaleAndFinishesItsTask) {
  LetterView* v = Cell();
  ASSERT_NE(v, nullptr);
  bool done = false;
  v->StartRoutine(v->InitDisplay(0.8f, [&] { done = true; }));
  Seconds(0.4);
  EXPECT_FALSE(done);
  Seconds(0.5);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(v->transform().LocalScale().x, 0.9f);
  EXPECT_FLOAT_EQ(v->transform().LocalScale().y, 0.9f);
}

TEST_F(LetterViewTest, ASpellingSlotDrawsAtOnceWithTheResultColoursAndLeavesThePoolPlain) {
  LetterView* v = Cell();
  ASSERT_NE(v, nullptr);
  // Marks the cell as a spelling slot. Such a slot shows its letter as outlined text even in the
  // SHOW state, where a board cell turns into an image.
  v->InGame2 = true;
  int taps = 0;
  // Registered so that OnFetch below has an entry to clear.
  v->eventTrigger->Add(TapReceiver::Kind::PointerClick, [&](engine::PointerEventData&) { ++taps; });
  v->UpdateStateGame2(LetterState::SHOW, "q", RevealReason::GAME2_WRONG);
  EXPECT_EQ(v->LetterType(), ELetterType::Text);
  EXPECT_TRUE(Shown(v->txtLetter.Get()));
  EXPECT_EQ(v->txtLetter->GetText(), "Q");
  EXPECT_TRUE(v->GetTextOutline());
  EXPECT_TRUE(v->Anim()->IsPlaying("letter_bg_action"));
  v->UpdateStateGame2(LetterState::HIDE, "", RevealReason::GAME2_HIDE);
  EXPECT_FALSE(Shown(v->txtLetter.Get()));

  // Called directly, as the pool's hook for a part being handed out. Without this reset a reused
  // cell would carry the slot's mode and its tap handlers into its next place.
  v->OnFetch();
  EXPECT_FALSE(v->InGame2);
  EXPECT_EQ(v->eventTrigger->EntryCount(), 0);
}

TEST_F(LetterViewTest, ThePoolHandsBackRecycledPartsBeforeCopyingItsTemplate) {
  LetterView* templ = Cell();
  ASSERT_NE(templ, nullptr);
  // The template is switched off so that it does not show itself; the part the pool hands out is
  // active all the same.
  templ->gameObject().SetActive(false);
  auto* host = engine::GameObject::Create("Host", &manager_->contentTrans()->gameObject());
  ScreenPool* pool = host->AddComponent<ScreenPool>();
  pool->SetTemplate(ReusablePart::LetterView, &templ->gameObject());
  LetterView* a = pool->Fetch<LetterView>(ReusablePart::LetterView, host);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject().ActiveInHierarchy());
  pool->Recycle(ReusablePart::LetterView, &a->gameObject());
  EXPECT_EQ(pool->SpareCount(ReusablePart::LetterView), 1);
  // The same pointer comes back, which proves that the spare was used and no second copy was made.
  EXPECT_EQ(pool->Fetch<LetterView>(ReusablePart::LetterView, host), a);
  // This kind was given no template and has no spare, so the fetch returns null and logs the
  // kind's number.
  EXPECT_EQ(pool->Fetch(ReusablePart::FloatAreaLetter, host), nullptr);
  EXPECT_TRUE(log_.Contains("no template for kind 3"));
}

// Slot 1 of 4 lies at 90 degrees clockwise from the top, so its position is (151.5, 0). The point
// (100, 40) is about 68 degrees from the top, 22 from the slot and inside its 45-degree half
// sector; (0, 100) is 90 degrees away and outside.
TEST_F(LetterViewTest, AWheelLetterStandsInItsSlotGrowsInAndSwapsItsDiscWhileLinked) {
  auto* l = FromTemplate<ChooseAreaLetter>("WheelLetter");
  ASSERT_NE(l, nullptr);
  l->Init("W", engine::Color::White(), 0.8f, 151.5f, 1, 4, 0);
  EXPECT_EQ(l->Content(), "w");
  EXPECT_NEAR(l->trans()->AnchoredPosition().x, 151.5f, 1e-3);  // slot 1 of 4: a quarter turn clockwise
  EXPECT_NEAR(l->trans()->AnchoredPosition().y, 0, 1e-3);
  EXPECT_TRUE(l->InSection(true, {100, 40}));
  EXPECT_FALSE(l->InSection(true, {0, 100}));
  // Growing in has finished by now, at the 0.8 passed to Init.
  Seconds(0.3);
  EXPECT_FLOAT_EQ(l->transform().LocalScale().x, 0.8f);
  l->LinkLetter();
  Seconds(0.2);
  EXPECT_NE(l->imgCircle->OverrideSprite(), nullptr);
  // Unlinking with true does not restore the disc at once: the override is still there right after
  // the call and gone 0.2 s later.
  l->DisLinkLetter(true);
  EXPECT_NE(l->imgCircle->OverrideSprite(), nullptr);
  Seconds(0.2);
  EXPECT_EQ(l->imgCircle->OverrideSprite(), nullptr);
}

TEST_F(LetterViewTest, TheStripCentresTheLinkedLettersOnABackgroundThatFitsThem) {
  auto* host = engine::GameObject::Create("Host", &manager_->contentTrans()->gameObject());
  ScreenPool* pool = host->AddComponent<ScreenPool>();
  auto* letter = FromTemplate<LinkingLetterView>("StripLetter");
  ASSERT_NE(letter, nullptr);
  // Hidden before it becomes the template, so it does not stand beside the letters fetched from
  // the pool.
  letter->gameObject().SetActive(false);
  pool->SetTemplate(ReusablePart::LinkingAreaLetter, &letter->gameObject());
  auto& stripRect = engine::RectTransform::CreateObject("Strip", host);
  LinkedLetterView* strip = stripRect.gameObject().AddComponent<LinkedLetterView>();
  strip->SetPool(pool);
  // Init runs as a coroutine and takes its four letters from the pool, hence the two frames before
  // the first refresh.
  strip->StartRoutine(strip->Init(4, 0.5f, engine::Color::White()));
  Frames(2);
  strip->RefreshLetters({"c", "a", "t"});
  EXPECT_EQ(strip->GetWords().size(), 3u);
  EXPECT_EQ(strip->GetPositions().size(), 3u);
  EXPECT_LT(stripRect.AnchoredPosition().x, 0);  // centred: starts left of the middle
  // An empty word clears the positions and moves the strip back to the middle, so no offset from
  // the last word remains.
  strip->RefreshLetters({});
  EXPECT_TRUE(strip->GetPositions().empty());
  EXPECT_EQ(stripRect.AnchoredPosition().x, 0);
  strip->RecycleOnExit();
  // All four letters return to the pool, including the one that the three-letter word did not use.
  EXPECT_EQ(pool->SpareCount(ReusablePart::LinkingAreaLetter), 4);
}

}  // namespace
}  // namespace puzzle_test
