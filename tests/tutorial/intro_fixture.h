// The tutorial engine on a fresh engine with a record of its own, a step file given as text and fake
// guides: each guide is a real dialog object that shows at once (or waits when told) and closes when the
// test lets it, so a test sees the engine's exact calls and the events in their order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "foundation/ports/intro_events.h"
#include "gamedata/record/user_data.h"
#include "puzzle/model/game_play_data.h"
#include "support/engine_fixture.h"
#include "support/fake_ports.h"
#include "tutorial/intro_manager.h"

namespace intro_test {

class FakeGuide final : public MainIntroDialogBase {
 public:
  void Init(const VIntroStep& step, bool isFirst, AfterStart after, std::vector<std::string> contentParams) override {
    inits.push_back(step.Id + (isFirst ? " first" : " next"));
    shown = step;
    afterStart = std::move(after);
    content = std::move(contentParams);
    waiting = holdShow;
    if (!waiting) afterStart(shown);
  }
  bool WaitingForStart() const override { return waiting; }
  void ReadyToStart() override {
    waiting = false;
    if (afterStart) afterStart(shown);
  }
  void Reset() override { ++resets; }
  void SetMaskVisible(bool visible) override { maskVisible = visible; }
  void SetShowAnimation(bool show) override { showAnimation = show; }
  void HideGotItButton() override { gotItHidden = true; }

  bool holdShow = false;
  bool waiting = false;
  bool maskVisible = true;
  bool showAnimation = true;
  bool gotItHidden = false;
  int resets = 0;
  VIntroStep shown;
  AfterStart afterStart;
  std::vector<std::string> inits, content;
};

struct GuideLog {
  std::vector<IntroType> opened;
  int closes = 0;
  bool failOpen = false;
  bool holdCloses = false;  // closes wait for CompleteCloses
  bool holdShows = false;   // new guides wait for their refresh
  std::vector<std::function<void()>> pendingCloses;
  engine::Ref<FakeGuide> last;
};

class FakeGuides final : public IIntroGuides {
 public:
  explicit FakeGuides(GuideLog& log) : log(log) {}
  MainIntroDialogBase* Open(IntroType type) override {
    if (log.failOpen) return nullptr;
    log.opened.push_back(type);
    FakeGuide* guide = engine::GameObject::Create(DialogName(type))->AddComponent<FakeGuide>();
    guide->holdShow = log.holdShows;
    log.last = guide;
    return guide;
  }
  void Close(MainIntroDialogBase& dialog, std::function<void()> onClosed) override {
    ++log.closes;
    engine::Destroy(&dialog.gameObject());
    if (log.holdCloses) log.pendingCloses.push_back(std::move(onClosed));
    else if (onClosed) onClosed();
  }

 private:
  GuideLog& log;
};

// What the bus heard from the tutorial, in order: "init step1", "started step1", "finished step1".
class StepEvents {
 public:
  StepEvents() {
    VEventManager* bus = VEventManager::Instance();
    listeners = {
        bus->Listen<VIntroEvents::IntroDialogWillInit>([this](auto& e) { heard.push_back("init " + e.step.Id); }),
        bus->Listen<VIntroEvents::IntroStepStarted>([this](auto& e) { heard.push_back("started " + e.step.Id); }),
        bus->Listen<VIntroEvents::IntroStepFinished>([this](auto& e) { heard.push_back("finished " + e.step.Id); }),
    };
  }
  ~StepEvents() {
    for (auto& l : listeners) VEventManager::Instance()->RemoveListener(l);
  }
  std::vector<std::string> heard;

 private:
  std::vector<std::shared_ptr<VEventListener>> listeners;
};

class IntroTest : public testing_support::EngineTest {
 protected:
  // A manager over `file` (the step file's text), initialised and plugged.
  VIntroManager& Start(std::string file) {
    stepFile = std::move(file);
    auto owned = std::make_unique<VIntroManager>(VIntroManager::Setup{
        .guides = std::make_unique<FakeGuides>(guides),
        .load = [this] { return VIntroConfigs::Parse(stepFile); },
        .record = [this] { return &record; },
    });
    manager = owned.get();
    tracking = new FakeTracking;
    Ports::All().Plug(std::unique_ptr<ITracking>(tracking));
    Ports::All().Plug(std::move(owned));
    manager->Init();
    return *manager;
  }
  std::shared_ptr<GamePlayData> Play(int level, GameType type = GameType::NEWEST) {
    auto play = std::make_shared<GamePlayData>(services);
    play->LevelId = level;
    play->GameType = type;
    return play;
  }
  std::vector<std::string> Fresh() const {
    std::vector<std::string> names;
    for (const TrackingEvent& e : tracking->events) names.push_back(e.name);
    return names;
  }

  PlayServices services;
  UserData record;
  GuideLog guides;
  std::string stepFile;
  VIntroManager* manager = nullptr;
  FakeTracking* tracking = nullptr;
};

}  // namespace intro_test
