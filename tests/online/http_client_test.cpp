// The game's HTTP client on loopback servers: one callback per request on the main thread, the body
// and its content type, header order, URLs in flight, request signing and reply checks, the clock's
// heartbeat through the seam, and secrets kept out of the log.
#include "online/http_client.h"

#include <httplib.h>

#include "engine/assets/resources.h"
#include "engine/io/digest.h"
#include "engine/io/settings.h"
#include "foundation/clock/time_utils.h"
#include "online/log_redaction.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using KivSDK::HttpClient;
using KivSDK::HttpRequest;
using testing_support::PumpUntil;

// What one request's callback delivered. It is held by shared_ptr because Post returns while the
// request is still running, and the test and the callback both need it.
struct Result {
  int calls = 0;
  bool ok = false;
  std::string text;
};

// The loopback server offers one route for each kind of reply the client has to cope with.
// Requests finish only while the engine is pumped, so the tests start them with Post and wait with
// PumpUntil.
class HttpClientTest : public testing_support::EngineTest {
 protected:
  HttpClientTest()
      : server_([this](httplib::Server& s) {
          s.Post("/v2/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("echo:" + req.body, "application/json");
          });
          s.Post("/v2/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"err_code":"NotFound"})", "application/json");
          });
          // Holds the request open until the test calls Release, which serves both to run into a
          // timeout and to keep URLs in flight for as long as needed.
          s.Post("/v2/stall", [this](const httplib::Request&, httplib::Response& res) {
            server_.WaitForRelease();
            res.set_content("{}", "application/json");
          });
          s.Post("/v2/drop", [](const httplib::Request&, httplib::Response& res) {
            // Announces 100 bytes and then gives up without sending any, so the client sees a
            // reply that breaks off after its headers.
            res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
          });
          s.Post("/v2/signed", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string body = R"({"ok":1})";
            // The reply is signed only if the request's own checksum was right. One accepted reply
            // therefore proves both directions, the sum the client sent and the one it verified.
            if (req.get_header_value("checksumflag") == HttpRequest::CheckSum(req.body, key_))
              res.set_header("checksumflag", HttpRequest::CheckSum(body, key_));
            res.set_content(body, "application/json");
          });
          s.Post("/v2/unsigned", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"ok":1})", "application/json");
          });
          s.Post("/v2/misc/heartbeat", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"err_code":"OK","server_time":1900000000})", "application/json");
          });
        }) {}
  // Release comes first, as a handler may still be waiting in the stall route; the timeout case
  // leaves one there. The client side is then closed while server_ still exists.
  ~HttpClientTest() override {
    server_.Release();
    engine_.reset();
  }

  std::shared_ptr<Result> Post(const std::string& path, const std::string& body, int timeout = 5) {
    auto result = std::make_shared<Result>();
    HttpClient::Instance()->MakeHTTPRequest(
        server_.Url(path), body,
        [result](bool ok, const std::string& text, HttpRequest&) {
          ++result->calls;
          result->ok = ok;
          result->text = text;
        },
        timeout);
    EXPECT_EQ(result->calls, 0) << "never inside MakeHTTPRequest";
    return result;
  }

  // Declared before server_, whose handlers read it, so it is built earlier and destroyed later
  // than they are.
  const std::string key_ = "sign-key";
  testing_support::LoopbackHttp server_;
};

