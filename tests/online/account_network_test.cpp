// KivSDK::Network against the account server on loopback: the login, binding and save bodies member by
// member, the session header, one callback per call over every fault the server can put in a reply,
// and no token or device id in the log.
#include "online/account/network.h"

#include <gtest/gtest.h>

#include <memory>

#include "account_server.h"
#include "device/platform_utils.h"
#include "foundation/context/game_context.h"
#include "online/http_client.h"
#include "online/http_request.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using account_server::Fault;
using KivSDK::AccountErrorCode;
using KivSDK::CredentialType;
using KivSDK::Network;
using testing_support::PumpUntil;

// A fixture that runs the game's real client against an account server living in the test process.
// The engine side is driven by pumping frames, so the three helpers below turn an asynchronous
// call into a returned value: start it, pump until the callback fires, then run a few more frames
// to catch a second one. AddToolLine and ToolLog share toolMutex_, so the server may report a line
// while the test reads the log.
class AccountNetworkTest : public testing_support::EngineTest {
 protected:
  // The server is asked for port 0, so the address has to be read back from server_.Url() before
  // any call is made. The project fields set here come out again in the login body: ProjectId and
  // Version as they stand, Channel with a prefix, so "Android" is sent as "ch_Android".
  AccountNetworkTest() : server_(store_, 0, [this](const std::string& line) { AddToolLine(line); }) {
    KivSDK::ProjectInfo& project = KivSDK::GameContext::Current().Project();
    project.ProjectId = "quill_mere";
    project.AccountServer = server_.Url();
    project.Channel = "Android";
    project.Version = "1.39.129";
  }
  ~AccountNetworkTest() override {
    engine_.reset();  // its connections close first, so the server does not wait on them
    server_.Stop();
  }
  void AddToolLine(const std::string& line) {
    std::lock_guard lock(toolMutex_);
    toolLog_ += line + "\n";
  }
  std::string ToolLog() {
    std::lock_guard lock(toolMutex_);
    return toolLog_;
  }

  // For DEVICE the token argument is ignored and replaced by this device's id; other types send
  // what the caller passed. The callback writes to locals by reference, so this must not return
  // before the callback has run.
  KivSDK::LoginResult Login(CredentialType type = CredentialType::DEVICE, std::string token = "") {
    if (type == CredentialType::DEVICE) token = Network::DeviceId();
    int calls = 0;
    KivSDK::LoginResult result;
    Network::Get().Login(type, token, [&](KivSDK::LoginResult r) {
      ++calls;
      result = std::move(r);
    });
    EXPECT_EQ(calls, 0) << "never inside the call";
    EXPECT_TRUE(PumpUntil(Eng(), [&] { return calls > 0; }));
    // One callback has already arrived here. The extra frames give a duplicate the chance to show
    // up, which the count below would then report as 2.
    Frames(3);
    EXPECT_EQ(calls, 1);
    return result;
  }
  // The reply comes as a pointer that may be null. It is copied into an optional inside the
  // callback, so tests can look at it afterwards and can tell "no reply" from an empty one.
  std::pair<AccountErrorCode, std::optional<engine::Json>> Save(const engine::Json& file) {
    int calls = 0;
    std::pair<AccountErrorCode, std::optional<engine::Json>> result;
    Network::Get().Save(file, [&](AccountErrorCode code, const engine::Json* reply) {
      ++calls;
      result = {code, reply ? std::optional<engine::Json>(*reply) : std::nullopt};
    });
    EXPECT_TRUE(PumpUntil(Eng(), [&] { return calls > 0; }));
    Frames(3);
    EXPECT_EQ(calls, 1);
    return result;
  }
  // Works like Save, but the callback also hands back the credential type, which must be the one
  // this call was made with.
  std::pair<AccountErrorCode, std::optional<engine::Json>> Bind(CredentialType type, const std::string& token) {
    int calls = 0;
    std::pair<AccountErrorCode, std::optional<engine::Json>> result;
    Network::Get().BindSocialUser(type, token, [&](AccountErrorCode code, const engine::Json* reply, CredentialType t) {
      ++calls;
      EXPECT_EQ(t, type);
      result = {code, reply ? std::optional<engine::Json>(*reply) : std::nullopt};
    });
    EXPECT_TRUE(PumpUntil(Eng(), [&] { return calls > 0; }));
    Frames(3);
    EXPECT_EQ(calls, 1);
    return result;
  }
  // Builds a small save file whose only varying part is the "dev" entry of ver_map. The server
  // orders saves by it: once File(100) is stored, File(99) counts as older and File(101) as newer.
  static engine::Json File(int counter) {
    return {{"data_id", "1"}, {"user_id", "u"}, {"ver_map", {{"dev", counter}}}, {"data", {{"create_version", 10}}}};
  }

