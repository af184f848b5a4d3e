// What the return to the map asks of the tutorial, per engine, until it plugs in. The default is a
// tutorial without steps (every step finished, none running), so a return runs straight to its pop-ups.
// Tutorial triggers and the feeding state go through the map screen's seams, shared with the map screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "foundation/core/game_event.h"

class MapReturnSeams final : public engine::EngineService {
 public:
  explicit MapReturnSeams(engine::Engine&) {}
  static MapReturnSeams& Get() { return engine::Engine::Current().GetService<MapReturnSeams>(); }

  // VIntroManager: the running step's id (empty when none runs); DoAfterRuningIntro calls back with
  // the step that finished (empty, at once, when none runs); IsIntroFinished.
  std::function<std::string()> runningStep;
  std::function<void(std::function<void(const std::string&)>)> doAfterRuningIntro;
  std::function<bool(const std::string&)> isIntroFinished;
  // VIntroManager.HavePendingIntro: the daily unlock notice is still to come after the feeding one.
  bool havePendingIntro = false;

  static bool IsIntroRunning();
  static void DoAfterRuningIntro(std::function<void(const std::string&)> callback);
  static bool IsIntroFinished(const std::string& step);
};

namespace GameEvents {
// The last drop of a feeding has landed, or its surprise dialog is done; `posDialogName` names a dialog
// whose closing the listener waits for (empty: none).
struct FeedFishFinished : VGameEventBaseNoDefaultCreate<FeedFishFinished> {
  std::string posDialogName;
  static std::shared_ptr<FeedFishFinished> Create(std::string dialogName) {
    std::shared_ptr<FeedFishFinished> e = VGameEventBaseNoDefaultCreate<FeedFishFinished>::Create();
    e->posDialogName = std::move(dialogName);
    return e;
  }
};
}  // namespace GameEvents
