// DebugTools: the debug port's owner in test builds. F12 or three right clicks within a second call Open. Lines go on the bus, where the panel hears them;
// Open loads the panel the first time and shows or hides its buttons after that. A production run refuses
// to open it.
#pragma once

#include <memory>

#include "debug/open_gesture.h"
#include "foundation/ports/debug_port.h"

class VCommonDebugDialog;

class DebugTools final : public IDebug {
 public:
  DebugTools();
  ~DebugTools() override;

  void Info(const std::string& key, const std::string& value, bool print) override;
  void Clear(const std::string& key) override;
  void Error(const std::string& text) override;
  bool Open() override;

  // Creates the panel (no-op when it exists); false in a production run.
  bool Load();
  VCommonDebugDialog* Panel() const { return panel_.get(); }
  // --debug-panel [open]: loads at start; with `showButtons`, shows the buttons once the player record exists.
  void LoadAtStart(bool showButtons);

 private:
  std::unique_ptr<VCommonDebugDialog> panel_;
  void CheckOpeners();
  OpenGesture gesture_;
  bool showWhenRecord_ = false;
  int frameHook_ = -1;
  int inputHook_ = -1;
};
