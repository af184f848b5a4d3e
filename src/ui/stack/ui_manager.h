// VUIManager: the dialog stacks. Every screen and pop-up is a dialog loaded from "Dialogs/" + its name
// and kept on the normal stack (orders 100, 200, ...) or the overlay stack (from 10000 in steps of 100).
// The manager runs pushes and pops with their clips, announces them (VUIEvents), routes the back key to
// the top dialog, keeps the shared black mask and touch blocker under the topmost dialog that wants them,
// loads the float layers and insets the UI on notched screens. It lives on the UI root scene file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/core/singleton.h"
#include "ui/registry/ui_names.h"
#include "ui/stack/game_dialog_base.h"

class VUIManager : public Singleton<VUIManager> {
 public:
  using DialogCallback = std::function<void(VGameDialogBase*)>;
  using DialogList = std::vector<engine::Ref<VGameDialogBase>>;

  static constexpr int ORDER_BASE_NORMAL = 100;
  static constexpr int ORDER_GAP = 100;
  static constexpr int ORDER_BASE_OVERLAY = 10000;
  static constexpr int FLOAT_ORDER_DIALOG_TOP = 9999;
  static constexpr int FLOAT_ORDER_PROMPT_TOP = 10001;
  static constexpr int FLOAT_ORDER_ALL_UI_TOP = 30000;
  static constexpr float ORIGIN_MASK_OPACITY = 0.7f;
  static constexpr float iPhoneXOffset = 65.0f;
  static constexpr float kMaskFadeSeconds = 0.2f;
  static constexpr const char* kRootResource = "UI/UI_Root";

  VUIManager() = default;
  // The manager of this run, building the UI root scene file first when there is none yet.
  static VUIManager* LoadRoot();

  // Loading
  static VGameDialogBase* LoadDialogFromAsset(engine::Transform* parent, const std::string& name,
                                              const DialogClass* type);
  template <class T>
  static T* LoadDialogFromAsset(engine::Transform* parent, const std::string& name) {
    return dynamic_cast<T*>(LoadDialogFromAsset(parent, name, DialogClass::Of<T>()));
  }

  // Pushes
  VGameDialogBase* PushDialog(const std::string& name, const DialogClass* type, const std::string& clip = {},
                              DialogCallback onShow = nullptr);
  VGameDialogBase* PushDialog(const std::string& name, const std::string& clip = {}, DialogCallback onShow = nullptr);
  template <class T>
  T* PushDialog() {
    std::string name = UINames::Get<T>();
    return name.empty() ? nullptr : dynamic_cast<T*>(PushDialog(name, DialogClass::Of<T>()));
  }
  template <class T>
  T* PushDialog(const std::string& name, const std::string& clip = {}, DialogCallback onShow = nullptr) {
    return dynamic_cast<T*>(PushDialog(name, DialogClass::Of<T>(), clip, std::move(onShow)));
  }
  // A routine for the caller to start on a component of its own; onFinish comes a frame after the push.
  template <class T>
  engine::Routine PushDialogAsync(std::string name, std::function<void(T*)> onFinish) {
    return PushAsync(this, std::move(name), DialogClass::Of<T>(), [onFinish = std::move(onFinish)](VGameDialogBase* d) {
      if (onFinish) onFinish(dynamic_cast<T*>(d));
    });
  }
  // Hides the top (it stays on the stack) and pushes the new dialog once the top's close clip ends.
  template <class T>
  void PushDialogFadePreviousDialog(const std::string& name, std::function<void(T*)> onInit,
                                    DialogCallback onAppear = nullptr, const std::string& clip = {}) {
    PushFadePrevious(
        name, DialogClass::Of<T>(),
        [onInit = std::move(onInit)](VGameDialogBase* d) {
          if (onInit) onInit(dynamic_cast<T*>(d));
        },
        std::move(onAppear), clip);
  }
  template <class T>
  T* PushOverlayDialog(const std::string& name = {}, DialogCallback onShow = nullptr) {
    return dynamic_cast<T*>(PushOverlayDialog(name, DialogClass::Of<T>(), std::move(onShow)));
  }
  VGameDialogBase* PushOverlayDialog(const std::string& name, const DialogClass* type, DialogCallback onShow = nullptr);

