// The login flow against the account server on loopback, with the save loop running: a new device, a
// cloud save ahead (nothing applied before the notice's button), both saves changed (the player's
// choice), an unreadable cloud file, a refused save, and the binding of a social account with its
// account switch confirmed, declined and refused.
#include "online/account/login_logic.h"

#include <gtest/gtest.h>

#include "account_server.h"
#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "foundation/context/game_context.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_start_event.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/record/user_data_logic.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using account_server::Fault;
using KivSDK::CredentialType;
using KivSDK::Network;
using Merge = KivSDK::VersionMap::MergeResult;
using testing_support::PumpUntil;

class Rules : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 100; }
  int MaxLevelID() const override { return 30; }
};

// Holds each question until the test answers it.
class FakeScreens : public ILoginScreens {
 public:
  // The callback is stored and not run, so a non-empty notice tells a test both that the screen
  // was asked for and that its button is still unpressed.
  void ShowCloudNotice(std::function<void()> onNext) override { notice = std::move(onNext); }
  void ChooseSave(UserData& cloud, std::function<void(Merge)> onConfirmed) override {
    cloudScore = cloud.Score();
    choice = std::move(onConfirmed);
  }
  void ConfirmSwitch(UserData& other, std::function<void(bool)> onAnswer) override {
    cloudScore = other.Score();
    confirm = std::move(onAnswer);
  }
  void ShowAccountConflict(std::function<void()> action) override {
    // Running the stored action does not empty it, so after the first dialog this fake ignores
    // further ones until a test clears the member.
    if (conflict) return;  // one at a time
    ++conflicts;
    conflict = std::move(action);
  }
  void ShowWaiting() override { waiting = true; }
  void HideWaiting() override { waiting = false; }
  void ShowBindReward(CredentialType, std::function<void()>) override { ++rewards; }

  std::function<void()> notice, conflict;
  std::function<void(Merge)> choice;
  std::function<void(bool)> confirm;
  int cloudScore = -1, conflicts = 0, rewards = 0;
  bool waiting = false;
};

class LoginFlowTest : public testing_support::EngineTest {
 protected:
  LoginFlowTest() : server_(store_, 0, [](const std::string&) {}) {
    KivSDK::ProjectInfo& project = KivSDK::GameContext::Current().Project();
    project.ProjectId = "quill_mere";
    project.AccountServer = server_.Url();
    // Read before NewRecord, which copies it into the record's environment; the other way round
    // the record would carry an empty device id.
    device_ = Network::DeviceId();
    record_ = NewRecord();
    auto& bus = *VEventManager::Instance();
    // Each listener turns its event into one short text in events_, so a test can compare what was
    // sent, and in which order, with a single list.
    listeners_.push_back(bus.Listen<GameEvents::LoginFinished>([this](GameEvents::LoginFinished& e) {
      events_.push_back(std::string("LoginFinished(") + (e.loginWithLocal ? "local" : "cloud") + ")");
    }));
    listeners_.push_back(bus.Listen<GameEvents::OnApplyOtherUserData>([this](auto&) { events_.push_back("Apply"); }));
    listeners_.push_back(bus.Listen<GameEvents::BackToMainDialog>([this](auto&) { events_.push_back("BackToMain"); }));
    listeners_.push_back(bus.Listen<GameEvents::BindSocialFinished>([this](GameEvents::BindSocialFinished& e) {
      events_.push_back(std::string("Bind(") + (e.success ? "true" : "false") + ")");
    }));
    listeners_.push_back(bus.Listen<VSocial::SocialLogout>([this](VSocial::SocialLogout& e) {
      events_.push_back("Logout(" + std::to_string(static_cast<int>(e.type)) + ")");
    }));
    listeners_.push_back(bus.Listen<GameEvents::PromptShowText>([this](GameEvents::PromptShowText& e) {
      events_.push_back(e.text);
    }));
  }
  ~LoginFlowTest() override {
    // The callbacks write into events_, so they are let go first. The engine follows while the
    // record, the screens and the server its components work with still exist, and the server
    // stops last.
    listeners_.clear();
    engine_.reset();
    server_.Stop();
  }

