// VGameDialogBase: the component on the root of every dialog's resource. It holds what the dialog stack
// needs (resource name, canvas, raycaster, open and close timing, sounds, display status) and the hooks
// the stack calls at fixed points of a push, pop or clear. Completions of a show or hide are delayed
// calls on the dialog itself: a dialog destroyed (or only marked for destruction) first never completes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/canvas.h"
#include "foundation/core/component_base.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/dialog_view_base.h"
#include "ui/stack/ui_order.h"

class VGameDialogBase : public VComponentBase, public IUIOrderAttachable {
 public:
  static constexpr float kDefaultBlackMaskOpacity = 178.f / 255.f;

  // Hooks, in the order of the original slots
  int SortingOrder() const override;
  virtual void OnSetTouchEnabled(bool enabled, const std::string& reason);
  virtual bool IsIgnoreBlackBG() const { return false; }
  virtual bool IsFullScreen() const { return false; }
  virtual bool CloseByMask() const { return _CloseByMask; }
  virtual void SetCloseByMask(bool on) { _CloseByMask = on; }
  virtual float BlackMaskOpacity() const { return kDefaultBlackMaskOpacity; }
  virtual void OnLoad() {}
  virtual void OnPush() { PlayPushSound(); }
  virtual void OnPop() { PlayPopSound(); }
  virtual void OnLoseTop(VGameDialogBase* newTop) {}
  virtual void OnBecomeTop(VGameDialogBase* oldTop) {}
  virtual void PlayPopSound();
  virtual void PlayPushSound();
  virtual void OnBackKey();
  virtual void OnAppearFinished() {}
  virtual void OnDisappearFinished() {}
  // Shows, plays the open clip (a given clip name replaces the view's for good) and calls back once
  // the longer of the clip and the view's open length has passed.
  virtual void ShowWithAnimation(std::function<void()> callback, const std::string& clipName = {});
  virtual void HideWithAnimation(std::function<void()> callback, bool destroy);
  virtual void ProcExtraAnims(std::string_view word);
  virtual void OnClose() { CloseDialog(); }
  virtual float BlackMaskFadeScale() const { return 1; }
  virtual void OnClearDialogsTillLevel() {}

  // Sorting and input
  void SetSortingOrder(int order);
  void SetSortingLayer(const std::string& layer);
  void SetTouchEnabled(bool enabled, const std::string& reason = {}) { OnSetTouchEnabled(enabled, reason); }
  bool GetTouchEnabled() const;

  // State
  const std::string& DialogName() const { return dialogName; }
  void SetDialogName(std::string name) { dialogName = std::move(name); }
  int DisplayStatus() const { return displayStatus; }
  void SetDisplayStatus(int status) { displayStatus = status; }
  bool IsClosing() const { return isClosing; }
  void SetClosing() { isClosing = true; }
  bool IsTopping() const { return isTopping; }
  PopupCondition Trigger() const { return trigger; }
  void SetTrigger(PopupCondition condition) { trigger = condition; }
  DialogViewBase* View() const { return view.Get(); }
  engine::Canvas* Canvas() const { return canvas.Get(); }
  engine::GraphicRaycaster* Raycaster() const { return raycaster.Get(); }
  std::string OpenAnimationName() const;
  std::string CloseAnimationName() const;

  // Stack notices
  void LoseTop(VGameDialogBase* newTop);
  void BecomeTop(VGameDialogBase* oldTop);

  void PlaySound(const std::string& name, float volume);
  void UpdateBanner();
  void CloseDialog();

  // Creation: raycaster, canvas and view found or added, the view bound and its clips found. Runs once,
  // from the engine's creation hook or from the stack's load, whichever comes first.
  void EnsureCreated();
  void OnCreated() override { EnsureCreated(); }
  void VisitFields(engine::Fields& fields) override;

 protected:
  void StoreView(DialogViewBase* v) { view = v; }

 private:
  // Runs `done` after `seconds` unless this dialog has been destroyed meanwhile.
  void After(float seconds, std::function<void()> done);
  bool IsGone() const;

  std::string dialogName;
  engine::Ref<DialogViewBase> view;
  engine::Ref<engine::GraphicRaycaster> raycaster;
  engine::Ref<engine::Canvas> canvas;
  int displayStatus = 0;
  bool isClosing = false;
  bool _CloseByMask = false;
  PopupCondition trigger = PopupCondition::NONE;
  bool isTopping = false;
  bool created = false;
};
