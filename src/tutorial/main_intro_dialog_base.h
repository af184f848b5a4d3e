// MainIntroDialogBase: what the tutorial engine asks of a guide dialog, and IIntroGuides, which opens
// and closes them. The guide dialogs derive the base; the default IIntroGuides pushes them as overlay
// dialogs by the step's type. The engine holds a guide by a checked handle: the stack may clear it
// (a cloud apply) while its step runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "foundation/ports/intro_types.h"
#include "ui/stack/game_dialog_base.h"

class MainIntroDialogBase : public VGameDialogBase {
 public:
  using AfterStart = std::function<void(const VIntroStep&)>;

  // Sets the guide up for `step`; it calls `actionAfterStart` once it shows (at once, or after it waited
  // for the step's refresh).
  virtual void Init(const VIntroStep& step, bool isFirst, AfterStart actionAfterStart,
                    std::vector<std::string> contentParams) = 0;
  // Open but hidden, waiting for the step's refresh trigger or its own timer.
  virtual bool WaitingForStart() const = 0;
  virtual void ReadyToStart() = 0;
  // Puts the lifted targets back before the dialog is handed on to the next step.
  virtual void Reset() = 0;
  virtual void SetMaskVisible(bool visible) = 0;
  virtual void SetShowAnimation(bool show) = 0;
  virtual void HideGotItButton() = 0;
  // The screen point lies inside a highlight the player may touch.
  virtual bool TouchOnHighlight(engine::Vector2 screen) const { return false; }
};

class IIntroGuides {
 public:
  virtual ~IIntroGuides() = default;
  // The dialog's resource name for a step type; empty for a value outside the five.
  static std::string DialogName(IntroType type);
  // Null when the dialog could not be opened.
  virtual MainIntroDialogBase* Open(IntroType type) = 0;
  // `onClosed` comes once the dialog is gone (not when it was destroyed first).
  virtual void Close(MainIntroDialogBase& dialog, std::function<void()> onClosed) = 0;
};

// Guides on the overlay stack of VUIManager.
class StackIntroGuides final : public IIntroGuides {
 public:
  MainIntroDialogBase* Open(IntroType type) override;
  void Close(MainIntroDialogBase& dialog, std::function<void()> onClosed) override;
};
