#include "runtime/kiv_core.h"

#include "engine/core/log.h"
#include "foundation/clock/time_utils.h"
#include "engine/core/game_object.h"
#include "foundation/context/game_context.h"
#include "platform/share/share_dialogs.h"

namespace KivSDK {
namespace {

struct RegisteredGame {
  IKivGame* game = nullptr;
};

}  // namespace

void Core::Init(IKivGame* game) {
  GameContext::Current().Get<RegisteredGame>().game = game;
  if (!game) return;
  KivSDK::ProjectInfo info = game->GetProjectInfo();
  engine::Log::Info("KIV GAME " + info.ProjectId + " v" + info.Version + " STARTED!");
  engine::GameObject* root = game->GameRuntimeObject();
  if (!root) return;
  // The native share classes address their results to this component on the root.
  if (!root->GetComponent<ShareCallback>()) root->AddComponent<ShareCallback>();
  TimeUtils::Init();
  InitFB();
}

IKivGame* Core::Game() {
  GameContext* context = GameContext::TryCurrent();
  return context ? context->Get<RegisteredGame>().game : nullptr;
}

void Core::InitFB() { engine::Log::Info("[KivSDK]Facebook client unavailable on this platform"); }

}  // namespace KivSDK
