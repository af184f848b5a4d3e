/*
 * Fills the account dialogs from save records and passes clicks to the caller's callback. Each
 * Show pushes an overlay dialog, stores the callback, writes the labels and binds the buttons;
 * OnClick then accepts a single answer. The dialogs differ in how they end: the choice stays open
 * for its callback to deal with, the confirmation closes itself after the callback, and the
 * conflict notice pops itself. The notice also keeps a static reference so that only one shows at
 * a time.
 */
#include "ui/dialogs/account_dialogs.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localize_label.h"
#include "ui/stack/ui_manager.h"

void DataChangeView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("txtLevel", txtLevel);
  fields.Value("txtCoin", txtCoin);
  fields.Value("txtScore", txtScore);
  fields.Value("buttons", buttons);
}

void DataConfirmView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("txtProgress", txtProgress);
  fields.Value("txtDesc", txtDesc);
  fields.Value("txtLevelServer", txtLevelServer);
  fields.Value("txtCoinServer", txtCoinServer);
  fields.Value("txtLevelLocal", txtLevelLocal);
  fields.Value("txtCoinLocal", txtCoinLocal);
  fields.Value("localBG", localBG);
  fields.Value("remoteBG", remoteBG);
  fields.Value("buttons", buttons);
}

namespace account_dialogs {

std::string LevelText(UserData& record) {
  int level = std::max(1, record.Level());
  // The cap applies only when the table gives a highest level above 0; otherwise the level is used
  // as it is.
  if (const int highest = VTableUtil::MaxLevelID(); highest > 0) level = std::min(level, highest);
  // Three levels make a group. Level 6 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3, so "2-3"; level 0
  // was raised to 1 above and gives "1-1".
  return std::to_string((level - 1) / 3 + 1) + "-" + std::to_string((level - 1) % 3 + 1);
}

std::string CoinText(UserData& record) { return std::to_string(record.GetItemCount(ItemType::COIN)); }

}  // namespace account_dialogs

namespace {

void Write(const engine::Ref<engine::Text>& label, const std::string& value) {
  if (engine::Text* t = label.Get()) t->SetText(value);
}

void Write(const std::vector<engine::Ref<engine::Text>>& labels, size_t index, const std::string& value) {
  // A layout with fewer labels than expected is accepted: the missing ones are skipped.
  if (index < labels.size()) Write(labels[index], value);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Each button answers `onClick(its index)` while `self` lives.
template <class Dialog>
void BindButtons(Dialog* dialog, const std::vector<engine::Ref<engine::Button>>& buttons) {
  engine::Ref<Dialog> self(dialog);
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::Button* b = buttons[i].Get();
    // An empty slot is skipped but still uses up its index, so the buttons after it keep their
    // meaning.
    if (!b) continue;
    // Cleared first so that one click cannot answer through two listeners.
    b->RemoveAllClickListeners();
    b->AddClickListener([self, i] {
      if (Dialog* d = self.Get()) d->OnClick(static_cast<int>(i));
    });
  }
}

}  // namespace

// --- the choice ---------------------------------------------------------------------------------

VMainDataChangeDialog* VMainDataChangeDialog::Show(UserData& userDataServer, Callback callback) {
  auto* d = VUIManager::Instance()->PushOverlayDialog<VMainDataChangeDialog>(kAssetName);
  if (!d) return nullptr;
  d->callback = std::move(callback);
  if (DataChangeView* v = d->View()) {
    // Without a local record the left labels keep the layout's text. Labels and buttons are
    // numbered in opposite ways: label 0 is this device, while button 0 picks the cloud.
    if (UserData* local = VUserDataLogic::Context().record) {
      Write(v->txtLevel, 0, account_dialogs::LevelText(*local));
      Write(v->txtCoin, 0, account_dialogs::CoinText(*local));
    }
    Write(v->txtLevel, 1, account_dialogs::LevelText(userDataServer));
    Write(v->txtCoin, 1, account_dialogs::CoinText(userDataServer));
    BindButtons(d, v->buttons);
  }
  return d;
}

