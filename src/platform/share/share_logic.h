// VShareLogic: one pending share at a time (its kind and callback), started by ShareEvents.Share and
// settled by the first matching result or by the success reported 1 s after a request that asked for a
// callback; the share link with the player's id as the referrer; the share picture in the data folder;
// the referral mail to the inviter once this player reaches the reward level; and the reward pop-up for
// the inviter's own referral coins. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/core/logic_base.h"
#include "foundation/core/singleton.h"
#include "platform/share/share_events.h"

class UserData;
namespace GameEvents {
class PopupEventBase;
}

class VShareLogic final : public Singleton<VShareLogic, VLogicBase> {
 public:
  enum class VideoIntent { NONE = 0, SAVE = 1, INSTAGRAM = 2, SHARE = 3 };
  static constexpr const char* kShareFreeCd = "SHARE_FREE_CD";  // 64-bit
  static constexpr const char* kMailServerSetting = "mail_server";
  static constexpr const char* kMailPath = "/v2/mail/send_new_mail";
  static constexpr int kMailTimeout = 10;
  static constexpr float kAssumedSuccessSeconds = 1;

  UserData* record = nullptr;

  // Sharing
  void DoShare(const ShareEvents::Share& e);
  void OnShareResult(const std::string& type, int code);
  // None when the share base is not https (logged once).
  std::optional<std::string> GetUrl();
  // The picture's path in the data folder, written from "Textures/Share/<name>" when missing; none when
  // it cannot be written.
  std::optional<std::string> GetSharePicturePath(const std::string& fileName);

  // Referral
  void CheckReferral();
  bool ReferralInFlight() const { return referralInFlight; }
  // The reward pop-up: pushes the reward dialog and answers true when referral coins wait.
  void OnPopShareRwd(GameEvents::PopupEventBase& request);

  ShareType currentShareType = ShareType::NONE;
  std::function<void(bool)> currentShareCallback;

 protected:
  void registerEvents() override;

 private:
  bool referralInFlight = false;
  bool loggedBadShareBase = false;
};

namespace platform {
// An address the session token may travel to: https, or http to this machine (tests and local servers).
bool IsTrustedBase(const std::string& base);
// The query value percent-encoded (RFC 3986 unreserved kept).
std::string PercentEncode(std::string_view text);
}  // namespace platform
