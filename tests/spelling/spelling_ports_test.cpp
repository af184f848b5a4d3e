// The spelling screen as it meets the subsystems plugged into its ports: the tutorial hears its
// triggers with their parameters, the advert layer's videos reach the video buttons, the shop's
// beginner pack shows its time left, and nothing of the level starts behind the loading overlay.
#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "foundation/core/game_runtime_base.h"
#include "gamedata/tables/table_manager.h"
#include "spelling/screen/game2_beginner_pack.h"
#include "spelling/screen/game2_video.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

// A runtime root whose loading overlay the test raises and lowers.
class LoadingRoot final : public KivSDK::VGameRuntimeBase {
 public:
  // The overlay flag is only seen once this root is the current runtime, so it registers as soon
  // as the component is created.
  void OnCreated() override { RegisterAsCurrent(); }
  void SetLoading(bool on) { isLoading = on; }
};

// Both answers are read from plain fields on each call, so a test can change the offer while the
// screen is open.
class OfferShop final : public IShop {
 public:
  bool BeginnerPackIsOpening() override { return open; }
  int64_t BeginnerPackLeftSeconds() override { return left; }
  bool open = true;
  int64_t left = 0;
};

class SpellingPorts : public SpellingScreenTest {
 protected:
  // Asks about the whole hierarchy, so a button under an inactive parent counts as hidden even if
  // its own flag is on.
  bool FreeHintShown() { return View()->btnFreeHintVideo->gameObject().ActiveInHierarchy(); }
  // Hides the fixture's method of the same name, hence the qualified call. It matches the whole
  // "name:value" text, so the event name alone would not count an event that carries a text
  // parameter.
  int Tracked(const std::string& event) const {
    const std::vector<std::string> all = SpellingScreenTest::Tracked();
    return static_cast<int>(std::count(all.begin(), all.end(), event));
  }
  // Joins the entries in slot order, one string for the whole word: "c***" is a four-letter word
  // with only its first letter given.
  std::string Hinted() const {
    std::string out;
    for (const std::string& h : data->Hinted) out += h;
    return out;
  }
};

TEST_F(SpellingPorts, TheTutorialHearsTheLevelEntryWithItsPlayTheLettersAndTheExtraWord) {
  // Plugged before the level opens, because the entry trigger is sent during set-up.
  FakeTutorial* tutorial = Plug<FakeTutorial>();
  ASSERT_TRUE(Open(2));  // "cats", extras "acts" and "scat"
  std::vector<std::string> entered = tutorial->Heard(IntroTrigger::LevelEnterComplete);
  ASSERT_EQ(entered, std::vector<std::string>{"<play>"});
  for (const FakeTutorial::Trigger& t : tutorial->triggers) {
    if (t.kind != IntroTrigger::LevelEnterComplete) continue;
    EXPECT_EQ(std::get<std::shared_ptr<GamePlayData>>(t.param).get(), data.get()) << "the level's own play data";
  }

  // The a lands in slot 0 and the c in slot 1. Tapping slot 1 takes back the c alone, so one
  // letter is heard as unchosen.
  Spell("ac");
  TapOn(*Slot(1));
  EXPECT_EQ(tutorial->Heard(IntroTrigger::UnChooseLetter), std::vector<std::string>{"c"});
  // The a still sits in slot 0, so these three taps complete "acts", one of the level's extras.
  // The c is therefore heard twice among the chosen letters, once for each time it was tapped.
  Spell("cts");
  Eng().StepSeconds(1.5);
  EXPECT_EQ(tutorial->Heard(IntroTrigger::ChooseLetter), (std::vector<std::string>{"a", "c", "c", "t", "s"}));
  EXPECT_EQ(tutorial->Heard(IntroTrigger::PreFindExtraWord), std::vector<std::string>{"acts"});
}

