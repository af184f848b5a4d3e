/*
 * Runs the record's save logic against a simulated clock and checks what reaches the local file,
 * the fake network, the event bus and the debug lines. Tests fill the logic's shared context,
 * create the component, change the record and then step time. Local writes follow a one-second
 * tick and uploads a five-second tick, each with its own dirty mark, so steps often end just
 * before or just after a tick. The context has to be complete before the component is created,
 * because the first write and upload attempt have already happened when Start returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/record/user_data_logic.h"
#include "record_fixture.h"
#include "support/fake_ports.h"

namespace {

using KivSDK::AccountErrorCode;
using record_test::RecordTest;
using record_test::UnwritableRecord;

// Holds every upload until the test answers it.
class FakeNetwork : public KivSDK::ISaveNetwork {
 public:
  // The tree is copied, so later changes to the record cannot alter what a test compares. Entries
  // stay in sent for the whole test, so its size counts uploads made, not uploads waiting.
  void Save(const engine::Json& file, SaveCallback callback) override {
    sent.push_back(file);
    pending.push_back(std::move(callback));
  }
  // Answers the oldest waiting upload. The callback leaves the list before it runs, so a Save made
  // from inside it could append to pending without upsetting the erase.
  void Reply(AccountErrorCode code) {
    ASSERT_FALSE(pending.empty());
    SaveCallback callback = std::move(pending.front());
    pending.erase(pending.begin());
    callback(code, nullptr);
  }
  std::vector<engine::Json> sent;
  std::vector<SaveCallback> pending;
};

class UserDataLogicTest : public RecordTest {
 public:
  void SetUp() override {
    record = NewRecord();
    auto& bus = *VEventManager::Instance();
    listeners.push_back(bus.Listen<UserDataEvents::ItemChanged>([this](UserDataEvents::ItemChanged& e) {
      itemEvents.push_back(std::to_string(e.before) + "->" + std::to_string(e.after));
    }));
    listeners.push_back(bus.Listen<UserDataEvents::UserDataChanged>([this](auto&) { ++changedEvents; }));
    listeners.push_back(bus.Listen<UserDataEvents::LevelChanged>([this](auto&) { ++levelEvents; }));
    listeners.push_back(bus.Listen<UserDataEvents::UserDataLoaded>([this](auto&) { ++loadedEvents; }));
    listeners.push_back(bus.Listen<GameEvents::ShowAccountConflictDialog>([this](auto&) { ++conflicts; }));
  }
  void TearDown() override {
    listeners.clear();
    engine_.reset();  // the logic goes before the record it listens to (its context goes with the engine)
  }

  // Passing no target uses the fixture's record. The login state is read through a lambda, so a
  // test can change login after Start and a later tick sees the new value.
  VUserDataLogic* Start(UserData* target = nullptr) {
    UserDataLogicContext& context = VUserDataLogic::Context();
    context.record = target ? target : record.get();
    context.network = &network;
    context.loginState = [this] { return login; };
    context.debugInfo = [this](std::string_view key, const std::string& value) {
      // Keeps the text from the first space at or after index 11, which is why expected lines read
      // "save= OK" with a space after the sign. A value without such a space would make substr
      // throw.
      debugLines.push_back(std::string(key) + "=" + value.substr(value.find(' ', 11)));
    };
    auto fake = std::make_unique<FakeTracking>();
    tracking = fake.get();
    Ports::All().Plug(std::move(fake));
    return engine::GameObject::Create("VUserDataLogic")->AddComponent<VUserDataLogic>();
  }
  int64_t SavedCoins() { return Tree(File())["data"]["_itemInfos"]["COIN"]["c"].get<int64_t>(); }
  int Counter() { return record->GetVersionMap().GetVersion(); }
  void SignIn() {
    login = LoginState::LOGIN_SUCCESS;
    record->SetUserId("user-1");
  }

  std::unique_ptr<UserData> record;
  FakeNetwork network;
  LoginState login = LoginState::NOT_LOGIN;
  std::vector<std::shared_ptr<VEventListener>> listeners;
  FakeTracking* tracking = nullptr;
  std::vector<std::string> itemEvents, debugLines;
  int changedEvents = 0, levelEvents = 0, loadedEvents = 0, conflicts = 0;
};

TEST_F(UserDataLogicTest, WritesAtOnceThenOncePerSecondWhileDirty) {
  Start();
  ASSERT_TRUE(std::filesystem::exists(File())) << "dirty from construction: written as soon as it exists";
  EXPECT_EQ(Counter(), 1);
  Frames(1);
  for (int i = 0; i < 30; ++i) record->AddItem(ItemType::COIN, 1, "test");
  EXPECT_EQ(itemEvents.size(), 30u);
  EXPECT_EQ(itemEvents.front(), "100->101");
  EXPECT_EQ(tracking->Named("coin_gain").size(), 30u);
  EXPECT_EQ(Counter(), 31) << "each item change raises this device's counter";
  // One frame plus 0.9 s stays below the tick and 0.2 s more crosses it. The counter goes from 1
  // to 31 over thirty changes, then to 32 for this write.
  Eng().StepSeconds(0.9);
  EXPECT_EQ(SavedCoins(), 100) << "not before the second is over";
  Eng().StepSeconds(0.2);
  EXPECT_EQ(SavedCoins(), 130);
  EXPECT_EQ(Counter(), 32) << "one write, one more increment";
  EXPECT_EQ(Tree(File())["ver_map"]["device-A"], 32);

  std::filesystem::remove(File());
  Eng().StepSeconds(3);
  EXPECT_FALSE(std::filesystem::exists(File())) << "a clean record is not written";
}

TEST_F(UserDataLogicTest, WholeSecondsOfRealTimeAreUnaffectedByTheTimeScale) {
  Start();
  Eng().MutableTime().timeScale = 0;  // a paused game still saves
  record->SetScore(5);
  Eng().StepSeconds(1.05);
  EXPECT_EQ(Tree(File())["data"]["score"], 5);
}

TEST_F(UserDataLogicTest, ForwardsRecordNotificationsAsEvents) {
  Start();
  record->UnlockLevel(4);
  EXPECT_EQ(levelEvents, 1);
  EXPECT_EQ(changedEvents, 1) << "the unlock's dirty mark";
  // Setting 0 over 0 still raises an event, so a listener cannot take an event as proof of a
  // change.
  record->SetItemCount(ItemType::SHUFFLE, 0, "same");
  EXPECT_EQ(itemEvents.back(), "0->0");
  EXPECT_TRUE(tracking->events.empty()) << "an unchanged count tracks nothing";
  record->CostItem(ItemType::COIN, 30, "buy");
  ASSERT_EQ(tracking->events.size(), 1u);
  EXPECT_EQ(tracking->events.back().name, "coin_cost");

  ASSERT_TRUE(record->SaveToFile());
  ASSERT_TRUE(record->LoadFromFile());
  EXPECT_EQ(loadedEvents, 1);
}

TEST_F(UserDataLogicTest, TheSocialProfileGoesIntoTheRecordAndTheNameIntoPreferences) {
  VUserDataLogic* logic = Start();
  // A picture is stored first, because only an existing value can show that the empty argument was
  // skipped and not written.
  record->SetSocialPic("https://pic/old");
  logic->ApplySocialInfo("fb-7", "Ann", "");
  EXPECT_EQ(Eng().GetPrefs().GetString("v.fb.name"), "Ann");
  EXPECT_EQ(record->SocialId(), "fb-7");
  EXPECT_EQ(record->SocialName(), "Ann");
  EXPECT_EQ(record->SocialPic(), "https://pic/old") << "an empty value leaves the record's";
}

TEST_F(UserDataLogicTest, NotSignedInSendsNothingAndPostsOneLinePerDirtyTick) {
  Start();
  EXPECT_EQ(debugLines, std::vector<std::string>{"save= not login"});
  // Eleven seconds hold two upload ticks. Silence on both shows that an attempt while signed out
  // clears the upload mark, which is also why signing in later sends nothing by itself.
  Eng().StepSeconds(11);
  EXPECT_EQ(debugLines.size(), 1u) << "nothing changed";
  record->AddItem(ItemType::COIN, 1, "t");
  record->AddItem(ItemType::COIN, 1, "t");
  Eng().StepSeconds(5);
  EXPECT_EQ(debugLines.size(), 2u);
  EXPECT_TRUE(network.sent.empty());

  login = LoginState::LOGIN_SUCCESS;
  Eng().StepSeconds(5);
  EXPECT_TRUE(network.sent.empty()) << "a change seen while signed out is not sent later";
  // The record changes again but has no user id, so the attempt gets past the login check and
  // stops at the id check.
  record->SetScore(1);
  Eng().StepSeconds(5);
  EXPECT_EQ(debugLines.back(), "save= uid is null");
}

TEST_F(UserDataLogicTest, SignedInUploadsEveryFiveSecondsAndWritesWhatItSent) {
  SignIn();
  Start();
  ASSERT_EQ(network.sent.size(), 1u);
  EXPECT_EQ(Tree(File()), network.sent[0]) << "the local file holds exactly what was sent";
  int counter = Counter();
  network.Reply(AccountErrorCode::OK);
  EXPECT_EQ(debugLines.back(), "save= OK");

  record->AddItem(ItemType::COIN, 7, "t");
  Eng().StepSeconds(4.9);
  EXPECT_EQ(network.sent.size(), 1u);
  Eng().StepSeconds(0.2);
  ASSERT_EQ(network.sent.size(), 2u);
  EXPECT_EQ(network.sent[1]["data"]["_itemInfos"]["COIN"]["c"], 107);
  EXPECT_EQ(network.sent[1]["user_id"], "user-1");
  EXPECT_EQ(Counter(), counter + 2) << "the item change and the local save raise it; the upload does not";
}

TEST_F(UserDataLogicTest, AConflictReplyAsksThePlayerOncePerReply) {
  SignIn();
  Start();
  network.Reply(AccountErrorCode::SaveVerionConflict);
  EXPECT_EQ(conflicts, 1);
  EXPECT_EQ(debugLines.back(), "save= SaveVerionConflict");
  // Ten seconds cover two ticks. A version conflict leaves the upload mark cleared, unlike a
  // network failure, so the refused data is not offered again and the dialog is not repeated.
  Eng().StepSeconds(10);
  EXPECT_EQ(network.sent.size(), 1u) << "a refusal is not sent again until the next change";
  record->SetScore(3);
  Eng().StepSeconds(5);
  network.Reply(AccountErrorCode::NetworkError);
  EXPECT_EQ(conflicts, 1);
  EXPECT_EQ(debugLines.back(), "save= NetworkError");
}

TEST_F(UserDataLogicTest, AnUploadThatFailedOnTheWayGoesAgainAtTheNextTick) {
  SignIn();
  Start();
  // Each failure puts the upload mark back without a change to the record. One upload at creation
  // and one repeat per failure give the 3 expected below.
  for (AccountErrorCode failure : {AccountErrorCode::NetworkError, AccountErrorCode::ClientInternal}) {
    const size_t sent = network.sent.size();
    network.Reply(failure);
    Eng().StepSeconds(5.1);
    ASSERT_EQ(network.sent.size(), sent + 1) << KivSDK::AccountErrorCodeName(failure) << ": sent again, unchanged";
    EXPECT_EQ(network.sent.back()["data"], network.sent[sent - 1]["data"]);
  }
  network.Reply(AccountErrorCode::OK);
  Eng().StepSeconds(10);
  EXPECT_EQ(network.sent.size(), 3u) << "once through, nothing more until a change";
}

TEST_F(UserDataLogicTest, ASlowUploadIsNeverOverlapped) {
  SignIn();
  Start();
  record->SetScore(1);
  // Several ticks pass and find an upload still waiting. The mark for the new score is kept, and
  // the reply itself starts nothing; the following tick does.
  Eng().StepSeconds(20);
  EXPECT_EQ(network.sent.size(), 1u) << "one upload in flight";
  network.Reply(AccountErrorCode::OK);
  EXPECT_EQ(network.sent.size(), 1u);
  Eng().StepSeconds(5);
  ASSERT_EQ(network.sent.size(), 2u) << "the change made meanwhile goes at the next tick after the reply";
  EXPECT_EQ(network.sent[1]["data"]["score"], 1);
}

TEST_F(UserDataLogicTest, AnUploadWithNoReplyIsGivenUpAfterSixtySeconds) {
  SignIn();
  Start();
  record->SetScore(1);
  Eng().StepSeconds(59);
  EXPECT_EQ(network.sent.size(), 1u) << "the server that never answers still holds the only upload";
  Eng().StepSeconds(6);
  ASSERT_EQ(network.sent.size(), 2u) << "given up after 60 s: the record goes again";
  EXPECT_TRUE(log_.Contains("no reply to the upload"));
  // Two callbacks now wait and Reply answers the older. The logic has to tell an abandoned
  // upload's reply from the current one's, or this would open the dialog for an upload already
  // given up.
  network.Reply(AccountErrorCode::SaveVerionConflict);  // the first one, too late
  EXPECT_EQ(conflicts, 0) << "a late reply changes nothing";
  EXPECT_EQ(network.pending.size(), 1u);
  network.Reply(AccountErrorCode::OK);
  record->SetScore(2);
  Eng().StepSeconds(5);
  EXPECT_EQ(network.sent.back()["data"]["score"], 2) << "uploads go on after the time-out";
}

TEST_F(UserDataLogicTest, PauseAndQuitWriteADirtyRecordAtOnce) {
  Start();
  Frames(1);
  record->AddItem(ItemType::COIN, 50, "grant");
  Frames(1);
  Eng().SetPaused(true);
  EXPECT_EQ(SavedCoins(), 150) << "the phone may kill a paused app";
  Eng().SetPaused(false);
  record->AddItem(ItemType::COIN, 1, "grant");
  Eng().Quit();
  EXPECT_EQ(SavedCoins(), 151);
}

TEST_F(UserDataLogicTest, AFailedWriteStaysDirtyAndIsTriedEverySecond) {
  Start();
  Settle();  // the first save is on disk
  // A directory under the temporary file's name makes the write fail before the real file is
  // touched, so 100 stays readable.
  std::filesystem::create_directory(dataDir_.Path() / "data.tmp");
  record->AddItem(ItemType::COIN, 5, "t");
  // Taken after the item change, so the one step still to come belongs to the first write attempt;
  // the later tries within 3.1 s reuse that number.
  int counter = Counter();
  Eng().StepSeconds(3.1);
  EXPECT_EQ(SavedCoins(), 100);
  EXPECT_EQ(log_.Count("Failed to save file: "), 1) << "logged once, not every second";
  EXPECT_EQ(Counter(), counter + 1) << "retries do not raise the counter again";
  std::filesystem::remove(dataDir_.Path() / "data.tmp");
  Eng().StepSeconds(1);
  EXPECT_EQ(SavedCoins(), 105);
}


TEST_F(UserDataLogicTest, AFailedSerialisationWritesAndUploadsNothingAndStaysDirty) {
  auto owned = std::make_unique<UnwritableRecord>(Environment());
  UnwritableRecord& unwritable = *owned;
  // The record made in SetUp is destroyed here, which must happen before Start hands a record to
  // the logic.
  record = std::move(owned);
  unwritable.Init();
  unwritable.SetUserId("user-1");
  login = LoginState::LOGIN_SUCCESS;
  // Set before Start, since the first save is tried there. A tree that cannot be built stops both
  // the write and the upload, so both marks stay set.
  unwritable.fail = true;
  VUserDataLogic* logic = Start(&unwritable);
  Eng().StepSeconds(6);
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(network.sent.empty());
  EXPECT_TRUE(logic->IsDirtyLocal() && logic->IsDirtyServer());
  unwritable.fail = false;
  Eng().StepSeconds(5);
  EXPECT_TRUE(std::filesystem::exists(File()));
  EXPECT_EQ(network.sent.size(), 1u);
}

}  // namespace
