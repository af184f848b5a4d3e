// The message box, the quit question, the toast layer and the waiting overlay, on the real resources.
#include <gtest/gtest.h>

#include <algorithm>

#include "device/system_opener.h"
#include "engine/core/game_object.h"
#include "gamedata/remote/remote_config_manager.h"
#include "gamedata/service_events.h"
#include "ui/common/message_dialog.h"
#include "ui/common/prompt_layer.h"
#include "ui/common/update_prompts.h"
#include "ui/common/waiting_dialog.h"
#include "ui/fly/fly_icons.h"
#include "ui/ui_stack_fixture.h"

namespace ui_testing {
namespace {

using Button = VCommonMessageDialog::ButtonName;

// Runs the shared dialogs on the real UI stack. Tests open a box through its static creators or
// through an event, step frames so it settles, then press buttons or send the back key and compare
// the recorded answers with the dialog's state. The recording callback leaves the box alone, so
// whatever closes or stays open is the box's own doing.
class CommonOverlaysTest : public UiStackTest {
 protected:
  // A missing component counts as hidden, and so does an active one under an inactive parent.
  static bool Shown(engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }
  std::vector<Button> answers;
  // The callback keeps a pointer to the fixture and appends to answers, so the order of presses
  // can be checked as well as their number.
  VCommonMessageDialog::Callback Record() {
    return [this](Button b, VCommonMessageDialog*) { answers.push_back(b); };
  }
};

TEST_F(CommonOverlaysTest, MessageBoxShapesFollowButtonsCloseAndOverlay) {
  struct Case {
    bool two, close, overlay;
    float height;
    int order;
  };
  // A one-button overlay box sits at 11000, above the toast layer and earlier overlays; the two-button
  // overlay keeps the overlay push's own order.
  for (Case c : {Case{false, true, true, 565, 11000}, Case{true, false, false, 653, 100},
                 Case{true, true, true, 653, 10000}, Case{false, false, false, 565, 100}}) {
    // Orders depend on what is already stacked. The overlays are popped one by one after the
    // normal dialogs are cleared, so each case starts from an empty stack and gets its base order.
    manager_->ClearAllDialogs();
    while (manager_->GetOverlayTop()) manager_->PopDialog(manager_->GetOverlayTop());
    Frames(40);
    VCommonMessageDialog* d = c.two ? VCommonMessageDialog::CreateWithTwoBtn(c.close, Record(), c.overlay)
                                    : VCommonMessageDialog::CreateWithOneBtn(c.close, Record(), c.overlay);
    ASSERT_NE(d, nullptr);
    CommonMessageView* v = d->View();
    // The width is fixed and the button count alone sets the height: 565 for one button and 653
    // for two, whatever the close and overlay flags are.
    EXPECT_EQ(v->rtRoot->SizeDelta(), (engine::Vector2{529, c.height}));
    EXPECT_EQ(Shown(v->buttonOne.Get()), !c.two);
    EXPECT_EQ(Shown(v->buttonTwo1.Get()), c.two);
    EXPECT_EQ(Shown(v->buttonTwo2.Get()), c.two);
    EXPECT_EQ(Shown(v->buttonClose.Get()), c.close);
    // The picture slot stays hidden until SetImage0 is called.
    EXPECT_FALSE(Shown(v->images[0].Get()));
    // Normal boxes start at 100. An overlay gets 10000 with two buttons and 11000 with one.
    EXPECT_EQ(d->SortingOrder(), c.order);
  }
}

TEST_F(CommonOverlaysTest, ButtonsBackKeyAndMaskAnswerOnlyWhatTheBoxAllows) {
  VCommonMessageDialog* fixed = VCommonMessageDialog::CreateWithTwoBtn(false, Record(), false);
  Frames(30);
  // A box created without a close button ignores both the back key and the mask; neither is turned
  // into an answer.
  manager_->OnBackKey();
  manager_->OnClickMask();
  EXPECT_TRUE(answers.empty());
  // Every press is reported, in press order, and the box does not lock after the first. A callback
  // that must act once has to close the box or guard itself.
  fixed->View()->buttonTwo2->Click();
  fixed->View()->buttonTwo1->Click();
  EXPECT_EQ(answers, (std::vector<Button>{Button::BTN2, Button::BTN1}));
  // It never closes itself.
  EXPECT_EQ(manager_->GetTop(), fixed);

  answers.clear();
  // This box is pushed over the first one, which is still open, so the back key and the mask now
  // reach the new one.
  VCommonMessageDialog* closable = VCommonMessageDialog::CreateWithOneBtn(true, Record(), false);
  Frames(30);
  manager_->OnBackKey();
  manager_->OnClickMask();
  closable->View()->buttonOne->Click();
  closable->View()->buttonClose->Click();
  // Back key, mask and close button all report CLOSE; the main button reports BTN1. Four inputs
  // give four answers because the box stays open throughout.
  EXPECT_EQ(answers, (std::vector<Button>{Button::CLOSE, Button::CLOSE, Button::BTN1, Button::CLOSE}));
}

TEST_F(CommonOverlaysTest, LongMessagesAlignLeftAndEmptyIdsKeepTheResourceText) {
  VCommonMessageDialog* d = VCommonMessageDialog::CreateWithOneBtn(false, Record(), false);
  Frames(2);
  CommonMessageView* v = d->View();
  // Read from the resource before any content is set, to prove below that an empty id leaves it
  // untouched.
  std::string title = v->txtTitle->GetText();
  d->SetContent("", "short line", "", "", "");
  EXPECT_EQ(v->txtTitle->GetText(), title);
  EXPECT_EQ(v->messageLabel->Alignment(), engine::TextAnchor::MiddleCenter);
  std::string longText;
  // Forty repeats of 21 characters make 840, which cannot fit on one line; that is what switches
  // the label from centred to left-aligned.
  for (int i = 0; i < 40; ++i) longText += "many words that wrap ";
  d->SetContent("TID_TITLE", longText);
  EXPECT_EQ(v->txtTitle->GetText(), "TID_TITLE");  // no translation: the id itself
  EXPECT_EQ(v->messageLabel->Alignment(), engine::TextAnchor::MiddleLeft);
  // Text too tall for the label runs over its edge and is not cut off.
  EXPECT_EQ(v->messageLabel->GetVerticalOverflow(), engine::Text::VerticalOverflow::Overflow);

  d->SetImage0("no_such_image");  // missing sprite: shown, empty
  EXPECT_TRUE(Shown(v->images[0].Get()));
  // Showing the picture also tightens the message's line spacing to 0.8, even when the sprite was
  // not found.
  EXPECT_FLOAT_EQ(v->messageLabel->LineSpacing(), 0.8f);
}

TEST_F(CommonOverlaysTest, QuitYesKeepsTheBoxWhileTheAppExitsAndNoPopsIt) {
  std::vector<std::string> sent;
  auto* bus = VEventManager::Instance();
  // Both events go into one list so that their order can be checked: the notification request must
  // come before the quit event.
  listeners_.push_back(bus->Listen<NotificationEvents::TriggerNotification>([&](auto&) { sent.push_back("notify"); }));
  listeners_.push_back(bus->Listen<GameEvents::GameQuit>([&](auto&) { sent.push_back("quit"); }));
  VCommonMessageDialog::QuitGame();
  auto* box = dynamic_cast<VCommonMessageDialog*>(manager_->GetTop());
  ASSERT_NE(box, nullptr);
  Frames(30);
  CommonMessageView* v = box->View();
  EXPECT_EQ(v->txtTitle->GetText(), "TID_UI_INFOM");
  EXPECT_EQ(v->button1Label->GetText(), "TID_UI_YES");
  EXPECT_EQ(v->button2Label->GetText(), "TID_UI_NO");
  EXPECT_TRUE(Shown(v->images[0].Get()));
  ASSERT_NE(v->images[0]->GetSprite(), nullptr);
  v->buttonTwo1->Click();
  EXPECT_EQ(sent, (std::vector<std::string>{"notify", "quit"}));
  EXPECT_EQ(manager_->GetTop(), box);
  EXPECT_FALSE(box->IsClosing());
  // The second button is still live after Yes, and it is the one that closes the box.
  v->buttonTwo2->Click();
  EXPECT_TRUE(box->IsClosing());
}

TEST_F(CommonOverlaysTest, ASecondToastReplacesTheFirstAndOnlyTheLastCheckCloses) {
  // Audio has to run before the first toast, since the sounds are counted at the end.
  StartAudio();
  VCommonPromptLayer* layer = VCommonPromptLayer::Load();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->SortingOrder(), VUIManager::FLOAT_ORDER_PROMPT_TOP);
  EXPECT_FALSE(Shown(const_cast<engine::Image*>(layer->Background())));
  ASSERT_NE(layer->Effect(), nullptr);
  VEventManager::Instance()->Send(GameEvents::PromptShowText::Create("TID_FIRST"));
  EXPECT_EQ(layer->PromptLabel()->GetText(), "TID_FIRST");
  // A toast sent without a colour gets a white background, which leaves the sprite's own colours
  // unchanged.
  EXPECT_EQ(layer->Background()->GetColor(), (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(layer->IsAnimationPlaying("common_tips_appear"));
  Eng().StepSeconds(1);
  engine::Color red = engine::Color::FromRgba8(224, 64, 63);
  VEventManager::Instance()->Send(GameEvents::PromptShowText::Create("TID_SECOND", red));
  EXPECT_EQ(layer->PromptLabel()->GetText(), "TID_SECOND");
  EXPECT_EQ(layer->Background()->GetColor(), red);
  // The second toast came at 1 s and moved the close time back. The check belonging to the first
  // one must therefore leave the layer open at 1.75 s; otherwise the new text would vanish after
  // less than a second.
  Eng().StepSeconds(0.75);  // 1.75 s: the first check found the close time not reached
  EXPECT_FALSE(layer->IsAnimationPlaying("common_tips_disappear"));
  Eng().StepSeconds(0.8);  // 2.55 s
  EXPECT_TRUE(layer->IsAnimationPlaying("common_tips_disappear"));
  std::vector<std::string> sounds = SoundsPlayed();
  // Each toast plays its own sound, including the one that replaces a toast still on screen.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "tips"), 2);

  // Flying icons without a parent of their own go under the layer's effect node.
  FlyIcons icons;
  engine::GameObject* prefab = engine::GameObject::Create("CoinIcon");
  // The pool is added without a parent, so the icon has to fall back to the toast layer's node.
  icons.AddPool("COIN", prefab);
  engine::GameObject* icon = icons.FetchIcon("COIN");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(&icon->transform().Parent()->gameObject(), &layer->Effect()->gameObject());
}

TEST_F(CommonOverlaysTest, WaitingCountsRequestsAndForceOrTimeoutOrCloseEndIt) {
  // An empty message hides the label; it does not leave an old text visible.
  VMainWaitingDialog* w = VMainWaitingDialog::ShowWaiting(true, {}, false);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Shown(const_cast<engine::Text*>(w->Message())));
  // A second show reuses the same dialog and raises the count to 2, while its message and close
  // button replace the earlier settings.
  VMainWaitingDialog::ShowWaiting(true, "TID_WAIT", true);
  EXPECT_EQ(w->Message()->GetText(), "TID_WAIT");
  EXPECT_TRUE(Shown(w->CloseButton()));
  // The count goes from 2 to 1, so the overlay stays up for the request that is still waiting. The
  // next hide brings it to 0 and deactivates the object, which is kept for reuse.
  VMainWaitingDialog::HideWaiting();
  EXPECT_TRUE(w->gameObject().ActiveSelf());
  VMainWaitingDialog::HideWaiting();
  EXPECT_FALSE(w->gameObject().ActiveSelf());
  VMainWaitingDialog::HideWaiting();  // an unmatched hide stays at 0
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 0);

