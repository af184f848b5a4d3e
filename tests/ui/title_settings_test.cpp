// The title dialog (Play, sign-in, permission request, closing hole, quit question) and the settings
// dialog (switches, notification permission, hand type, how-to-play pages).
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/localization_manager.h"
#include "gamedata/texts/game_settings.h"
#include "ui/common/main_dialog.h"
#include "ui/common/message_dialog.h"
#include "ui/common/settings_dialog.h"
#include "ui/common/waiting_dialog.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/ui_stack_fixture.h"

namespace ui_testing {
namespace {

// Fixture for the title and settings dialogs. It listens on the event bus and turns map switches
// and permission requests into short strings, kept in the order they arrive. A test sets the
// stored preferences first, then pushes a dialog, works its controls and steps time, and compares
// those lists with what the view and the settings show.
class TitleSettingsTest : public UiStackTest {
 protected:
  TitleSettingsTest() {
    auto* bus = VEventManager::Instance();
    // Written as place and level, with " new" added when a section is unlocked, for example
    // "Main_Dialog 1". The handle is kept with the fixture's other listeners, as the callback
    // writes into this object.
    listeners_.push_back(bus->Listen<GameEvents::SwitchToLevelMap>([this](GameEvents::SwitchToLevelMap& e) {
      mapSwitches.push_back(e.fromPlace() + " " + std::to_string(e.locateLevel()) + (e.unlockNewSection() ? " new" : ""));
    }));
    // Both kinds of request go into one list, so their order and total number can be checked
    // together. This one is noted as "popup" when either flag is set and as "quiet" otherwise; the
    // other is noted by its text.
    listeners_.push_back(bus->Listen<NotificationEvents::TryToRequestNotificationAuthorization>(
        [this](auto& e) { permissionAsks.push_back(e.Event || e.PopGuideDialog ? "popup" : "quiet"); }));
    listeners_.push_back(bus->Listen<NotificationEvents::FunctionRequestNotificationAuthorization>(
        [this](auto& e) { permissionAsks.push_back(e.Content); }));
  }
  // Clears the stack first, so the title does not open over dialogs from an earlier loop pass. A
  // failed push returns null without calling Init, which leaves the test to report it.
  MainDialog* PushTitle() {
    manager_->ClearAllDialogs();
    MainDialog* d = manager_->PushDialog<MainDialog>();
    if (d) d->Init();
    return d;
  }
  // Does not clear the stack, so a test that opens the settings again has to close them itself.
  // The 30 frames give the opening time to finish before the controls are used.
  MainSettingsDialog* PushSettings() {
    MainSettingsDialog* d = manager_->PushDialog<MainSettingsDialog>();
    if (d) d->Init();
    Frames(30);
    return d;
  }
  std::vector<std::string> mapSwitches;
  std::vector<std::string> permissionAsks;
};

TEST_F(TitleSettingsTest, PlayWorksOnceAndOpensTheHoleBeforeTheMap) {
  MainDialog* d = PushTitle();
  ASSERT_NE(d, nullptr);
  // The dialog is destroyed within this test; the Ref tells whether it still lives, which the raw
  // pointer cannot.
  engine::Ref<MainDialog> ref(d);
  Frames(30);
  engine::GameObject* hole = d->View()->mask->gameObject().Parent();
  EXPECT_FALSE(hole->ActiveSelf());
  d->View()->btnPlay->Click();
  // The second click must have no effect; the single map switch expected further down proves it.
  d->View()->btnPlay->Click();
  EXPECT_FALSE(d->View()->btnPlay->Interactable());
  // The hole is fully open 0.2 + 0.5 = 0.7 s after the click. Stopping two frames short catches it
  // almost at its end scale, with the map not yet asked for.
  Eng().StepSeconds(0.2 + 0.5 - 2.0 / 64);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(hole->ActiveSelf());
  EXPECT_GT(hole->transform().LocalScale().x, 20);  // towards 1920 / 200 x 2.5 = 24
  EXPECT_TRUE(mapSwitches.empty());
  Eng().StepSeconds(0.1);
  EXPECT_EQ(mapSwitches, std::vector<std::string>{"Main_Dialog 1"});
  // The map switch is sent while the title still exists; it is gone within two more frames.
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(TitleSettingsTest, OnlyASocialSignInTakesTheTitleToTheMap) {
  MainDialog* d = PushTitle();
  Frames(30);
  // Shown twice to reach a depth of 2. The social sign-in must bring it to 0 in one go, where
  // closing a single level would leave 1.
  VMainWaitingDialog::ShowWaiting();
  VMainWaitingDialog::ShowWaiting();
  auto* bus = VEventManager::Instance();
  bus->Send(GameEvents::LoginFinished::Create(false, KivSDK::CredentialType::DEVICE));
  bus->Send(GameEvents::BindSocialFinished::Create(true, KivSDK::CredentialType::DEVICE));
  // Gives a delayed reaction time to appear before the device events are judged to have done
  // nothing.
  Eng().StepSeconds(1);
  EXPECT_TRUE(mapSwitches.empty());
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 2);
  bus->Send(GameEvents::LoginFinished::Create(false, KivSDK::CredentialType::FACEBOOK));
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 0);
  // The waiting dialogs and the title react inside Send, before a frame runs, while the map switch
  // follows once the closing has had its time.
  EXPECT_TRUE(d->IsClosing());
  Eng().StepSeconds(1);
  EXPECT_EQ(mapSwitches, std::vector<std::string>{"Main_Dialog 1"});
}

TEST_F(TitleSettingsTest, TheTitleAsksNotificationPermissionFromTheSecondStart) {
  for (int counter : {1, 2}) {
    permissionAsks.clear();
    // Set before the push, so the title finds the counter in place from its start.
    PrefsDefine::GameLoadingCounter.SetValue(counter);
    PushTitle();
    Eng().StepSeconds(1);
    EXPECT_EQ(permissionAsks, counter > 1 ? std::vector<std::string>{"quiet"} : std::vector<std::string>{});
  }
}

TEST_F(TitleSettingsTest, TheBackKeyOnTheTitleAsksWhetherToQuit) {
  PushTitle();
  Frames(30);
  manager_->OnBackKey();
  // The cast gives null when the stack is empty or another dialog is on top. This test loads no
  // text tables, so the label shows the text key itself.
  auto* box = dynamic_cast<VCommonMessageDialog*>(manager_->GetTop());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->View()->messageLabel->GetText(), "TID_UI_DO_YOU_REALLY_WANT_TO_QUIT");
}