void VMainDataChangeDialog::OnClick(int index) {
  if (hasClicked) return;
  // Set before the callback, so a click arriving during it is ignored. The dialog stays open and
  // locked until the callback's side closes it or calls Reset.
  hasClicked = true;
  if (callback) callback(this, index);
}

// --- the confirmation ---------------------------------------------------------------------------

VMainDataConfirmDialog* VMainDataConfirmDialog::Show(bool isServer, UserData& userData, KivSDK::CredentialType,
                                                     Callback callback, bool bindNew) {
  // The credential type has no name in the signature because nothing shown depends on it.
  auto* d = VUIManager::Instance()->PushOverlayDialog<VMainDataConfirmDialog>();
  if (!d) return nullptr;
  d->callback = std::move(callback);
  if (DataConfirmView* v = d->View()) {
    SetShown(v->remoteBG, isServer);
    SetShown(v->localBG, !isServer);
    // bindNew changes the title only for a server save; for a local one it has no effect.
    const char* title = isServer ? (bindNew ? "TID_UI_DATA_CONFIRM_TITLE" : "TID_UI_SERVER") : "TID_UI_LOCAL";
    if (engine::Text* t = v->txtProgress.Get()) VLocalizeLabel::SetText(*t, title);
    if (engine::Text* t = v->txtDesc.Get()) VLocalizeLabel::SetText(*t, "TID_UI_LOGIN_CONFIRM");
    // Only the chosen side's labels are written; the other side's background was hidden above.
    Write(isServer ? v->txtCoinServer : v->txtCoinLocal, account_dialogs::CoinText(userData));
    Write(isServer ? v->txtLevelServer : v->txtLevelLocal, account_dialogs::LevelText(userData));
    BindButtons(d, v->buttons);
  }
  return d;
}

void VMainDataConfirmDialog::OnClick(int index) {
  if (hasClicked) return;
  hasClicked = true;
  engine::Ref<VMainDataConfirmDialog> self(this);
  if (callback) callback(index, this);
  // The callback may have closed or destroyed this dialog, so it is reached through the reference
  // and closed only if it is not closing already.
  if (VMainDataConfirmDialog* d = self.Get(); d && !d->IsClosing()) d->OnClose();
}

std::string VMainDataConfirmDialog::GetPlatformName(KivSDK::CredentialType type) {
  switch (type) {
    case KivSDK::CredentialType::FACEBOOK: return "Facebook account";
    case KivSDK::CredentialType::APPLE: return "Apple ID";
    default: return {};
  }
}

// --- the account conflict -----------------------------------------------------------------------

namespace {
// Held in a function so that the reference is created on first use and shared by Show, IsShowing
// and OnClick.
engine::Ref<VAccountConflictDialog>& Showing() {
  static engine::Ref<VAccountConflictDialog> showing;
  return showing;
}
}  // namespace

bool VAccountConflictDialog::IsShowing() {
  VAccountConflictDialog* d = Showing().Get();
  // A notice that is already closing does not count, so a new one may open during that time.
  return d && !d->IsClosing();
}

void VAccountConflictDialog::Show(std::function<void()> callback) {
  if (IsShowing()) return;
  auto* d = VUIManager::Instance()->PushOverlayDialog<VAccountConflictDialog>(kAssetName);
  if (!d) return;
  Showing() = engine::Ref<VAccountConflictDialog>(d);
  // Stored before the view is checked: without a view no button is bound, but the back key can
  // still run the action.
  d->callback = std::move(callback);
  CommonView* v = d->View();
  if (!v) return;
  engine::Ref<VAccountConflictDialog> self(d);
  // Both buttons do the same thing, so no index is passed on.
  for (size_t i = 0; i < v->buttons.size() && i < 2; ++i) {
    engine::Button* b = v->buttons[i].Get();
    if (!b) continue;
    b->RemoveAllClickListeners();
    b->AddClickListener([self] {
      if (VAccountConflictDialog* c = self.Get()) c->OnClick();
    });
  }
}

void VAccountConflictDialog::OnClick() {
  if (answered) return;
  answered = true;
  if (callback) callback();
  VUIManager::Instance()->PopDialog(this);
  // Cleared only if it still points here, so a newer notice keeps its entry.
  if (Showing().Get() == this) Showing() = {};
}