  // Pops and clears
  void PopDialog(VGameDialogBase* dialog, std::function<void()> callback = nullptr);
  void ClearDialogsTillLevel(int level);
  void ClearAllDialogs() { ClearDialogsTillLevel(0); }

  // Queries
  VGameDialogBase* GetTop(int offset = 0) const;
  VGameDialogBase* GetOverlayTop() const;
  VGameDialogBase* FindDialogByName(const std::string& name) const;
  int FindDialogIndex(const VGameDialogBase* dialog) const;
  VGameDialogBase* FindDialogByIndex(int index) const;
  bool HaveFullScreenDialogOpening() const;
  int DialogCount() const { return static_cast<int>(dialogs.size()); }
  int OverlayDialogCount() const { return static_cast<int>(overlayDialogs.size()); }

  // Input and debugging
  void OnBackKey();
  void Dump();

  // Sorting, mask and blocker
  void ResetOrder();
  void UpBlackMask(std::optional<int> order = std::nullopt);
  void DownBlackMask(VGameDialogBase* popped);
  void UpdateTouchBlocker();
  void SetTouchBlockerOrder(int order);
  void OnClickMask();
  bool BlackMaskVisible() const { return blackMaskVisible; }
  engine::Canvas* BlackMask() const { return blackMask.Get(); }
  engine::Image* BlackMaskImage() const { return blackMaskImage.Get(); }
  engine::Canvas* TouchBlocker() const { return touchBlocker.Get(); }
  engine::Color blackMaskOpacityColor = engine::Color::FromRgba8(16, 20, 39, 178);

  // Float layers and the notch
  engine::GameObject* LoadFloatLayer(const std::string& path, int order);
  void FixIPhoneXOffset();
  static void IgnoreIPhoneXOffset(engine::Canvas* canvas);
  static float GetIPhoneXOffset() { return iPhoneXOffset; }
  engine::Vector2 GetCanvasSize() const;
  float ReferencePixelsPerUnit() const;
  engine::Vector2 Cutoff() const { return cutoff; }

  engine::Canvas* rootCanvas() const { return rootCanvas_.Get(); }
  engine::RectTransform* contentTrans() const { return contentTrans_.Get(); }
  engine::RectTransform* overlayTrans() const { return overlayTrans_.Get(); }

  void VisitFields(engine::Fields& fields) override;
  void OnCreated() override;
  void OnStart() override;

 private:
  static engine::Routine PushAsync(engine::Ref<VUIManager> self, std::string name, const DialogClass* type,
                                   DialogCallback onFinish);
  void PushFadePrevious(const std::string& name, const DialogClass* type, DialogCallback onInit,
                        DialogCallback onAppear, const std::string& clip);
  // The part of a normal push after the load: events, stack, show, mask alpha, orders.
  void ShowPushed(VGameDialogBase* dialog, const std::string& clip, DialogCallback onShow);
  void AddDialog(DialogList& stack, VGameDialogBase* dialog);
  void RemoveDialog(DialogList& stack, VGameDialogBase* dialog, int position);
  void PopOverlayDialog(VGameDialogBase* dialog, int position, std::function<void()> callback);
  void FinishNormalPop(VGameDialogBase* dialog, const std::string& name, std::function<void()> callback);
  int NextOverlayOrder(const VGameDialogBase* pushed) const;
  // The topmost dialog that wants the mask: on the overlay stack while it has any, else the normal one.
  VGameDialogBase* TopMaskedDialog() const;
  void FadeMask(engine::Color from, engine::Color to, float seconds, bool deactivateAtEnd);
  static int IndexIn(const DialogList& stack, const VGameDialogBase* dialog);

  DialogList dialogs;
  DialogList overlayDialogs;
  engine::Ref<engine::Canvas> rootCanvas_;
  engine::Ref<engine::RectTransform> contentTrans_;
  engine::Ref<engine::RectTransform> overlayTrans_;
  engine::Ref<engine::Canvas> blackMask;
  engine::Ref<engine::Image> blackMaskImage;
  engine::Ref<engine::Canvas> touchBlocker;
  engine::TweenHandle maskFade;
  bool blackMaskVisible = false;
  engine::Vector2 cutoff{0, 0};
};
