// The share button (with its coin badge), the share dialog (mail, text message, more), the success
// dialog and the inviter's reward dialog; and ShareCallback, which turns the native side's share and
// mail results into GameEvents.ShareResultEvent, dropping any it cannot read.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/core/component_base.h"
#include "platform/share/share_events.h"
#include "ui/stack/game_view_dialog_base.h"

class ShareBtn : public VComponentBase {
 public:
  engine::Ref<engine::Button> btnShare;
  engine::Ref<engine::GameObject> coinIcon;
  // Now minus "SHARE_FREE_CD" (-1 when absent), in 64 bits, at least ShareShowCoinCd.
  static bool SholdShowShareReward();
  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;
  void OnPress();
};

class MainShareDetailView : public DialogViewBase {
 public:
  engine::Ref<engine::Button> CloseButton, ShareButton1, ShareButton2, ShareButton3, MoreButton;
  engine::Ref<engine::Text> ShareRewardText, ShareRewardTextNormal;
  void VisitFields(engine::Fields& fields) override;
};

class MainShareDetailDialog : public GameViewDialogBase<MainShareDetailView> {
 public:
  static constexpr const char* kAssetName = "Main_Share_Detail_Dialog";
  bool CloseByMask() const override { return true; }
  void OnStart() override;
};

class ShareSuccessDialog : public GameViewDialogBase<CommonView> {
 public:
  static constexpr const char* kAssetName = "Main_Share_Success_Dialog";
  bool CloseByMask() const override { return true; }
  void SetUp();
};

class ShareRewardDialog : public GameViewDialogBase<CommonView> {
 public:
  static constexpr const char* kAssetName = "Main_Share_Reward_Dialog";
  void OnStart() override;
  void OnClose() override;
};

class ShareCallback : public VComponentBase {
 public:
  // The native share classes' entry: "<type>:<code>".
  void OnShareResult(const std::string& text);
  void OnCreated() override;
};

namespace platform {
// "<ShareType name>:<code>" read; none for a text without ':', a known kind or a whole number.
std::optional<std::pair<std::string, int>> ReadShareResult(const std::string& text);
// The share sheet's "<code>[:...]" as a result code (sheet 0 success -> 1); none when not a number.
std::optional<int> ReadSheetResult(const std::string& text);
// Registers the share components and dialogs.
void InitShareDialogs();
}  // namespace platform
