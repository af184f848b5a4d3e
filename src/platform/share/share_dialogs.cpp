/*
 * Runs the share button, the share dialogs and the way back for share results. A press on ShareBtn
 * opens MainShareDetailDialog, whose buttons send a share request with a callback; a good result
 * closes that dialog and opens ShareSuccessDialog. Native answers enter through ShareCallback,
 * which checks them and sends them on as ShareResultEvent. ShareRewardDialog sends the pending
 * reward on as a coin animation when it is closed. InitShareDialogs must run before these
 * components and dialogs are looked up by name.
 */
#include "platform/share/share_dialogs.h"

#include <charconv>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/tables/item_type.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localization_manager.h"
#include "gamedata/texts/localize_label.h"
#include "platform/sdk_manager_events.h"
#include "platform/share/share_logic.h"
#include "ui/registry/dialog_declarations.h"
#include "ui/stack/ui_manager.h"

namespace {

// Binds a click to an owner that may die before the button: the listener holds a reference and
// does nothing once the owner is gone. A null button is accepted, so a view may lack one.
template <class D, class F>
void OnClick(engine::Button* button, D* owner, F action) {
  if (!button) return;
  engine::Ref<D> self(owner);
  button->AddClickListener([self, action] {
    if (D* d = self.Get()) action(d);
  });
}

// The member pointer picks the column to read. Without a config the result is 0, which shows as a
// reward of 0 and makes the cool-down in SholdShowShareReward zero.
int Config(int VTableGameConfigEntry::*column) {
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  return config ? (*config).*column : 0;
}

// Accepts the text only if all of it is one decimal int: "12" gives 12, while "12x", " 12", "+12",
// an empty text and a number too large for int give nullopt.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || at != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// ShareBtn

void ShareBtn::VisitFields(engine::Fields& fields) {
  VComponentBase::VisitFields(fields);
  fields.Value("btnShare", btnShare);
  fields.Value("coinIcon", coinIcon);
}

bool ShareBtn::SholdShowShareReward() {
  // With nothing stored the value is -1, so the difference is the whole timestamp plus one and a
  // first share passes any ordinary cool-down. With a stored 1000 and a cool-down of 600, 1599 is
  // still too early and 1600 passes.
  const int64_t last = KivSDK::GameContext::Current().Prefs().GetInt64(VShareLogic::kShareFreeCd, -1);
  return KivSDK::TimeUtils::LocalTimestamp() - last >= Config(&VTableGameConfigEntry::ShareShowCoinCd);
}

void ShareBtn::OnStart() {
  if (coinIcon) coinIcon->SetActive(SholdShowShareReward());
  OnClick(btnShare.Get(), this, [](ShareBtn* b) { b->OnPress(); });
}

void ShareBtn::OnPress() {
  // The visible icon, set once in OnStart, decides here; the cool-down is not tested again. The
  // time is stored at the press, whether or not a share follows. Hiding the icon keeps later
  // presses from moving the stored time forward.
  if (coinIcon && coinIcon->ActiveSelf()) {
    engine::Prefs& prefs = KivSDK::GameContext::Current().Prefs();
    prefs.SetInt64(VShareLogic::kShareFreeCd, KivSDK::TimeUtils::LocalTimestamp());
    prefs.Save();
    coinIcon->SetActive(false);
  }
  if (VUIManager* stack = VUIManager::Instance())
    stack->PushDialog<MainShareDetailDialog>(MainShareDetailDialog::kAssetName);
}

// MainShareDetailDialog

void MainShareDetailView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("CloseButton", CloseButton);
  fields.Value("ShareButton1", ShareButton1);
  fields.Value("ShareButton2", ShareButton2);
  fields.Value("ShareButton3", ShareButton3);
  fields.Value("MoreButton", MoreButton);
  fields.Value("ShareRewardText", ShareRewardText);
  fields.Value("ShareRewardTextNormal", ShareRewardTextNormal);
}

void MainShareDetailDialog::OnStart() {
  MainShareDetailView* v = View();
  if (!v) return;
  engine::Ref<MainShareDetailDialog> self(this);
  // The result may come after the dialog is gone, hence the reference. A failed or cancelled share
  // leaves the dialog open for another try.
  auto onShared = [self](bool shared) {
    MainShareDetailDialog* d = self.Get();
    if (!shared || !d) return;
    d->CloseDialog();
    if (VUIManager* stack = VUIManager::Instance())
      if (auto* success = stack->PushDialog<ShareSuccessDialog>(ShareSuccessDialog::kAssetName)) success->SetUp();
  };
  // Holds the callback by value, because the click listeners that copy this lambda outlive
  // OnStart.
  auto share = [onShared](ShareType type) {
    VEventManager::Instance()->Send(ShareEvents::Share::Create(type, ShareSource::COMMON, onShared));
  };
  OnClick(v->CloseButton.Get(), this, [](MainShareDetailDialog* d) { d->CloseDialog(); });
  OnClick(v->ShareButton1.Get(), this, [share](MainShareDetailDialog*) { share(ShareType::MAIL); });
  OnClick(v->ShareButton2.Get(), this, [share](MainShareDetailDialog*) { share(ShareType::SMS); });
  OnClick(v->MoreButton.Get(), this, [share](MainShareDetailDialog*) { share(ShareType::NATIVE); });
  const std::string coins = VLocalizationManager::FormatInt(Config(&VTableGameConfigEntry::ShareCoinReward));
  if (v->ShareRewardText) v->ShareRewardText->SetText(coins);
  if (v->ShareRewardTextNormal) v->ShareRewardTextNormal->SetText(coins);
}

// ShareSuccessDialog