TEST_F(TitleSettingsTest, SwitchesPersistAndNotificationsAskPermissionOnlyWhenTurnedOn) {
  // The switch has to start off, otherwise turning it on below would be no change.
  VGameSettings::Instance()->SetNotificationEnabled(false);
  MainSettingsDialog* d = PushSettings();
  MainSettingsView* v = d->View();
  EXPECT_TRUE(v->togMusic->IsOn());
  EXPECT_FALSE(v->togNotify->IsOn());
  EXPECT_TRUE(v->imgNotifyOff->gameObject().ActiveSelf());
  v->togMusic->SetIsOn(false);
  v->togNotify->SetIsOn(true);
  // Exactly one entry: switching the music off just before asked for nothing.
  EXPECT_EQ(permissionAsks, std::vector<std::string>{"TID_CODE_NOTIFICATION_DESC_3"});
  EXPECT_TRUE(VGameSettings::Instance()->NotificationEnabled());
  EXPECT_TRUE(v->imgNotifyOn->gameObject().ActiveSelf());
  EXPECT_FALSE(v->imgMusicOn->gameObject().ActiveSelf());
  v->togNotify->SetIsOn(false);
  EXPECT_EQ(permissionAsks.size(), 1u);

  // The view is built anew, so the switches below can only come from what was saved. The sound
  // switch was not touched and must still be on.
  manager_->PopDialog(d);
  Frames(30);
  MainSettingsDialog* again = PushSettings();
  EXPECT_FALSE(again->View()->togMusic->IsOn());
  EXPECT_TRUE(again->View()->togSound->IsOn());
  EXPECT_FALSE(again->View()->togNotify->IsOn());
  EXPECT_FALSE(VGameSettings::Instance()->MusicEnabled());
  // Reads with a default of 1, so a key that was never written would give 1 and fail; the 0 must
  // really be stored.
  EXPECT_EQ(engine::Engine::Current().GetPrefs().GetInt(VGameSettings::kMusic, 1), 0) << "stored for the next run";
}

