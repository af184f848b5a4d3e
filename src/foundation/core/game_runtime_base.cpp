/*
 * Keeps the runtime root in the current game context, so each context has its own; without a
 * context or a registered root, Current gives null and IsGameLoading false.
 */
#include "foundation/core/game_runtime_base.h"

#include "foundation/context/game_context.h"

namespace KivSDK {
namespace {

struct CurrentRuntime {
  engine::Ref<VGameRuntimeBase> root;
};

}  // namespace

VGameRuntimeBase* VGameRuntimeBase::Current() {
  GameContext* context = GameContext::TryCurrent();
  CurrentRuntime* current = context ? context->Find<CurrentRuntime>() : nullptr;
  return current ? current->root.Get() : nullptr;
}

bool VGameRuntimeBase::IsGameLoading() {
  VGameRuntimeBase* root = Current();
  return root && root->IsLoading();
}

void VGameRuntimeBase::RegisterAsCurrent() { GameContext::Current().Get<CurrentRuntime>().root = this; }

}  // namespace KivSDK
