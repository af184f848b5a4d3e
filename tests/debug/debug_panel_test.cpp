// The debug panel on a test engine with a player record: its lines, the error line from caught
// exceptions, the command line and the landed test controls.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "debug/common_debug_dialog.h"
#include "debug/debug_controls.h"
#include "debug/debug_tools.h"
#include "engine/core/engine.h"
#include "engine/io/prefs.h"
#include "engine/ui/input.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/debug_events.h"
#include "foundation/ports/profiler.h"
#include "foundation/ports/vdebug.h"
#include "gamedata/record/record_fixture.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "platform/firebase_events.h"
#include "puzzle/model/game_play_data.h"

namespace {

// Runs the debug panel without its scene: tests send debug events, type commands or press controls
// by number, then read the stored lines, the rendered text and the player record. Panel creates
// the panel on first use, so a test decides when it starts to listen. Frame steps the engine and
// then calls Update, which renders the text and takes in errors reported by log exceptions. SetUp
// chooses the development environment because DebugTools refuses to open in production.
class DebugPanelTest : public record_test::RecordTest {
 protected:
  void SetUp() override {
    Frames(1);
    record = NewRecord();
    VUserDataLogic::Context().record = record.get();
    KivSDK::GameContext::Current().Project().Env = "development";
    switches = VEventManager::Instance()->Listen<GameEvents::SwitchToPuzzleGame>(
        [this](GameEvents::SwitchToPuzzleGame& e) { jumps.push_back(e.levelId); });
  }
  void TearDown() override {
    // The panel goes first, while the record is still in the context; then the plain pointer is
    // cleared before the record is freed.
    panel.reset();
    VUserDataLogic::Context().record = nullptr;
  }
  VCommonDebugDialog& Panel() {
    if (!panel) panel = std::make_unique<VCommonDebugDialog>();
    return *panel;
  }
  void Frame() {
    Frames(1);
    Panel().Update(1.0f / 64);
  }
  // Reads the stored lines rather than the rendered text, so a new value can be seen without a
  // Frame in between.
  std::string Line(const std::string& key) {
    const std::string* v = Panel().Lines().Find(key);
    return v ? *v : "<none>";
  }

