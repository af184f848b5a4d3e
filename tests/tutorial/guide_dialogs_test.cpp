// The guide dialogs on the real overlay stack with their shipped resources: when a step shows, what it
// lifts from the dialog below and in which order, where its arrows go, and what comes back.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/box_collider_2d.h"
#include "foundation/ports/intro_events.h"
#include "tutorial/intro_triggers.h"
#include "tutorial/main_intro_dialogs.h"
#include "ui/intro/intro_highlight.h"
#include "ui/intro/intro_scene_highlight.h"
#include "ui/intro/intro_widgets.h"
#include "ui/ui_stack_fixture.h"
#include "ui/widgets/touch_widgets.h"
#include "engine/ui/event_system.h"
#include "ui/stack/ui_manager.h"

namespace {

// Tests put a screen below with ScreenWith, open a guide over it with OpenGuide and start a step
// with Init. Reset ends the step and gives the lifted elements back, and it comes before the next
// Init on the same dialog. `targets` holds the highlights in order of creation, not of Index, and
// `shown` collects what the tests' callbacks report.
class GuideDialogsTest : public ui_testing::UiStackTest {
 protected:
  GuideDialogsTest() { InitIntroDialogs(); }

  // A dialog below the guide with one lifted element per index, bound to "step1".
  ui_testing::TestDialog* ScreenWith(std::vector<int> indexes) {
    ui_testing::TestDialog* below = Push();
    for (size_t i = 0; i < indexes.size(); ++i) {
      engine::RectTransform& r = engine::RectTransform::CreateObject("Target" + std::to_string(indexes[i]), &below->gameObject());
      r.SetSizeDelta({100, 100});
      // Elements are 100 wide and stand 200 apart, so they never overlap. Indexes {2, 1} put
      // Target2 at x 0 and Target1 at x 200.
      r.SetAnchoredPosition({200.f * static_cast<float>(i), 0});
      auto* h = r.gameObject().AddComponent<VIntroHighlight>();
      // The first element is bound in capitals while Step uses "step1", and the others are bound
      // to "all". The lifting test expects both kinds in one step, so it also checks that case
      // does not matter and that "all" matches.
      h->BindIntroStep = i == 0 ? "STEP1" : "all";
      h->Index = indexes[i];
      targets.push_back(h);
    }
    Seconds(1);
    return below;
  }
  MainIntroDialogBase* OpenGuide(IntroType type = IntroType::ClickButton) {
    MainIntroDialogBase* guide = StackIntroGuides().Open(type);
    return guide;
  }
  static VIntroStep Step(std::vector<ArrowStyle> arrows = {}) {
    VIntroStep s;
    s.Id = "step1";
    s.Content = "TID_UI_GOT_IT";
    s.ArrowDirections = std::move(arrows);
    // This finish kind is the one for which the got-it button shows; tests of other endings
    // replace the trigger.
    s.FinishTrigger = Finish(IntroTrigger::ClickIntroButton);
    return s;
  }
  static std::shared_ptr<VCommonTrigger> Finish(IntroTrigger kind) {
    auto t = std::make_shared<VCommonTrigger>();
    t->TriggerType = kind;
    return t;
  }

