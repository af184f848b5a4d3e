/*
 * Connects the controls of the settings dialog to the stored settings. Music, sound and
 * notification go through VGameSettings, while the hand choice is kept in PrefsDefine::HandType.
 * Init attaches the listeners and then RefreshUI copies the stored values into the toggles and
 * images; after that a change runs the other way, from toggle to store to images. The remaining
 * buttons hand their work to events or ports.
 */
#include "ui/common/settings_dialog.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/project_config.h"
#include "gamedata/texts/game_settings.h"
#include "gamedata/texts/localize_label.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/stack/ui_manager.h"

void MainSettingsView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("btnClose", btnClose);
  fields.Value("togMusic", togMusic);
  fields.Value("imgMusicOn", imgMusicOn);
  fields.Value("imgMusicOff", imgMusicOff);
  fields.Value("togSound", togSound);
  fields.Value("imgSoundOn", imgSoundOn);
  fields.Value("imgSoundOff", imgSoundOff);
  fields.Value("togNotify", togNotify);
  fields.Value("imgNotifyOn", imgNotifyOn);
  fields.Value("imgNotifyOff", imgNotifyOff);
  fields.Value("togleftHand", togleftHand);
  fields.Value("goLeftHandOn", goLeftHandOn);
  fields.Value("goLeftHandOff", goLeftHandOff);
  fields.Value("txtLeftHand", txtLeftHand);
  fields.Value("btnContactUs", btnContactUs);
  fields.Value("btnPrivacy", btnPrivacy);
  fields.Value("btnHowToPlay", btnHowToPlay);
}

namespace {

enum class SettingSwitch { Music, Sound, Notification };

bool GetSwitch(SettingSwitch which) {
  VGameSettings* settings = VGameSettings::Instance();
  switch (which) {
    case SettingSwitch::Music: return settings->MusicEnabled();
    case SettingSwitch::Sound: return settings->SoundEnabled();
    case SettingSwitch::Notification: return settings->NotificationEnabled();
  }
  // Reached only by a value outside the enum, since each named switch returns above.
  return true;
}

void SetSwitch(SettingSwitch which, bool on) {
  VGameSettings* settings = VGameSettings::Instance();
  switch (which) {
    case SettingSwitch::Music: settings->SetMusicEnabled(on); break;
    case SettingSwitch::Sound: settings->SetSoundEnabled(on); break;
    case SettingSwitch::Notification: settings->SetNotificationEnabled(on); break;
  }
}

// Shows exactly one image of the pair; either may be missing.
void ShowPair(engine::Component* on, engine::Component* off, bool value) {
  if (on) on->gameObject().SetActive(value);
  if (off) off->gameObject().SetActive(!value);
}

// Binds a click to an action that receives the live dialog. The Ref is checked at click time, so a
// click after the dialog is gone does nothing, and a missing button is skipped.
template <class F>
void OnClick(engine::Button* button, engine::Ref<MainSettingsDialog> self, F action) {
  if (!button) return;
  button->AddClickListener([self, action] {
    if (MainSettingsDialog* d = self.Get()) action(d);
  });
}

}  // namespace