TEST_F(HttpClientTest, EachRequestCallsBackOnceWithTheBodyOrTheError) {
  struct Case {
    const char* path;
    int timeout;
    bool ok;
    std::string text;  // the body, or a fragment of the error
  };
  // The stall case has the short timeout of 1, so it ends by timing out rather than by an answer.
  // For the dropped body the expected fragment is empty, which any error text contains: that case
  // asks only for a failure.
  const Case cases[] = {
      {"/v2/echo", 5, true, R"(echo:{"a":1})"},
      {"/v2/missing", 5, false, "HTTP 404"},
      {"/v2/stall", 1, false, "timed out"},
      {"/v2/drop", 5, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto result = Post(c.path, R"({"a":1})", c.timeout);
    ASSERT_TRUE(PumpUntil(Eng(), [&] { return result->calls > 0; }));
    Frames(2);
    EXPECT_EQ(result->calls, 1);
    EXPECT_EQ(result->ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(result->text, c.text);
    } else {
      EXPECT_NE(result->text.find(c.text), std::string::npos) << result->text;
      EXPECT_EQ(result->text.find("NotFound"), std::string::npos) << "an error's body is not passed on";
      EXPECT_TRUE(log_.Contains("WWW " + server_.Url(c.path) + " err: "));
    }
  }
}

TEST_F(HttpClientTest, BodyHeadersAndTheirOrderGoOutAsSet) {
  // A raw server keeps the request exactly as sent; the order of the header lines is what this
  // test compares.
  testing_support::RawHttpServer raw([](const std::string&) {
    return std::string("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
  });
  // Set before the requests are made, so both go out with a checksum. The canned replies carry
  // none, and the callbacks ignore the ok flag, because only what was sent matters here.
  Eng().GetSettings().Set("md5_signing_key", key_);
  int done = 0;
  HttpClient::Instance()->MakeHTTPRequest(
      raw.Url("/v2/file/save_file"), R"({"x":1})",
      [](HttpRequest& r) {
        EXPECT_TRUE(r.SetHeader("authorization", "bearer s3cret"));
        EXPECT_TRUE(r.SetHeader("X-Second", "2"));
        // The refused second call must leave the first value in place; the search for "again"
        // further down confirms that nothing of it was sent.
        EXPECT_FALSE(r.SetHeader("authorization", "again")) << "a name goes out once";
      },
      [&](bool, const std::string&, HttpRequest&) { ++done; });
  HttpClient::Instance()->MakeHTTPRequest(raw.Url("/v2/empty"), "",
                                          [&](bool, const std::string&, HttpRequest&) { ++done; });
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return done == 2; }));
  auto requests = raw.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // Both requests are under way together and may arrive in either order, so they are told apart by
  // path and not by position.
  const std::string& full = requests[0].find("save_file") != std::string::npos ? requests[0] : requests[1];
  const std::string& empty = requests[0].find("save_file") != std::string::npos ? requests[1] : requests[0];
  EXPECT_NE(full.find("Content-Type: application/json; charset=UTF-8\r\n"), std::string::npos) << full;
  const size_t sum = full.find("checksumflag: " + HttpRequest::CheckSum(R"({"x":1})", key_));
  const size_t auth = full.find("authorization: bearer s3cret");
  const size_t second = full.find("X-Second: 2");
  // Checking the last position is enough. A missing header gives npos, the largest value, so the
  // two comparisons below can hold only if the earlier headers were found as well.
  ASSERT_NE(second, std::string::npos) << full;
  EXPECT_LT(sum, auth);
  EXPECT_LT(auth, second);
  EXPECT_EQ(full.find("again"), std::string::npos);
  // Without a body there is no content type to declare, yet the request is still signed, with the
  // sum of the empty text.
  EXPECT_EQ(empty.find("Content-Type"), std::string::npos) << empty;
  EXPECT_NE(empty.find("checksumflag: " + HttpRequest::CheckSum("", key_)), std::string::npos) << empty;
}

TEST_F(HttpClientTest, OneUrlRequestedTwiceStandsTwiceInFlight) {
  auto a = Post("/v2/stall", "{}");
  auto b = Post("/v2/stall", "{}");
  const std::string url = server_.Url("/v2/stall");
  // The stall route keeps both requests open, so the list is steady here. It keeps duplicates: the
  // first of the two to finish must not remove the entry of the other.
  EXPECT_EQ(HttpRequest::SendingUrls(), (std::vector<std::string>{url, url}));
  HttpRequest::OutputSendingUrl();
  EXPECT_TRUE(log_.Contains("sending url:2\nsending url 1. " + url + "\nsending url 2. " + url));
  server_.Release();
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return a->calls + b->calls == 2; }));
  EXPECT_TRUE(HttpRequest::SendingUrls().empty());
}

