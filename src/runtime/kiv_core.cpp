#include "runtime/kiv_core.h"

#include "engine/core/log.h"
#include "foundation/clock/time_utils.h"
#include "engine/core/game_object.h"
#include "foundation/context/game_context.h"
#include "device/tracking/tracking_sdks.h"
#include "platform/tracking/tracking_provider_fb.h"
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

// The social SDK's app events (the desktop's stand-in until the social layer brings its own): once it
// reports itself ready, app events are activated and the events kept until then go out.
void Core::InitFB() {
  std::shared_ptr<device::AppEventsSdk> sdk = device::Tracking().appEvents;
  if (!sdk) return;
  if (sdk->IsInitialized()) return sdk->ActivateApp();
  std::weak_ptr<device::AppEventsSdk> held = sdk;
  sdk->Init([held] {
    if (std::shared_ptr<device::AppEventsSdk> ready = held.lock()) ready->ActivateApp();
    VTrackingProviderFB::OnFacebookInited();
  });
}

}  // namespace KivSDK
