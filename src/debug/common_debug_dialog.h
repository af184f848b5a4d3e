// VCommonDebugDialog: the testers' panel. It keeps the lines the game posts (DebugSetValue, DebugClearValue,
// DebugException, the FCM token), shows caught exceptions as the "error" line, runs the test controls and
// the command line. Lines render once a frame; the panel's own faults are only logged. Log lines from other
// threads are queued and handled on the main thread at the next frame. Everything it subscribes to ends
// with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debug/debug_controls.h"
#include "debug/debug_lines.h"

class VEventListener;

class VCommonDebugDialog {
 public:
  static constexpr std::string_view kResource = "Dialogs/Common_Debug_Dialog";
  static constexpr int kSortingOrder = 30000;

  VCommonDebugDialog();
  ~VCommonDebugDialog();
  VCommonDebugDialog(const VCommonDebugDialog&) = delete;
  VCommonDebugDialog& operator=(const VCommonDebugDialog&) = delete;

  void OnShow();
  void OnAdminCmd(const std::string& text);
  void Press(int number);
  void SetInputField(const std::string& text) { url_ = text; }
  // Every frame: other threads' log lines, the once-a-second time lines, one render when anything changed.
  void Update(float deltaTime);

  void GMChangeLevel(int change);
  void DumpTime();
  void UpdateAd();
  void UpdateDict();
  void PrintException(const std::string& text);

  bool PanelShown() const { return panelShown_; }
  const std::string& LogText() const { return text_; }
  const DebugLines& Lines() const { return lines_; }
  // The label a control shows now: its flag's value appended, or "(not in this build)".
  std::string ControlLabel(const DebugControl& control) const;
  const std::string& Url() const { return url_; }

 private:
  struct Shared;
  void SetLine(const std::string& key, const std::string& value, bool print);
  void HandleLog(int level, const std::string& text);
  bool Flag(int number) const;
  void RunControl(int number);
  template <class F> void Guarded(const char* what, F&& f);

  DebugLines lines_;
  std::string text_;
  bool dirty_ = true;
  bool panelShown_ = false;
  float timer_ = 0;
  std::string url_;
  std::shared_ptr<Shared> shared_;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
  int sinkId_ = -1;
};

// "1.000MB" for 1,572,864 bytes: whole MiB, always three zero decimals.
std::string FormatReservedMegabytes(long long bytes);