  std::vector<VIntroHighlight*> targets;
  std::vector<std::string> shown;
};

TEST_F(GuideDialogsTest, LiftsByIndexPointsArrowsInThatOrderAndReturnsInReverse) {
  // Created against the order of Index, so targets[0] has Index 2 and targets[1] has Index 1. A
  // guide that merely kept the order of creation would fail the checks below.
  ui_testing::TestDialog* below = ScreenWith({2, 1});
  MainIntroDialogBase* guide = OpenGuide();
  ASSERT_NE(guide, nullptr);
  guide->Init(Step({ArrowStyle::Down, ArrowStyle::Up_Right}), true, [&](const VIntroStep& s) { shown.push_back(s.Id); }, {});
  // No frame has run since Init: a step without a refresh trigger reports itself shown inside the
  // call.
  EXPECT_EQ(shown, std::vector<std::string>{"step1"});
  ASSERT_EQ(guide->HighlightTargets().size(), 2u);
  EXPECT_EQ(guide->HighlightTargets()[0].Get()->Index, 1);
  EXPECT_EQ(guide->HighlightTargets()[1].Get()->Index, 2);
  for (VIntroHighlight* h : targets) EXPECT_EQ(h->gameObject().Parent(), &guide->IntroView()->TempRoot->gameObject());
  ASSERT_EQ(guide->Arrows().size(), 2u);
  // The directions follow the sorted targets: Down goes to Index 1 and Up_Right to Index 2. The
  // diagonal one also reports "up"; what sets it apart is its image, mirrored by an x scale of -1.
  EXPECT_EQ(guide->ArrowDirs(), (std::vector<std::string>{"down", "up"}));
  EXPECT_NEAR(guide->Arrows()[0]->Position().x, targets[1]->transform().Position().x, 0.01);
  auto* diagonal = guide->Arrows()[1]->gameObject().GetComponentInChildren<engine::Image>(true);
  EXPECT_EQ(diagonal->transform().LocalScale().x, -1);
  // The view's own Arrow stays hidden; the arrows on show are the ones in Arrows().
  EXPECT_FALSE(guide->IntroView()->Arrow->gameObject().ActiveSelf());

  guide->Reset();
  for (VIntroHighlight* h : targets) EXPECT_EQ(h->gameObject().Parent(), &below->gameObject());
  EXPECT_TRUE(guide->HighlightTargets().empty());
}

TEST_F(GuideDialogsTest, MoreArrowsThanTargetsShowsNone) {
  ScreenWith({0});
  MainIntroDialogBase* guide = OpenGuide();
  // Two directions for one target: the guide drops both arrows and does not show the first alone.
  guide->Init(Step({ArrowStyle::Down, ArrowStyle::Up}), true, nullptr, {});
  EXPECT_TRUE(guide->Arrows().empty());
}

TEST_F(GuideDialogsTest, AWaitForSecondsStepShowsOnItsOwnTimerUnlessClosedFirst) {
  ScreenWith({0});
  auto timer = std::make_shared<VCommonTrigger>();
  timer->TriggerType = IntroTrigger::WaitForSeconds;
  // The delay is passed as text, in seconds. After 1.9 s nothing may have shown, and at 2.1 s the
  // step must have.
  timer->TriggerParam = "2";
  VIntroStep s = Step();
  s.RefreshTrigger = timer;
  MainIntroDialogBase* guide = OpenGuide();
  guide->Init(s, true, [&](const VIntroStep& st) { shown.push_back(st.Id); }, {});
  EXPECT_TRUE(guide->WaitingForStart());
  // The guide is already open while it waits, but its content is hidden.
  EXPECT_FALSE(guide->IntroView()->Content->ActiveSelf());
  Seconds(1.9);
  EXPECT_TRUE(shown.empty());
  Seconds(0.2);
  EXPECT_EQ(shown, std::vector<std::string>{"step1"});

  MainIntroDialogBase* second = OpenGuide();
  second->Init(s, true, [&](const VIntroStep& st) { shown.push_back("again"); }, {});
  second->SetShowAnimation(false);
  // Closed before its 2 s are over. The 3 s that follow would let a surviving timer add "again"
  // and make the count 2; they also show that the first guide does not report twice.
  StackIntroGuides().Close(*second, nullptr);
  Seconds(3);
  EXPECT_EQ(shown.size(), 1u);
}

// One tap on got-it is one notification, however many steps the dialog has shown.
TEST_F(GuideDialogsTest, GotItHoldsOneHandlerAcrossHandedOnSteps) {
  ScreenWith({0});
  MainIntroDialogBase* guide = OpenGuide();
  int taps = 0;
  auto listener = VEventManager::Instance()->Listen<VIntroEvents::GotItButtonClickEvent>([&](auto&) { ++taps; });
  guide->Init(Step(), true, nullptr, {});
  guide->Reset();
  // The false marks a dialog handed on from an earlier step. If each Init added another click
  // handler, the single click below would count 2.
  guide->Init(Step(), false, nullptr, {});
  dynamic_cast<MainIntroDialog*>(guide)->View()->GotItButton->Click();
  EXPECT_EQ(taps, 1);
  // The handler writes to the local `taps`, so it must leave the shared event manager before the
  // test returns.
  VEventManager::Instance()->RemoveListener(listener);
}

TEST_F(GuideDialogsTest, ADestroyedFormerParentTakesTheLiftedElementWithIt) {
  ui_testing::TestDialog* below = ScreenWith({0});
  engine::RectTransform& holder = engine::RectTransform::CreateObject("Holder", &below->gameObject());
  // Puts a parent of its own between the element and the screen, so that the parent can be
  // destroyed while the screen stays.
  targets[0]->gameObject().SetParent(&holder.gameObject(), true);
  MainIntroDialogBase* guide = OpenGuide();
  guide->Init(Step(), true, nullptr, {});
  // Taken while the element is alive: a Ref turns false once its object is destroyed, whereas the
  // raw pointer in `targets` would dangle.
  engine::Ref<engine::GameObject> lifted(&targets[0]->gameObject());
  // The element is under the guide at this moment, so it does not go with its holder. Reset then
  // finds no parent to return it to, and the element has to be gone a frame later instead of
  // staying in the guide.
  engine::Destroy(&holder.gameObject());
  Frames(1);
  guide->Reset();
  Frames(1);
  EXPECT_FALSE(lifted);
}

TEST_F(GuideDialogsTest, AWorldObjectGetsAFakeButtonOfItsColliderScaled) {
  MainIntroDialogBase* guide = OpenGuide();
  engine::RectTransform& root = *guide->IntroView()->TempRoot.Get();
  engine::GameObject* deco = engine::GameObject::Create("Windmill");
  auto* box = deco->AddComponent<engine::BoxCollider2D>();
  box->SetSize({2, 1});
  box->SetOffset({0, 0.5f});
  // Standing exactly on the root, the object adds nothing to the button's local position, so only
  // the collider's offset is left to measure.
  deco->transform().SetPosition(root.transform().Position());
  auto* lift = deco->AddComponent<VIntroSceneHighlight>();
  lift->FakeButtonScale = 1.5f;
  lift->Borrow(root, 0);
  auto* fake = lift->FakeButton()->GetComponent<engine::RectTransform>();
  // One world unit comes to 100 interface units here, times the scale of 1.5: the size 2 x 1 gives
  // 300 x 150, and the offset of 0.5 gives 75.
  EXPECT_EQ(fake->SizeDelta(), (engine::Vector2{300, 150}));
  EXPECT_NEAR(fake->LocalPosition().y, 75, 0.01);
  EXPECT_EQ(deco->Layer(), VIntroSceneHighlight::kUiLayer);
  lift->ReturnBack();
  // The object had no parent and was on layer 0 before Borrow, and both must be restored.
  EXPECT_EQ(deco->Parent(), nullptr);
  EXPECT_EQ(deco->Layer(), 0);
}

TEST_F(GuideDialogsTest, APunchEndsOnTheScaleItStartedFrom) {
  engine::GameObject* o = engine::GameObject::Create("Box");
  // The punch lasts 0.2 s. The first look at 0.05 s falls inside it, the second at 0.35 s well
  // after its end.
  engine::Tweens::PunchScale(o->transform(), {0.1f, 0.1f, 0}, 0.2f, 8, 0);
  Seconds(0.05);
  EXPECT_GE(o->transform().LocalScale().x, 1.f);
  Seconds(0.3);
  // Compared exactly, not nearly: the tween must put the starting scale back without a leftover
  // from its swings.
  EXPECT_EQ(o->transform().LocalScale(), (engine::Vector3{1, 1, 1}));
}

// The crossword's board reads its own touches: under a guide they reach it through the dimming, which
// takes every other touch but those on the lifted targets; once the guide is reset the board is masked no more.
TEST_F(GuideDialogsTest, TheMaskPassesTouchesToABoardThatReadsItsOwn) {
  ui_testing::TestDialog* below = ScreenWith({0});
  engine::RectTransform& board = engine::RectTransform::CreateObject("touchArea", &below->gameObject());
  board.SetSizeDelta({300, 300});
  // The board spans y -550 to -250, the lifted target -50 to 50 and Other 350 to 450, so each
  // point tested below lies on one of them only.
  board.SetAnchoredPosition({0, -400});
  // With zero alpha the image is invisible but still gives raycasts something to hit.
  board.gameObject().AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  board.gameObject().AddComponent<SingleTouchHandler>();
  engine::RectTransform& other = engine::RectTransform::CreateObject("Other", &below->gameObject());
  other.SetSizeDelta({100, 100});
  other.SetAnchoredPosition({0, 400});
  other.gameObject().AddComponent<engine::Image>();
  Frames(1);
  MainIntroDialogBase* guide = OpenGuide();
  guide->Init(Step(), true, nullptr, {});
  Frames(1);
  engine::Canvas* root = VUIManager::Instance()->rootCanvas();
  // Answers the object that a touch at the centre of `r` would reach first, or null when nothing
  // is hit there.
  auto topAt = [&](engine::RectTransform& r) -> engine::GameObject* {
    const engine::Vector2 at = root->WorldToScreenPoint(r.Position());
    std::vector<engine::RaycastHit> hits = engine::EventSystem::Get().RaycastAll(at);
    return hits.empty() ? nullptr : hits.front().object;
  };
  struct Case {
    engine::RectTransform* at;
    engine::GameObject* expected;
  } cases[] = {
      {&board, &board.gameObject()},
      {&other, guide->IntroView()->MaskLayer.Get()},
  };
  for (const Case& c : cases) EXPECT_EQ(topAt(*c.at), c.expected) << c.at->gameObject().Name();
  EXPECT_FALSE(guide->IsBlock(root->WorldToScreenPoint(targets[0]->transform().Position())));
  // IsBlock knows only the lifted targets, so it still calls the board's point blocked although
  // the raycast above reaches the board. The two answers have to be read separately.
  EXPECT_TRUE(guide->IsBlock(root->WorldToScreenPoint(board.Position()))) << "the board is no lifted target";

  guide->Reset();
  auto* mask = guide->IntroView()->MaskLayer->GetComponent<VIntroMask>();
  EXPECT_TRUE(mask->IsRaycastLocationValid(root->WorldToScreenPoint(board.Position()), nullptr));
}

// The got-it button shows only for a step that the got-it tap ends, also in a dialog handed on.
TEST_F(GuideDialogsTest, TheGotItButtonShowsOnlyForAStepItEnds) {
  ScreenWith({0});
  // The cast is needed because the got-it button belongs to the view of MainIntroDialog, not to
  // the base class.
  auto* guide = dynamic_cast<MainIntroDialog*>(OpenGuide());
  ASSERT_NE(guide, nullptr);
  struct Case {
    IntroTrigger finish;
    // The last case repeats the first, so the button must also come back after steps that hid it.
    bool shown;
  } cases[] = {{IntroTrigger::ClickIntroButton, true},
               {IntroTrigger::ChooseLetter, false},
               {IntroTrigger::ClickTargetButton, false},
               {IntroTrigger::ClickIntroButton, true}};
  // Only the first Init opens the dialog afresh; the later cases pass false and run as steps
  // handed on in the same dialog.
  bool first = true;
  for (const Case& c : cases) {
    VIntroStep s = Step();
    s.FinishTrigger = Finish(c.finish);
    guide->Init(s, first, nullptr, {});
    first = false;
    EXPECT_EQ(guide->View()->GotItButton->gameObject().ActiveSelf(), c.shown) << static_cast<int>(c.finish);
    guide->Reset();
  }
}

}  // namespace