  // Builds a fresh record with the same rules and device id each time: the device's own, those the
  // login asks for, and one that rereads the disk.
  std::unique_ptr<UserData> NewRecord() {
    RecordEnvironment env;
    env.rules = &rules_;
    env.deviceId = device_;
    env.groupId = [] { return 1; };
    auto record = std::make_unique<UserData>(std::move(env));
    record->Init();
    return record;
  }
  // The contexts are filled before the components are added and GameStart is sent, since that
  // event sets the login going: the state is CONNECTING as soon as this returns. Whatever the
  // first login should meet has to be in place before the call.
  void Start() {
    UserDataLogicContext& save = VUserDataLogic::Context();
    save.record = record_.get();
    save.network = &Network::Get();
    LoginLogicContext& login = VLoginLogic::Context();
    login.record = record_.get();
    login.newRecord = [this] { return NewRecord(); };
    login.screens = screens_;
    // The Facebook text is the same one the binding test registers in the store for another
    // account, which is how that credential comes to be taken. Other types get the Apple text.
    login.socialToken = [](CredentialType type) { return type == CredentialType::FACEBOOK ? "fb-token" : "apple-token"; };
    login.remoteConfigs = [this](const engine::Json*) { ++remoteConfigs_; };
    engine::GameObject* root = engine::GameObject::Create("Logic");
    root->AddComponent<VUserDataLogic>();
    logic_ = root->AddComponent<VLoginLogic>();
    VEventManager::Instance()->Send(GameEvents::GameStart::Create(nullptr));
  }
  LoginState State() { return VGlobalValues::Current().LoginState; }
  bool Pump(const std::function<bool()>& done) { return PumpUntil(Eng(), done); }
  // An account that another device saved `file` into, with this device pointed at it.
  std::string CloudAccount(const engine::Json& file) {
    // The account comes into being through the other device's login, so the file has an owner
    // before this device is linked to it. Call this before Start, or the first login would run
    // without the link.
    std::string id = store_.Login({{"type", "Device"}, {"device_id", "other-device"}}).accountId;
    EXPECT_TRUE(store_.SaveFile(id, file));
    EXPECT_TRUE(store_.LinkDevice(device_, id));
    return id;
  }
  // The version map is left to the caller because its counters, held against the record's own,
  // decide whether the cloud save is ahead, both saves changed, or the file is unreadable.
  engine::Json CloudFile(int score, engine::Json verMap) {
    return {{"data_id", "1"}, {"user_id", ""}, {"ver_map", std::move(verMap)}, {"data", {{"score", score}, {"create_version", 10}}}};
  }
  // Both a missing file and a file without a score give -1, a value no test saves, so waits can
  // poll this before the first upload has arrived.
  int StoredScore(const std::string& account) {
    std::optional<engine::Json> file = store_.File(account);
    return file ? (*file)["data"].value("score", -1) : -1;
  }

  // Members are built from top to bottom and destroyed in reverse: the rules outlive the record
  // that points at them, and the store exists before the server that is built on it.
  Rules rules_;
  account_server::AccountStore store_;
  account_server::AccountServer server_;
  std::string device_;
  std::unique_ptr<UserData> record_;
  std::shared_ptr<FakeScreens> screens_ = std::make_shared<FakeScreens>();
  VLoginLogic* logic_ = nullptr;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
  std::vector<std::string> events_;
  int remoteConfigs_ = 0;
};

TEST_F(LoginFlowTest, ANewDeviceKeepsItsSaveAndUploadsItWithinFiveSeconds) {
  record_->SetScore(12);
  Start();
  EXPECT_EQ(State(), LoginState::CONNECTING);
  ASSERT_TRUE(Pump([&] { return State() == LoginState::LOGIN_SUCCESS; }));
  EXPECT_EQ(events_, std::vector<std::string>{"LoginFinished(local)"});
  EXPECT_EQ(remoteConfigs_, 1) << "the reply goes to the remote configuration after the flow";
  const std::string account = logic_->GetAccountId();
  ASSERT_FALSE(account.empty());
  EXPECT_EQ(record_->UserId(), account);
  ASSERT_TRUE(Pump([&] { return StoredScore(account) == 12; })) << "the change reaches the server";
  EXPECT_GE(record_->GetVersionMap().GetVersion(), 2) << "settled one above the largest, then raised";
  EXPECT_FALSE(log_.Contains(device_));
}