  // Declaration order matters: members are destroyed in reverse, so server_ goes before the store
  // it serves and before the log and mutex its callback writes to.
  std::mutex toolMutex_;
  std::string toolLog_;
  account_server::AccountStore store_;
  account_server::AccountServer server_;
};

TEST_F(AccountNetworkTest, TheLoginBodyMemberByMemberAndItsSession) {
  KivSDK::LoginResult result = Login();
  ASSERT_EQ(result.error, AccountErrorCode::OK);
  ASSERT_TRUE(result.resp);
  const std::string device = Network::DeviceId();
  // The body is compared as text, not as parsed JSON, so an added member, a missing one or a
  // changed order fails the test.
  EXPECT_EQ(server_.Last("/v2/login/login").body,
            R"({"project_id":"quill_mere","credential":{"type":"Device","device_id":")" + device +
                R"("},"file_data_id":"1","audit":{"enable":true,"channel":"ch_Android","version":"1.39.129"}})");
  EXPECT_FALSE(server_.Last("/v2/login/login").headers.contains("authorization")) << "the login never carries it";
  const std::string token = (*result.resp)["session_token"];
  EXPECT_EQ(Network::Get().SessionToken(), token);
  EXPECT_FALSE(result.resp->contains("file")) << "a new account has no cloud save";

  // This upload is also what the second login below expects to get back as "file"; without it that
  // reply would have no save to carry.
  EXPECT_EQ(Save(File(1)).first, AccountErrorCode::OK);
  auto saved = server_.Last("/v2/file/save_file");
  EXPECT_EQ(saved.headers.find("authorization")->second, "bearer " + token);
  EXPECT_EQ(saved.body, R"({"project_id":"quill_mere","files":[)" + File(1).dump() + "]}");
  EXPECT_EQ(Bind(CredentialType::FACEBOOK, "fb-t").first, AccountErrorCode::OK);
  // The device id travels beside the social token, so a binding names both the new credential and
  // the device it came from.
  EXPECT_EQ(server_.Last("/v2/account/bind_credential").body,
            R"({"file_data_id":"1","credential":{"type":"Facebook","facebook_token":"fb-t","device_id":")" + device +
                R"("}})");
  EXPECT_EQ(server_.Last("/v2/account/bind_credential").headers.find("authorization")->second, "bearer " + token);

  // The next login of the same device reaches the same account, with its file.
  KivSDK::LoginResult again = Login();
  ASSERT_EQ(again.error, AccountErrorCode::OK);
  EXPECT_EQ((*again.resp)["account"]["id"], (*result.resp)["account"]["id"]);
  EXPECT_EQ((*again.resp)["file"], File(1));
  EXPECT_NE(Network::Get().SessionToken(), token) << "every login reply's token replaces the one held";

  // The list holds both session tokens, the first login's and the one that replaced it, since
  // either could have been written while it was in use.
  for (const std::string& secret : {device, token, Network::Get().SessionToken(), std::string("fb-t")}) {
    EXPECT_FALSE(log_.Contains(secret)) << "the game's log";
    EXPECT_EQ(ToolLog().find(secret), std::string::npos) << "the tool's log";
  }
  // Shows that the tool's log really recorded the traffic. Without this line the searches above
  // would also pass on an empty log.
  EXPECT_NE(ToolLog().find("POST /v2/file/save_file 200 req "), std::string::npos);
}

