// The test advert layer's contract: exactly one terminal answer per show, never inside the show call,
// echoing the show's texts byte for byte (null stays null); refusals, a second show while one is on,
// switches, availability, and shutdown with answers pending.
#include "device/test_advert_layer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using device::AdText;
using Layer = device::TestAdvertLayer;

// Records every callback as one line: "<kind> <answer> <slot>|<params>[ rewarded]".
class Recorder final : public device::AdListener {
 public:
  explicit Recorder(std::string kind) : kind_(std::move(kind)) {}
  void onAdOpened(AdText slot, AdText params) override { Add("opened", slot, params, ""); }
  void onAdOpenFailed(AdText slot, AdText params) override { Add("failed", slot, params, ""); }
  void onAdClosed(AdText slot, AdText params, bool rewarded) override {
    Add("closed", slot, params, rewarded ? " rewarded" : "");
  }
  // Returns a copy made under the lock, since with Worker delivery the layer's own thread may be
  // adding lines.
  std::vector<std::string> Lines() {
    std::lock_guard guard(lock_);
    return lines_;
  }
  // Raised by the Fixture's show helpers while the layer's show call runs. Add counts any answer
  // that arrives in that time. The stress test calls the layer directly, so the flag stays down
  // there.
  std::atomic<bool> insideShow{false};
  std::atomic<int> answersInsideShow{0};

 private:
  // Builds the line the tests compare, for example "rv closed ratio|p rewarded". A null text
  // becomes "<null>", which keeps it apart from an empty one.
  void Add(const char* what, const AdText& slot, const AdText& params, const char* flag) {
    if (insideShow) ++answersInsideShow;
    std::lock_guard guard(lock_);
    lines_.push_back(kind_ + " " + what + " " + slot.value_or("<null>") + "|" + params.value_or("<null>") + flag);
  }
  std::string kind_;
  std::mutex lock_;
  std::vector<std::string> lines_;
};

// A layer in manual delivery with a hand-set clock and one recorder for each kind of advert. The
// clock lambda holds this Fixture's address, so a copied or moved Fixture would still read the
// time of the old one.
struct Fixture {
  double now = 0;
  std::shared_ptr<Layer> layer = std::make_shared<Layer>(Layer::Delivery::Manual, Layer::Timing{}, [this] { return now; });
  std::shared_ptr<Recorder> inter = std::make_shared<Recorder>("inter");
  std::shared_ptr<Recorder> rv = std::make_shared<Recorder>("rv");
  // The interstitial listener goes before the rewarded one. Both have the same type, so swapping
  // them would compile and send answers to the wrong recorder.
  Fixture() { layer->init(false, inter, rv, nullptr); }
  void ShowRv(const AdText& slot, const AdText& params) {
    rv->insideShow = true;
    layer->showRewardedVideo(slot, params);
    rv->insideShow = false;
  }
  void ShowInter(const AdText& slot, const AdText& params) {
    inter->insideShow = true;
    layer->showInterstitial(slot, params);
    inter->insideShow = false;
  }
};