TEST_F(LoginFlowTest, ACloudSaveAheadIsAppliedOnlyAtTheNoticesButton) {
  // Another device moved on; this device's own cloud counter is not behind its local one.
  const std::string account = CloudAccount(CloudFile(77, {{"other-device", 5}, {device_, 10}}));
  Eng().GetPrefs().SetString("player.switch", "on");
  record_->SetScore(3);
  Start();
  ASSERT_TRUE(Pump([&] { return bool(screens_->notice); }));
  // Six seconds take the save loop past its five-second period, so an upload that ignored the
  // notice would have reached the server by now.
  Eng().StepSeconds(6);
  EXPECT_EQ(State(), LoginState::CONNECTING) << "the notice holds the login";
  EXPECT_EQ(record_->Score(), 3);
  EXPECT_EQ(Eng().GetPrefs().GetString("player.switch"), "on");
  EXPECT_EQ(StoredScore(account), 77) << "nothing is uploaded while the notice shows";
  EXPECT_TRUE(events_.empty());

  screens_->notice();
  EXPECT_EQ(record_->Score(), 77);
  EXPECT_EQ(Eng().GetPrefs().GetString("player.switch"), "") << "every preference is deleted";
  EXPECT_EQ(events_, (std::vector<std::string>{"Apply", "BackToMain", "LoginFinished(cloud)"}));
  EXPECT_EQ(State(), LoginState::LOGIN_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(dataDir_.Path() / "data.replaced")) << "the replaced record is kept";
  // Masking with perms::all leaves just the permission bits, which must equal read and write for
  // the owner and nothing for group or others.
  EXPECT_EQ(std::filesystem::status(dataDir_.Path() / "data.replaced").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A restart now finds the cloud's progress on disk.
  std::unique_ptr<UserData> reread = NewRecord();
  ASSERT_TRUE(reread->LoadFromFile());
  EXPECT_EQ(reread->Score(), 77);
}

TEST_F(LoginFlowTest, BothChangedThePlayerChoosesAndTheChoiceIsUploaded) {
  const std::string account = CloudAccount(CloudFile(50, {{"other-device", 4}, {device_, 3}}));
  // Each side is ahead on one counter: the cloud has 4 for the other device, which this map lacks,
  // and this map has 5 for its own device against the cloud's 3. Neither save contains the other,
  // so the player is asked.
  record_->GetVersionMap().SetVersions({{device_, 5}});
  record_->SetScore(9);
  Start();
  ASSERT_TRUE(Pump([&] { return bool(screens_->choice); }));
  EXPECT_EQ(screens_->cloudScore, 50);
  EXPECT_EQ(State(), LoginState::CONNECTING);
  screens_->choice(Merge::USE_LOCAL);
  EXPECT_EQ(State(), LoginState::LOGIN_SUCCESS);
  EXPECT_EQ(record_->Score(), 9);
  // The largest counter set up above is 5, so settling gives both devices at least 6. With
  // counters above both old maps, the kept save is ahead of the cloud's copy and the server
  // accepts it.
  EXPECT_GT(record_->GetVersionMap().GetVersion("other-device"), 5) << "every device one above the largest";
  EXPECT_EQ(record_->GetVersionMap().GetVersion("other-device"), record_->GetVersionMap().GetVersion(device_));
  ASSERT_TRUE(Pump([&] { return StoredScore(account) == 9; })) << "the server takes the settled map";
}

TEST_F(LoginFlowTest, AnUnreadableCloudFileFailsTheLoginAndIsNeverOverwritten) {
  const std::string account = CloudAccount(CloudFile(50, {{"other-device", "four"}}));
  record_->SetScore(9);
  Start();
  ASSERT_TRUE(Pump([&] { return State() == LoginState::NOT_LOGIN; }));
  // Time enough for a turn of the save loop: had it uploaded after the failed login, the stored 50
  // would now be 9.
  Eng().StepSeconds(6);
  EXPECT_EQ(StoredScore(account), 50);
  EXPECT_TRUE(log_.Contains("the cloud save does not read whole"));
  EXPECT_TRUE(events_.empty());
}

TEST_F(LoginFlowTest, ARefusedSaveShowsOneConflictDialogThenLogsInAgain) {
  Start();
  ASSERT_TRUE(Pump([&] { return State() == LoginState::LOGIN_SUCCESS; }));
  const std::string account = logic_->GetAccountId();
  // The first save must be stored before the fault is armed, or it would use up one of the two
  // refusals.
  ASSERT_TRUE(Pump([&] { return store_.File(account).has_value(); }));
  server_.Arm("/v2/file/save_file", Fault::Refuse, 2);
  record_->SetScore(1);
  Eng().StepSeconds(5.1);
  ASSERT_TRUE(Pump([&] { return screens_->conflicts == 1; }));
  record_->SetScore(2);
  Eng().StepSeconds(5.1);
  // Three hits are the accepted first save and the two refused ones. A hit can be counted before
  // the client has its answer, so the extra frames let the second refusal reach the screens.
  ASSERT_TRUE(Pump([&] { return server_.Hits("/v2/file/save_file") >= 3; }));
  Frames(10);
  EXPECT_EQ(screens_->conflicts, 1) << "a second refusal while the dialog shows adds none";
  const int logins = server_.Hits("/v2/login/login");
  screens_->conflict();
  EXPECT_EQ(State(), LoginState::CONNECTING);
  ASSERT_TRUE(Pump([&] { return server_.Hits("/v2/login/login") == logins + 1 && State() == LoginState::LOGIN_SUCCESS; }));
}

TEST_F(LoginFlowTest, BindingASocialAccountHeldByAnotherAccount) {
  // Another account holds the Facebook credential and a save.
  auto other = store_.Login({{"type", "Facebook"}, {"facebook_token", "fb-token"}, {"device_id", "other-device"}});
  ASSERT_TRUE(store_.SaveFile(other.accountId, CloudFile(40, {{"other-device", 2}})));
  Start();
  ASSERT_TRUE(Pump([&] { return State() == LoginState::LOGIN_SUCCESS; }));
  const std::string mine = logic_->GetAccountId();
  events_.clear();

  // Declined: the retry text, a logout, a failed binding; nothing switched.
  VEventManager::Instance()->Send(GameEvents::SocialOnLoggedIn::Create(CredentialType::FACEBOOK, "t"));
  ASSERT_TRUE(Pump([&] { return bool(screens_->confirm); }));
  EXPECT_EQ(screens_->cloudScore, 40);
  // The callback is taken out of the fake before it runs, so the next wait for confirm is met by a
  // new question and not by this old one.
  std::exchange(screens_->confirm, nullptr)(false);
  EXPECT_EQ(events_, (std::vector<std::string>{"TID_CODE_RETRY", "Logout(1)", "Bind(false)"}));
  EXPECT_EQ(record_->UserId(), mine);

  // Confirmed, but the login to the other account is refused: nothing switched, the overlay gone.
  events_.clear();
  VEventManager::Instance()->Send(GameEvents::SocialOnLoggedIn::Create(CredentialType::FACEBOOK, "t"));
  ASSERT_TRUE(Pump([&] { return bool(screens_->confirm); }));
  // Armed once the question is up, so the refusal falls on the login that the confirmation sends.
  server_.Arm("/v2/login/login", Fault::Refuse);
  std::exchange(screens_->confirm, nullptr)(true);
  EXPECT_TRUE(screens_->waiting);
  ASSERT_TRUE(Pump([&] { return !events_.empty() && events_.back() == "Bind(false)"; }));
  EXPECT_FALSE(screens_->waiting);
  EXPECT_EQ(record_->UserId(), mine);
  EXPECT_EQ(record_->Score(), 0);

  // Confirmed: Apple logged out, the other account's save applied under its id.
  events_.clear();
  VEventManager::Instance()->Send(GameEvents::SocialOnLoggedIn::Create(CredentialType::FACEBOOK, "t"));
  ASSERT_TRUE(Pump([&] { return bool(screens_->confirm); }));
  std::exchange(screens_->confirm, nullptr)(true);
  ASSERT_TRUE(Pump([&] { return !events_.empty() && events_.back() == "Bind(true)"; }));
  EXPECT_EQ(events_, (std::vector<std::string>{"Logout(4)", "Apply", "BackToMain", "Bind(true)"}));
  EXPECT_EQ(record_->UserId(), other.accountId);
  EXPECT_EQ(record_->Score(), 40);
  EXPECT_FALSE(screens_->waiting);
  EXPECT_EQ(screens_->rewards, 0) << "after a switch the reward waits for the map";
}

TEST_F(LoginFlowTest, ASocialLoginThatFailsTakesItsOverlayDown) {
  // Two failures: one for the device login that Start sends, one for the social login after it.
  server_.Arm("/v2/login/login", Fault::Status500, 2);
  Start();
  // With no account logged in, the same social event that asked for a binding in the test above
  // now starts a login.
  ASSERT_TRUE(Pump([&] { return State() == LoginState::NOT_LOGIN; }));
  VEventManager::Instance()->Send(GameEvents::SocialOnLoggedIn::Create(CredentialType::FACEBOOK, "t"));
  EXPECT_TRUE(screens_->waiting);
  // Checked first so that the wait below cannot be met by the NOT_LOGIN left from the first
  // failure.
  EXPECT_EQ(State(), LoginState::CONNECTING);
  ASSERT_TRUE(Pump([&] { return State() == LoginState::NOT_LOGIN; }));
  EXPECT_FALSE(screens_->waiting) << "nothing else would take it down on the map";
}

}  // namespace
