// The map screen's buttons by their edge cases: the level label, the focus buttons and their press,
// the map book and its "new" mark, feeding, the decoration reward button, the coin video, the
// beginner pack, the daily button and the portrait on the focus buttons.
#include "ui/widgets/video_button_binding.h"
#include "engine/assets/sprite.h"
#include "engine/io/prefs.h"
#include "foundation/toolbox/game_utils.h"
#include "levelmap/dialogs/main_map_book_dialog.h"
#include "map_screen_fixture.h"
#include "online/social_props.h"

namespace map_screen_test {
namespace {

engine::Prefs& Prefs() { return engine::Engine::Current().GetPrefs(); }

TEST_F(MapScreenTest, TheLevelLabelShowsTheLevelAndTheChapter) {
  ASSERT_NE(Open(5), nullptr);
  MainLevelMapView* v = dialog->View();
  EXPECT_TRUE(Shown(v->textPlayLevel));
  EXPECT_EQ(v->textPlayLevel->GetText(), "5");
  EXPECT_FALSE(Shown(v->masterLevelIcon));
  EXPECT_EQ(v->Tips->GetComponentInChildren<engine::Text>(true)->GetText(), "chapter1");
}

TEST_F(MapScreenTest, PastTheLastLevelTheMasterIconReplacesTheNumber) {
  ASSERT_NE(Open(22, {100009, 100015, 200021}, 2), nullptr);
  MainLevelMapView* v = dialog->View();
  EXPECT_FALSE(Shown(v->textPlayLevel));
  EXPECT_TRUE(Shown(v->masterLevelIcon));
  EXPECT_EQ(v->Tips->GetComponentInChildren<engine::Text>(true)->GetText(), "chapter2");
}

TEST_F(MapScreenTest, FocusButtonsPointBackToTheLevelAndLeadThere) {
  ASSERT_NE(Open(5), nullptr);
  MainLevelMapView* v = dialog->View();
  // The side is read as a sign: 0 while the level is in view, when neither button shows, and
  // negative when it lies to the left, when only the left one does.
  EXPECT_EQ(dialog->CurrentLevelSide(), 0);
  EXPECT_FALSE(Shown(v->focusLeftButton));
  EXPECT_FALSE(Shown(v->focusRightButton));
  // Scrolled towards the chapter's end: the level lies to the left; its button shows at once.
  manager->FocusLevel(15, true, nullptr);
  Frames(2);
  EXPECT_LT(dialog->CurrentLevelSide(), 0);
  EXPECT_TRUE(Shown(v->focusLeftButton));
  EXPECT_FALSE(Shown(v->focusRightButton));
  // A press scrolls back; the button leaves after its clip.
  v->focusLeftButton->Click();
  // The step has to cover both the scroll back and the button's leaving clip; read too early, the
  // button would still be active although the press had worked.
  Eng().StepSeconds(2);
  EXPECT_EQ(dialog->CurrentLevelSide(), 0);
  EXPECT_FALSE(Shown(v->focusLeftButton));
  // Within the player's own chapter a press may only scroll. A press that changes maps leaves an
  // entry such as "SwitchToLevelMap 16 Main_Map_Dialog", so the prefix alone is enough to rule
  // that out.
  EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& s) { return s.starts_with("SwitchTo"); }));
}

TEST_F(MapScreenTest, AFocusPressOnAnotherChapterSwitchesTheMap) {
  // The player stands at level 16 while the map shown is chapter 1's, so there is no point on this
  // map to scroll to and the press has to ask for another one.
  ASSERT_NE(Open(16, {100009, 100015}, 1), nullptr);
  dialog->OnBtnFocus();
  EXPECT_TRUE(Sent("SwitchToLevelMap 16 Main_Map_Dialog"));
}