  VMainWaitingDialog::ShowWaiting();
  VMainWaitingDialog::ShowWaiting();
  // A forced hide drops both requests at once, so the count goes from 2 straight to 0.
  VMainWaitingDialog::HideWaiting(true);
  EXPECT_FALSE(w->gameObject().ActiveSelf());
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 0);

  // A later show cancels the time-out.
  int timeouts = 0;
  // The time-out is due at 10 s, but the show at 5 s cancels it. By the last check 11 s have
  // passed, so a surviving timer would have fired.
  VMainWaitingDialog::ShowWaiting()->SetTimeout(10, [&] { ++timeouts; });
  Eng().StepSeconds(5);
  VMainWaitingDialog::ShowWaiting();
  Eng().StepSeconds(6);
  EXPECT_EQ(timeouts, 0);
  EXPECT_TRUE(w->gameObject().ActiveSelf());
  // Two requests are open at this point. When the time-out fires it ends both, leaving a count of
  // 0, not 1.
  VMainWaitingDialog::CurrentDialog()->SetTimeout(2, [&] { ++timeouts; });
  Eng().StepSeconds(2.1);
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(w->gameObject().ActiveSelf());
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 0);

  int closes = 0;
  VMainWaitingDialog::ShowWaiting(false, {}, true)->SetCloseCallback([&] { ++closes; });
  // The click below still hides the overlay; just the callback is gone. A caller that wants it
  // must set it after the latest show.
  VMainWaitingDialog::ShowWaiting(false, {}, true);  // a new show forgets the close callback
  w->CloseButton()->Click();
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(w->gameObject().ActiveSelf());
  VMainWaitingDialog::ShowWaiting();
  // Here the callback is set on the latest show, so it survives and runs once, although two
  // requests were open.
  VMainWaitingDialog::ShowWaiting(false, {}, true)->SetCloseCallback([&] { ++closes; });
  w->CloseButton()->Click();  // the button resets the count of two
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 0);
}