TEST_F(TitleSettingsTest, WithTheSystemsPermissionTurningNotificationsOnAsksNothing) {
  // Plugged before the dialog opens, so the switch finds the permission already granted.
  PlugFake<RecordingPlatform>()->notificationsAllowed = true;
  VGameSettings::Instance()->SetNotificationEnabled(false);
  MainSettingsView* v = PushSettings()->View();
  v->togNotify->SetIsOn(true);
  EXPECT_TRUE(permissionAsks.empty());
  EXPECT_TRUE(VGameSettings::Instance()->NotificationEnabled());
}

TEST_F(TitleSettingsTest, StoredHandTypesOtherThanOneShowAsRightHanded) {
  struct Case {
    int stored;
    bool on;
    const char* label;
  };
  // Any value but 1 counts as 0: a stored 7 shows the switch off and reads back as 0 once the
  // settings have opened. The label names the hand to change to, so the switch being off goes with
  // the left-hand text.
  for (Case c : {Case{7, false, "TID_UI_LEFT_HAND"}, Case{1, true, "TID_UI_RIGHT_HAND"}, Case{0, false, "TID_UI_LEFT_HAND"}}) {
    // Removes the settings left by the previous case, so the next push starts from the newly
    // stored value.
    manager_->ClearAllDialogs();
    Frames(30);
    PrefsDefine::HandType.SetValue(c.stored);
    MainSettingsView* v = PushSettings()->View();
    EXPECT_EQ(v->togleftHand->IsOn(), c.on) << c.stored;
    EXPECT_EQ(v->txtLeftHand->GetText(), c.label);
    // These two pictures work opposite to the switch: the left-hand one is lit while the switch is
    // off.
    EXPECT_EQ(v->goLeftHandOn->ActiveSelf(), !c.on);
    EXPECT_EQ(v->goLeftHandOff->ActiveSelf(), c.on);
    EXPECT_EQ(PrefsDefine::HandType.Value(), c.on ? 1 : 0);
  }
}

// The hand label names the hand the switch leads to, in the current language, and follows a change of it.
TEST_F(TitleSettingsTest, TheHandLabelFollowsTheLanguage) {
  // The tables must be loaded before the texts are set up from them; without them the label would
  // show text keys, not words.
  ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
  VLocalizationManager& texts = *VLocalizationManager::Instance();
  texts.Init();
  texts.SetCurrentLang("EN");
  PrefsDefine::HandType.SetValue(1);
  MainSettingsView* v = PushSettings()->View();
  EXPECT_EQ(v->txtLeftHand->GetText(), "Right hand");
  // The dialog stays open, so the label has to react to the change of language itself.
  texts.SetCurrentLang("CHS");
  EXPECT_EQ(v->txtLeftHand->GetText(), "右手模式");
  // Switched while the language is Chinese, so the new label must come in that language and then
  // follow the change back.
  v->togleftHand->SetIsOn(false);
  EXPECT_EQ(v->txtLeftHand->GetText(), "左手模式");
  texts.SetCurrentLang("EN");
  EXPECT_EQ(v->txtLeftHand->GetText(), "Left hand");
}

// The pages themselves belong to the tutorial; settings asks for all of them, fading itself.
TEST_F(TitleSettingsTest, HowToPlayAsksTheTutorialForAllPagesFading) {
  struct Pages final : ITutorial {
    // An empty booster stands for all pages and is noted as "all", so the one string shows both
    // arguments.
    void ShowHowToPlay(std::optional<std::string> booster, bool fade) override {
      asked.push_back((booster ? *booster : std::string("all")) + (fade ? " fade" : ""));
    }
    std::vector<std::string> asked;
  };
  auto owned = std::make_unique<Pages>();
  // Taken before ownership moves to the ports. It stays usable for as long as the ports keep the
  // object, which is how the test reads the calls afterwards.
  Pages* pages = owned.get();
  Ports::All().Plug(std::unique_ptr<ITutorial>(std::move(owned)));
  MainSettingsDialog* d = PushSettings();
  d->View()->btnHowToPlay->Click();
  EXPECT_EQ(pages->asked, std::vector<std::string>{"all fade"});
}

}  // namespace
}  // namespace ui_testing