void ShareSuccessDialog::SetUp() {
  CommonView* v = View();
  if (!v) return;
  // Both of the first two buttons close the dialog; the size test lets a view with fewer buttons
  // work.
  for (size_t i = 0; i < 2 && i < v->buttons.size(); ++i)
    OnClick(v->buttons[i].Get(), this, [](ShareSuccessDialog* d) { d->CloseDialog(); });
  if (!v->texts.empty() && v->texts[0])
    VLocalizeLabel::SetText(*v->texts[0], "TID_CODE_SHARE_SUCCESS_DESC", Config(&VTableGameConfigEntry::ShareRewardLevel));
}

// ShareRewardDialog

void ShareRewardDialog::OnStart() {
  CommonView* v = View();
  if (!v) return;
  // Goes to OnClose and not straight to CloseDialog, since the reward is sent there.
  if (!v->buttons.empty()) OnClick(v->buttons[0].Get(), this, [](ShareRewardDialog* d) { d->OnClose(); });
  if (!v->objects.empty() && v->objects[0])
    if (auto* label = v->objects[0]->GetComponentInChildren<engine::Text>())
      label->SetText(VLocalizationManager::FormatInt(Ports::Online().GetShareRwd()));
}

void ShareRewardDialog::OnClose() {
  // A second press while the dialog is closing would otherwise send the animation and delete the
  // reward again.
  if (IsClosing()) return;
  CommonView* v = View();
  // The animation starts at the reward object, or at the zero position when the view lacks it.
  const engine::Vector3 origin =
      v && !v->objects.empty() && v->objects[0] ? v->objects[0]->transform().Position() : engine::Vector3{};
  VEventManager::Instance()->Send(
      GameEvents::IconFlyAnim::Create(ItemType::COIN, origin, Ports::Online().GetShareRwd(), "share", true));
  // Must come after the event is created, which reads the pending amount; deleted earlier, the
  // reward would be missing from the animation.
  Ports::Online().DelShareRwd();
  CloseDialog();
}

// ShareCallback

void ShareCallback::OnCreated() {
  VComponentBase::OnCreated();
  GetEventComp()->Listen<SDKManagerEvents::SDKManagerCB>([](SDKManagerEvents::SDKManagerCB& e) {
    // The same event type also brings the notification permission answers, which must not be read
    // as share results.
    if (e.cbType != SDKManagerEvents::CBType::KivSDK_NativeShareDone) return;
    std::optional<int> code = platform::ReadSheetResult(e.cbStr);
    if (!code) {
      engine::Log::Warning("[ShareCallback]share sheet result is not a number; dropped");
      return;
    }
    VEventManager::Instance()->Send(GameEvents::ShareResultEvent::Create("native", *code));
  });
  GetEventComp()->Listen<SDKManagerEvents::MailSendResult>([](SDKManagerEvents::MailSendResult& e) {
    // Mail codes go on as they are, while sheet codes are shifted by ReadSheetResult.
    VEventManager::Instance()->Send(GameEvents::ShareResultEvent::Create("mail", e.result));
  });
}

void ShareCallback::OnShareResult(const std::string& text) {
  engine::Log::Error("OnShareResult:" + text);
  std::optional<std::pair<std::string, int>> result = platform::ReadShareResult(text);
  if (!result) {
    engine::Log::Warning("[ShareCallback]share result is not \"<kind>:<number>\"; dropped");
    return;
  }
  VEventManager::Instance()->Send(GameEvents::ShareResultEvent::Create(result->first, result->second));
}

namespace platform {

// Splits "<kind>:<number>" at the first colon and ignores whatever follows a second one, so
// "<kind>:2:more" gives the kind and 2. A missing colon, an empty or malformed number, or a kind
// that ParseShareType does not know gives nullopt. The kind is returned as text, as
// ShareResultEvent takes it.
std::optional<std::pair<std::string, int>> ReadShareResult(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string type = text.substr(0, colon);
  std::string_view rest = std::string_view(text).substr(colon + 1);
  const size_t next = rest.find(':');
  if (next != std::string_view::npos) rest = rest.substr(0, next);
  std::optional<int> code = WholeNumber(rest);
  if (!code || !ParseShareType(type)) return std::nullopt;
  return std::pair{type, *code};
}

// Reads the number before the first colon, or the whole text when there is none. Only 0 to 2 are
// accepted, and they are returned one higher: "0:x" gives 1 and "2" gives 3, while "3" and "-1"
// give nullopt.
std::optional<int> ReadSheetResult(const std::string& text) {
  std::string_view first = text;
  if (size_t colon = first.find(':'); colon != std::string_view::npos) first = first.substr(0, colon);
  std::optional<int> code = WholeNumber(first);
  if (!code || *code < 0 || *code > 2) return std::nullopt;
  return *code + 1;
}

void InitShareDialogs() {
  using R = engine::ComponentRegistry;
  R::Register<ShareBtn>("ShareBtn");
  R::Register<ShareCallback>("ShareCallback");
  R::Register<MainShareDetailView>("MainShareDetailView");
  R::Register<MainShareDetailDialog>("MainShareDetailDialog");
  R::Register<ShareSuccessDialog>("ShareSuccessDialog");
  R::Register<ShareRewardDialog>("ShareRewardDialog");
  // Uses the same constants as the PushDialog calls, so the name a dialog is registered under and
  // the name it is opened by cannot drift apart.
  DialogAssetNameAttribute::Of<MainShareDetailDialog>(MainShareDetailDialog::kAssetName).Register();
  DialogAssetNameAttribute::Of<ShareSuccessDialog>(ShareSuccessDialog::kAssetName).Register();
  DialogAssetNameAttribute::Of<ShareRewardDialog>(ShareRewardDialog::kAssetName).Register();
}

}  // namespace platform