TEST_F(AccountNetworkTest, EveryFaultOfALoginReplyIsAValueAndOneCallback) {
  // A good login first, so that a token is held and each case can show whether a faulty reply
  // disturbs it.
  ASSERT_EQ(Login().error, AccountErrorCode::OK);
  const std::string held = Network::Get().SessionToken();
  // The outcomes fall into groups. A failed transfer or HTTP status gives NetworkError, and a body
  // that arrives but cannot be understood gives ClientInternal, both without a reply. A refusal
  // gives the server's own code with the reply attached. A good reply lacking a session token is
  // still OK and leaves the held token alone.
  struct Case {
    Fault fault;
    AccountErrorCode code;
    bool reply;
    bool tokenReplaced;
  } cases[] = {
      {Fault::Status500, AccountErrorCode::NetworkError, false, false},
      {Fault::Redirect302, AccountErrorCode::NetworkError, false, false},
      {Fault::CutBody, AccountErrorCode::NetworkError, false, false},
      {Fault::AppliedThenCut, AccountErrorCode::NetworkError, false, false},
      {Fault::NotJson, AccountErrorCode::ClientInternal, false, false},
      {Fault::NoErrCode, AccountErrorCode::ClientInternal, false, false},
      {Fault::EmptyErrCode, AccountErrorCode::ClientInternal, false, false},
      {Fault::UnknownErrCode, AccountErrorCode::ClientInternal, false, false},
      {Fault::Refuse, AccountErrorCode::LoginFailed, true, false},
      {Fault::NoSessionToken, AccountErrorCode::OK, true, false},
      {Fault::NumeralErrCode, AccountErrorCode::OK, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    // Put back before each case, so the comparison at the end of the loop speaks of this case
    // alone and not of a token stored by an earlier one.
    Network::Get().SetSessionToken(held);
    server_.Arm("/v2/login/login", c.fault);
    KivSDK::LoginResult result = Login();
    EXPECT_EQ(result.error, c.code);
    EXPECT_EQ(result.resp.has_value(), c.reply);
    EXPECT_EQ(Network::Get().SessionToken() != held, c.tokenReplaced);
  }
  // The two messages differ so that a log reader can tell a code the client does not know, which
  // is quoted, from a reply that had no code at all.
  EXPECT_TRUE(log_.Contains("Account parse login data failed unknown err_code NoSuchCode"));
  EXPECT_TRUE(log_.Contains("Account parse login data failed no err_code"));
}

// Calls the reply parser directly, without a server. The token is written through the pointer once
// err_code is recognised, even when that code is a refusal; a reply that fails before that point
// leaves it untouched.
TEST_F(AccountNetworkTest, ARefusedLoginStillStoresItsTokenAndAnUnreadableOneDoesNot) {
  std::string token = "old";
  KivSDK::LoginResult refused =
      Network::ReadLoginReply(true, R"({"err_code":"LoginFailed","session_token":"new"})", &token);
  EXPECT_EQ(refused.error, AccountErrorCode::LoginFailed);
  EXPECT_EQ(token, "new");
  // Reset to "old", because the refused reply above has just stored "new" and the next check could
  // not otherwise see an unwanted write.
  token = "old";
  EXPECT_FALSE(Network::ReadLoginReply(true, R"({"session_token":"new"})", &token).resp);
  EXPECT_EQ(token, "old");
  EXPECT_EQ(Network::ReadLoginReply(true, R"({"err_code":200})", &token).error, AccountErrorCode::ClientInternal)
      << "err_code is read as text only";
}

TEST_F(AccountNetworkTest, SaveAndBindRepliesOverEveryFault) {
  ASSERT_EQ(Login().error, AccountErrorCode::OK);
  struct Case {
    Fault fault;
    AccountErrorCode code;
    bool reply;
  } cases[] = {
      {Fault::Status500, AccountErrorCode::NetworkError, false},
      {Fault::Redirect302, AccountErrorCode::NetworkError, false},
      {Fault::CutBody, AccountErrorCode::NetworkError, false},
      {Fault::NotJson, AccountErrorCode::ClientInternal, false},
      {Fault::NoErrCode, AccountErrorCode::ClientInternal, false},
      {Fault::EmptyErrCode, AccountErrorCode::ClientInternal, false},
      {Fault::UnknownErrCode, AccountErrorCode::ClientInternal, false},
      {Fault::NumeralErrCode, AccountErrorCode::OK, true},
  };
  // Each case uploads a higher counter, 1 to 8, so no save is refused as older than one the server
  // took earlier and the armed fault alone decides the result.
  int counter = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    server_.Arm("/v2/file/save_file", c.fault);
    auto saved = Save(File(counter++));
    EXPECT_EQ(saved.first, c.code);
    EXPECT_EQ(saved.second.has_value(), c.reply);
    // Faults are armed per path, so the bind needs its own even though the save just used the same
    // one.
    server_.Arm("/v2/account/bind_credential", c.fault);
    auto bound = Bind(CredentialType::APPLE, "apple-t");
    EXPECT_EQ(bound.first, c.code);
    EXPECT_EQ(bound.second.has_value(), c.reply);
  }
  EXPECT_TRUE(log_.Contains("Account save file failed unknown err_code NoSuchCode"));
  EXPECT_TRUE(log_.Contains("Account bind social failed unknown err_code NoSuchCode"));

  // The server keeps the newest file: an older map is refused with the reply.
  EXPECT_EQ(Save(File(100)).first, AccountErrorCode::OK);
  // The stored counter is 100, so 99 is refused. Unlike the transport faults, this conflict comes
  // with the server's reply, which is why the next check asks for it.
  auto refused = Save(File(99));
  EXPECT_EQ(refused.first, AccountErrorCode::SaveVerionConflict);
  ASSERT_TRUE(refused.second);
  // A reply lost after the server took the upload: the same map again is accepted.
  server_.Arm("/v2/file/save_file", Fault::AppliedThenCut);
  EXPECT_EQ(Save(File(101)).first, AccountErrorCode::NetworkError);
  // The stored counter is already 101 although the client saw an error. An equal map is not a
  // conflict, so a client may simply retry; the armed fault is spent by the first call and does
  // not hit this one.
  EXPECT_EQ(Save(File(101)).first, AccountErrorCode::OK);
}

