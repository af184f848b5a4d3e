// Offscreen 1080 x 1920 pictures of the invite and reminder dialogs and of the settings with their
// invite row, for a person to check by eye. Written to $QUILL_SCREENSHOT_DIR (the temporary folder
// without it); each must have drawn something.
#include <cstdlib>
#include <filesystem>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_frame.h"
#include "foundation/core/main_thread_runner.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localization_manager.h"
#include "platform/notification/notification_dialogs.h"
#include "platform/share/share_dialogs.h"
#include "support/engine_fixture.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace {

namespace fs = std::filesystem;

// Reads the environment on each call and makes the folder with its missing parents. An existing
// folder is no error, so Shoot can ask for the path again for each picture.
fs::path OutputDir() {
  const char* dir = std::getenv("QUILL_SCREENSHOT_DIR");
  fs::path out = dir ? fs::path(dir) : fs::temp_directory_path() / "quillmere_share_dialogs";
  fs::create_directories(out);
  return out;
}

// Sets up tables, texts and dialogs, then points the UI frame at an offscreen target of the size
// of the pictures.
class ShareScreenshotTest : public testing_support::EngineTest {
 protected:
  ShareScreenshotTest() {
    VMainThreadRunner::Init();
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    VTableUtil::OnTableLoaded();
    VLocalizationManager::Instance()->Init();
    ui::InitUiFramework();
    platform::InitShareDialogs();
    platform::InitNotificationDialogs();
    manager = VUIManager::LoadRoot();
    // The frame gets a bare pointer while the fixture owns the renderer, so the target must stay
    // alive for as long as the frame may draw into it.
    target = std::make_unique<engine::OffscreenRenderer>(1080, 1920);
    EXPECT_TRUE(target->IsValid());
    engine::UiFrame::Get().SetTarget(target.get());
  }
  // The destructor body runs before the members are destroyed, so the frame lets go of the
  // renderer while it still exists.
  ~ShareScreenshotTest() override { engine::UiFrame::Get().SetTarget(nullptr); }

  // Runs one second of engine time before writing, so that what was just pushed gets frames to
  // draw in. A failed ASSERT here leaves Shoot but not the calling test, which goes on to the next
  // dialog.
  void Shoot(const std::string& name) {
    Eng().StepSeconds(1.0);
    const fs::path file = OutputDir() / (name + ".png");
    ASSERT_TRUE(target->WritePng(file)) << file;
    // PNG packs a picture of one flat colour into far fewer than 20000 bytes, so the size tells a
    // drawn dialog from a blank one without comparing pixels.
    EXPECT_GT(fs::file_size(file), 20000u) << name << " looks empty";
  }

  VUIManager* manager = nullptr;
  std::unique_ptr<engine::OffscreenRenderer> target;
};

TEST_F(ShareScreenshotTest, TheFiveDialogsAndTheSettings) {
  ASSERT_NE(manager->PushDialog<MainShareDetailDialog>(MainShareDetailDialog::kAssetName), nullptr);
  Shoot("share_detail");
  // Closed before the next push, so that one dialog does not end up in the picture of the next.
  manager->GetTop()->CloseDialog();
  auto* success = manager->PushDialog<ShareSuccessDialog>(ShareSuccessDialog::kAssetName);
  ASSERT_NE(success, nullptr);
  // This dialog is filled by an explicit SetUp call after the push, so it has to come before the
  // picture.
  success->SetUp();
  Shoot("share_success");
  success->CloseDialog();
  ASSERT_NE(manager->PushDialog<ShareRewardDialog>(ShareRewardDialog::kAssetName), nullptr);
  Shoot("share_reward");
  manager->GetTop()->CloseDialog();
  ASSERT_NE(MainNotificationDialog::Show("TID_CODE_NOTIFICATION_DESC_4", std::nullopt), nullptr);
  Shoot("notification_offer");
  manager->GetTop()->CloseDialog();
  ASSERT_NE(MainNotificationGuideDialog::Show(), nullptr);
  Shoot("notification_guide");
  manager->GetTop()->CloseDialog();
  ASSERT_NE(manager->PushDialog<VGameDialogBase>("Main_Settings_Dialog"), nullptr);
  Shoot("settings_with_invite");
}

}  // namespace