TEST_F(HttpClientTest, WithASigningKeyRepliesMustCarryTheirChecksumUnlessTheHostIsFiltered) {
  auto unsignedBefore = Post("/v2/unsigned", "{}");
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return unsignedBefore->calls > 0; }));
  EXPECT_TRUE(unsignedBefore->ok) << "no key: nothing is checked";

  // From here on replies are checked. The same unsigned route that was accepted a moment ago now
  // fails, so the key alone makes the difference.
  Eng().GetSettings().Set("md5_signing_key", key_);
  auto good = Post("/v2/signed", "{\"n\":1}");
  auto bad = Post("/v2/unsigned", "{}");
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return good->calls + bad->calls == 2; }));
  EXPECT_TRUE(good->ok) << good->text;
  EXPECT_FALSE(bad->ok);
  EXPECT_EQ(bad->text, "check sum failed.");
  // The body {"ok":1} is 8 characters long, and "absent" says that the header was missing rather
  // than wrong.
  EXPECT_TRUE(log_.Contains("err: Illegal response. data:8 bytes, head:absent"));

  // A fresh run whose filter lists the loopback host accepts the same unsigned reply.
  Restart();
  testing_support::TempDir resources;
  testing_support::WriteBytes(resources.Path() / "CommonConfigs" / "http_filter.json",
                              R"({"nonCheckSumDomain": ["127.0.0.1"]})");
  // The root has to point at the temporary directory before the filter list is read, or the list
  // would not contain the loopback host.
  Eng().GetResources().SetRoot(resources.Path());
  // Restart gives a new engine, so the key is set again; without it the unsigned reply would pass
  // even with no filter.
  Eng().GetSettings().Set("md5_signing_key", key_);
  EXPECT_EQ(HttpRequest::NonCheckSumDomains(), std::vector<std::string>{"127.0.0.1"});
  auto filtered = Post("/v2/unsigned", "{}");
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return filtered->calls > 0; }));
  EXPECT_TRUE(filtered->ok);
}

TEST_F(HttpClientTest, TheHeartbeatSetsTheClockThroughTheSeam) {
  Eng().GetSettings().Set("account_server", server_.Url(""));
  KivSDK::TimeUtils::SetHttpClient(std::make_shared<KivSDK::HttpClientSeam>());
  KivSDK::TimeUtils::Init();
  // Init only starts the heartbeat. Until its reply is pumped in, the clock still runs on local
  // time, so this check must come before the wait.
  EXPECT_EQ(KivSDK::TimeUtils::Type(), KivSDK::TimeType::LOCAL);
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return KivSDK::TimeUtils::Type() == KivSDK::TimeType::SERVER; }));
  // The clock goes on running after the reply, so a few seconds of tolerance are allowed around
  // the server's fixed time.
  EXPECT_NEAR(static_cast<double>(KivSDK::TimeUtils::ServerTimestamp()), 1900000000.0, 5.0);
  // The clock is shared static state, so the client and the server time are removed again, or a
  // later test would start with them.
  KivSDK::TimeUtils::SetHttpClient(nullptr);
  KivSDK::TimeUtils::Reset();
}

TEST_F(HttpClientTest, SecretsNeverReachTheLog) {
  const std::string body = R"({"type":"Device","device_id":"d3v1ce","session_token" : "t0ken","name":"Ann"})";
  auto result = Post("/v2/echo?api_key=k3y&lang=en", body);
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return result->calls > 0; }));
  EXPECT_NE(result->text.find("d3v1ce"), std::string::npos) << "the caller gets the reply whole";
  for (const char* secret : {"d3v1ce", "t0ken", "k3y"}) EXPECT_FALSE(log_.Contains(secret)) << secret;
  EXPECT_FALSE(log_.Contains("Ann")) << "no body is logged, request or reply";
  // The query string is cut off the logged address, not just masked: " param:" follows the path
  // directly, so the harmless lang value is gone too.
  EXPECT_TRUE(log_.Contains("WWW req: " + server_.Url("/v2/echo") + " param:" + std::to_string(body.size()) + " bytes"));
  // The echo route puts "echo:" in front of the body, hence 5 bytes more than were sent.
  EXPECT_TRUE(log_.Contains("WWW " + server_.Url("/v2/echo") + " rsp: 200 " + std::to_string(body.size() + 5) + " bytes"));
  // The first case has an escaped quote inside the secret. Taking it for the end of the value
  // would leave the b after it readable.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"facebook_token":"a\"b","x":2})", R"({"facebook_token":"***","x":2})"},
      {"https://h/p?token=abc", "https://h/p?token=***"},
      {R"({"wx_code": 5})", R"({"wx_code": 5})"},  // only text values are secrets here
      {"plain text", "plain text"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(KivSDK::RedactForLog(in), out) << in;
}

}  // namespace
