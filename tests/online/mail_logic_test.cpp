// The mailbox against a loopback mail server: which mails a reply keeps (only "RefererRwd" with a text
// id), what a failed or refused fetch leaves, the read request's body, a paid mail never paid again and
// marked read again while the server still lists it, and the fetch after every finished login.
#include "online/mail/mail_logic.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>

#include "engine/core/game_object.h"
#include "engine/io/settings.h"
#include "foundation/core/event_manager.h"
#include "foundation/persist/json_text.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_game_config.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "online/account/network.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using testing_support::PumpUntil;

struct Seen {
  std::string path, body, contentType, authorization;
};

// The loopback server answers on threads of its own, so mutex_ guards what both sides touch:
// seen_, reply_ and status_. A test goes through Requests and Fetch, or takes the lock itself.
class MailLogicTest : public testing_support::EngineTest {
 protected:
  MailLogicTest()
      : server_([this](httplib::Server& s) {
          // One handler records the requests to both paths. A mailbox request gets the reply and
          // status a test has set, while a read request gets OK whatever those are.
          auto note = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            seen_.push_back({req.path, req.body, req.get_header_value("Content-Type"),
                             req.get_header_value("authorization")});
            if (req.path == MailLogic::kGetPath) {
              res.status = status_;
              res.set_content(reply_, "application/json");
            } else {
              res.set_content(R"({"err_code":"OK"})", "application/json");
            }
          };
          s.Post(std::string(MailLogic::kGetPath), note);
          s.Post(std::string(MailLogic::kReadPath), note);
        }) {
    // The tables have to be loaded before the reward can be read from them. Taking the amount from
    // the table keeps the expected sums right when it changes.
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    reward_ = VTableUtil::GameConfig()->ShareCoinReward;
    Eng().GetSettings().Set(MailLogic::kMailServerSetting, server_.Url(""));
    record_ = std::make_unique<UserData>(RecordEnvironment{});
    record_->Init();
    VUserDataLogic::Context().record = record_.get();
  }
  ~MailLogicTest() override {
    // The context outlives the fixture, so its raw pointer is cleared before the record goes, and
    // the engine is shut down while the record still exists.
    VUserDataLogic::Context().record = nullptr;
    engine_.reset();
  }

  std::vector<Seen> Requests() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  size_t RequestCount() { return Requests().size(); }
  // The number is a total since the test began, so callers add to a count taken earlier. A request
  // is noted before its answer is sent, and the five frames give that answer time to arrive.
  void WaitFor(size_t requests) {
    ASSERT_TRUE(PumpUntil(Eng(), [&] { return RequestCount() >= requests; })) << "requests: " << RequestCount();
    Frames(5);
  }
  void Fetch(const std::string& reply, int status = 200) {
    {
      // The block ends the lock before the fetch. Held any longer, it would stop the handler from
      // answering and the wait below could not succeed.
      std::lock_guard lock(mutex_);
      reply_ = reply;
      status_ = status;
    }
    bool answered = false;
    MailLogic::FetchMailbox([&] { answered = true; });
    ASSERT_TRUE(PumpUntil(Eng(), [&] { return answered; }));
  }
  static std::vector<std::string> Kept() { return MailLogic::ShareRwdMails(); }

  testing_support::LoopbackHttp server_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
  std::string reply_;
  int status_ = 200;
  int reward_ = 0;
  std::unique_ptr<UserData> record_;
};

// The parts are joined without escaping, so neither may hold a quote or a backslash.
std::string Mail(const std::string& id, const std::string& type) {
  return R"({"_id":")" + id + R"(","content":{"type":")" + type + R"("}})";
}

