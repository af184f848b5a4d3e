/*
 * Runs sharing and referrals on game events. A share request stores its kind and callback, goes
 * out by the channel its kind selects, and is settled through OnShareResult, either by a reported
 * result or by the delayed success that DoShare schedules. A level change leads to the referral
 * check, which posts a mail at most once at a time and marks the record only when the post
 * succeeds. The pop-up request ends in a reward dialog when coins wait. The link and picture
 * helpers return none on failure, and DoShare then goes on with an empty string or skips the
 * picture.
 */
#include "platform/share/share_logic.h"

#include <cctype>

#include "device/platform_utils.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_event_component.h"
#include "foundation/persist/file_util.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/tables/project_config.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localization_manager.h"
#include "online/http_client.h"
#include "platform/share/kiv_share.h"
#include "platform/share/share_dialogs.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_manager.h"

namespace {

// Indexed by the number of ShareType, so the order must match the enum. The bound 7 in
// ShareTypeName and ParseShareType is the length of this table and has to change with it.
constexpr const char* kNames[] = {"NONE", "FACEBOOK", "INSTAGRAM", "PINTEREST", "SMS", "MAIL", "NATIVE"};

// Without a localization manager the text id itself is returned, so callers get a string in either
// case.
std::string Translate(std::string_view id) {
  VLocalizationManager* texts = VLocalizationManager::Instance();
  return texts ? texts->Translate(id) : std::string(id);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view ShareTypeName(ShareType type) {
  const int index = static_cast<int>(type);
  // A number outside 0 to 6, possible through a cast, reads as "NONE" instead of indexing past the
  // table.
  return index >= 0 && index < 7 ? kNames[index] : "NONE";
}

// The text is upper-cased and compared whole: "mail" becomes "MAIL", matches index 5 and gives
// ShareType::MAIL. An empty text or a digit such as "5" matches no name and gives none.
std::optional<ShareType> ParseShareType(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < 7; ++i)
    if (upper == kNames[i]) return static_cast<ShareType>(i);
  return std::nullopt;
}

namespace platform {

bool IsTrustedBase(const std::string& base) {
  // The scheme alone is 8 characters, so at least one more must follow it. The comparison is
  // case-sensitive.
  if (base.starts_with("https://")) return base.size() > 8;
  for (const char* local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    const std::string prefix = local;
    // The host name must end where the prefix ends: at the end of the text, at a port or at a
    // path. "localhost:8080" passes, while "localhosting" fails because the next character is 'i'.
    if (base.starts_with(prefix) && (base.size() == prefix.size() || base[prefix.size()] == ':' ||
                                     base[prefix.size()] == '/'))
      return true;
  }
  return false;
}

std::string PercentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Reading each byte as unsigned keeps c >> 4 within 0 to 15, a valid index into hex. A space
  // (0x20) becomes "%20", and a two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace platform

void VShareLogic::registerEvents() {
  VGameEventComponent* events = GetEventComp();
  events->Listen<ShareEvents::Share>([this](ShareEvents::Share& e) { DoShare(e); });
  events->Listen<UserDataEvents::LevelChanged>([this](auto&) { CheckReferral(); });
  events->Listen<GameEvents::PopShareRwd>([this](GameEvents::PopShareRwd& e) { OnPopShareRwd(e); });
  events->Listen<GameEvents::ShareResultEvent>(
      [this](GameEvents::ShareResultEvent& e) { OnShareResult(e.shareType, e.shareResultCode); });
}

// Sharing

void VShareLogic::DoShare(const ShareEvents::Share& e) {
  // Kind and callback are stored before anything is sent, so a result arriving during the send
  // already finds them. A new request replaces the pending one, whose callback is then not called.
  currentShareCallback = e.callback;
  currentShareType = e.type;
  const std::string title = Translate("TID_CODE_SHARE_COMMENT_TITLE");
  const std::string desc = Translate("TID_CODE_SHARE_COMMENT_DESC");
  // With no link the text shares still go out, with an empty last line.
  const std::string link = GetUrl().value_or("");
  switch (e.type) {
    case ShareType::FACEBOOK: break;
    case ShareType::INSTAGRAM:
      if (KivSDK::Share::CheckInstagram() == KivSDK::Share::Premise::OK)
        if (std::optional<std::string> path = GetSharePicturePath("share")) KivSDK::Share::ImageToInstagram(*path);
      break;
    case ShareType::SMS: KivSDK::Share::ToSMS(title + "\n" + desc + "\n" + link); break;
    case ShareType::MAIL: VPlatformUtils::Instance().SendEmail(title, desc + "\n" + link, ""); break;
    case ShareType::NONE:
    case ShareType::PINTEREST:
    case ShareType::NATIVE:
      // The system share sheet serves these three kinds. A picture that cannot be provided is
      // passed as an empty path.
      VPlatformUtils::Instance().NativeShare(title, desc, link, GetSharePicturePath("share").value_or(""));
      break;
  }
  // With no callback there is nothing to settle, so no delayed success is scheduled.
  if (!e.callback) return;
  const std::string type = Lower(ShareTypeName(e.type));
  // The delayed call goes through a Ref and checks it, so it does nothing once this logic is gone.
  engine::Ref<VShareLogic> self(this);
  ComponentUtilExt::Delay(this, kAssumedSuccessSeconds, [self, type] {
    if (VShareLogic* logic = self.Get()) logic->OnShareResult(type, static_cast<int>(ShareResultCode::success));
  });
}

void VShareLogic::OnShareResult(const std::string& type, int code) {
  std::optional<ShareType> parsed = ParseShareType(type);
  if (!parsed) {
    engine::Log::Warning("[VShareLogic]share result of no known kind dropped: " + type);
    return;
  }
  // Only the first matching result counts. If a MAIL cancel (2) arrives after 0.4 s, the callback
  // gets false and the kind returns to NONE; the success scheduled for 1 s then no longer matches
  // and is ignored.
  if (*parsed != currentShareType || !currentShareCallback) return;
  // The pending state is cleared before the callback runs, so a callback that starts another share
  // does not have its new state wiped. The explicit nullptr is needed because a moved-from
  // std::function has no specified content.
  std::function<void(bool)> callback = std::move(currentShareCallback);
  currentShareCallback = nullptr;
  currentShareType = ShareType::NONE;
  // Only code 1 counts as shared; cancel, failed and unknown numbers all give false.
  callback(code == static_cast<int>(ShareResultCode::success));
}

std::optional<std::string> VShareLogic::GetUrl() {
  const std::string base = ProjectConfig::SERVER_SHARE().value_or("");
  // An unset share base becomes an empty string and fails this check too.
  if (!base.starts_with("https://")) {
    if (!loggedBadShareBase) engine::Log::Warning("[VShareLogic]the share base is not an https address: no link");
    loggedBadShareBase = true;
    return std::nullopt;
  }
  const std::string userId = record ? record->UserId() : std::string();
  // The base is expected without a trailing slash, since one is added here. The id is encoded so
  // that characters such as '&' cannot split the query; with no record the referrer is empty.
  std::string url = base + "/" + std::string(ProjectConfig::V_PROJECT_ID) + "/settings/En?referrer=" +
                    platform::PercentEncode(userId);
  engine::Log::Info("[VShareLogic]share url " + url);
  return url;
}

std::optional<std::string> VShareLogic::GetSharePicturePath(const std::string& fileName) {
  engine::Engine& engine = engine::Engine::Current();
  if (engine.DataDir().empty()) return std::nullopt;
  const std::filesystem::path path = engine.DataDir() / (fileName + ".jpg");
  std::error_code ec;
  // An existing file is used as it is, without comparing it to the resource. The error_code
  // overload does not throw; a failed check counts as missing and leads to a new write.
  if (std::filesystem::exists(path, ec)) return path.string();
  std::optional<std::string> bytes = engine.GetResources().LoadText("Textures/Share/" + fileName);
  if (!bytes) {
    engine::Log::Warning("[VShareLogic]no share picture Textures/Share/" + fileName);
    return std::nullopt;
  }
  // The string holds raw picture bytes, so its size sets the length and zero bytes inside are
  // kept.
  auto span = std::as_bytes(std::span(bytes->data(), bytes->size()));
  if (!VFileUtil::SaveFile(path, span)) {
    engine::Log::Warning("[VShareLogic]the share picture cannot be written to the data folder");
    return std::nullopt;
  }
  return path.string();
}

// Referral

void VShareLogic::CheckReferral() {
  if (!record || referralInFlight) return;
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  // Any level at or above the reward level qualifies: with a reward level of 10, level 9 stops
  // here while 10 and 11 go on. This lets a mail that could not go at 10 be tried again later.
  if (!config || record->Level() < config->ShareRewardLevel) return;
  if (record->Referer().empty() || record->RefererRwdSended()) return;
  const std::string base = engine::Engine::Current().GetSettings().GetString(kMailServerSetting, "");
  const std::string token = Ports::Online().SessionToken();
  // Returning before referralInFlight is set leaves the next level change free to try again.
  if (token.empty()) {
    engine::Log::Info("[VShareLogic]no session yet: the referral mail waits");
    return;
  }
  // The address is checked before the request is built, because the session token travels in its
  // header.
  if (!platform::IsTrustedBase(base)) {
    engine::Log::Warning("[VShareLogic]the mail server is not an https address: no referral mail");
    return;
  }
  engine::Json body = engine::Json::object();
  body["expired_seconds"] = -1;
  body["mail"] = engine::Json{{"type", "RefererRwd"}};
  body["to"] = engine::Json::array({record->Referer()});
  // Set before the request starts, so a level change while it runs sends no second mail, and the
  // completion handler can clear it.
  referralInFlight = true;
  engine::Ref<VShareLogic> self(this);
  KivSDK::HttpClient::Instance()->MakeHTTPRequest(
      base + kMailPath, body.dump(),
      [token](KivSDK::HttpRequest& request) { request.SetHeader("authorization", "bearer " + token); },
      [self](bool ok, const std::string&, KivSDK::HttpRequest&) {
        VShareLogic* logic = self.Get();
        if (!logic) return;
        logic->referralInFlight = false;
        // The record is tested again because it may have changed while the request ran. The sent
        // mark is set only on success, so a failure leaves the referral open.
        if (ok && logic->record) logic->record->SetRefererRwdSended(true);
        if (!ok) engine::Log::Warning("[VShareLogic]the referral mail failed; it goes again at the next level");
      },
      kMailTimeout, "POST");
}

void VShareLogic::OnPopShareRwd(GameEvents::PopupEventBase& request) {
  if (Ports::Online().GetShareRwd() <= 0) return;
  VUIManager* stack = VUIManager::Instance();
  // The request is marked as popped only when the dialog was really pushed; otherwise its status
  // stays untouched.
  if (stack && stack->PushDialog<ShareRewardDialog>(ShareRewardDialog::kAssetName)) request.setPopStatus(true);
}