TEST_F(AccountNetworkTest, NoBearerWithoutAToken_OrToABaseThatIsNotHttps) {
  Network::Get().SetSessionToken("");
  EXPECT_EQ(Save(File(1)).first, AccountErrorCode::InvalidToken) << "no token: the call goes without the header";
  EXPECT_FALSE(server_.Last("/v2/file/save_file").headers.contains("authorization"));
  const std::pair<const char*, bool> bases[] = {
      {"https://accounts.example/v2", true},   {"http://127.0.0.1:8080/v2", true}, {"http://localhost/v2", true},
      {"http://[::1]:9/v2", true},             {"http://accounts.example/v2", false},
      {"http://127.0.0.1.evil.example/", false}, {"ftp://127.0.0.1/", false},     {"", false},
  };
  // Any https host may carry the token, plain http only a loopback one. The host is compared
  // whole, not by prefix: "127.0.0.1.evil.example" begins like the loopback address but is a
  // different host and gets false.
  for (const auto& [url, may] : bases) EXPECT_EQ(Network::MayCarryToken(url), may) << url;
}

// Every credential ends with the device id. For DEVICE the token is that id, so it appears once;
// the other types put their token before it under a member name of their own.
TEST_F(AccountNetworkTest, CredentialsHaveExactlyTheirMembers) {
  const std::string device = Network::DeviceId();
  EXPECT_EQ(Network::CreateCredential(CredentialType::DEVICE, device).dump(),
            R"({"type":"Device","device_id":")" + device + R"("})");
  EXPECT_EQ(Network::CreateCredential(CredentialType::APPLE, "a").dump(),
            R"({"type":"AppleSignIn","apple_identity_token":"a","device_id":")" + device + R"("})");
  EXPECT_EQ(Network::CreateCredential(CredentialType::FRIEBASE, "f").dump(),
            R"({"type":"Firebase","firebase_id_token":"f","device_id":")" + device + R"("})");
  // The value 9 names no known type: the result has neither a type nor a token member, only the
  // device id.
  EXPECT_EQ(Network::CreateCredential(static_cast<CredentialType>(9), "x").dump(),
            R"({"device_id":")" + device + R"("})");
}

TEST_F(AccountNetworkTest, TheServerRefusesABodyOverOneMebibyte) {
  ASSERT_EQ(Login().error, AccountErrorCode::OK);
  engine::Json big = File(5);
  // The padding alone is as long as the limit, so the JSON around it pushes the whole body over.
  big["data"]["pad"] = std::string(account_server::AccountServer::kMaxBody, 'x');
  EXPECT_EQ(Save(big).first, AccountErrorCode::NetworkError);
  // Logging in again with the same device reaches the same account, and its id is used to look
  // straight into the server's store.
  EXPECT_FALSE(store_.File((*Login().resp)["account"]["id"]).has_value()) << "nothing of it was stored";
}

}  // namespace
