#include "foundation/context/game_context.h"

namespace KivSDK {

GameContext::~GameContext() {
  // Newest first: a service may use one made before it.
  while (!services_.empty()) services_.pop_back();
}

GameContext* GameContext::TryCurrent() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? &engine->GetService<GameContext>() : nullptr;
}

engine::Prefs& GameContext::Prefs() const { return engine_.GetPrefs(); }

}  // namespace KivSDK
