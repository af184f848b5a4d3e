// The crossword screen's rewarded videos with an advert layer offering both: the free-hint offer at the
// start of a level (not in a replay, not after a restored move), its request, failure, reward and its
// hiding on the first linked word; the coin video's countdown and its disappearance with no watch left;
// a watch through the advert layer from the tap to the paid hint; and without any advert layer, both
// hidden and a request answered at once.
#include <gtest/gtest.h>

#include <set>

#include "both_videos.h"
#include "crossword_fixture.h"
#include "foundation/core/event_manager.h"
#include "gamedata/video_mgr.h"
#include "scripted_ports.h"

namespace puzzle_test {
namespace {

class CrosswordVideosTest : public CrosswordScreenTest {
 protected:
  CrosswordVideosTest() {
    auto* bus = VEventManager::Instance();
    listeners_.push_back(bus->Listen<GameEvents::ShowRv>([this](GameEvents::ShowRv& e) { asked_.push_back(e.Slot); }));
  }
  ~CrosswordVideosTest() override {
    for (auto& l : listeners_) VEventManager::Instance()->RemoveListener(l);
  }
  PuzzleGameDialog* Started(std::shared_ptr<GamePlayData> data) {
    auto* d = manager_->PushDialog<PuzzleGameDialog>();
    if (!d) return nullptr;
    d->Init(std::move(data));
    EXPECT_TRUE(RunUntil([&] { return d->Started(); }));
    return d;
  }
  PuzzleGameDialog* Started(int level, GameType type = GameType::NEWEST) {
    std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(world_.services, level);
    data->GameType = type;
    return Started(data);
  }
  static engine::GameObject* Holder(PuzzleGameDialog& d) { return d.View()->btnFreeHintVideo->gameObject().Parent(); }
  static int HiddenCells(const GamePlayData& data) {
    std::set<LetterCell*> hidden;
    for (CrossAnswer* a : data.Answers())
      for (LetterCell* c : a->Letters())
        if (c->IsHide()) hidden.insert(c);
    return static_cast<int>(hidden.size());
  }
  static void Send(std::shared_ptr<VGameEvent> e) { VEventManager::Instance()->Send(std::move(e)); }

  BothVideos& videos_ = Plug<BothVideos>();
  std::vector<RvSlot> asked_;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
};

TEST_F(CrosswordVideosTest, AReplayBindsNoVideoAndItsSetUpCompletesAtOnce) {
  PuzzleGameDialog* d = Started(2, GameType::REPLAY);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(Holder(*d)->ActiveSelf());
  EXPECT_FALSE(d->View()->tbVideo->gameObject().ActiveSelf());
  bool done = false;
  d->StartRoutine(d->InitVideo([&] { done = true; }));
  EXPECT_TRUE(done);
  const int hidden = HiddenCells(*d->Data());
  Send(GameEvents::VideoRefresh::Create("pre_auto_hint", 2, true));
  Seconds(1.5);
  EXPECT_EQ(HiddenCells(*d->Data()), hidden);  // nothing listens for a reward
}

TEST_F(CrosswordVideosTest, ARestoredLevelOffersTheFreeHintOnlyBeforeItsFirstEffectiveMove) {
  for (int moves : {0, 1}) {
    SCOPED_TRACE(moves);
    std::shared_ptr<GamePlayData> played = GamePlayData::NormalGame(world_.services, 1);
    played->EffectiveOperation = moves;
    std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(world_.services, 1);
    data->snapshot = engine::Json::object();
    (*data->snapshot)["data"] = played->ToJSON();
    PuzzleGameDialog* d = Started(data);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Holder(*d)->ActiveSelf(), moves == 0);
    manager_->ClearAllDialogs();
    Frames(2);
  }
}

TEST_F(CrosswordVideosTest, ARewardedWatchHintsOneLetterFromTheButtonAndHidesIt) {
  Plug<ScriptedTutorial>().open = {"step23"};
  FakeTracking& tracking = Plug<FakeTracking>();
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Holder(*d)->ActiveSelf() && d->WaitingFreeHintVideoAnim(); }));
  // Before the tutorial's step about the video, the offer shows without its tag.
  EXPECT_FALSE(Holder(*d)->FindChild("tips")->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return d->Started(); }));
  EXPECT_FALSE(d->WaitingFreeHintVideoAnim());
  const int hidden = HiddenCells(*d->Data());

  TapOn(d->View()->btnFreeHintVideo.Get());
  EXPECT_EQ(asked_, std::vector<RvSlot>{RvSlot::PRE_AUTO_HINT});
  EXPECT_EQ(d->LockCount(), 1);
  EXPECT_TRUE(log_.Contains("reason:video:pre_auto_hint"));
  Send(GameEvents::OnRewardedVideoAdClosed::Create(RvSlot::PRE_AUTO_HINT, true, 2));
  EXPECT_EQ(d->LockCount(), 0);
  Send(GameEvents::VideoRefresh::Create("pre_auto_hint", 2, true));
  EXPECT_FALSE(d->View()->btnFreeHintVideo->Interactable());
  ASSERT_EQ(tracking.Named("watch_video").size(), 1u);
  EXPECT_EQ(tracking.Named("watch_video")[0]->parameters,
            (std::vector<std::pair<std::string, TrackingEvent::Value>>{{"videoType", std::string("video_hint")}}));
  Seconds(0.25);
  EXPECT_EQ(HiddenCells(*d->Data()), hidden);  // the hint waits 0.3 s before it flies
  Seconds(0.7);
  EXPECT_EQ(HiddenCells(*d->Data()), hidden - 1);
  EXPECT_TRUE(Holder(*d)->ActiveSelf());  // its disappear clip plays
  Seconds(0.5);
  EXPECT_FALSE(Holder(*d)->ActiveSelf());
  EXPECT_EQ(d->LockCount(), 0);
}

