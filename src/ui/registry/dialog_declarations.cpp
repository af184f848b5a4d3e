/*
 * Turns a fixed table of dialog classes into registry entries. Register writes the name mapping of
 * one row; if the row has both a request event and a listener, it also stores the listener on the
 * pooled event and adds that event to the pop-up map. A listener with nothing to show can answer
 * through AnswerPopupNotDue.
 */
#include "ui/registry/dialog_declarations.h"

#include <vector>

#include "engine/core/log.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/registry/ui_names.h"
#include "ui/registry/ui_registry_state.h"

void DialogAssetNameAttribute::Register() const {
  if (!DialogType || !AssetName) return;
  UINames::Modify().SetMapping(DialogType, AssetName);
  // Only a dialog with an automatic listener becomes a pop-up candidate of its own.
  if (!autoPopEvent || !listener) return;
  // Fetching the map puts its fixed rows in first, so a fixed row wins over a declaration of the
  // same name, and that declaration's listener is then not installed either.
  PopupConfig::EventMap& map = PopupConfig::PopupEventMap();
  if (map.contains(AssetName)) return;
  // The pool keeps one object per event class, so every later request of this class carries the handler.
  std::shared_ptr<VGameEvent> pooled = VEventObjectPool::Instance().GetNew(*autoPopEvent);
  if (auto* request = dynamic_cast<GameEvents::PopupEventBase*>(pooled.get())) request->callback = listener;
  VEventObjectPool::Instance().Free(pooled);
  map[AssetName] = autoPopEvent;
}

std::span<const DialogAssetNameAttribute> DialogDeclarations() {
  using A = DialogAssetNameAttribute;
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<A> table = {
      A::Of<BeginnerBoxDialog>("Main_Beginner_Box_Dialog", "TryShow"),
      A::Of<MainBeginnerBoxRewardDialog>("Main_Beginner_Box_Reward_Dialog", "TryShow"),
      A::Of<MainComebackRewardDialog>("Main_Comeback_Reward_Dialog", "TryShow"),
      A::Of<MainDialog>("Main_Dialog"),
      A::Of<MainFeedDescDialog>("Main_Feed_Desc_Dialog"),
      A::Of<MainFeedSurpriseDialog>("Main_Feed_Surprise_Reward_Dialog"),
      A::Of<MainSettingsDialog>("Main_Settings_Dialog"),
      A::Of<MainVideoDialog>("Main_Video_Dialog"),
      A::Of<NoAdsPackDetailDialog>("Main_No_Ads_Package_Dialog"),
      A::Of<PackDetailDialog>("Main_Package_Dialog"),
      A::Of<ShopDialog>("Main_Shop_Dialog"),
      A::Of<ShopFastDialog>("Main_Shop_Pre_Bonus_Words_Dialog"),
      A::Of<VFakeAd>("FAKE_AD"),
  };
  return table;
}

// The refusal is set on every call, but the log key is the class name plus ".TryShow", so each
// class writes its line once per run.
void AnswerPopupNotDue(GameEvents::PopupEventBase& request, const char* className) {
  request.setPopStatus(false);
  if (UiRegistryState::Get().FirstTime(std::string(className) + ".TryShow"))
    engine::Log::Info(std::string(className) + ".TryShow: not due (its owner decides once it is built)");
}