// Makes chapter 2 a chapter that has to be downloaded, and supplies an asset source on which that
// download never gets anywhere, so that a focus press can be tested while the chapter is
// unavailable.
class OnDemandChapterTwo : public MapScreenTest {
 public:
  // The status is the same on each call and a request is dropped, so the second press of the test
  // meets exactly the state the first one met.
  class NotDownloaded final : public IRemoteAssets {
   public:
    RemoteAssetState GetRemoteAssetStatus(const std::string&) override { return RemoteAssetState::NeedToDownload; }
    void RequestForDownload(const std::string&) override {}
  };
  // Set in the constructor because gtest runs it before SetUp, so the value is already in place
  // when the fixture prepares the test.
  OnDemandChapterTwo() { chapterTwoOta = 1; }
  // Both hooks outlive the test unless they are reset here. The context would keep a pointer to
  // `assets`, a member destroyed with this fixture, and a later test would still find the network
  // reported as unreachable.
  void TearDown() override {
    GameUtils::SetNetworkReachability(nullptr);
    LevelMapContext::Instance()->remoteAssets = nullptr;
    MapScreenTest::TearDown();
  }
  NotDownloaded assets;
};

TEST_F(OnDemandChapterTwo, AFocusPressWhileItDownloadsOnlyTells) {
  ASSERT_NE(Open(16, {100009, 100015}, 1), nullptr);
  LevelMapContext::Instance()->remoteAssets = &assets;
  dialog->OnBtnFocus();
  EXPECT_TRUE(Sent("TID_CODE_CHAPTER_DOWNLOADING1"));
  // Only the network answer changes between the two presses, so it alone accounts for the text
  // ending in 2 instead of 1.
  GameUtils::SetNetworkReachability([] { return false; });
  dialog->OnBtnFocus();
  EXPECT_TRUE(Sent("TID_CODE_CHAPTER_DOWNLOADING2"));
  EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& s) { return s.starts_with("SwitchTo"); }));
}

TEST_F(MapScreenTest, TheMapBookOpensOnTheFishPageUnlessTheNewsWasADecoration) {
  struct Case {
    int stored;
    bool decorationNews;  // a handbook decoration unlocks before the press
    int storedAfterNews;
    bool showFish;
  };
  // A stored mark of 1 opens the decoration page, 0 and 2 the fish page. Decoration news raises 0
  // to 1 but leaves a 2 alone: in the third case the fish mark survives the news and the book
  // still opens on fish.
  const Case cases[] = {{0, false, 0, true}, {0, true, 1, false}, {2, true, 2, true}, {1, false, 1, false}};
  ASSERT_NE(Open(12, {100009}), nullptr);
  MainLevelMapView* v = dialog->View();
  EXPECT_TRUE(Shown(v->handbookButton)) << "the first decoration unlocks at 10";
  // The player is at level 12 and this decoration is looked up for level 13, so the event sent
  // below is what makes it news, not the player's progress.
  DecorationInfo* deco = logic->GetDecorationByLevel(13)->front();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs().SetInt("HAVE_NEW_DECO_UNLOCK", c.stored);
    if (c.decorationNews) {
      VEventManager::Instance()->Send(LevelMapEvents::DecorationStateRefresh::Create(deco));
      EXPECT_TRUE(Shown(v->handbookNew));
    }
    EXPECT_EQ(Prefs().GetInt("HAVE_NEW_DECO_UNLOCK", 0), c.storedAfterNews);
    dialog->OnClickHandbookButton();
    auto* book = dynamic_cast<MainMapBookDialog*>(Top());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->showFish, c.showFish);
    // The default of -1 differs from the expected 0, so the press must have stored a 0; a key
    // merely deleted would fail here.
    EXPECT_EQ(Prefs().GetInt("HAVE_NEW_DECO_UNLOCK", -1), 0);
    EXPECT_FALSE(Shown(v->handbookNew));
    ASSERT_EQ(Top()->DialogName(), "Main_Map_Book_Dialog");
    // The next case looks for its book at the top of the stack, so this one must be gone, closing
    // frames included, before the loop goes on.
    ui->PopDialog(Top());
    Frames(40);
  }
}

