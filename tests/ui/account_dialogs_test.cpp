// The account dialogs: the progress choice answers one tap until it is reset, the confirmation shows
// the picked side and closes after its one answer, the conflict notice shows once and runs the first
// action only; the back key answers nothing on the first two and runs the notice's action. Pictures
// of each are written to $QUILL_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/offscreen_renderer.h"
#include "engine/world/frame_renderer.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localization_manager.h"
#include "ui/dialogs/account_dialogs.h"
#include "ui/ui_stack_fixture.h"

namespace {

// Builds two saves that differ in both level and coins, so a text taken from the wrong side shows
// up in every comparison: level 8 with 1250 coins for this device, level 23 with 480 for the
// cloud. The local one is also made the current record, which is how a dialog that is handed just
// the cloud save can still show both. Tests open a dialog, read its view's texts, press its
// buttons and step time to let it close.
class AccountDialogsTest : public ui_testing::UiStackTest {
 protected:
  // The level and title expectations depend on this setup: the tables of group 0 give the highest
  // level, and the English texts give the titles compared below.
  AccountDialogsTest() {
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    VLocalizationManager& texts = *VLocalizationManager::Instance();
    texts.Init();
    texts.SetCurrentLang("EN");
    local_ = Record(8, 1250);
    cloud_ = Record(23, 480);
    VUserDataLogic::Context().record = local_.get();
  }
  // The context holds a plain pointer into local_. This body runs before the members are
  // destroyed, so the pointer is dropped while the record still exists.
  ~AccountDialogsTest() override { VUserDataLogic::Context().record = nullptr; }

  static std::unique_ptr<UserData> Record(int level, int64_t coins) {
    auto record = std::make_unique<UserData>(RecordEnvironment{});
    record->Init();
    record->Members().level = level;
    record->SetItemCount(ItemType::COIN, coins, "test");
    return record;
  }
  // The half second passes even when no picture is wanted, so a test runs with the same timing
  // whether or not the directory is set.
  void Shoot(const char* name) {
    Seconds(0.5);
    const char* dir = std::getenv("QUILL_SCREENSHOT_DIR");
    if (!dir) return;
    engine::OffscreenRenderer target(1080, 1920);
    engine::FrameRenderer::RenderFrame(Eng().GetScene(), target);
    EXPECT_TRUE(target.WritePng(std::filesystem::path(dir) / name));
  }
  static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "<none>"; }

  std::unique_ptr<UserData> local_, cloud_;
};

TEST_F(AccountDialogsTest, LevelTextIsGroupAndPlaceCappedAtTheHighestLevel) {
  const int highest = VTableUtil::MaxLevelID();
  ASSERT_GT(highest, 9);
  // Levels come in groups of three, counted from 1, hence the minus one before dividing. Level 8
  // gives 7 / 3 + 1 = 3 and 7 % 3 + 1 = 2, shown as "3-2"; level 23 gives "8-2". The later tests
  // rely on these two.
  const std::string top = std::to_string((highest - 1) / 3 + 1) + "-" + std::to_string((highest - 1) % 3 + 1);
  // The values sit on both sides of a group's edge (3 and 4), and the last entry lies 40 past the
  // highest level yet expects the highest level's text.
  const std::pair<int, std::string> cases[] = {{1, "1-1"}, {3, "1-3"}, {4, "2-1"}, {7, "3-1"}, {9, "3-3"},
                                               {highest, top}, {highest + 40, top}};
  for (const auto& [level, shown] : cases) {
    local_->Members().level = level;
    EXPECT_EQ(account_dialogs::LevelText(*local_), shown) << level;
  }
}

TEST_F(AccountDialogsTest, TheChoiceShowsBothSavesAndReportsOneTapUntilReset) {
  std::vector<int> taps;
  VMainDataChangeDialog* d =
      VMainDataChangeDialog::Show(*cloud_, [&](VMainDataChangeDialog*, int index) { taps.push_back(index); });
  ASSERT_NE(d, nullptr);
  DataChangeView* v = d->View();
  ASSERT_EQ(v->txtLevel.size(), 2u);
  ASSERT_EQ(v->buttons.size(), 2u);
  // Index 0 of the texts is the local save, read from the current record; index 1 is the cloud
  // save passed to Show. The buttons do not follow that order, so an index must not be carried
  // over from one list to the other.
  EXPECT_EQ(Text(v->txtLevel[0]), "3-2");
  EXPECT_EQ(Text(v->txtCoin[0]), "1250");
  EXPECT_EQ(Text(v->txtLevel[1]), "8-2");
  EXPECT_EQ(Text(v->txtCoin[1]), "480");
  Shoot("account_choice.png");

  TapOn(v->buttons[0].Get());  // the cloud card's button
  // A different button pressed after the first answer is dropped too: the lock covers the whole
  // dialog, not one button.
  v->buttons[1]->Click();
  EXPECT_EQ(taps, std::vector<int>({0}));
  manager_->OnBackKey();  // an answer is required
  Seconds(1);
  EXPECT_EQ(manager_->GetOverlayTop(), d);
  // Reset makes the same open dialog accept one more tap, so the list grows from {0} to {0, 1}.
  d->Reset();
  v->buttons[1]->Click();
  EXPECT_EQ(taps, std::vector<int>({0, 1}));
}

