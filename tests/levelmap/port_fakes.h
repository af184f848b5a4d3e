// Fakes of the ports the map screen, the return to the map and the dialogs around a level ask beyond the
// shared ones (support/fake_ports.h): each answers what the test sets and records what it was told.
// Plugged<FakeX>() puts one in its port (the context owns it) and hands back the raw pointer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ports/game_ports.h"

// Made from `args` and plugged in for the rest of the engine's run.
template <class Fake, class... Args>
Fake* Plugged(Args&&... args) {
  auto fake = std::make_unique<Fake>(std::forward<Args>(args)...);
  Fake* raw = fake.get();
  Ports::All().Plug(std::move(fake));
  return raw;
}

// A tutorial whose listed steps are unfinished; it records every trigger kind and runs no step.
class OpenStepsTutorial final : public ITutorial {
 public:
  explicit OpenStepsTutorial(std::set<std::string> open) : unfinished(std::move(open)) {}
  void TriggerIntro(IntroTrigger kind, IntroParam, std::vector<std::string>) override { triggers.push_back(kind); }
  bool IsIntroFinished(const std::string& stepId) override { return !unfinished.contains(stepId); }

  std::set<std::string> unfinished;
  std::vector<IntroTrigger> triggers;
};

// The aquarium's feeding state as the test sets it; a feeding that starts keeps its finish for the test.
class FakeAquarium final : public IAquarium {
 public:
  struct Fish {
    int level = 0, chapterId = 0;
    float bigMinX = 0, bigMaxX = 0;
  };
  void DisplayGameFish(GameType, int level, int chapterId, float bigMinX, float bigMaxX, float, float, float,
                       float) override {
    shown.push_back({level, chapterId, bigMinX, bigMaxX});
  }
  void OnClick(engine::Vector2) override { ++mapClicks; }
  bool IsFeeding() override { return feeding; }
  bool Feed(std::function<void()> onFinish, std::function<void()>) override {
    if (feedStarts) finishFeed = std::move(onFinish);
    return feedStarts;
  }
  bool IsFeedUnlocked() override { return feedUnlocked; }
  bool CanFeed() override { return canFeed; }
  int GetFeedCd() override { return feedCd; }

  bool feeding = false, feedStarts = false, feedUnlocked = false, canFeed = false;
  int mapClicks = 0;
  int feedCd = 0;
  std::function<void()> finishFeed;
  std::vector<Fish> shown;
};

// The beginner pack and box as the test sets them; a box shown keeps its hand-back for the test.
class FakeShop final : public IShop {
 public:
  bool BeginnerPackIsOpening() override { return packOpening; }
  int64_t BeginnerPackLeftSeconds() override { return packLeft; }
  bool BeginnerBoxRewardDue() override { return boxDue; }
  void DisplayBeginnerBoxReward(std::function<void(VGameDialogBase*)> done) override {
    ++boxesShown;
    handBack = std::move(done);
  }

  bool packOpening = false, boxDue = false;
  int64_t packLeft = 0;
  int boxesShown = 0;
  std::function<void(VGameDialogBase*)> handBack;
};

// A platform that ends the app itself.
class ExitingPlatform final : public IPlatform {
 public:
  bool Exit() override {
    ++exits;
    return true;
  }
  int exits = 0;
};

// The daily challenge's records as the test sets them.
class FakeDaily final : public IDaily {
 public:
  bool IsDailyChallengePassed(int dayId) const override { return allPassed || passed.contains(dayId); }
  std::optional<int> TryGetProcessingDailyGame() const override { return processing; }

  bool allPassed = false;
  std::set<int> passed;
  std::optional<int> processing;
};
