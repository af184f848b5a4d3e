// Fakes of the ports for tests: each records what the game told it and answers as a plugged-in owner
// would. Plug one with Ports::All().Plug(std::make_unique<FakeX>()) and keep the raw pointer to read it;
// the context owns it. Header only: include it from a test program that links the game's foundation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/video_mgr.h"

// Records every trigger; otherwise a tutorial without steps.
class FakeTutorial final : public ITutorial {
 public:
  struct Trigger {
    IntroTrigger kind;
    std::string text;  // the text parameter; "<play>" for play data; empty for none
    IntroParam param;
  };
  void TriggerIntro(IntroTrigger kind, IntroParam param, std::vector<std::string>) override;
  // The triggers heard of one kind, in order.
  std::vector<std::string> Heard(IntroTrigger kind) const {
    std::vector<std::string> texts;
    for (const Trigger& t : triggers)
      if (t.kind == kind) texts.push_back(t.text);
    return texts;
  }
  std::vector<Trigger> triggers;
};

// Every rewarded video is available with `watchesLeft` watches; a request on the bus is kept until the
// test answers it with AnswerPending (as a player closing the video), so no answer comes inside the call.
class FakeAdverts final : public IAdverts {
 public:
  FakeAdverts() {
    listener = VEventManager::Instance()->Listen<GameEvents::ShowRv>(
        [this](GameEvents::ShowRv& e) { pending.push_back(e.Slot); });
  }
  bool RvEnabled(std::string_view key) override { return VideoMgr::SlotOf(key).has_value(); }
  bool IsOpen(std::string_view key) override { return VideoMgr::SlotOf(key).has_value(); }
  // A bound video button shows while watches are left; a test that links the widgets may bind for real.
  void RefreshVideoButton(std::string_view key, engine::Component* button, KivSDK::VBaseComponent* target,
                          std::string_view from, std::function<void()> disabledClick, std::function<void()> enableClick,
                          std::function<void()> onRefresh) override {
    if (bindVideoButton) return bindVideoButton(key, button, target, from);
    if (button) button->gameObject().SetActive(watchesLeft > 0);
  }
  std::function<void(std::string_view, engine::Component*, KivSDK::VBaseComponent*, std::string_view)> bindVideoButton;
  double GetVideoInfo(std::string_view, int& remaining) override {
    remaining = watchesLeft;
    return 0;
  }
  void ShowInterstitial(AdSlot slot, std::function<void(bool)> onFinish) override {
    interstitials.push_back(slot);
    if (onFinish) onFinish(true);
  }
  // Closes every pending video, rewarded or not; answers how many there were.
  int AnswerPending(bool rewarded = true) {
    std::vector<RvSlot> slots = std::exchange(pending, {});
    for (RvSlot slot : slots) {
      shown.push_back(slot);
      if (rewarded && watchesLeft > 0) --watchesLeft;
      VEventManager::Instance()->Send(GameEvents::OnRewardedVideoAdClosed::Create(slot, rewarded, watchesLeft));
    }
    return static_cast<int>(slots.size());
  }

  int watchesLeft = 3;
  std::vector<RvSlot> pending, shown;
  std::vector<AdSlot> interstitials;

 private:
  std::shared_ptr<VEventListener> listener;
};

// Records every event with its parameters.
class FakeTracking final : public ITracking {
 public:
  void LogEvent(const TrackingEvent& event, float, bool fresh) override {
    events.push_back(event);
    freshFlags.push_back(fresh);
  }
  std::vector<const TrackingEvent*> Named(std::string_view name) const {
    std::vector<const TrackingEvent*> found;
    for (const TrackingEvent& e : events)
      if (e.name == name) found.push_back(&e);
    return found;
  }
  std::vector<TrackingEvent> events;
  std::vector<bool> freshFlags;
};

inline void FakeTutorial::TriggerIntro(IntroTrigger kind, IntroParam param, std::vector<std::string>) {
  std::string text;
  if (const std::string* s = std::get_if<std::string>(&param)) text = *s;
  else if (std::holds_alternative<std::shared_ptr<GamePlayData>>(param)) text = "<play>";
  triggers.push_back({kind, text, std::move(param)});
}
