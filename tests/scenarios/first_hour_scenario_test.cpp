// A new player's first hour on the whole game, by taps only: levels 1 to 13 from the first start, the
// map between sections with its chests, the map book, a restart of the program halfway and the back key
// on the map. Whatever screen comes up next is answered as a player would answer it. With
// QUILL_SCREENSHOT_DIR set each step's screen is written there; with QUILL_TAP_LOG every tap, for
// scripts/check_first_hour_window.sh to replay in a window. A failure prints the steps taken, the
// interface tree and the routines.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "daily/reward/main_reward_dialog.h"
#include "engine/routine/scheduler.h"
#include "engine/ui/ui_dump.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/dialogs/main_map_book_dialog.h"
#include "levelmap/level_map_context.h"
#include "puzzle_dialogs/game_clear_dialog.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "tap_player.h"
#include "ui/common/main_dialog.h"
#include "ui/common/message_dialog.h"

namespace flow_testing {
namespace {

class FirstHour : public TapPlayer {
 protected:
  void TearDown() override {
    if (!HasFailure()) return;
    std::cout << "--- steps\n";
    for (const std::string& s : steps_) std::cout << s << "\n";
    std::cout << "--- stack\n";
    for (const std::string& name : StackNames()) std::cout << name << "\n";
    std::cout << "--- interface tree\n" << engine::DumpUi(Eng().GetScene()) << "\n--- routines\n"
              << Eng().Routines().Dump() << "\n";
  }

  // Answers the screen on top once it takes touches; false when nothing could be done within 30 s.
  bool TakeOneStep() {
    std::string done;
    const bool acted = Until([&] { return !(done = Act()).empty(); }, 30);
    if (acted) steps_.push_back(std::to_string(Record().Members().level) + " " + done);
    return acted;
  }
  std::string Act() {
    if (auto* screen = Top<PuzzleGame2Dialog>(); screen && screen->GetTouchEnabled()) {
      playAsked_ = false;
      Eng().StepSeconds(0.5);
      Shot("level_" + std::to_string(Record().Members().level));
      SpellTheLevel(*screen);
      return "spelled";
    }
    if (auto* clear = Top<VGameClearDialog>(); clear && clear->GetTouchEnabled()) {
      Eng().StepSeconds(2);
      Shot("clear_" + std::to_string(Record().Members().level - 1));
      engine::Button* next = clear->View()->btnContinue && clear->View()->btnContinue->gameObject().ActiveInHierarchy()
                                 ? clear->View()->btnContinue.Get()
                                 : clear->View()->btnTapContinue.Get();
      TapOn(next);
      return "continue";
    }
    if (auto* reward = Top<MainRewardDialog>(); reward && reward->GetTouchEnabled()) {
      Shot("chest_" + std::to_string(++chests_));
      TapOn(reward->View()->CollectButton.Get());
      return "collect";
    }
    if (auto* pre = Top<MainPreGameDialog>(); pre && pre->GetTouchEnabled()) {
      Eng().StepSeconds(0.5);
      Shot("pre_level_" + std::to_string(Record().Members().level));
      TapOn(pre->View()->btnPlay.Get());
      playAsked_ = true;  // the map stays under the curtain until the level comes
      return "play";
    }
    if (auto* title = Top<MainDialog>(); title && title->GetTouchEnabled()) {
      Shot("title");
      TapOn(title->View()->btnPlay.Get());
      return "title play";
    }
    if (auto* map = Top<MainLevelMapDialog>();
        map && !playAsked_ && map->GetTouchEnabled() && !Flow()->IsSwitchingToLevelMap()) {
      Eng().StepSeconds(1);
      if (Top<MainLevelMapDialog>() != map) return {};
      Shot("map_" + std::to_string(Record().Members().level));
      TapOnMap(LevelMapContext::Instance()->Scene().GetLevelTransform(Record().Members().level));
      return "map group";
    }
    return {};
  }
  // Runs steps until the record's next level is `level`, failing on a screen nobody answers.
  void PlayUntil(int level) {
    while (Record().Members().level < level) ASSERT_TRUE(TakeOneStep()) << "stuck under " << StackNames().back();
  }
  // Waits for the map screen to take touches, with nothing over it.
  void UntilOnTheMap() {
    ASSERT_TRUE(Until(
        [&] {
          auto* map = Top<MainLevelMapDialog>();
          if (auto* pre = Top<MainPreGameDialog>(); pre && pre->GetTouchEnabled()) TapOn(pre->View()->btnClose.Get());
          return map && map->GetTouchEnabled() && !Flow()->IsSwitchingToLevelMap();
        },
        30));
    Eng().StepSeconds(1);
  }
  void Shot(const std::string& name) {
    Screenshot(Eng(), ("first_hour_" + std::to_string(++shots_) + "_" + name + ".png").c_str());
  }