// Listeners are added and never removed here, so Init should run once per dialog; a second run
// would make each click act twice. Without a view nothing is bound.
void MainSettingsDialog::Init() {
  MainSettingsView* v = View();
  if (!v) return;
  engine::Ref<MainSettingsDialog> self(this);
  OnClick(v->btnClose.Get(), self, [](MainSettingsDialog* d) { VUIManager::Instance()->PopDialog(d); });
  // The before step runs while the store still holds the old value, so it can compare old with
  // new. The new value is stored next, and the images follow last.
  auto bindSwitch = [self](engine::Toggle* toggle, SettingSwitch which, auto before) {
    if (!toggle) return;
    toggle->AddValueChangedListener([self, which, before](bool on) {
      MainSettingsDialog* d = self.Get();
      if (!d || !d->View()) return;
      before(on);
      SetSwitch(which, on);
      MainSettingsView* view = d->View();
      switch (which) {
        case SettingSwitch::Music: ShowPair(view->imgMusicOn.Get(), view->imgMusicOff.Get(), on); break;
        case SettingSwitch::Sound: ShowPair(view->imgSoundOn.Get(), view->imgSoundOff.Get(), on); break;
        case SettingSwitch::Notification: ShowPair(view->imgNotifyOn.Get(), view->imgNotifyOff.Get(), on); break;
      }
    });
  };
  bindSwitch(v->togMusic.Get(), SettingSwitch::Music, [](bool) {});
  bindSwitch(v->togSound.Get(), SettingSwitch::Sound, [](bool) {});
  // GetSwitch still returns the old value here, so the request goes out only on a real change from
  // off to on. If the stored value is already on, as when RefreshUI sets the toggle from it,
  // nothing is asked. The switch is stored as on right after this, whatever comes of the request.
  bindSwitch(v->togNotify.Get(), SettingSwitch::Notification, [](bool on) {
    // Turning notifications on without the system's permission asks for it first.
    if (!GetSwitch(SettingSwitch::Notification) && on && !Ports::Platform().SysNotificationSwitch())
      VEventManager::Instance()->Send(NotificationEvents::FunctionRequestNotificationAuthorization::Create(
          "TID_CODE_NOTIFICATION_DESC_3", false, false));
  });
  OnClick(v->btnContactUs.Get(), self, [](MainSettingsDialog* d) { d->OnContactUs(); });
  OnClick(v->btnPrivacy.Get(), self, [](MainSettingsDialog* d) { d->OnPrivacy(); });
  OnClick(v->btnHowToPlay.Get(), self, [](MainSettingsDialog* d) { d->OnHowToPlay(); });
  if (engine::Toggle* hand = v->togleftHand.Get()) {
    hand->AddValueChangedListener([self](bool on) {
      if (MainSettingsDialog* d = self.Get()) d->OnHandToggle(on);
    });
    bool stored = PrefsDefine::HandType.Value() == 1;
    // A toggle already in the stored position would report no change, so the marks and text are
    // set directly; otherwise moving the toggle lets the listener above do it. The listener must
    // therefore be attached before this point.
    if (hand->IsOn() == stored) OnHandToggle(stored);
    else hand->SetIsOn(stored);
  }
  auto refresh = [self](auto&) {
    if (MainSettingsDialog* d = self.Get()) d->RefreshUI();
  };
  GetEventComp()->Listen<GameEvents::UpdateFacebookSettingUI>(refresh);
  // Runs after the listeners are attached. A toggle moved here can reach its own listener, which
  // only stores the value that was just read.
  RefreshUI();
}

// The choice is stored before the view is checked, so it is kept even without one. On stores 1,
// shows goLeftHandOff and the right-hand text; off stores 0, shows goLeftHandOn and the left-hand
// text.
void MainSettingsDialog::OnHandToggle(bool on) {
  PrefsDefine::HandType.SetValue(on ? 1 : 0);
  MainSettingsView* v = View();
  if (!v) return;
  if (v->goLeftHandOn) v->goLeftHandOn->SetActive(!on);
  if (v->goLeftHandOff) v->goLeftHandOff->SetActive(on);
  if (v->txtLeftHand) VLocalizeLabel::SetText(*v->txtLeftHand, on ? "TID_UI_RIGHT_HAND" : "TID_UI_LEFT_HAND");
}

// Covers the three switches kept in VGameSettings; the hand switch is left to Init and
// OnHandToggle.
void MainSettingsDialog::RefreshUI() {
  MainSettingsView* v = View();
  if (!v) return;
  auto apply = [](engine::Toggle* toggle, engine::Image* on, engine::Image* off, bool value) {
    if (toggle) toggle->SetIsOn(value);
    // The images are set here as well as in the listeners, because a toggle that already has this
    // value may report no change.
    ShowPair(on, off, value);
  };
  apply(v->togMusic.Get(), v->imgMusicOn.Get(), v->imgMusicOff.Get(), GetSwitch(SettingSwitch::Music));
  apply(v->togSound.Get(), v->imgSoundOn.Get(), v->imgSoundOff.Get(), GetSwitch(SettingSwitch::Sound));
  apply(v->togNotify.Get(), v->imgNotifyOn.Get(), v->imgNotifyOff.Get(),
        GetSwitch(SettingSwitch::Notification));
}

// Takes the stored form of the hand choice, where 0 is off, and changes only the one mark; nothing
// is stored.
void MainSettingsDialog::OnHandType(int value) {
  if (MainSettingsView* v = View(); v && v->goLeftHandOn) v->goLeftHandOn->SetActive(value == 0);
}

// Only sends the request; whoever listens for DoFeedback does the rest.
void MainSettingsDialog::OnContactUs() { VEventManager::Instance()->Send(GameEvents::DoFeedback::Create()); }

// When no privacy address is configured the button does nothing.
void MainSettingsDialog::OnPrivacy() {
  if (std::optional<std::string> url = ProjectConfig::PrivacyPolicyUrl()) Ports::Platform().OpenUrl(*url);
}

void MainSettingsDialog::OnHowToPlay() {
  Ports::Tutorial().ShowHowToPlay(std::nullopt, true);
}