TEST_F(MailLogicTest, AReplyKeepsOnlyReferralMailsWithATextId) {
  // With a reward of 0 the sums below would match however many mails were kept.
  ASSERT_GT(reward_, 0);
  struct Case {
    const char* what;
    std::string reply;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"empty list", R"({"err_code":"OK","mails":[]})", {}},
      {"no err_code, two referrals", "{\"mails\":[" + Mail("a", "RefererRwd") + "," + Mail("b", "RefererRwd") + "]}",
       {"a", "b"}},
      {"empty err_code", "{\"err_code\":\"\",\"mails\":[" + Mail("a", "RefererRwd") + "]}", {"a"}},
      {"other letter case and other types",
       "{\"mails\":[" + Mail("a", "refererrwd") + "," + Mail("b", "Gift") + "," + Mail("c", "RefererRwd") + "]}",
       {"c"}},
      {"no id, a number id, an empty id",
       R"({"mails":[{"content":{"type":"RefererRwd"}},{"_id":7,"content":{"type":"RefererRwd"}},)"
       R"({"_id":"","content":{"type":"RefererRwd"}},)" + Mail("d", "RefererRwd") + "]}",
       {"d"}},
      {"elements that are no mail", "{\"mails\":[1,\"x\",null,{\"_id\":\"e\"},{\"_id\":\"f\",\"content\":\"RefererRwd\"}," +
                                        Mail("g", "RefererRwd") + "]}",
       {"g"}},
      {"refused", "{\"err_code\":\"TokenExpired\",\"mails\":[" + Mail("a", "RefererRwd") + "]}", {}},
      {"mails not a list", R"({"err_code":"OK","mails":{"_id":"a"}})", {}},
      {"not JSON", "<html>busy</html>", {}},
  };
  for (const Case& c : cases) {
    // Each case begins with one mail in the list, so an empty result shows that the reply cleared
    // it and not that nothing ever came. With status 200 even a refusal or unreadable text clears
    // the list.
    Fetch("{\"mails\":[" + Mail("old", "RefererRwd") + "]}");
    ASSERT_EQ(Kept().size(), 1u);
    Fetch(c.reply);
    EXPECT_EQ(Kept(), c.kept) << c.what;
    EXPECT_EQ(MailLogic::GetShareRwd(), static_cast<int>(c.kept.size()) * reward_) << c.what;
  }
  EXPECT_TRUE(log_.Contains("mailbox reply unreadable at byte 0"));
  EXPECT_FALSE(log_.Contains("busy")) << "no reply text in the log";
  // The mailbox request carries no body and no content type.
  const Seen first = Requests().front();
  EXPECT_EQ(first.path, MailLogic::kGetPath);
  EXPECT_EQ(first.body, "");
  EXPECT_EQ(first.contentType, "");
}

TEST_F(MailLogicTest, AFailedFetchKeepsTheEarlierIds) {
  Fetch("{\"mails\":[" + Mail("a", "RefererRwd") + "," + Mail("b", "RefererRwd") + "]}");
  // The body would empty the list if it were read, so keeping both ids shows that status 500 stops
  // it being used.
  Fetch(R"({"err_code":"OK","mails":[]})", 500);
  EXPECT_EQ(Kept(), std::vector<std::string>({"a", "b"}));
  // No server configured: nothing is sent and the list stays.
  Eng().GetSettings().Set(MailLogic::kMailServerSetting, "");
  const size_t before = RequestCount();
  MailLogic::FetchMailbox();
  Frames(20);
  EXPECT_EQ(RequestCount(), before);
  EXPECT_EQ(Kept().size(), 2u);
  EXPECT_TRUE(log_.Contains("no mail server"));
}

