// A new player's first level on the crossword screen, its clear and the continue, heard by a provider
// beside the real ones: every event the Parts name arrives once, with the caller's keys first and the
// facade's fields behind them.
#include <map>

#include "flow_fixture.h"
#include "platform/tracking/tracking_dispatcher.h"
#include "puzzle/model/cross_answer.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_dialogs/game_clear_dialog.h"

namespace flow_testing {
namespace {

struct Heard {
  std::string name;
  std::vector<std::string> keys;
};

class HearingProvider final : public KivSDK::VTrackingProvider {
 public:
  explicit HearingProvider(std::vector<Heard>& heard) : heard(heard) {}
  void Init() override {}
  std::string Name() const override { return "Hearing"; }
  void LogEvent(const std::string& name, float, const TrackingParams& parameters) override {
    Heard h{name, {}};
    for (const auto& [k, v] : parameters) h.keys.push_back(k);
    heard.push_back(std::move(h));
  }
  std::vector<Heard>& heard;
};

class TrackingScenario : public FlowScenario {
 protected:
  // As Start, with the crossword screen for level 1 and the hearing provider first in line.
  void StartOnTheCrossword() {
    KivSDK::VTracking::Instance().AddProvider(std::make_unique<HearingProvider>(heard));
    runtime_ = VGameRuntime::LoadFirstScene();
    ASSERT_NE(runtime_, nullptr);
    runtime_->NewGameMode = false;
    StartJournal();
    for (int i = 0; i < 30 * 64 && (!Seen("GameStart") || runtime_->IsLoading()); ++i) Frames(1);
    ASSERT_TRUE(Seen("GameStart"));
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const Heard& h : heard) n += h.name == name ? 1 : 0;
    return n;
  }
  const Heard* First(const std::string& name) const {
    for (const Heard& h : heard)
      if (h.name == name) return &h;
    return nullptr;
  }
  std::vector<std::string> CallerKeys(const std::string& name) const {
    const Heard* h = First(name);
    if (!h) return {};
    std::vector<std::string> keys;
    for (const std::string& k : h->keys) {
      if (k == "version") break;  // the common fields start here
      keys.push_back(k);
    }
    return keys;
  }
  std::vector<Heard> heard;
};

TEST_F(TrackingScenario, ANewPlayersFirstLevelIsTrackedOnceEventByEvent) {
  StartOnTheCrossword();
  auto* screen = dynamic_cast<PuzzleGameDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(screen, nullptr) << "level 1 on the crossword screen";
  std::vector<std::string> words;
  for (CrossAnswer* a : screen->Data()->Answers()) words.push_back(a->Content);
  ASSERT_FALSE(words.empty());
  for (const std::string& word : words) {
    if (dynamic_cast<PuzzleGameDialog*>(VUIManager::Instance()->GetTop()) != screen) break;
    screen->CheckResult(word);
    Eng().StepSeconds(1.5);
  }
  VGameClearDialog* clear = nullptr;
  for (int i = 0; i < 10 * 64 && !clear; ++i) {
    Frames(1);
    clear = dynamic_cast<VGameClearDialog*>(VUIManager::Instance()->GetTop());
  }
  ASSERT_NE(clear, nullptr) << "the clear dialog after the last answer";
  clear->OnContinue(false, 2);
  Eng().StepSeconds(2);
  // The continue starts level 2 at once: what follows "continue_level" belongs to it.
  const Heard* next = First("continue_level");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Count("start_level"), 2) << "level 2's first start follows";
  heard.resize(static_cast<size_t>(next - heard.data()) + 1);

  for (const char* once : {"fresh_app_launch", "fresh_start_loading", "fresh_complete_loading", "game_start",
                           "start_level", "fresh_start_1", "enter_level", "play_level", "end_level", "fresh_end_1",
                           "continue_level"})
    EXPECT_EQ(Count(once), 1) << once;
  EXPECT_EQ(Count("word_connect"), static_cast<int>(words.size())) << "one per answer";
  EXPECT_GE(Count("level_clear_record"), 1) << "the level_end step among the clear's steps";

  EXPECT_EQ(CallerKeys("game_start"), (std::vector<std::string>{"coinNum", "allPoint", "notificationGame",
                                                                "notificationSystem", "hintNum", "dHintNum",
                                                                "mHintNum", "preBonusNum", "blastingNum"}));
  EXPECT_EQ(CallerKeys("start_level"), std::vector<std::string>{"levelId"});
  EXPECT_EQ(CallerKeys("continue_level"), std::vector<std::string>{"levelId"});
  EXPECT_EQ(CallerKeys("word_connect"), (std::vector<std::string>{"word", "hintCount", "dHintCount", "mHintCount"}));
  EXPECT_EQ(CallerKeys("play_level"), (std::vector<std::string>{"point", "result", "extraCount", "playTime", "coinNum",
                                                                "hintNum", "dHintNum", "mHintNum", "preBonusNum",
                                                                "blastingNum"}));
  // A fresh event has no user, times or level; a plain one has them all.
  const Heard* fresh = First("fresh_app_launch");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->keys.back(), "playType");
  const Heard* play = First("play_level");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->keys.back(), "level");
  // The level's item changes are tracked where counts change, each with its own keys.
  for (const Heard& h : heard)
    if (h.name == "coin_gain") EXPECT_EQ(CallerKeys("coin_gain"), (std::vector<std::string>{"coinBefore", "coinAward", "gainType"}));
}

}  // namespace
}  // namespace flow_testing