  std::vector<std::string> steps_;
  int shots_ = 0;
  int chests_ = 0;
  bool playAsked_ = false;
};

TEST_F(FirstHour, LevelsOneToThirteenByTapsWithTheMapTheBookARestartAndTheBackKey) {
  Start();
  PlayUntil(7);

  // The program quits and starts again: a returning player, on the same record.
  ASSERT_TRUE(Until([this] { return LevelOnDisk() == 7; }, 2)) << "the record is on disk";
  const int64_t coins = Record().GetCoin();
  NoteStep("restart");
  Restart();
  Start();
  EXPECT_EQ(Record().Members().level, 7);
  EXPECT_EQ(Record().GetCoin(), coins);
  ASSERT_TRUE(TakeOneStep());  // the title's Play
  UntilOnTheMap();
  Shot("map_after_restart");

  // The map book from its button, and closed again.
  auto* map = Top<MainLevelMapDialog>();
  engine::GameObject* bookButton = map->View()->handbookButton.Get();
  ASSERT_TRUE(bookButton && bookButton->ActiveInHierarchy());
  TapOn(bookButton->GetComponentInChildren<engine::Button>());
  ASSERT_TRUE(Until([this] { return Top<MainMapBookDialog>() != nullptr; }, 2));
  Eng().StepSeconds(0.5);
  Shot("book");
  TapOn(Top<MainMapBookDialog>()->View()->closeBtn.Get());
  UntilOnTheMap();

  // The back key on the map asks whether to quit; No keeps the map.
  NoteStep("key_Escape");
  engine::Input::Get().QueueKey(engine::KeyCode::Escape, true);
  Frames(1);
  engine::Input::Get().QueueKey(engine::KeyCode::Escape, false);
  ASSERT_TRUE(Until([this] { return Top<VCommonMessageDialog>() != nullptr; }, 2)) << "the quit question";
  auto* quit = Top<VCommonMessageDialog>();
  Eng().StepSeconds(0.5);
  Shot("quit_question");
  TapOn(quit->View()->buttonTwo2.Get());
  ASSERT_TRUE(Until([this] { return Top<MainLevelMapDialog>() != nullptr; }, 2));

  PlayUntil(14);
  ASSERT_TRUE(Until([this] { return LevelOnDisk() == 14; }, 2));
  EXPECT_EQ(chests_, 1) << "the chest of levels 1-12, once";
  EXPECT_TRUE(Record().IsSectionRewardTaken(100012));
  // Nothing in the hour is missing or stalled.
  const std::vector<engine::LogCapture::Line>& lines = log_.Lines();
  for (const char* wolf : {"no fly target", "not found", "still running after", "centerPos is null"})
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].text.find(wolf), std::string::npos)
          << (i > 1 ? lines[i - 2].text + "\n" : "") << (i > 0 ? lines[i - 1].text + "\n" : "") << lines[i].text;
}

}  // namespace
}  // namespace flow_testing
