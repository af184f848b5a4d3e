/*
 * Forwards debug lines to VDEBUG and owns the panel, driven by two frame hooks. The Update hook
 * watches for the openers from construction on; the Late hook is added by Load and updates the
 * panel.
 */
#include "debug/debug_tools.h"

#include "debug/common_debug_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "gamedata/record/user_data_logic.h"
#include "foundation/context/game_context.h"
#include "foundation/ports/vdebug.h"

DebugTools::DebugTools() {
  if (engine::Engine* eng = engine::Engine::TryCurrent())
    inputHook_ = eng->AddFrameHook(engine::FramePhase::Update, [this] { CheckOpeners(); });
}

DebugTools::~DebugTools() {
  // Both hooks capture raw pointers, so they are removed here, before the members and with them
  // the panel are destroyed. Without a current engine there is nothing to unhook.
  if (engine::Engine* eng = engine::Engine::TryCurrent()) {
    if (frameHook_ >= 0) eng->RemoveFrameHook(frameHook_);
    if (inputHook_ >= 0) eng->RemoveFrameHook(inputHook_);
  }
}

void DebugTools::CheckOpeners() {
  engine::Input& input = engine::Input::Get();
  bool open = input.GetKeyDown(engine::KeyCode::F12);
  // Every click of the frame is fed in, and Press stands left of the || so that F12 cannot keep a
  // click from being counted.
  for (int i = 0; i < input.SecondaryClicksThisFrame(); ++i)
    open = gesture_.Press(engine::Time::UnscaledTime()) || open;
  if (open) Open();
  // The request stays pending until both panel and record exist, then is cleared so OnShow runs
  // once.
  if (showWhenRecord_ && panel_ && VUserDataLogic::Context().record) {
    showWhenRecord_ = false;
    panel_->OnShow();
  }
}

void DebugTools::LoadAtStart(bool showButtons) {
  if (!Load()) return;
  showWhenRecord_ = showButtons;
}

void DebugTools::Info(const std::string& key, const std::string& value, bool print) { VDEBUG::INFO(key, value, print); }
void DebugTools::Clear(const std::string& key) { VDEBUG::CLEAR(key); }
void DebugTools::Error(const std::string& text) { VDEBUG::ERROR(text); }

bool DebugTools::Load() {
  // Checked before the existing panel, so a production run gets false in either case.
  if (KivSDK::GameContext::Current().Project().IsProduction()) {
    engine::Log::Warning("[debug] the debug panel is refused in a production run");
    return false;
  }
  if (panel_) return true;
  panel_ = std::make_unique<VCommonDebugDialog>();
  engine::Log::Info("[debug] debug panel loaded");
  VCommonDebugDialog* panel = panel_.get();
  frameHook_ = engine::Engine::Current().AddFrameHook(engine::FramePhase::Late,
                                                      [panel] { panel->Update(engine::Time::UnscaledDeltaTime()); });
  return true;
}

bool DebugTools::Open() {
  // Taken before Load, which creates the panel: the first Open only loads it, and later ones call
  // OnShow.
  const bool existed = panel_ != nullptr;
  if (!Load()) return false;
  if (existed) panel_->OnShow();
  return true;
}
