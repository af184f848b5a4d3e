// What the shared overlays keep for one engine: the toast layer, the waiting overlay and its count of
// open requests, and the curtain now shown. Per engine, so a new engine starts with none of them.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/object.h"

class VCommonPromptLayer;
class VMainWaitingDialog;
class MainChangeDialog;

struct CommonUiState final : engine::EngineService {
  explicit CommonUiState(engine::Engine&) {}
  static CommonUiState& Get() { return engine::Engine::Current().GetService<CommonUiState>(); }

  engine::Ref<VCommonPromptLayer> promptLayer;
  int waitingDepth = 0;
  engine::Ref<VMainWaitingDialog> waitingDialog;
  engine::Ref<MainChangeDialog> changeDialog;
};