TEST(TestAdvertLayer, EachShowGetsOneAnswerLaterWithItsOwnTexts) {
  // One row of the table: arrange prepares the layer and may be null, act makes the shows, and rv
  // and inter list the exact lines each recorder must hold afterwards, in order.
  struct Case {
    const char* name;
    std::function<void(Fixture&)> arrange;
    std::function<void(Fixture&)> act;
    std::vector<std::string> rv, inter;
  };
  // Quotes and bytes outside ASCII are in the text so that any escaping or re-encoding on the way
  // through the layer would show up in the comparison.
  const std::string params = "{\"clientSlot\":\"Video_Coin\",\"n\":\"\xC3\xA9\"}";
  std::vector<Case> cases = {
      {"default: closes rewarded", nullptr, [&](Fixture& f) { f.ShowRv("video_coin", params); },
       {"rv opened video_coin|" + params, "rv closed video_coin|" + params + " rewarded"}, {}},
      {"null texts stay null", nullptr, [](Fixture& f) { f.ShowRv(std::nullopt, std::nullopt); },
       {"rv opened <null>|<null>", "rv closed <null>|<null> rewarded"}, {}},
      {"scripted: not rewarded", [](Fixture& f) { f.layer->Script("ratio", Layer::Outcome::CloseNotRewarded); },
       [](Fixture& f) { f.ShowRv("ratio", "p"); }, {"rv opened ratio|p", "rv closed ratio|p"}, {}},
      {"scripted: open fails", [](Fixture& f) { f.layer->Script("ratio", Layer::Outcome::OpenFail); },
       [](Fixture& f) { f.ShowRv("ratio", "p"); }, {"rv failed ratio|p"}, {}},
      {"interstitial closes, never rewarded", nullptr, [](Fixture& f) { f.ShowInter("level", "q"); }, {},
       {"inter opened level|q", "inter closed level|q"}},
      {"a second show while one is on fails, the first still ends",
       nullptr, [](Fixture& f) { f.ShowRv("ratio", "a"); f.ShowInter("level", "b"); },
       {"rv opened ratio|a", "rv closed ratio|a rewarded"}, {"inter failed level|b"}},
      {"a switched-off slot refuses", [](Fixture& f) { f.layer->setRewardedVideoEnabled("ratio", false); },
       [](Fixture& f) { f.ShowRv("ratio", "p"); }, {"rv failed ratio|p"}, {}},
      {"a switched-off type refuses", [](Fixture& f) { f.layer->setAdTypeEnabled("interstitial", false); },
       [](Fixture& f) { f.ShowInter("level", "p"); }, {}, {"inter failed level|p"}},
      {"never ready refuses",
       [](Fixture& f) { f.layer->SetAvailability("ratio", {Layer::Availability::Mode::Never, 0}); },
       [](Fixture& f) { f.ShowRv("ratio", "p"); }, {"rv failed ratio|p"}, {}},
      {"used up by a show",
       [](Fixture& f) { f.layer->SetAvailability("ratio", {Layer::Availability::Mode::ConsumedOnShow, 30}); },
       [](Fixture& f) {
         f.ShowRv("ratio", "1");
         // Ends the first show. Without this pump the next one would be refused because an advert
         // is still on, and the case would prove nothing about availability.
         f.layer->Pump();
         // The first show was at 0 with a wait of 30, so 29 is still refused and exactly 30 is
         // ready again.
         f.now = 29;
         f.ShowRv("ratio", "2");
         f.layer->Pump();
         f.now = 30;
         f.ShowRv("ratio", "3");
       },
       {"rv opened ratio|1", "rv closed ratio|1 rewarded", "rv failed ratio|2", "rv opened ratio|3",
        "rv closed ratio|3 rewarded"},
       {}},
      {"no answer (scripted only)", [](Fixture& f) { f.layer->Script("ratio", Layer::Outcome::NoAnswer); },
       [](Fixture& f) { f.ShowRv("ratio", "p"); }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // A null arrange is an empty std::function, and calling it would throw.
    if (c.arrange) c.arrange(f);
    c.act(f);
    // One pump delivers both the opened and the closed line of a show. The used-up case has
    // already pumped twice by itself, so this delivers its third show.
    f.layer->Pump();
    EXPECT_EQ(f.rv->Lines(), c.rv);
    EXPECT_EQ(f.inter->Lines(), c.inter);
    EXPECT_EQ(f.rv->answersInsideShow + f.inter->answersInsideShow, 0);
    // Holds for the scripted NoAnswer row too: it leaves no lines, yet the layer must not stay
    // occupied.
    EXPECT_FALSE(f.layer->Busy());
  }
}

TEST(TestAdvertLayer, ReadyAfterAndSwitchDefaultsAndCallLog) {
  Fixture f;
  f.layer->SetAvailability("ratio3", {Layer::Availability::Mode::ReadyAfter, 5});
  EXPECT_FALSE(f.layer->hasRewardedVideo("ratio3"));
  // The limit is inclusive: with ReadyAfter 5 the slot is not ready at 0 and is ready at exactly
  // 5.
  f.now = 5;
  EXPECT_TRUE(f.layer->hasRewardedVideo("ratio3"));
  EXPECT_TRUE(f.layer->hasRewardedVideo("coin"));  // any slot name is accepted
  EXPECT_TRUE(f.layer->isInterstitialEnabled("login"));
  f.layer->setInterstitialEnabled("login", false);
  EXPECT_FALSE(f.layer->isInterstitialEnabled("login"));
  EXPECT_TRUE(f.layer->isAdTypeEnabled("banner"));
  f.layer->setUserId("u-1");
  f.ShowRv("video_coin", "p");
  // Nothing has been pumped yet, so the count and the remembered parameters are set by the show
  // call itself and not by its answer.
  EXPECT_EQ(f.layer->Shows("video_coin"), 1);
  EXPECT_EQ(f.layer->LastParams("video_coin"), AdText("p"));
  const std::vector<Layer::Call> calls = f.layer->Calls();
  ASSERT_GE(calls.size(), 2u);
  // Shows and LastParams were called after the show, yet the show is still the last entry, so
  // those two queries leave no trace in the log.
  EXPECT_EQ(calls.back().method, "showRewardedVideo");
  EXPECT_EQ(calls.back().args, (std::vector<AdText>{"video_coin", "p"}));
  const std::string info = f.layer->getAdInfo();
  EXPECT_NE(info.find("u-1"), std::string::npos);
  EXPECT_NE(info.find("video_coin 1"), std::string::npos);
}

TEST(TestAdvertLayer, ShutdownDropsPendingAnswersAndLaterShows) {
  Fixture f;
  f.ShowRv("ratio", "p");
  f.layer->shutdown();
  f.ShowRv("ratio", "q");
  // Neither the show pending at shutdown nor the one made after it leaves anything to deliver, not
  // even a failed answer.
  EXPECT_EQ(f.layer->Pump(), 0);
  EXPECT_TRUE(f.rv->Lines().empty());
}

TEST(TestAdvertLayer, CardCloseAnswersAndPaysOnlyWhenEarned) {
  Fixture f;
  std::vector<Layer::CardShow> cards;
  f.layer->SetPresenter([&](const Layer::CardShow& card) { cards.push_back(card); });
  f.ShowRv("video_coin", "p");
  // The presenter has run before any pump, so the card is handed over within the show call.
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_TRUE(cards[0].rewarded);
  EXPECT_EQ(cards[0].seconds, 3);
  f.layer->Pump();  // opened only: the card is on
  EXPECT_TRUE(f.layer->Busy());
  // With a presenter set, the close waits for this call and is delivered by the next pump. The
  // false decides that the closed line has no "rewarded". Had the later true counted, the line
  // would end differently or a third would follow.
  f.layer->FinishCard(cards[0].id, false);
  f.layer->FinishCard(cards[0].id, true);  // a second close of the same card is ignored
  f.layer->Pump();
  EXPECT_EQ(f.rv->Lines(), (std::vector<std::string>{"rv opened video_coin|p", "rv closed video_coin|p"}));
}

// Worker delivery from its own thread, in real time (also run under ThreadSanitizer).
TEST(TestAdvertLayerStress, WorkerAnswersEveryShowOnceFromItsThread) {
  auto layer = std::make_shared<Layer>(Layer::Delivery::Worker, Layer::Timing{0.001, 0.002, 0.002}, nullptr);
  auto rv = std::make_shared<Recorder>("rv");
  auto inter = std::make_shared<Recorder>("inter");
  layer->init(false, inter, rv, nullptr);
  constexpr int kShows = 40;
  for (int i = 0; i < kShows; ++i) {
    layer->showRewardedVideo("ratio", std::to_string(i));
    // Each show must end before the next starts, since a second one while the first is on would be
    // refused. The deadline turns a worker that never answers into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (layer->Busy() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(layer->Busy());
  }
  layer->showRewardedVideo("ratio", "last");  // pending at shutdown: dropped
  layer->shutdown();
  const std::vector<std::string> lines = rv->Lines();
  // Has to stop the test when lines are lacking, because the loop below indexes up to 2 * 39 + 1 =
  // 79.
  ASSERT_GE(lines.size(), 2u * kShows);
  for (int i = 0; i < kShows; ++i) {
    EXPECT_EQ(lines[2 * i], "rv opened ratio|" + std::to_string(i));
    EXPECT_EQ(lines[2 * i + 1], "rv closed ratio|" + std::to_string(i) + " rewarded");
  }
  // The 40 finished shows give 80 lines. The worker may have opened or even closed "last" before
  // the shutdown took hold, so up to 82 are accepted.
  EXPECT_LE(lines.size(), 2u * kShows + 2);
}

}  // namespace
