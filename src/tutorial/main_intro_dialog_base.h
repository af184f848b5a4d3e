// MainIntroDialogBase: the guide dialog of one tutorial step (and of the followers handed on to it): it
// waits for the step's refresh or its timer, fades the dimming in, lends the step's targets from the
// dialog below into its own target layer, places arrows or the hand, the text and the mascot, and gives
// every target back when it is reset or closed. IIntroGuides opens and closes the guides; the default
// pushes them as overlay dialogs by the step's type. The engine holds a guide by a checked handle: the stack may clear it
// (a cloud apply) while its step runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "foundation/ports/intro_types.h"
#include "ui/stack/game_dialog_base.h"

class MainIntroViewBase;
class VIntroHighlight;
class VIntroSceneHighlight;
class VIntroVisible;
namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class MainIntroDialogBase : public VGameDialogBase {
 public:
  using AfterStart = std::function<void(const VIntroStep&)>;

  MainIntroDialogBase();
  ~MainIntroDialogBase() override;

  // Dialog hooks
  bool IsIgnoreBlackBG() const override { return true; }
  void OnLoad() override;
  void OnBackKey() override {}
  void ShowWithAnimation(std::function<void()> callback, const std::string& clipName = {}) override;
  void HideWithAnimation(std::function<void()> onFinish, bool destroy) override;

  // The guide's part of a step
  // Sets the guide up for `step`; it calls `actionAfterStart` once it shows (at once, or after it waited
  // for the step's refresh).
  virtual void Init(const VIntroStep& step, bool isFirst, AfterStart actionAfterStart,
                    std::vector<std::string> contentParams);
  // Open but hidden, waiting for the step's refresh trigger or its own timer.
  virtual bool WaitingForStart() const { return waitingForStart; }
  virtual void ReadyToStart();
  // Puts the lifted targets back before the dialog is handed on to the next step.
  virtual void Reset();
  virtual void SetMaskVisible(bool visible);
  virtual void SetShowAnimation(bool show) { showAnimation = show; }
  virtual void HideGotItButton() {}
  // False when the screen point lies inside a lifted target the player may touch.
  bool IsBlock(engine::Vector2 screen) const;
  // The screen point lies inside a highlight the player may touch.
  virtual bool TouchOnHighlight(engine::Vector2 screen) const { return !IsBlock(screen); }

  // State, for the level screens and tests
  virtual MainIntroViewBase* IntroView() const;
  const VIntroStep& Step() const { return step; }
  const std::vector<engine::Ref<VIntroHighlight>>& HighlightTargets() const { return highlightTargets; }
  const std::vector<engine::Ref<VIntroSceneHighlight>>& SceneObjects() const { return sceneObjects; }
  const std::vector<engine::Ref<engine::RectTransform>>& Arrows() const { return arrowList; }
  const std::vector<std::string>& ArrowDirs() const { return arrowDirs; }
  // The stacked dialog the step's targets were looked for in; null when none.
  VGameDialogBase* DialogUnderGuide() const;
  bool MaskVisibleState() const { return maskVisibleState; }

 protected:
  virtual void InitContent(const VIntroStep& shown);
  virtual void InitArrow(const VIntroStep& shown);
  // The got-it button sends one notification per tap, however many steps the dialog has shown.
  void BindGotItButton();

  std::vector<std::string> exceptDialogList = {"Main_World_Map_Dialog"};
  // Set by a kind that never shows its got-it button (an animated step without one).
  bool gotItHidden = false;

 private:
  void PrepareToStart();
  void FindTargets(VGameDialogBase* under);
  void PassTouchesToSelfReadAreas(VGameDialogBase* below);
  void PlaceArrow(size_t i, engine::RectTransform& target);

  std::vector<engine::Ref<VIntroHighlight>> highlightTargets;
  bool highlightsBuilt = false;
  std::vector<engine::Ref<VIntroVisible>> visibleObjects;
  std::vector<engine::Ref<engine::RectTransform>> arrowList;
  std::vector<std::string> arrowDirs;
  std::vector<engine::Ref<VIntroSceneHighlight>> sceneObjects;
  engine::Ref<engine::Image> maskImage;
  VIntroStep step;
  AfterStart startAction;
  bool isFirst = false;
  engine::Color originMaskColor{0, 0, 0, 0.7f};
  std::vector<std::string> contentParams;
  bool waitingForStart = false;
  bool maskVisibleState = true;
  bool showAnimation = true;
  int gotItListener = -1;
  engine::Ref<engine::Button> gotItBound;
  engine::Ref<VGameDialogBase> under;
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
