// Sharing: which pending share a result settles (real results and the 1 s success), native result texts
// that cannot be read, the share link, and the referral mail on a loopback mail server.
#include "platform/share/share_logic.h"

#include <httplib.h>

#include <mutex>

#include "engine/io/settings.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/main_thread_runner.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localization_manager.h"
#include "platform/opener_stand_in.h"
#include "platform/share/share_dialogs.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

// Stands for a signed-in session with a fixed token, which the referral tests expect to find in
// the bearer header. Without it plugged in, the logic has no token to send.
class TokenOnline final : public IOnline {
 public:
  explicit TokenOnline(std::string token) : token_(std::move(token)) {}
  std::string SessionToken() const override { return token_; }

 private:
  std::string token_;
};

// Runs the share logic as a component on a test engine, with a fresh user record and the shipped
// tables. Requests and results reach it through the event manager, as events.
class ShareTest : public testing_support::EngineTest {
 protected:
  ShareTest() {
    VMainThreadRunner::Init();
    VTableManager::TextProvider shipped = VTableManager::ResourceProvider(0);
    EXPECT_TRUE(VTableManager::Instance().LoadTables(shipped));
    VTableUtil::OnTableLoaded();
    VLocalizationManager::Instance()->Init();
    record = std::make_unique<UserData>();
    record->Init();
    logic = engine::GameObject::Create("VShareLogic")->AddComponent<VShareLogic>();
    // The logic borrows the record. The fixture keeps ownership and must hold it while the logic
    // is in use.
    logic->record = record.get();
  }

  // Sends a share whose callback appends its answer.
  void Share(ShareType type, std::vector<std::string>& answers, const std::string& tag) {
    // The callback holds the answers by reference and the tag by copy. The vector must therefore
    // live until the share has been settled or replaced, while the tag may be a temporary.
    VEventManager::Instance()->Send(ShareEvents::Share::Create(
        type, ShareSource::COMMON, [&answers, tag](bool ok) { answers.push_back(tag + (ok ? " true" : " false")); }));
  }

  platform_test::OpenerStandIn opener;  // the mail composer is never the real one
  std::unique_ptr<UserData> record;
  VShareLogic* logic = nullptr;
};

