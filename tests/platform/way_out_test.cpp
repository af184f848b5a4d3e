// The ways out of the game and back: minimising pauses, restoring resumes and stops the pinned
// notification, and every way out (the close button, the platform's exit) pauses before it quits.
#include "platform/desktop_platform.h"

#include <SDL2/SDL.h>

#include "device/fake_native.h"
#include "device/native_instances.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/render/window.h"
#include "foundation/ports/game_ports.h"
#include "support/engine_fixture.h"

namespace {

// Keeps what it was told, and saves a preference on pausing as the game's own state would be.
class Journal : public engine::Component {
 public:
  std::vector<std::string>* lines = nullptr;
  void OnApplicationPause(bool paused) override {
    lines->push_back(paused ? "pause" : "resume");
    if (paused) engine::Engine::Current().GetPrefs().SetInt("journal.pauses", ++pauses);
  }
  int pauses = 0;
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

// The window's own events, through the same pump as the game, on SDL's display-less driver.
TEST_F(WayOutTest, WindowEventsPauseResumeAndQuit) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::unique_ptr<engine::Window> window = engine::Window::Open({});
  if (!window) GTEST_SKIP() << "no SDL video driver";
  const auto windowEvent = [](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  };
  const SDL_Event minimise = windowEvent(SDL_WINDOWEVENT_MINIMIZED), restore = windowEvent(SDL_WINDOWEVENT_RESTORED);
  SDL_Event close{};
  close.type = SDL_QUIT;
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"close", {close}, {"pause", "quit"}},
      {"minimise and restore", {minimise, restore}, {"pause", "resume"}},
      {"close while minimised", {minimise, close}, {"pause", "quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Eng().GetPrefs().DeleteKey("journal.pauses");
    lines_.clear();
    engine::GameObject::Create("journal")->AddComponent<Journal>()->lines = &lines_;
    Frames(1);
    window->PumpEvents(Eng());  // what the window reported on opening
    lines_.clear();
    for (SDL_Event e : c.events) SDL_PushEvent(&e);
    window->PumpEvents(Eng());
    EXPECT_EQ(lines_, c.lines);
    EXPECT_EQ(Eng().QuitRequested(), c.lines.back() == "quit");
    // What the game saved on pausing is on disk for the next start.
    Restart();
    EXPECT_EQ(Eng().GetPrefs().GetInt("journal.pauses", 0), 1);
  }
}

}  // namespace
