// Fakes of the ports the level screen tests script beyond tests/support/fake_ports.h: a tutorial with
// steps still open, a running step that holds the callers waiting for it and waits for parameters, and
// a guide mask; fish that record what reached them; a shop with a beginner pack on offer. Plug one with Plug<Fake>(): the context owns it.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ports/game_ports.h"
#include "support/fake_ports.h"

namespace puzzle_test {

template <class Fake>
Fake& Plug() {
  auto fake = std::make_unique<Fake>();
  Fake& ref = *fake;
  Ports::All().Plug(std::move(fake));
  return ref;
}

// Triggers are heard as FakeTutorial hears them; the steps in `open` are not finished yet.
class ScriptedTutorial final : public ITutorial {
 public:
  void TriggerIntro(IntroTrigger kind, IntroParam param, std::vector<std::string> content) override {
    heard.TriggerIntro(kind, std::move(param), std::move(content));
  }
  bool IsIntroFinished(const std::string& step) override { return !open.contains(step); }
  bool HasAnyOneWaitingFor(IntroTrigger, const IntroParam& param) override {
    const std::string* text = std::get_if<std::string>(&param);
    return text && waitingFor.contains(*text);
  }
  void FinishIntro(const std::string& step) override {
    open.erase(step);
    finished.push_back(step);
  }
  // While `running`, the callbacks wait for FinishRunningStep.
  bool IsRuning() override { return running; }
  void DoAfterRuningIntro(const engine::Object*, std::function<void(const VIntroStep*)> callback) override {
    if (running) waiting.push_back(std::move(callback));
    else if (callback) callback(nullptr);
  }
  void FinishRunningStep() {
    running = false;
    for (auto& callback : std::exchange(waiting, {}))
      if (callback) callback(nullptr);
  }
  void PauseIntro() override { ++pauses; }
  void ResumeIntro() override { ++resumes; }
  bool TouchOnIntroHighlight(engine::Vector2) override { return touchOnHighlight; }

  FakeTutorial heard;
  std::set<std::string> open, waitingFor;
  std::vector<std::string> finished;
  int pauses = 0, resumes = 0;
  bool touchOnHighlight = false, running = false;

 private:
  std::vector<std::function<void(const VIntroStep*)>> waiting;
};

class FakeAquarium final : public IAquarium {
 public:
  void AroundClick(engine::Vector3, float radius) override { pokes.push_back(radius); }
  void Quit() override { ++quits; }
  void SetFishDeactive() override { ++deactivations; }
  void ForceBackflipAll() override { ++backflips; }

  std::vector<float> pokes;
  int quits = 0, deactivations = 0, backflips = 0;
};

class FakeShop final : public IShop {
 public:
  bool BeginnerPackIsOpening() override { return packOpen; }
  int64_t BeginnerPackLeftSeconds() override { return packLeft; }
  void OpenBeginnerPack() override { ++packOpened; }

  bool packOpen = false;
  int64_t packLeft = 0;
  int packOpened = 0;
};

}  // namespace puzzle_test