// Code 1 settles a share as true, 2 and 3 as false, and the kind is matched without regard to
// case. In "same kind twice", a is sent at 0 s and b at 0.25 s; b takes the pending place, a gets
// no answer, and b is answered true 1 s after it was sent. In "another kind's result", the mail
// failure leaves the SMS share pending, so its own 1 s success still follows.
TEST_F(ShareTest, ResultsSettleOnlyTheirOwnPendingShareOnce) {
  const struct {
    const char* name;
    std::vector<std::pair<ShareType, const char*>> shares;  // sent 1/4 s apart
    std::vector<std::pair<std::string, int>> results;       // after the last share
    std::vector<std::string> answers;                       // after 2 s
  } cases[] = {
      {"composer reports success", {{ShareType::MAIL, "a"}}, {{"mail", 1}}, {"a true"}},
      {"composer reports a failure", {{ShareType::MAIL, "a"}}, {{"MAIL", 3}}, {"a false"}},
      {"sheet cancel", {{ShareType::NATIVE, "a"}}, {{"native", 2}}, {"a false"}},
      {"another kind's result", {{ShareType::SMS, "a"}}, {{"mail", 3}}, {"a true"}},
      {"no result: success after 1 s", {{ShareType::SMS, "a"}}, {}, {"a true"}},
      {"same kind twice", {{ShareType::MAIL, "a"}, {ShareType::MAIL, "b"}}, {}, {"b true"}},
      {"other kinds", {{ShareType::MAIL, "a"}, {ShareType::SMS, "b"}}, {}, {"b true"}},
      {"unknown kind", {{ShareType::MAIL, "a"}}, {{"pigeon", 3}}, {"a true"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> answers;
    for (const auto& [type, tag] : c.shares) {
      Share(type, answers, tag);
      // Sixteen frames are a quarter of a second, so the first share is still waiting for its 1 s
      // success when the second one arrives.
      Frames(16);
    }
    // Sent about 0.25 s after the last share, well ahead of the automatic success, so a matching
    // result decides the answer.
    for (const auto& [type, code] : c.results)
      VEventManager::Instance()->Send(GameEvents::ShareResultEvent::Create(type, code));
    // 128 frames make 2 s and run past the 1 s success. A share already settled by a result would
    // show a second answer here if its timer still fired.
    Frames(128);
    // Comparing the whole list catches a missing answer, one too many and one that belongs to the
    // replaced share.
    EXPECT_EQ(answers, c.answers) << c.name;
  }
}

// With no callback there is nobody to answer, so the kind is still SMS after 2 s, twice the time
// in which a share with a callback would have been settled.
TEST_F(ShareTest, AShareWithoutCallbackKeepsItsKindAndSchedulesNothing) {
  VEventManager::Instance()->Send(ShareEvents::Share::Create(ShareType::SMS, ShareSource::COMMON, nullptr));
  Frames(128);
  EXPECT_EQ(logic->currentShareType, ShareType::SMS);
  EXPECT_FALSE(logic->currentShareCallback);
}

// A text reads as kind, colon, number, and what follows a second colon is ignored. The kind must
// be a known one and keeps its spelling, as "Native" shows. The number must fill its whole field,
// so "1x" fails, and must fit an int: 99999999999 is above 2147483647 and gives no result instead
// of a wrapped value.
TEST(ShareResultText, UnreadableNativeTextsAreDropped) {
  const struct {
    const char* text;
    std::optional<std::pair<std::string, int>> read;
  } cases[] = {
      {"mail:1", std::pair<std::string, int>{"mail", 1}},
      {"Native:2", std::pair<std::string, int>{"Native", 2}},
      {"sms:3:extra", std::pair<std::string, int>{"sms", 3}},
      {"mail", std::nullopt},
      {"mail:", std::nullopt},
      {"mail:1x", std::nullopt},
      {"pigeon:1", std::nullopt},
      {":1", std::nullopt},
      {"mail:99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ReadShareResult(c.text), c.read) << c.text;
  // The sheet counts from 0, one below the share result codes: 0 becomes 1 (success) and 1 becomes
  // 2 (cancel). Text after the colon is ignored, and other numbers or words give nothing.
  EXPECT_EQ(platform::ReadSheetResult("0"), 1);
  EXPECT_EQ(platform::ReadSheetResult("1:cancelled"), 2);
  EXPECT_EQ(platform::ReadSheetResult("ok"), std::nullopt);
  EXPECT_EQ(platform::ReadSheetResult("7"), std::nullopt);
}

// The id goes in as a query value, so the space becomes %20 and the ampersand %26. A bare
// ampersand would end the referrer after "a b" and start another parameter.
TEST_F(ShareTest, TheLinkCarriesTheEncodedReferrerAndNeedsAnHttpsBase) {
  Eng().GetSettings().Set("share_server", "https://share.example");
  record->SetUserId("a b&c");
  EXPECT_EQ(logic->GetUrl(), "https://share.example/quill_mere/settings/En?referrer=a%20b%26c");
  // An empty id still gives a link, with an empty referrer value; it is the base address that
  // decides whether there is a link at all.
  record->SetUserId("");
  EXPECT_EQ(logic->GetUrl(), "https://share.example/quill_mere/settings/En?referrer=");
  Eng().GetSettings().Set("share_server", "http://share.example");
  EXPECT_EQ(logic->GetUrl(), std::nullopt);
  // Asked twice on purpose: both calls give no link, but the complaint is logged a single time.
  EXPECT_EQ(logic->GetUrl(), std::nullopt);
  EXPECT_EQ(log_.Count("the share base is not an https address"), 1);
}

// Adds a local mail server that records what the referral request sends. The handler runs on a
// server thread, so the recorded lists are filled under the lock.
class ReferralTest : public ShareTest {
 protected:
  ReferralTest()
      : server([this](httplib::Server& s) {
          s.Post("/v2/mail/send_new_mail", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(lock);
            bodies.push_back(req.body);
            bearers.push_back(req.get_header_value("authorization"));
            // The 500 stands for a server that turns the mail down. The request is recorded before
            // the status is chosen, so refused posts count too.
            res.status = refuse ? 500 : 200;
            res.set_content("{}", "application/json");
          });
        }) {
    // The local server speaks plain http, which the logic accepts for a loopback address.
    Eng().GetSettings().Set("mail_server", server.Url(""));
    // Taken from the loaded tables, so the tests follow the configured level instead of repeating
    // its number.
    rewardLevel = VTableUtil::GameConfig()->ShareRewardLevel;
  }

  // Sets the level straight on the record, asks for the check and runs the engine until no request
  // is in flight. When the check sends nothing there is nothing to wait for, and the count of
  // posts can be compared right after the return.
  void ReachLevel(int level) {
    record->Members().level = level;
    logic->CheckReferral();
    testing_support::PumpUntil(Eng(), [this] { return !logic->ReferralInFlight(); });
  }
  size_t Posts() {
    std::lock_guard guard(lock);
    return bodies.size();
  }

  testing_support::LoopbackHttp server;
  std::mutex lock;
  std::vector<std::string> bodies, bearers;
  bool refuse = false;
  int rewardLevel = 0;
};

// Walks across the threshold: one level below sends nothing, the level itself sends the mail, and
// one level above sends no more because the record's sent flag is set by then.
TEST_F(ReferralTest, OnePostWithTheExactBodyAndBearerOnceTheLevelIsReached) {
  Ports::All().Plug(std::make_unique<TokenOnline>("tok-1"));
  record->SetReferer("inviter-7");
  ReachLevel(rewardLevel - 1);
  EXPECT_EQ(Posts(), 0u);
  ReachLevel(rewardLevel);
  ASSERT_EQ(Posts(), 1u);
  // Compared as text, so the order of the keys and the absence of spaces are part of the check,
  // not just the values.
  EXPECT_EQ(bodies[0], R"({"expired_seconds":-1,"mail":{"type":"RefererRwd"},"to":["inviter-7"]})");
  EXPECT_EQ(bearers[0], "bearer tok-1");
  EXPECT_TRUE(record->RefererRwdSended());
  ReachLevel(rewardLevel + 1);
  EXPECT_EQ(Posts(), 1u);
}

// A 500 leaves the sent flag clear, so the next check posts again. The second post gets a 200, and
// the flag is set from that reply, not from the attempt.
TEST_F(ReferralTest, ARefusedReplyIsRetriedAtTheNextLevel) {
  Ports::All().Plug(std::make_unique<TokenOnline>("tok-1"));
  record->SetReferer("inviter-7");
  refuse = true;
  ReachLevel(rewardLevel);
  EXPECT_EQ(Posts(), 1u);
  EXPECT_FALSE(record->RefererRwdSended());
  refuse = false;
  ReachLevel(rewardLevel + 1);
  EXPECT_EQ(Posts(), 2u);
  EXPECT_TRUE(record->RefererRwdSended());
}

// Supplies the conditions one after another, with the level high enough throughout. The second
// call has a referrer but no token; the third has both, but a plain http base on another host.
TEST_F(ReferralTest, NothingGoesWithoutReferrerTokenOrTrustedBase) {
  ReachLevel(rewardLevel);  // no referrer
  record->SetReferer("inviter-7");
  ReachLevel(rewardLevel);  // no token
  Ports::All().Plug(std::make_unique<TokenOnline>("tok-1"));
  Eng().GetSettings().Set("mail_server", "http://mail.example");
  ReachLevel(rewardLevel);
  EXPECT_EQ(Posts(), 0u);
  EXPECT_FALSE(record->RefererRwdSended());
  EXPECT_TRUE(platform::IsTrustedBase("https://mail.example"));
  EXPECT_TRUE(platform::IsTrustedBase("http://127.0.0.1:8080"));
  // The host name merely begins with the loopback address. It has to be refused, which takes a
  // comparison of the full host and not of its first characters.
  EXPECT_FALSE(platform::IsTrustedBase("http://127.0.0.1.evil.example"));
}

}  // namespace
