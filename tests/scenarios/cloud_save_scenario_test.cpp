// Two data folders against the account server tool on loopback: the first plays and its change
// reaches the server; the second folder's device joins that account (the tool's `link`) and starts as a
// new player, whose own first save makes both changed: the player picks the cloud and plays on with the
// first folder's progress, the replaced record kept beside. A picture of the choice over the game goes to
// $QUILL_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include "account_server.h"
#include "account_store.h"
#include "device/install_id.h"
#include "engine/assets/streaming_assets.h"
#include "engine/io/settings.h"
#include "flow_fixture.h"
#include "foundation/context/game_context.h"
#include "foundation/persist/json_text.h"
#include "gamedata/tables/global_values.h"
#include "support/loopback.h"
#include "support/worker_wait.h"
#include "ui/common/message_dialog.h"
#include "ui/dialogs/account_dialogs.h"

namespace {

using testing_support::PumpUntil;

class CloudSaveScenario : public flow_testing::FlowScenario {
 protected:
  CloudSaveScenario() : store_(stateDir_.Path() / "accounts.json"), server_(store_, 0, [](const std::string&) {}) {}
  ~CloudSaveScenario() override {
    // The game's connections close before the server stops, so it does not wait on them; the fixture
    // ends on an engine of its own.
    SwitchFolder(dataDir_.Path(), [this] { server_.Stop(); });
  }
  void StartAgainst() {
    // As the --config file names it; the project's address is read when the context is made.
    Eng().GetSettings().Set("account_server", server_.Url());
    KivSDK::GameContext::Current().Project().AccountServer = server_.Url();
    Start();
  }
  // A new engine on `folder`, as the program started with another data folder.
  void SwitchFolder(const std::filesystem::path& folder, const std::function<void()>& whileStopped = nullptr) {
    StopJournal();
    runtime_ = nullptr;
    engine_.reset();
    if (whileStopped) whileStopped();
    engine::EngineOptions o;
    o.manualClock = true;
    o.dataDir = folder;
    o.resourcesDir = QUILL_RESOURCE_DIR;
    engine_ = std::make_unique<engine::Engine>(o);
    testing_support::AwaitWorkersEachFrame(*engine_);
    engine::StreamingAssets::Get().SetRoot(QUILL_STREAMING_ASSETS_DIR);
  }
  std::string LoginLines() {
    std::string out = "\n";
    for (const auto& line : log_.Lines())
      if (line.text.find("ogin") != std::string::npos || line.text.find("Network") != std::string::npos ||
          line.text.find("ccount") != std::string::npos || line.text.find("HTTP") != std::string::npos ||
          line.text.find("logic") != std::string::npos || line.text.find("ail") != std::string::npos)
        out += line.text + "\n";
    return out;
  }
  bool LoggedIn() { return VGlobalValues::Current().LoginState == LoginState::LOGIN_SUCCESS; }
  std::string CloudText(const std::string& account) {
    std::optional<engine::Json> file = store_.File(account);
    return file ? JsonText::Print(*file) : std::string();
  }
  // The topmost T, also under a tutorial guide that opened over it.
  template <class T>
  T* Top() {
    VUIManager* manager = VUIManager::Instance();
    if (T* overlay = dynamic_cast<T*>(manager->GetOverlayTop())) return overlay;
    for (int i = manager->DialogCount() - 1; i >= 0; --i)
      if (T* dialog = dynamic_cast<T*>(manager->FindDialogByIndex(i))) return dialog;
    return nullptr;
  }

  testing_support::TempDir stateDir_, secondFolder_;
  account_server::AccountStore store_;
  account_server::AccountServer server_;
};

TEST_F(CloudSaveScenario, ASecondFolderLinkedToTheAccountChoosesTheFirstsProgress) {
  // The first folder: a new player signs in; a change reaches the cloud within seconds.
  StartAgainst();
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return LoggedIn(); }, 30)) << "no login" << LoginLines();
  const std::string first = device::ReadOrCreateInstallId(dataDir_.Path() / "install_id");
  const std::string account = store_.Login({{"type", "Device"}, {"device_id", first}}).accountId;
  ASSERT_FALSE(account.empty());
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return !CloudText(account).empty(); }, 30)) << "no first upload";
  const std::string before = CloudText(account);
  Record().UnlockLevel(14);
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return CloudText(account) != before; }, 30)) << "the change was not uploaded";
  ASSERT_EQ(Record().Level(), 14);

  // The second folder joins the account and starts as a new player.
  const std::string second = device::ReadOrCreateInstallId(secondFolder_.Path() / "install_id");
  ASSERT_NE(second, first);
  ASSERT_TRUE(store_.LinkDevice(second, account));
  SwitchFolder(secondFolder_.Path());
  StartAgainst();
  // Its own new save counts as a change too: the player chooses, and picks the cloud.
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return Top<VMainDataChangeDialog>() != nullptr; }, 30))
      << "no choice" << LoginLines();
  EXPECT_EQ(Record().Level(), 1) << "applied before the choice";
  // The new player's first guide opens over it on level 1; the choice waits under the guide.
  engine::Ref<VMainDataChangeDialog> choice(Top<VMainDataChangeDialog>());
  Frames(40);  // its opening clip
  ASSERT_TRUE(choice) << "the choice closed without an answer";
  flow_testing::Screenshot(Eng(), "account_choice_over_game.png");
  choice->View()->buttons[0]->Click();
  ASSERT_NE(Top<VMainDataConfirmDialog>(), nullptr);
  Top<VMainDataConfirmDialog>()->View()->buttons[0]->Click();
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return LoggedIn() && Record().Level() == 14; }, 30)) << LoginLines();

  EXPECT_TRUE(std::filesystem::exists(secondFolder_.Path() / "data.replaced"));
}

}  // namespace
