// A returning player on the title screen, by taps: the back key asks to quit and "No" keeps the game;
// the settings switch music off; Play opens the hole and asks for the level map once.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/input.h"
#include "foundation/core/event_manager.h"
#include "gamedata/service_events.h"
#include "gamedata/texts/game_settings.h"
#include "ui/common/main_dialog.h"
#include "ui/common/message_dialog.h"
#include "ui/common/settings_dialog.h"
#include "ui/ui_stack_fixture.h"

namespace ui_testing {
namespace {

class FirstScreensScenario : public UiStackTest {};

TEST_F(FirstScreensScenario, BackKeyQuestionSettingsAndPlayByTaps) {
  std::vector<std::string> events;
  auto* bus = VEventManager::Instance();
  listeners_.push_back(bus->Listen<GameEvents::GameQuit>([&](auto&) { events.push_back("quit"); }));
  listeners_.push_back(bus->Listen<GameEvents::SwitchToLevelMap>([&](GameEvents::SwitchToLevelMap& e) {
    events.push_back("map from " + e.fromPlace());
  }));
  MainDialog* title = manager_->PushDialog<MainDialog>();
  ASSERT_NE(title, nullptr);
  title->Init();
  Eng().StepSeconds(0.5);

  manager_->OnBackKey();
  Eng().StepSeconds(0.5);
  auto* question = dynamic_cast<VCommonMessageDialog*>(manager_->GetTop());
  ASSERT_NE(question, nullptr);
  TapOn(question->View()->buttonTwo2.Get());
  Eng().StepSeconds(0.5);
  EXPECT_EQ(manager_->GetTop(), title);

  MainSettingsDialog* settings = manager_->PushDialog<MainSettingsDialog>();
  settings->Init();
  Eng().StepSeconds(0.5);
  TapOn(settings->View()->togMusic.Get());
  EXPECT_FALSE(VGameSettings::Instance()->MusicEnabled());
  EXPECT_TRUE(settings->View()->imgMusicOff->gameObject().ActiveSelf());
  TapOn(settings->View()->btnClose.Get());
  Eng().StepSeconds(0.5);
  EXPECT_EQ(manager_->GetTop(), title);

  TapOn(title->View()->btnPlay.Get());
  TapOn(title->View()->btnPlay.Get());
  Eng().StepSeconds(1);
  EXPECT_EQ(events, std::vector<std::string>{"map from Main_Dialog"});
  EXPECT_EQ(manager_->DialogCount(), 0);
}

}  // namespace
}  // namespace ui_testing