TEST_F(MapScreenTest, TheMapBookButtonComesWithTheFirstDecorationOrFish) {
  ASSERT_NE(Open(5), nullptr);
  MainLevelMapView* v = dialog->View();
  EXPECT_FALSE(Shown(v->handbookButton));
  VEventManager::Instance()->Send(LevelMapEvents::DecorationStateRefresh::Create(nullptr));
  EXPECT_FALSE(Shown(v->handbookButton)) << "a refresh of every decoration is no news";
  VEventManager::Instance()->Send(LevelMapEvents::UnlockFish::Create());
  EXPECT_TRUE(Shown(v->handbookButton));
  EXPECT_TRUE(v->handbookButton->GetComponent<engine::Animation>()->IsPlaying("unlock_animation"));
  // 2 is the mark for fish news; with it stored, the next press on the button opens the fish page.
  EXPECT_EQ(Prefs().GetInt("HAVE_NEW_DECO_UNLOCK", 0), 2);
  EXPECT_TRUE(Shown(v->handbookNew));
}

TEST_F(MapScreenTest, FeedingIsLockedUntilTheAquariumSaysOtherwise) {
  ASSERT_NE(Open(12, {100009}), nullptr);
  // The lock hides the button's parent object, so visibility is read there and not on the button
  // itself.
  engine::GameObject* feedRoot = &dialog->View()->btnFeed->transform().Parent()->gameObject();
  EXPECT_FALSE(feedRoot->ActiveSelf());
  FakeAquarium* aquarium = Plugged<FakeAquarium>();
  // The aquarium's answers are changed before the event, since the refresh is what makes the
  // screen ask for them again.
  aquarium->feedUnlocked = aquarium->canFeed = true;
  VEventManager::Instance()->Send(GameEvents::FishFeedRefresh::Create());
  Frames(2);
  EXPECT_TRUE(feedRoot->ActiveSelf());
  TimerButton* feed = dialog->View()->btnFeed.Get();
  auto* anim = feed->GetComponent<engine::Animation>();
  EXPECT_TRUE(anim->IsPlaying("Main_Map_feed_button_stand"));
  // A feeding that cannot start: nothing else happens.
  feed->button->Click();
  Frames(2);
  EXPECT_FALSE(anim->IsPlaying("Main_Map_feed_button_pressed"));
  EXPECT_FALSE(Heard(IntroTrigger::FeedFish));
  EXPECT_EQ(Prefs().GetInt("feed_fish", 0), 0);
  EXPECT_TRUE(dialog->GetTouchEnabled());
  // One that starts: the map is untouchable until it ends.
  aquarium->feedStarts = true;
  feed->button->Click();
  Frames(2);
  EXPECT_TRUE(anim->IsPlaying("Main_Map_feed_button_pressed"));
  EXPECT_TRUE(Heard(IntroTrigger::FeedFish));
  EXPECT_EQ(Prefs().GetInt("feed_fish", 0), 1);
  EXPECT_FALSE(dialog->GetTouchEnabled());
  // The fake keeps the completion callback, so the feeding lasts until the test calls it. The
  // check comes first so that an empty callback is not called.
  ASSERT_TRUE(aquarium->finishFeed);
  aquarium->finishFeed();
  EXPECT_TRUE(dialog->GetTouchEnabled());
}

TEST_F(MapScreenTest, TheDecorationRewardButtonShowsOnlyOnThePlayersChapter) {
  ASSERT_NE(Open(12, {100009}), nullptr);
  EXPECT_TRUE(Shown(dialog->View()->decoRewardButton)) << "decoration 101 is unlocked and pays";
}

TEST_F(MapScreenTest, TheDecorationRewardButtonIsHiddenOnAChapterLeftBehind) {
  ASSERT_NE(Open(16, {100009, 100015}, 1), nullptr);
  EXPECT_FALSE(Shown(dialog->View()->decoRewardButton));
}

TEST_F(MapScreenTest, TheCoinVideoIsHiddenWithoutAnAdvertLayer) {
  ASSERT_NE(Open(5), nullptr);
  EXPECT_FALSE(Shown(dialog->View()->btnVideo));
}

TEST_F(MapScreenTest, TheCoinVideoIsHiddenOnceNoWatchIsLeftToday) {
  // Plugged in before the screen opens, so the button's very first state is already decided with
  // no watch left.
  Plugged<FakeAdverts>()->watchesLeft = 0;
  ASSERT_NE(Open(5), nullptr);
  EXPECT_FALSE(Shown(dialog->View()->btnVideo));
}