TEST_F(CommonOverlaysTest, OnlyTheRecommendationBoxCloses) {
  std::vector<std::string> answers;
  // The answer arrives as a bool: true for the update button, false for the other one.
  VCommonMessageDialog* recommend =
      UpdatePrompts::ShowRecommendUpdate([&](bool update) { answers.push_back(update ? "update" : "no"); });
  ASSERT_NE(recommend, nullptr);
  Frames(30);
  CommonMessageView* v = recommend->View();
  EXPECT_EQ(v->txtTitle->GetText(), "TID_UI_UPDATE_NOW");
  EXPECT_EQ(v->button1Label->GetText(), "TID_UI_UPDATE");
  EXPECT_EQ(v->button2Label->GetText(), "TID_UI_NEXT_TIME");
  EXPECT_FALSE(Shown(v->buttonClose.Get()));
  // With no close button, the back key is ignored and the player has to choose.
  manager_->OnBackKey();
  EXPECT_FALSE(recommend->IsClosing());
  v->buttonTwo2->Click();
  EXPECT_TRUE(recommend->IsClosing());

  VCommonMessageDialog* force = UpdatePrompts::ShowForceUpdate([&] { answers.push_back("compel"); });
  Frames(30);
  EXPECT_EQ(force->SortingOrder(), 11000);
  // The forced box reports each press and stays open, so a player who returns from the store
  // without updating still finds it there. Two presses therefore give two "compel" entries.
  force->View()->buttonOne->Click();
  force->View()->buttonOne->Click();
  EXPECT_FALSE(force->IsClosing());
  EXPECT_EQ(answers, (std::vector<std::string>{"no", "compel", "compel"}));
}