TEST_F(MailLogicTest, APaidMailIsRecordedMarkedReadAndNeverPaidAgain) {
  KivSDK::Network::Get().SetSessionToken("session-1");
  Fetch("{\"mails\":[" + Mail("a", "RefererRwd") + "," + Mail("x", "Gift") + "," + Mail("b", "RefererRwd") + "]}");
  ASSERT_EQ(MailLogic::GetShareRwd(), 2 * reward_);
  size_t before = RequestCount();
  MailLogic::DelShareRwd();
  EXPECT_TRUE(Kept().empty()) << "emptied at once";
  EXPECT_EQ(record_->PaidMails(), std::vector<std::string>({"a", "b"}));
  WaitFor(before + 1);
  Seen read = Requests().back();
  EXPECT_EQ(read.path, MailLogic::kReadPath);
  EXPECT_EQ(read.body, R"({"mail_ids":["a","b"]})");
  EXPECT_EQ(read.contentType, "application/json; charset=UTF-8");
  EXPECT_EQ(read.authorization, "bearer session-1");

  // The server lost the read: the next fetch lists both again with a new one.
  before = RequestCount();
  Fetch("{\"mails\":[" + Mail("a", "RefererRwd") + "," + Mail("c", "RefererRwd") + "," + Mail("b", "RefererRwd") + "]}");
  // Two requests are due: the fetch, and the read that its reply sets off for a and b, which the
  // record lists as paid. Of the three mails c alone is new, so one reward remains.
  WaitFor(before + 2);
  EXPECT_EQ(Kept(), std::vector<std::string>({"c"}));
  EXPECT_EQ(MailLogic::GetShareRwd(), reward_);
  read = Requests().back();
  EXPECT_EQ(read.path, MailLogic::kReadPath);
  EXPECT_EQ(read.body, R"({"mail_ids":["a","b"]})");

  // The paid ids live in the saved record.
  std::optional<engine::Json> saved = record_->ToJSON();
  ASSERT_TRUE(saved);
  UserData reloaded{RecordEnvironment{}};
  reloaded.Init();
  ASSERT_TRUE(reloaded.FromJSON(&*saved));
  EXPECT_EQ(reloaded.PaidMails(), std::vector<std::string>({"a", "b"}));

  // An empty list still sends the read request, with an empty list.
  before = RequestCount();
  // The first call pays c and sends its id, the second finds nothing left and sends an empty list.
  // Since the two may arrive in either order, the request checked is a third one, sent when both
  // are in.
  MailLogic::DelShareRwd();
  MailLogic::DelShareRwd();
  WaitFor(before + 2);  // both reads arrive before the one looked at
  before = RequestCount();
  MailLogic::DelShareRwd();
  WaitFor(before + 1);
  EXPECT_EQ(Requests().back().body, R"({"mail_ids":[]})");
}

TEST_F(MailLogicTest, TheRecordKeepsTheNewestPaidIds) {
  std::vector<std::string> ids;
  for (int i = 0; i < 250; ++i) ids.push_back("m" + std::to_string(i));
  record_->AddPaidMails(ids);
  // The first call leaves m50 to m249, 200 ids. m249 is already there and adds nothing; m10 was
  // dropped before, so it counts as new, goes to the end and pushes out m50. The front is then
  // m51.
  record_->AddPaidMails({"m249", "m10"});  // already there, or no longer kept
  ASSERT_EQ(record_->PaidMails().size(), UserData::kPaidMailsKept);
  EXPECT_EQ(record_->PaidMails().front(), "m51");
  EXPECT_EQ(record_->PaidMails().back(), "m10");
}

TEST_F(MailLogicTest, EveryFinishedLoginFetchesTheMailbox) {
  {
    std::lock_guard lock(mutex_);
    reply_ = "{\"mails\":[" + Mail("a", "RefererRwd") + "]}";
  }
  // No account server is needed: the component reacts to the event, sent here by hand, first for a
  // device login with the local save and then for a Facebook one with the cloud's.
  engine::GameObject::Create("Logic")->AddComponent<MailLogic>();
  VEventManager::Instance()->Send(GameEvents::LoginFinished::Create(true, KivSDK::CredentialType::DEVICE));
  WaitFor(1);
  VEventManager::Instance()->Send(GameEvents::LoginFinished::Create(false, KivSDK::CredentialType::FACEBOOK));
  WaitFor(2);
  // Both replies list the same mail and the later one replaces the list, so one id is left and not
  // two.
  EXPECT_TRUE(PumpUntil(Eng(), [] { return Kept().size() == 1; }));
  EXPECT_EQ(Kept(), std::vector<std::string>({"a"}));
  EXPECT_FALSE(log_.Contains("session-"));
}

}  // namespace