TEST_F(MapScreenTest, WithVideosLeftTheCoinVideoShowsAndATapOpensItsOffer) {
  FakeAdverts* adverts = Plugged<FakeAdverts>();
  adverts->watchesLeft = 2;
  // Passes the fake's binding on to the real widget code, so the tap below runs the real path to
  // the offer dialog instead of stopping at the fake.
  adverts->bindVideoButton = [](std::string_view key, engine::Component* button, KivSDK::VBaseComponent* target,
                                std::string_view from) {
    widgets::BindVideoButton(std::string(key), dynamic_cast<TimerButton*>(button), target, std::string(from), nullptr,
                             nullptr, nullptr);
  };
  ASSERT_NE(Open(5), nullptr);
  TimerButton* video = dialog->View()->btnVideo.Get();
  ASSERT_TRUE(Shown(dialog->View()->btnVideo));
  ASSERT_EQ(video->Status(), TimerButton::Available);
  video->button->Click();
  Frames(2);
  EXPECT_NE(ui->FindDialogByName("Main_Video_Dialog"), nullptr);
}

TEST_F(MapScreenTest, TheBeginnerPackShowsOnlyWhileOnOffer) {
  ASSERT_NE(Open(5), nullptr);
  engine::GameObject* entry = dialog->View()->beginnerPackEntry.Get();
  EXPECT_FALSE(entry->ActiveSelf());
  FakeShop* shop = Plugged<FakeShop>();
  shop->packOpening = true;
  // 3661 s is 1 h, 1 min and 1 s, hence "01:01:01" below. The fake's value does not run down, so
  // the text stays exact however long the test steps.
  shop->packLeft = 3661;
  Eng().StepSeconds(1.1);
  EXPECT_FALSE(entry->ActiveSelf()) << "never offered before";
  // An open pack with time left is not enough: the entry also needs a stored time of an earlier
  // offer, and this line is the only change between the two checks.
  Prefs().SetInt("LAST_POP_BEGINNER_PACKAGE_TIME", 1000);
  Eng().StepSeconds(1.1);
  EXPECT_TRUE(entry->ActiveSelf());
  EXPECT_EQ(entry->GetComponentInChildren<engine::Text>(true)->GetText(), "01:01:01");
}

TEST_F(MapScreenTest, TheDailyButtonWaitsForItsLevel) {
  const int unlock = VTableUtil::GameConfig()->DailyUnlockLevel;
  // With an unlock level of 1 the player opened below would already qualify, and the hidden button
  // would prove nothing.
  ASSERT_GT(unlock, 1);
  ASSERT_NE(Open(1), nullptr);
  EXPECT_FALSE(dialog->View()->btnDailyChanllenge->transform().Parent()->gameObject().ActiveSelf());
}

TEST_F(MapScreenTest, ThePortraitComesFromAnHttpsAddressOnly) {
  ASSERT_NE(Open(5), nullptr);
  MainLevelMapView* v = dialog->View();
  // The sprite name before any address is set, or empty without a sprite; each refused address
  // must leave both photos with it.
  const std::string portrait = v->photoLeft->GetSprite() ? v->photoLeft->GetSprite()->name : "";
  // One address for each way of not being https: plain http, a local file, and a bare resource
  // path without a scheme.
  for (const char* address : {"http://pictures.example/me.png", "file:///etc/passwd", "Sprites/MapScreen/finger"}) {
    SCOPED_TRACE(address);
    // Cleared for each address, so that the refusal logged for an earlier one cannot satisfy the
    // check for this one.
    log_.Clear();
    record->SetSocialPic(address);
    dialog->RefreshSocialPhoto(VSocialProps::IsFBLoggedIn::Create(true).get());
    Frames(2);
    EXPECT_TRUE(Logged("the social picture is no https address"));
    for (engine::Image* photo : {v->photoLeft.Get(), v->photoRight.Get()})
      EXPECT_EQ(photo->GetSprite() ? photo->GetSprite()->name : "", portrait);
  }
}

}  // namespace
}  // namespace map_screen_test