// The remote configuration's forced update shows the interface's box (registered at the framework's
// start); its press opens the store through the platform and is tracked.
TEST_F(CommonOverlaysTest, ALoginReplyAskingForANewerAppShowsTheForcedUpdateBox) {
  // Both fakes are plugged in before the reply is handled, so that showing the box is tracked and
  // the store address is captured instead of opened.
  FakeTracking* tracking = PlugFake<FakeTracking>();
  RecordingPlatform* platform = PlugFake<RecordingPlatform>();
  // The minimum version arrives as a string and is made very large so that the running app counts
  // as too old.
  const engine::Json reply = engine::Json::parse(
      R"({"config_vals": {"min_version": "999999999", "googleplay_url": "https://store.example/app"}})");
  VRemoteConfigManager::HandleRemoteConfigs(&reply);
  Frames(30);
  auto* box = dynamic_cast<VCommonMessageDialog*>(manager_->GetOverlayTop());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->View()->txtTitle->GetText(), "TID_UI_UPDATE_NOW");
  box->View()->buttonOne->Click();
  EXPECT_EQ(platform->opened, std::vector<std::string>{"https://store.example/app"});
  std::vector<std::string> tracked;
  for (const TrackingEvent& e : tracking->events) tracked.push_back(TrackedLine(e));
  // The first entry is written when the box appears and the second when the button is pressed,
  // both with the type "compel".
  EXPECT_EQ(tracked, (std::vector<std::string>{"update_pop type=compel", "update_result type=compel result=update"}));
}

TEST_F(CommonOverlaysTest, AndroidQuitDialogSendsQuitOnYesAndPopsOnNoOrBack) {
  int quits = 0;
  listeners_.push_back(VEventManager::Instance()->Listen<GameEvents::GameQuit>([&](auto&) { ++quits; }));
  // The dialog is built on a plain test resource, so OnYes is called directly and not through a
  // button.
  auto* d = manager_->PushDialog<VMainAndroidQuitDialog>("UiTests/Plain_Dialog");
  ASSERT_NE(d, nullptr);
  Frames(30);
  d->OnYes();
  EXPECT_EQ(quits, 1);
  // Yes sends the quit event but leaves the dialog open; going back closes it without sending
  // another.
  EXPECT_FALSE(d->IsClosing());
  manager_->OnBackKey();
  EXPECT_TRUE(d->IsClosing());
}

// The desktop opener takes plain https addresses only; the store address comes from a server reply.
TEST(SystemOpenerTest, OnlyPlainHttpsAddressesAreOpened) {
  for (const char* good : {"https://store.example/app?id=1", "https://a.b"}) EXPECT_TRUE(device::IsOpenableUrl(good)) << good;
  for (const char* bad : {"", "http://store.example", "https://", "https:///etc/passwd", "file:///etc/passwd",
                          "https://a.b/ --new-window", "https://a.b/\n", "javascript:alert(1)", "-https://a.b"})
    EXPECT_FALSE(device::IsOpenableUrl(bad)) << bad;
}

}  // namespace
}  // namespace ui_testing

