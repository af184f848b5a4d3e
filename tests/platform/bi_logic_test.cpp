// The game's analytics events: a level entered, cleared (a daily challenge with its summary between),
// an answer filled with the hint kinds that opened its cells, and the play time.
#include "engine/core/game_object.h"
#include "foundation/core/event_manager.h"
#include "foundation/clock/time_utils.h"
#include "foundation/ports/game_ports.h"
#include "platform/tracking/bi_logic.h"
#include "puzzle/model/cross_answer.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "support/engine_fixture.h"
#include "support/fake_ports.h"

namespace {

// Puts a fake tracking port in place, sends game events through the global event manager and reads
// back what the VBiLogic component reported to that port. The fixture's constructor plugs the port
// and creates the component, and both have to happen before a test sends anything. Reported events
// gather in one list on the fake, so tests that loop over cases empty it before each send. One
// helper gives the order of the events, the other looks up a single parameter of one event.
class BiLogicTest : public testing_support::EngineTest {
 protected:
  BiLogicTest() {
    auto fake = std::make_unique<FakeTracking>();
    // The raw pointer is taken before the move, since the port registry owns the fake afterwards
    // and this is the tests' only way to its event list.
    tracking = fake.get();
    Ports::All().Plug(std::move(fake));
    engine::GameObject::Create("VBiLogic")->AddComponent<VBiLogic>();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TrackingEvent& e : tracking->events) names.push_back(e.name);
    return names;
  }
  // An absent key yields a reference to a static default value, so a missing parameter fails the
  // comparison instead of stopping the run. Otherwise the reference points into the event and ends
  // when the list is cleared.
  static const TrackingValue& Get(const TrackingEvent& e, std::string_view key) {
    for (const auto& [k, v] : e.parameters)
      if (k == key) return v;
    static const TrackingValue none;
    return none;
  }
  FakeTracking* tracking = nullptr;
};

TEST_F(BiLogicTest, EnteringAReplayedLevelNamesItsGameType) {
  PlayServices services;
  GamePlayData play(services);
  play.GameType = GameType::REPLAY;
  VEventManager::Instance()->Send(GameEvents::EnterLevel::Create(&play));
  ASSERT_EQ(Names(), std::vector<std::string>{"enter_level"});
  std::vector<std::string> keys;
  // The keys are collected in the order they were added, so a reordered parameter fails here just
  // as a missing one does.
  for (const auto& [k, v] : tracking->events[0].parameters) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"coinNum", "hintNum", "dHintNum", "mHintNum", "preBonusNum", "gameType",
                                            "blastingNum"}));
  EXPECT_EQ(Get(tracking->events[0], "gameType"), TrackingValue{std::string("REPLAY")});
}

TEST_F(BiLogicTest, ADailyClearSendsItsSummaryBetweenPlayAndTheClearStep) {
  PlayServices services;
  GamePlayData play(services);
  // One play object serves both rounds and only its type changes, so the extra daily_challenge
  // event can come from nothing else.
  for (GameType type : {GameType::DAILY, GameType::NEWEST}) {
    tracking->events.clear();
    play.GameType = type;
    VEventManager::Instance()->Send(GameEvents::OnLevelClear::Create(&play));
    const std::vector<std::string> expected =
        type == GameType::DAILY ? std::vector<std::string>{"play_level", "daily_challenge", "level_clear_record"}
                                : std::vector<std::string>{"play_level", "level_clear_record"};
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(Get(tracking->events.back(), "step"), TrackingValue{std::string("level_end")});
  }
}

TEST_F(BiLogicTest, AnAnswerCountsTheCellsEachHintKindOpened) {
  struct Case {
    const char* what;
    std::vector<RevealReason> reasons;
    int32_t hint, dHint, mHint;
  };
  const Case cases[] = {
      {"no hints", {RevealReason::SPELL, RevealReason::SPELL, RevealReason::SPELL}, 0, 0, 0},
      {"two by the point hint", {RevealReason::THINT, RevealReason::SPELL, RevealReason::THINT}, 0, 2, 0},
      {"one of each", {RevealReason::RHINT, RevealReason::THINT, RevealReason::MRHINT}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tracking->events.clear();
    // The vector gets its full size before addresses are taken; growing it later would move the
    // cells and leave the pointers dangling.
    std::vector<LetterCell> cells(c.reasons.size());
    std::vector<LetterCell*> pointers;
    for (size_t i = 0; i < cells.size(); ++i) {
      // RHINT counts towards hintCount, THINT towards dHintCount and MRHINT towards mHintCount,
      // while SPELL counts nowhere: THINT, SPELL, THINT gives 0, 2, 0.
      cells[i].UpdateState(LetterState::SHOW, "A", true, c.reasons[i]);
      pointers.push_back(&cells[i]);
    }
    CrossAnswer answer(pointers, "ant", 1, 0, false);
    VEventManager::Instance()->Send(GameEvents::FillAnswer::Create(&answer, nullptr));
    ASSERT_EQ(Names(), std::vector<std::string>{"word_connect"});
    const TrackingEvent& e = tracking->events[0];
    EXPECT_EQ(Get(e, "word"), TrackingValue{std::string("ant")});
    EXPECT_EQ(Get(e, "hintCount"), TrackingValue{c.hint});
    EXPECT_EQ(Get(e, "dHintCount"), TrackingValue{c.dHint});
    EXPECT_EQ(Get(e, "mHintCount"), TrackingValue{c.mHint});
  }
}

TEST_F(BiLogicTest, PlayTimeIsWholeSecondsOfTheDeviceClock) {
  EXPECT_EQ(VBiLogic::PlayTime(1700000095, 1700000000), 95.0);
  PlayServices services;
  GamePlayData play(services);
  play.StartTimeStamp = KivSDK::TimeUtils::LocalTimestamp() - 95;
  VEventManager::Instance()->Send(GameEvents::OnLevelClear::Create(&play));
  ASSERT_FALSE(tracking->events.empty());
  const TrackingValue& time = Get(tracking->events[0], "playTime");
  ASSERT_TRUE(std::holds_alternative<double>(time));
  // The handler reads the running clock a little after the start was computed, so a second may
  // have ticked over: 95 or 96 passes.
  EXPECT_NEAR(std::get<double>(time), 95.0, 1.0);
}

}  // namespace
