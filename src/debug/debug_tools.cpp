#include "debug/debug_tools.h"

#include "debug/common_debug_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/context/game_context.h"
#include "foundation/ports/vdebug.h"

DebugTools::DebugTools() = default;

DebugTools::~DebugTools() {
  if (frameHook_ >= 0)
    if (engine::Engine* eng = engine::Engine::TryCurrent()) eng->RemoveFrameHook(frameHook_);
}

void DebugTools::Info(const std::string& key, const std::string& value, bool print) { VDEBUG::INFO(key, value, print); }
void DebugTools::Clear(const std::string& key) { VDEBUG::CLEAR(key); }
void DebugTools::Error(const std::string& text) { VDEBUG::ERROR(text); }

bool DebugTools::Load() {
  if (KivSDK::GameContext::Current().Project().IsProduction()) {
    engine::Log::Warning("[debug] the debug panel is refused in a production run");
    return false;
  }
  if (panel_) return true;
  panel_ = std::make_unique<VCommonDebugDialog>();
  VCommonDebugDialog* panel = panel_.get();
  frameHook_ = engine::Engine::Current().AddFrameHook(engine::FramePhase::Late,
                                                      [panel] { panel->Update(engine::Time::UnscaledDeltaTime()); });
  return true;
}

bool DebugTools::Open() {
  const bool existed = panel_ != nullptr;
  if (!Load()) return false;
  if (existed) panel_->OnShow();
  return true;
}
