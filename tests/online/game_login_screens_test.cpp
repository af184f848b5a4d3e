// The login flow's questions on the real dialog stack: the cloud notice waits for its button (the back
// key does nothing), the progress choice goes back and forth with its confirmation until one choice is
// confirmed, a switch is confirmed or declined, and the waiting overlay is drawn while asked for.
// Pictures go to $QUILL_SCREENSHOT_DIR when it is set.
#include "online/account/game_login_screens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/offscreen_renderer.h"
#include "engine/world/frame_renderer.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/localization_manager.h"
#include "support/engine_fixture.h"
#include "ui/common/message_dialog.h"
#include "ui/common/waiting_dialog.h"
#include "ui/dialogs/account_dialogs.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace {

using Merge = KivSDK::VersionMap::MergeResult;

// Runs the login questions on a loaded UI root, with two records that differ in both level and
// coins (5 and 300 here, 12 and 90 in the cloud), so a panel filled from the wrong record shows a
// wrong text.
class GameLoginScreensTest : public testing_support::EngineTest {
 protected:
  // Tables and the English texts are loaded before any dialog opens, because the tests compare
  // labels with literal English strings. The logic context only borrows the local record; local_
  // keeps owning it.
  GameLoginScreensTest() {
    ui::InitUiFramework();
    ui_ = VUIManager::LoadRoot();
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    VLocalizationManager::Instance()->Init();
    VLocalizationManager::Instance()->SetCurrentLang("EN");
    local_ = Record(5, 300);
    cloud_ = Record(12, 90);
    VUserDataLogic::Context().record = local_.get();
  }
  // The body of a destructor runs before the members are destroyed, so the context lets go of the
  // record while local_ still holds it.
  ~GameLoginScreensTest() override { VUserDataLogic::Context().record = nullptr; }

  static std::unique_ptr<UserData> Record(int level, int64_t coins) {
    auto record = std::make_unique<UserData>(RecordEnvironment{});
    record->Init();
    record->Members().level = level;
    record->SetItemCount(ItemType::COIN, coins, "test");
    return record;
  }
  void Seconds(double s) { Eng().StepSeconds(s); }
  // Time advances by half a second even when no picture is wanted, so a test runs through the same
  // steps with and without the directory set.
  void Shoot(const char* name) {
    Seconds(0.5);
    const char* dir = std::getenv("QUILL_SCREENSHOT_DIR");
    if (!dir) return;
    engine::OffscreenRenderer target(1080, 1920);
    engine::FrameRenderer::RenderFrame(Eng().GetScene(), target);
    EXPECT_TRUE(target.WritePng(std::filesystem::path(dir) / name));
  }
  // Null when no overlay is open or the top one is of another type, so a non-null result also
  // proves which dialog is in front.
  template <class T>
  T* Top() {
    return dynamic_cast<T*>(ui_->GetOverlayTop());
  }

  VUIManager* ui_ = nullptr;
  GameLoginScreens screens_;
  std::unique_ptr<UserData> local_, cloud_;
};

TEST_F(GameLoginScreensTest, TheCloudNoticeWaitsForItsButton) {
  int next = 0;
  screens_.ShowCloudNotice([&] { ++next; });
  auto* box = Top<VCommonMessageDialog>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->View()->messageLabel->GetText(), "Your saved progress was restored from the cloud.");
  EXPECT_FALSE(box->View()->buttonClose->gameObject().ActiveSelf());
  Shoot("account_cloud_notice.png");
  // The second that follows gives a closing dialog time to go. The same pointer on top afterwards
  // shows that the notice stayed, not that a new one replaced it.
  ui_->OnBackKey();
  Seconds(1);
  EXPECT_EQ(next, 0);
  EXPECT_EQ(Top<VCommonMessageDialog>(), box);
  box->View()->buttonOne->Click();
  // Clicked twice with no time in between: the first click must already settle the notice, or the
  // continuation would run twice and next would be 2.
  box->View()->buttonOne->Click();
  Seconds(1);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(ui_->OverlayDialogCount(), 0);
}

TEST_F(GameLoginScreensTest, TheChoiceGoesBackAndForthUntilOneIsConfirmed) {
  std::vector<Merge> confirmed;
  screens_.ChooseSave(*cloud_, [&](Merge m) { confirmed.push_back(m); });
  auto* choice = Top<VMainDataChangeDialog>();
  ASSERT_NE(choice, nullptr);
  choice->View()->buttons[0]->Click();  // cloud
  auto* confirm = Top<VMainDataConfirmDialog>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->View()->remoteBG->ActiveSelf());
  // Level 12 is shown as "4-3" and level 5 further down as "2-2", which fits groups of three
  // levels: 12 is the third of the fourth group, 5 the second of the second.
  EXPECT_EQ(confirm->View()->txtLevelServer->GetText(), "4-3");
  ui_->OnBackKey();  // an answer is required
  Seconds(1);
  EXPECT_EQ(Top<VMainDataConfirmDialog>(), confirm);
  confirm->View()->buttons[1]->Click();  // back to the choice
  Seconds(1);
  // The choice dialog stayed open beneath the confirmation, so going back uncovers the same
  // object, and its buttons can be used again.
  EXPECT_EQ(Top<VMainDataChangeDialog>(), choice);
  EXPECT_TRUE(confirmed.empty());

  choice->View()->buttons[1]->Click();  // this device
  // Fetched anew, since the earlier confirmation was closed by going back and the old pointer must
  // not be used.
  confirm = Top<VMainDataConfirmDialog>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->View()->localBG->ActiveSelf());
  EXPECT_EQ(confirm->View()->txtLevelLocal->GetText(), "2-2");
  EXPECT_EQ(confirm->View()->txtCoinLocal->GetText(), "300");
  confirm->View()->buttons[0]->Click();
  Seconds(1);
  // Exactly one entry: the cloud choice that was backed out of never reached the callback.
  EXPECT_EQ(confirmed, std::vector<Merge>({Merge::USE_LOCAL}));
  EXPECT_EQ(ui_->OverlayDialogCount(), 0) << "both dialogs close";
}

TEST_F(GameLoginScreensTest, ASwitchIsConfirmedOrDeclinedOnce) {
  // Button 0 accepts and button 1 declines. Each round clicks one and then at once the other, so
  // with index 1 the answers must be {false} alone, the late click on button 0 being ignored.
  for (int index : {0, 1}) {
    std::vector<bool> answers;
    screens_.ConfirmSwitch(*cloud_, [&](bool yes) { answers.push_back(yes); });
    auto* confirm = Top<VMainDataConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->View()->txtProgress->GetText(), "Use the saved progress?");
    confirm->View()->buttons[index]->Click();
    confirm->View()->buttons[1 - index]->Click();
    Seconds(1);
    EXPECT_EQ(answers, std::vector<bool>({index == 0}));
    EXPECT_EQ(ui_->OverlayDialogCount(), 0);
  }
}

TEST_F(GameLoginScreensTest, TheWaitingOverlayIsDrawnWhileAskedFor) {
  screens_.ShowWaiting();
  ASSERT_NE(VMainWaitingDialog::CurrentDialog(), nullptr);
  EXPECT_TRUE(VMainWaitingDialog::CurrentDialog()->gameObject().ActiveInHierarchy());
  Shoot("account_waiting.png");
  screens_.HideWaiting();
  Seconds(0.5);
  // One show and one hide must bring the depth back to zero; a remainder would mean that a request
  // for the overlay is still counted.
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 0);
}

}  // namespace