TEST_F(AccountDialogsTest, TheConfirmationShowsThePickedSideAndClosesAfterOneAnswer) {
  struct Case {
    bool isServer, bindNew;
    const char* title;
  };
  // For the cloud side bindNew picks between a question and the plain name as title; the device
  // side is checked with bindNew false.
  for (const Case c : {Case{true, true, "Use the saved progress?"}, Case{true, false, "Cloud"},
                       Case{false, false, "This device"}}) {
    std::vector<int> answers;
    // The record passed in must match isServer, because the flag selects the panel and the text
    // fields while the record supplies the numbers.
    UserData& shown = c.isServer ? *cloud_ : *local_;
    VMainDataConfirmDialog* d = VMainDataConfirmDialog::Show(
        c.isServer, shown, KivSDK::CredentialType::DEVICE, [&](int i, VMainDataConfirmDialog*) { answers.push_back(i); },
        c.bindNew);
    ASSERT_NE(d, nullptr);
    DataConfirmView* v = d->View();
    EXPECT_EQ(v->remoteBG->ActiveSelf(), c.isServer);
    EXPECT_EQ(v->localBG->ActiveSelf(), !c.isServer);
    EXPECT_EQ(Text(v->txtProgress), c.title);
    EXPECT_EQ(Text(v->txtDesc), "Choose which progress to keep.");
    EXPECT_EQ(Text(c.isServer ? v->txtLevelServer : v->txtLevelLocal), c.isServer ? "8-2" : "3-2");
    EXPECT_EQ(Text(c.isServer ? v->txtCoinServer : v->txtCoinLocal), c.isServer ? "480" : "1250");
    if (c.isServer && c.bindNew) Shoot("account_confirm_cloud.png");
    if (!c.isServer) Shoot("account_confirm_local.png");
    manager_->OnBackKey();
    Seconds(1);
    EXPECT_EQ(manager_->GetOverlayTop(), d) << "the back key answered the confirmation";
    // The picked side's own button answers first, 0 for the cloud and 1 for the device. The press
    // on button 0 that follows must add nothing, which in the device case also shows that the
    // other button is locked.
    v->buttons[c.isServer ? 0 : 1]->Click();
    v->buttons[0]->Click();
    EXPECT_EQ(answers, std::vector<int>({c.isServer ? 0 : 1}));
    // Closing takes time. Waiting until no overlay is left also gives the next case an empty
    // stack.
    Seconds(1);
    EXPECT_EQ(manager_->OverlayDialogCount(), 0);
  }
  // A device credential has no platform name, so callers get an empty string for it.
  EXPECT_EQ(VMainDataConfirmDialog::GetPlatformName(KivSDK::CredentialType::APPLE), "Apple ID");
  EXPECT_EQ(VMainDataConfirmDialog::GetPlatformName(KivSDK::CredentialType::DEVICE), "");
}

TEST_F(AccountDialogsTest, TwoConflictsShowOneNoticeWhoseButtonsRunTheFirstActionOnce) {
  int first = 0, second = 0;
  VAccountConflictDialog::Show([&] { ++first; });
  // A request made while a notice is up is dropped entirely: it neither stacks a second dialog nor
  // replaces the first action, as the counts of 1 and 0 below confirm.
  VAccountConflictDialog::Show([&] { ++second; });
  EXPECT_EQ(manager_->OverlayDialogCount(), 1);
  auto* d = dynamic_cast<VAccountConflictDialog*>(manager_->GetOverlayTop());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->View()->texts[0]->GetText(),
            "Your progress was changed on another device. Sign in again to keep playing.");
  Shoot("account_conflict.png");
  // Both buttons are pressed before any time passes, so the notice is still closing when the
  // second press arrives and has to ignore it.
  d->View()->buttons[1]->Click();
  d->View()->buttons[0]->Click();
  Seconds(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // The showing flag must be cleared along with the dialog; if it stayed set, the next Show would
  // be swallowed as a duplicate.
  EXPECT_FALSE(VAccountConflictDialog::IsShowing());
  EXPECT_EQ(manager_->OverlayDialogCount(), 0);

  // The back key runs the action like the buttons; afterwards a new notice shows again.
  VAccountConflictDialog::Show([&] { ++second; });
  manager_->OnBackKey();
  Seconds(1);
  EXPECT_EQ(second, 1);
  VAccountConflictDialog::Show([&] { ++second; });
  EXPECT_TRUE(VAccountConflictDialog::IsShowing());
}

}  // namespace
