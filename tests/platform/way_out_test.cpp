// The ways out of the game and back: minimising pauses, restoring resumes and stops the pinned
// notification, and every way out (the close button, the platform's exit) pauses before it quits.
#include "platform/desktop_platform.h"

#include "device/fake_native.h"
#include "device/native_instances.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "foundation/ports/game_ports.h"
#include "support/engine_fixture.h"

namespace {

class Journal : public engine::Component {
 public:
  std::vector<std::string>* lines = nullptr;
  void OnApplicationPause(bool paused) override { lines->push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { lines->push_back("quit"); }
};

class WayOutTest : public testing_support::EngineTest {
 protected:
  WayOutTest() {
    platform::PlugDesktopPlatform();
    engine::GameObject::Create("journal")->AddComponent<Journal>()->lines = &lines_;
    Frames(1);
  }
  std::vector<std::string> lines_;
};

TEST_F(WayOutTest, ThePlatformsExitPausesAndSavesBeforeItQuits) {
  EXPECT_TRUE(Ports::Platform().Exit());
  EXPECT_EQ(lines_, (std::vector<std::string>{"pause", "quit"}));
  EXPECT_TRUE(Eng().QuitRequested());
}

TEST_F(WayOutTest, AQuitWhilePausedDoesNotPauseTwice) {
  Eng().SetPaused(true);
  Ports::Platform().Exit();
  EXPECT_EQ(lines_, (std::vector<std::string>{"pause", "quit"}));
}

TEST_F(WayOutTest, PortCallsReachTheNativeClasses) {
  device::FakeNativeLayer fakes;
  device::ReplaceNatives(fakes.Take());
  Ports::Platform().StopNotificationTopping();
  Ports::Platform().ClearNotifications("com.kivsdk.core.MyAlarmReceiver");
  Ports::Platform().Exit();
  EXPECT_EQ(fakes.journal->Lines(), (std::vector<std::string>{"stopNotificationTopping()",
                                                              "unScheduleNotification(com.kivsdk.core.MyAlarmReceiver)",
                                                              "MyUtils.exit()"}));
  EXPECT_FALSE(Ports::Platform().SysNotificationSwitch()) << "the desktop reports no permission";
}

}  // namespace
