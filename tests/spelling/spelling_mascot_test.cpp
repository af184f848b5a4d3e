// The spelling screen's mascot: the puppy skeleton on the screen's mascot node plays each move of the
// level, follows the hand setting and plays the decoration booster's clips around its hint.
#include <gtest/gtest.h>

#include <set>

#include "booster_fakes.h"
#include "engine/anim/skeleton_animation.h"
#include "gamedata/tables/prefs_define.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "spelling/boosters/game2_intro.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

using Anim = PuzzleGameAnimator::EAnimType;

class SpellingMascot : public SpellingScreenTest {
 protected:
  PuzzleGameAnimator* Mascot() { return screen ? screen->GameAnim : nullptr; }
  engine::SkeletonAnimation* Skeleton() { return View()->dogAnimation->GetComponent<engine::SkeletonAnimation>(); }
  std::string Clip() {
    auto entry = Skeleton() ? Skeleton()->GetCurrent(0) : nullptr;
    return entry ? entry->animationName : "";
  }
  // Plays on until the mascot takes up `type` (at most three seconds).
  bool Until(Anim type) {
    for (int i = 0; i < 3 * 64 && Mascot()->PlayingType() != type; ++i) Frames(1);
    return Mascot()->PlayingType() == type;
  }
};

TEST_F(SpellingMascot, EachMoveOfTheLevelPlaysItsClip) {
  struct Case {
    const char* name;
    std::string word;  // spelled on level 1, "tea" over t e a x e
    Anim type;
    std::set<std::string> clips;
  };
  const std::vector<Case> cases{
      {"entry", "", Anim::Idle, {"idle"}},
      {"a right word", "eat", Anim::Success, {"encourage", "good", "excited"}},
      {"a wrong word", "tax", Anim::Failure, {"disapoiting"}},
      {"the clear", "tea", Anim::Passed, {"complete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(1));
    ASSERT_NE(Mascot(), nullptr);
    EXPECT_EQ(&Mascot()->gameObject(), View()->dogAnimation.Get());
    Spell(c.word);
    EXPECT_TRUE(Until(c.type));
    EXPECT_TRUE(c.clips.contains(Clip())) << Clip();
    Eng().StepSeconds(3);  // the word's letters go back and the snapshot keeps them there
    if (screen) manager_->PopDialog(screen.Get(), nullptr);
    Eng().StepSeconds(3);
  }
}

TEST_F(SpellingMascot, FacesTheHandSideAndTurnsWithTheHandSetting) {
  PrefsDefine::HandType.SetValue(1);
  ASSERT_TRUE(Open(1));
  EXPECT_TRUE(Skeleton()->FlipX()) << "left-handed play mirrors the mascot";
  PrefsDefine::HandType.SetValue(0);
  screen->OnHandType(0);
  EXPECT_FALSE(Skeleton()->FlipX());
}

// A tutorial whose decoration step waits until the test lets it go.
class DecorTutorial final : public ITutorial {
 public:
  bool IsIntroFinished(const std::string& step) override { return step != "step25" || !step25Open; }
  bool HasAnyOneWaitingFor(IntroTrigger, const IntroParam&) override { return waiting; }
  bool step25Open = true, waiting = false;
};

TEST_F(SpellingMascot, TheDecorationHintPlaysTheBoostersClipsAndHoldsTapsMeanwhile) {
  world.tables.decorBooster = MakeBooster("decor_01", ItemType::DECOR, VTableUtil::BOOSTER_GET_TYPE_FREE, 0);
  DecorTutorial* tutorial = Plug<DecorTutorial>();
  struct Case {
    bool step25Open;
    const char* meanwhile;  // the clip while the tutorial's step runs, if the hint shows one
    Anim type;
    const char* clip;
  };
  for (const Case& c : {Case{true, "decor_01_appear", Anim::Decor_Disappear, "decor_01_disappear"},
                        Case{false, nullptr, Anim::Decor_Trigger, "decor_01"}}) {
    SCOPED_TRACE(c.clip);
    tutorial->step25Open = c.step25Open;
    ASSERT_TRUE(Open(1));
    tutorial->waiting = true;
    auto run = [](engine::Ref<PuzzleGame2Dialog> s) -> engine::Routine { co_await Game2Intro::IntroDecorHint(s); };
    screen->StartRoutine(run(screen));
    Frames(2);
    if (c.meanwhile) {
      EXPECT_EQ(Clip(), c.meanwhile);
    }
    EXPECT_EQ(Mascot()->interactable, !c.step25Open);
    tutorial->waiting = false;
    Frames(2);
    EXPECT_EQ(Mascot()->PlayingType(), c.type);
    EXPECT_EQ(Clip(), c.clip);
    EXPECT_TRUE(Mascot()->interactable);
    manager_->PopDialog(screen.Get(), nullptr);
    Eng().StepSeconds(2);
  }
}

}  // namespace
}  // namespace spelling_test