TEST_F(CrosswordVideosTest, AVideoThatCannotShowGivesTheTouchBackAndKeepsTheOffer) {
  PuzzleGameDialog* d = Started(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Holder(*d)->ActiveSelf());
  EXPECT_TRUE(Holder(*d)->FindChild("tips")->ActiveSelf());  // the tutorial without steps has shown it
  TapOn(d->View()->btnFreeHintVideo.Get());
  ASSERT_EQ(d->LockCount(), 1);
  Send(GameEvents::OnShowRvFailed::Create(RvSlot::Video_Coin));  // another slot's answer
  EXPECT_EQ(d->LockCount(), 1);
  Send(GameEvents::OnShowRvFailed::Create(RvSlot::PRE_AUTO_HINT));
  EXPECT_EQ(d->LockCount(), 0);
  // A video closed without reward gives it back too, and hints nothing.
  Frames(2);
  TapOn(d->View()->btnFreeHintVideo.Get());
  ASSERT_EQ(d->LockCount(), 1);
  Send(GameEvents::OnRewardedVideoAdClosed::Create(RvSlot::PRE_AUTO_HINT, false, 3));
  EXPECT_EQ(d->LockCount(), 0);
  // The advert layer lost its video meanwhile: the rules answer the request with a failure.
  videos_.enabled = false;
  Frames(2);
  TapOn(d->View()->btnFreeHintVideo.Get());
  EXPECT_EQ(d->LockCount(), 1);
  Send(GameEvents::OnShowRvFailed::Create(RvSlot::PRE_AUTO_HINT));
  EXPECT_EQ(d->LockCount(), 0);
  EXPECT_EQ(asked_.size(), 3u);
  Seconds(1);
  EXPECT_TRUE(Holder(*d)->ActiveSelf());
  EXPECT_TRUE(d->View()->btnFreeHintVideo->Interactable());
}

TEST_F(CrosswordVideosTest, TheFirstLinkedWordHidesTheOfferAndASingleLetterDoesNot) {
  PuzzleGameDialog* d = Started(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Holder(*d)->ActiveSelf());
  d->CheckResult("c");
  Seconds(0.5);
  EXPECT_TRUE(Holder(*d)->ActiveSelf());
  DragWord(*d, "tac");  // wrong, but a linked word all the same
  EXPECT_FALSE(d->View()->btnFreeHintVideo->Interactable());
  Seconds(0.5);
  EXPECT_FALSE(Holder(*d)->ActiveSelf());
}

TEST_F(CrosswordVideosTest, TheCoinVideoCountsDownAndLeavesWhenNoWatchIsLeft) {
  videos_.coinCoolDown = 75;
  PuzzleGameDialog* d = Started(1);
  ASSERT_NE(d, nullptr);
  TimerButton* coin = d->View()->tbVideo.Get();
  ASSERT_TRUE(coin->gameObject().ActiveSelf());
  EXPECT_EQ(coin->Status(), TimerButton::Waiting);
  EXPECT_EQ(coin->txtTimer->GetText(), "01:15");
  EXPECT_FLOAT_EQ(coin->transform().LocalScale().x, 1.f);  // its appear clip has played
  videos_.watches["video_coin"] = 0;
  Send(GameEvents::VideoRefresh::Create("video_coin", 0, true));
  EXPECT_TRUE(coin->gameObject().ActiveSelf());  // "game_dialog_video_disappear" plays first
  Seconds(0.5);
  EXPECT_FALSE(coin->gameObject().ActiveSelf());  // then the binding hides the button
}

TEST_F(CrosswordVideosTest, ATapOnTheReadyCoinVideoOpensItsOffer) {
  PuzzleGameDialog* d = Started(1);
  ASSERT_NE(d, nullptr);
  TimerButton* coin = d->View()->tbVideo.Get();
  EXPECT_EQ(coin->Status(), TimerButton::Available);
  TapOn(coin->button.Get());
  Frames(2);
  EXPECT_NE(manager_->FindDialogByName("Main_Video_Dialog"), nullptr);
}

TEST_F(CrosswordVideosTest, AWatchThroughTheAdvertLayerGoesFromTheTapToThePaidHint) {
  FakeAdverts& adverts = Plug<FakeAdverts>();
  PuzzleGameDialog* d = Started(1);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Holder(*d)->ActiveSelf());
  EXPECT_TRUE(d->View()->tbVideo->gameObject().ActiveSelf());
  const int hidden = HiddenCells(*d->Data());
  TapOn(d->View()->btnFreeHintVideo.Get());
  EXPECT_EQ(adverts.pending, std::vector<RvSlot>{RvSlot::PRE_AUTO_HINT});
  EXPECT_EQ(d->LockCount(), 1);
  EXPECT_EQ(adverts.AnswerPending(), 1);
  EXPECT_EQ(d->LockCount(), 0);
  // The advert layer records the rewarded watch; the screen pays with one letter.
  Send(GameEvents::VideoRefresh::Create("pre_auto_hint", adverts.watchesLeft, true));
  Seconds(1);
  EXPECT_EQ(HiddenCells(*d->Data()), hidden - 1);
}

TEST_F(CrosswordVideosTest, WithoutAnAdvertLayerBothButtonsStayHidden) {
  Ports::All().Plug(std::unique_ptr<IAdverts>());
  PuzzleGameDialog* d = Started(1);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(Holder(*d)->ActiveSelf());
  EXPECT_FALSE(d->View()->tbVideo->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace puzzle_test