TEST_F(SpellingPorts, WithVideosBothButtonsShowAndOnlyARewardedCloseGivesTheFreeHint) {
  FakeAdverts* ads = Plug<FakeAdverts>();
  ASSERT_TRUE(Open(2));
  EXPECT_TRUE(View()->tbVideo->ActiveSelf()) << "the coin video";
  ASSERT_TRUE(FreeHintShown());

  TapOn(*View()->btnFreeHintVideo);
  EXPECT_EQ(ads->pending, std::vector<RvSlot>{RvSlot::PRE_AUTO_HINT});
  EXPECT_FALSE(screen->InputOn()) << "input waits for the video";
  ads->AnswerPending(false);
  EXPECT_TRUE(screen->InputOn());
  // Gives a hint time to arrive, so the unchanged "c***" shows that none was paid. The c comes
  // from the level's own tips.
  Seconds(0.6);
  EXPECT_EQ(Hinted(), "c***") << "a video closed before its end pays nothing";
  EXPECT_EQ(Tracked("watch_video:video_hint"), 0);
  ASSERT_TRUE(FreeHintShown());

  // The unpaid close left the button up, so the same offer is taken again. This time the close is
  // rewarded and the next letter opens: "c***" becomes "ca**".
  TapOn(*View()->btnFreeHintVideo);
  ASSERT_EQ(ads->AnswerPending(true), 1);
  Seconds(0.6);
  EXPECT_EQ(Hinted(), "ca**");
  EXPECT_EQ(Tracked("watch_video:video_hint"), 1);
  EXPECT_TRUE(screen->InputOn());
}

TEST_F(SpellingPorts, NothingOfTheLevelStartsBehindTheLoadingOverlay) {
  // The root has to exist and be loading before the level opens, or set-up would run past its wait
  // step.
  auto* root = engine::GameObject::Create("GameRuntime")->AddComponent<LoadingRoot>();
  root->SetLoading(true);
  // The result is not asserted: the fixture stops stepping after 200 frames and returns the screen
  // even though it has not started.
  Open(2);
  Seconds(2);
  EXPECT_TRUE(log_.Contains("GameInit--6Wait"));
  EXPECT_FALSE(log_.Contains("GameInit--6Wait--end"));
  EXPECT_FALSE(log_.Contains("GameInit--7AsyncInitSingleTouchHandler"));
  EXPECT_TRUE(popups.empty());
  EXPECT_FALSE(screen->InputOn());
  EXPECT_FALSE(screen->Started);

  root->SetLoading(false);
  // Bounded, so a screen that never starts fails the expectation below instead of hanging the
  // test.
  for (int i = 0; i < 200 && !screen->Started; ++i) Frames(1);
  EXPECT_TRUE(screen->Started);
  EXPECT_TRUE(screen->InputOn());
}

TEST_F(SpellingPorts, TheBeginnerPackEntryFollowsTheOfferAndShowsItsTimeLeft) {
  VTableManager::Instance().LoadOneTable("string", "TID_CODE_LEFTTIME_DAY\tday\t{0}d {1}h {2}m\t-\n"
                                                  "TID_CODE_LEFTTIME_HOUR\thour\t{0}:{1}:{2}\t-\n");
  OfferShop* shop = Plug<OfferShop>();
  Eng().GetPrefs().SetInt(Game2BeginnerPack::kLastPopKey, 1);
  ASSERT_TRUE(Open(2));
  engine::GameObject& entry = *View()->beginnerPackEntry;
  engine::Text* label = entry.GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(label, nullptr);
  struct Case {
    int64_t left;
    const char* text;
  };
  // The first case is three days and a bit; its 9 spare seconds are dropped because the day format
  // has no place for them. Exactly two days still uses the hour format, as 48 hours. 3723 is 3600
  // + 2 * 60 + 3, and each part is padded to two digits.
  for (const Case& c : std::vector<Case>{{3 * 86400 + 2 * 3600 + 5 * 60 + 9, "3d 2h 5m"},
                                         {2 * 86400, "48:00:00"},
                                         {3723, "01:02:03"}}) {
    shop->left = c.left;
    Seconds(1.0);
    EXPECT_TRUE(entry.ActiveSelf());
    EXPECT_EQ(label->GetText(), c.text) << c.left;
  }
  // The time left stays at 3723 from the last case, so the entry has to go because the offer
  // closed, not because its time ran out.
  shop->open = false;
  Seconds(1.0);
  EXPECT_FALSE(entry.ActiveSelf()) << "gone within a second of the offer's end";
}

}  // namespace
}  // namespace spelling_test