  std::unique_ptr<UserData> record;
  std::unique_ptr<VCommonDebugDialog> panel;
  std::shared_ptr<VEventListener> switches;
  std::vector<int> jumps;
};

TEST_F(DebugPanelTest, LinesKeepTheirPlaceClearBySubstringAndRenderOnceAFrame) {
  // Creates the panel now; lines sent before it exists would not be heard.
  Panel();
  VDEBUG::INFO("a", "1");
  VDEBUG::INFO("pack", "p");
  VDEBUG::INFO("pack gold", "g");
  VDEBUG::INFO("noad pack", "n");
  VDEBUG::INFO("b", "2");
  VDEBUG::INFO("a", "3");
  EXPECT_EQ(Panel().LogText().find("a: 3"), std::string::npos) << "rendered at the frame, not at once";
  Frame();
  const std::string& text = Panel().LogText();
  EXPECT_LT(text.find("a: 3\n"), text.find("pack: p\n")) << "a replaced value keeps its place";
  EXPECT_LT(text.find("pack: p\n"), text.find("b: 2\n"));

  // Matches part of a key, so "pack", "pack gold" and "noad pack" all go with one call.
  VDEBUG::CLEAR("pack");
  Frame();
  EXPECT_EQ(Panel().LogText().find("pack"), std::string::npos) << Panel().LogText();
  EXPECT_NE(Panel().LogText().find("b: 2\n"), std::string::npos);

  // The token is stored but does not ask for a render. The unrelated line "c" does, and brings the
  // token onto the screen with it.
  VEventManager::Instance()->Send(GameEvents::ReceiveFCMToken::Create("tok-1"));
  Frame();
  EXPECT_EQ(Panel().LogText().find("tok-1"), std::string::npos) << "the token waits for the next render";
  VDEBUG::INFO("c", "x");
  Frame();
  EXPECT_NE(Panel().LogText().find("fcmToken: tok-1\n"), std::string::npos);

  VDEBUG::INFO("big", std::string(5000, 'z'));
  // The first 4096 bytes must be kept as they are. The total is merely held below 5000, which
  // leaves room for a mark after the cut.
  EXPECT_EQ(Line("big").substr(0, DebugLines::kMaxValueBytes), std::string(DebugLines::kMaxValueBytes, 'z'));
  EXPECT_LT(Line("big").size(), 5000u) << "values over 4 KiB show cut";
}

TEST_F(DebugPanelTest, PrintedLinesAreLoggedOnlyWithAPanelAndNothingReachesAGonePanel) {
  VDEBUG::INFO("k", "v", true);
  EXPECT_FALSE(log_.Contains("DEBUG INFO:")) << "no panel: nothing logged";
  Panel();
  VDEBUG::INFO("k", "v", true);
  EXPECT_TRUE(log_.Contains("DEBUG INFO: k v"));
  panel.reset();
  log_.Clear();
  VDEBUG::INFO("k", "v", true);
  EXPECT_FALSE(log_.Contains("DEBUG INFO:")) << "the panel's listeners end with it";
  engine::Log::Exception("late", "test");  // its log sink too: nothing to crash into
}

TEST_F(DebugPanelTest, AThrowingListenerBecomesTheErrorLineAndShowsTheButtons) {
  Panel();
  // The bus catches what a listener throws, so the Send below returns normally and the exception
  // goes to the log.
  auto thrower = VEventManager::Instance()->Listen<GameEvents::DebugPassLevel>(
      [](GameEvents::DebugPassLevel&) { throw std::runtime_error("boom"); });
  VEventManager::Instance()->Send(GameEvents::DebugPassLevel::Create());
  EXPECT_FALSE(Panel().PanelShown());
  // Joined at once, so this exception is surely logged after "boom" and wins the error line. It
  // also comes from another thread, and the panel shows it at its next frame.
  std::thread([] { engine::Log::Exception("from a worker", "worker"); }).join();
  Frame();
  EXPECT_TRUE(Panel().PanelShown());
  EXPECT_NE(Line("error").find("from a worker"), std::string::npos) << "later lines win; both were handled";
  EXPECT_TRUE(log_.Contains("boom\nat listener of DebugPassLevel"));
  VDEBUG::ERROR("plain");
  EXPECT_EQ(Line("error"), "plain");
  VEventManager::Instance()->RemoveListener(thrower);
}

TEST_F(DebugPanelTest, CommandLine) {
  struct Case {
    const char* text;
    int64_t coins;  // after the command
    int level;
    const char* error;  // the "error" line, "" for none
    bool cmdLine;
  };
  // Each case starts from 100 coins and level 1, so those numbers in a row mean that the command
  // changed nothing. Commands ignore case, and a negative coin count ends at 0. 2147483648 is one
  // more than the largest signed 32-bit number. Blank input leaves neither an error nor a command
  // line.
  const Case cases[] = {
      {"SET COIN -5", 0, 1, "", true},
      {"set coin 7", 7, 1, "", true},
      {"set coin  5", 100, 1, "not a 32-bit number", true},  // two spaces: the number's place holds an empty word
      {"set  coin 5", 100, 1, "unrecognize set args !", true},
      {"set coin", 100, 1, "missing argument 2", true},
      {"set coin 2147483648", 100, 1, "not a 32-bit number", true},
      {"set coin x1", 100, 1, "not a 32-bit number", true},
      {"set", 100, 1, "missing argument 1", true},
      {"set lv 0", 100, 1, "", true},
      {"set lv 12", 100, 12, "", true},
      {"set foo 1", 100, 1, "unrecognize set args foo!", true},
      {"hi", 100, 1, "unrecognize cmd!", true},
      {"set week 5", 100, 1, "no weekend activity", true},
      {"   ", 100, 1, "", false},
  };
  for (const Case& c : cases) {
    record->SetItemCount(ItemType::COIN, 100, "test");
    record->GMSetLevel(1);
    // A new panel for each case, so that an error or command line from the one before cannot pass
    // for this one's.
    panel.reset();
    Panel();
    Panel().OnAdminCmd(c.text);
    Frame();
    EXPECT_EQ(record->GetCoin(), c.coins) << c.text;
    EXPECT_EQ(record->Level(), c.level) << c.text;
    if (*c.error) {
      EXPECT_NE(Line("error").find(c.error), std::string::npos) << c.text << ": " << Line("error");
      EXPECT_TRUE(Panel().PanelShown()) << c.text;
    } else {
      EXPECT_EQ(Line("error"), "<none>") << c.text;
    }
    EXPECT_EQ(Line("cmd") != "<none>", c.cmdLine) << c.text;
  }
}

TEST_F(DebugPanelTest, LandedControls) {
  record->GMSetLevel(5);
  Panel().Press(8);
  EXPECT_EQ(record->Level(), 6);
  Panel().Press(7);
  EXPECT_EQ(record->Level(), 1);
  Panel().Press(9);
  EXPECT_EQ(record->Level(), 1);
  // The three presses lead from level 5 to 6, then to 1, then stay at 1; each also sends its level
  // to the puzzle game.
  EXPECT_EQ(jumps, (std::vector<int>{6, 1, 1})) << "below level 1 the flow gets level 1";

  Panel().Press(22);
  EXPECT_EQ(record->GetItemCount(ItemType::BLASTING), 10000);
  EXPECT_EQ(record->GetItemCount(ItemType::COIN), 100) << "coins are not in the set";
  Panel().Press(23);
  EXPECT_EQ(record->GetItemCount(ItemType::POINT_HINT), 0);
  Panel().Press(27);
  EXPECT_EQ(record->GetCoin(), 0);

  engine::Prefs& prefs = Eng().GetPrefs();
  Panel().Press(49);
  Panel().Press(49);
  // The offset adds up: 31 days for each of the two presses.
  EXPECT_EQ(prefs.GetInt(KivSDK::TimeUtils::KEY_TIME_OFFSET_DAY), 62);
  Panel().Press(53);
  EXPECT_EQ(prefs.GetInt(KivSDK::TimeUtils::KEY_TIME_OFFSET_SEC), 60);
  Panel().Press(54);
  EXPECT_EQ(prefs.GetInt(KivSDK::TimeUtils::KEY_TIME_OFFSET_DAY), 0);

  const DebugControl& newLevel = *FindDebugControl(17);
  // The switch is static and may have been set elsewhere, so the test works from its present value
  // and presses once more at the end to put it back.
  const bool before = GamePlayData::AlwaysNewLevel();
  EXPECT_EQ(Panel().ControlLabel(newLevel), std::string("NewLevel:") + (before ? "True" : "False"));
  Panel().Press(17);
  EXPECT_EQ(Panel().ControlLabel(newLevel), std::string("NewLevel:") + (before ? "False" : "True"));
  Panel().Press(17);

  Panel().Press(3);
  EXPECT_TRUE(Panel().Lines().All().empty());
  EXPECT_EQ(Panel().LogText(), "");
}

TEST_F(DebugPanelTest, RowsOfOwnersNotInThisBuildOnlyLog) {
  int wired = 0;
  for (const DebugControl& c : DebugControls()) {
    if (IsDebugControlWired(c)) {
      // A wired row is counted but not pressed, since pressing it would carry out its action.
      ++wired;
      continue;
    }
    EXPECT_NE(Panel().ControlLabel(c).find(kNotInThisBuild), std::string::npos) << c.number;
    // Emptied for each row, so that a message from an earlier press cannot satisfy the check.
    log_.Clear();
    Panel().Press(c.number);
    EXPECT_TRUE(log_.Contains(kNotInThisBuild)) << c.number;
  }
  EXPECT_EQ(FindDebugControl(72), nullptr) << "the UI agent's row is left out";
  EXPECT_EQ(DebugControls().size(), 84u);
  // Keeps the loop honest: it would also pass if no control were wired.
  EXPECT_GT(wired, 0);
}

TEST_F(DebugPanelTest, MemoryLineAndTimeLinesWhileShown) {
  // Whole megabytes with three zeros behind them: 1572864 bytes are 1.5 MB and show as 1.
  EXPECT_EQ(FormatReservedMegabytes(1572864), "1.000MB");
  EXPECT_EQ(FormatReservedMegabytes(0), "0.000MB");
  Panel().OnShow();
  EXPECT_TRUE(Panel().PanelShown());
  EXPECT_NE(Line("memory").find(".000MB"), std::string::npos);
  EXPECT_NE(Line("time").find("LOCAL"), std::string::npos);
  EXPECT_NE(Line("userId"), "<none>");
  // OnShow is a toggle, so the second call hides the buttons again.
  Panel().OnShow();
  EXPECT_FALSE(Panel().PanelShown());

  VUserDataLogic::Context().record = nullptr;
  Panel().OnShow();
  EXPECT_FALSE(Panel().PanelShown()) << "no player record: nothing";
}

TEST_F(DebugPanelTest, TheOwnerRefusesAProductionRunAndTogglesAfterLoading) {
  KivSDK::GameContext::Current().Project().Env = "production";
  DebugTools tools;
  EXPECT_FALSE(tools.Open());
  EXPECT_EQ(tools.Panel(), nullptr);
  EXPECT_TRUE(log_.Contains("refused in a production run"));

  KivSDK::GameContext::Current().Project().Env = "development";
  EXPECT_TRUE(tools.Open());
  ASSERT_NE(tools.Panel(), nullptr);
  EXPECT_FALSE(tools.Panel()->PanelShown()) << "loading shows only the lines";
  // The first Open loads the panel and later ones toggle its buttons.
  EXPECT_TRUE(tools.Open());
  EXPECT_TRUE(tools.Panel()->PanelShown());

  IDebug none;
  EXPECT_FALSE(none.Open());
}

TEST_F(DebugPanelTest, F12LoadsThePanelAndThreeRightClicksWithinASecondShowItsButtons) {
  DebugTools tools;
  engine::Input& input = engine::Input::Get();
  input.QueueKey(engine::KeyCode::F12, true);
  Frames(1);
  ASSERT_NE(tools.Panel(), nullptr);
  EXPECT_FALSE(tools.Panel()->PanelShown());

  input.QueueSecondaryClick();
  input.QueueSecondaryClick();
  // At 64 frames a second, 70 frames are about 1.09 s. The next click therefore counts as the
  // first of a new group and needs two more.
  Frames(70);  // more than a second: the first two no longer count
  input.QueueSecondaryClick();
  Frames(1);
  EXPECT_FALSE(tools.Panel()->PanelShown());
  input.QueueSecondaryClick();
  Frames(1);
  input.QueueSecondaryClick();
  Frames(1);
  EXPECT_TRUE(tools.Panel()->PanelShown());
}

TEST(OpenGesture, ThreePressesWithinOneSecond) {
  OpenGesture g;
  EXPECT_FALSE(g.Press(0.0));
  EXPECT_FALSE(g.Press(0.5));
  // Exactly one second after the first press still counts.
  EXPECT_TRUE(g.Press(1.0));
  EXPECT_FALSE(g.Press(1.1)) << "the gesture starts afresh";
  EXPECT_FALSE(g.Press(1.2));
  // The presses at 1.1 and 1.2 lie 1.2 s and 1.1 s back, so this one stands alone.
  EXPECT_FALSE(g.Press(2.3)) << "the first two are older than a second";
}

TEST(Profiler, TickWithoutANextNameKeepsTheStart) {
  engine::LogCapture log;
  VProfiler p = VProfiler::Create("load");
  p.Tick();
  const double first = p.ElapsedMs();
  // A Tick without a name must not restart the measurement, so the time cannot fall below the
  // first reading; a Tick with a name takes that name over.
  p.Tick();
  EXPECT_GE(p.ElapsedMs(), first);
  EXPECT_TRUE(log.Contains("~~~ [ "));
  EXPECT_TRUE(log.Contains(" ] ms  load"));
  p.Tick(std::string("next"));
  EXPECT_EQ(p.Name(), "next");
  EXPECT_LT(p.ElapsedMs(), first + 1000);
}

}  // namespace
