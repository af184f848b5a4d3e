// The engine's HTTP worker against loopback servers: one result per request, on the main thread, in a
// later frame; error statuses, stalls and dropped connections are failures; headers go out in order.
#include "engine/net/http.h"

#include <httplib.h>

#include <thread>

#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using engine::Http;
using engine::HttpRequestSpec;
using engine::HttpResult;
using testing_support::LoopbackHttp;
using testing_support::PumpUntil;

// Each route of the loopback server ends a request in a different way. The tests send through Get,
// which only queues a callback, and then run frames until the shared Outcome shows that it was
// called.
class HttpTest : public testing_support::EngineTest {
 protected:
  HttpTest()
      : server_([this](httplib::Server& s) {
          // The handlers use server_ through this while it is still being constructed. That works
          // because the setup only registers them; their bodies run when a request arrives.
          s.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++server_.hits;
            res.set_content("hi there", "text/plain");
          });
          s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"err_code":"NotFound"})", "application/json");
          });
          // Blocks the handler until a test calls Release, so the client's own timeout is what
          // ends the request.
          s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            server_.WaitForRelease();
            res.set_content("late", "text/plain");
          });
          // Promises 1000 bytes and then gives up before sending one. The status line is already
          // out by then, which is why the case table expects status 200 together with a failed
          // transfer.
          s.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
          });
        }) {}
  // The client's kept connections close first, so the server stops at once.
  ~HttpTest() override { engine_.reset(); }

  struct Outcome {
    int calls = 0;
    bool onMainThread = false;
    HttpResult result;
  };

  // The callback and the caller share the Outcome, so it stays valid whichever of them finishes
  // first. Calls are counted rather than flagged, so that a second delivery would show.
  std::shared_ptr<Outcome> Get(const std::string& url, double timeout = 5) {
    auto outcome = std::make_shared<Outcome>();
    HttpRequestSpec call;
    call.url = url;
    call.timeoutSeconds = timeout;
    engine::Engine* eng = &Eng();
    Http::Get().Send(call, [outcome, eng](const HttpResult& r) {
      ++outcome->calls;
      outcome->onMainThread = eng->IsMainThread();
      outcome->result = r;
    });
    return outcome;
  }

  LoopbackHttp server_;
};

TEST_F(HttpTest, EachOutcomeArrivesOnceOnTheMainThreadInALaterFrame) {
  struct Case {
    std::string path;
    double timeout;
    bool succeeded;
    bool transferOk;
    long status;
  };
  // A 404 is a completed transfer that still does not count as success, so transferOk and
  // Succeeded() differ there. The 0.3 second timeout must run out while the server still holds the
  // reply.
  const Case cases[] = {
      {"/hello", 5, true, true, 200},
      {"/missing", 5, false, true, 404},
      {"/stall", 0.3, false, false, 0},
      {"/drop", 5, false, false, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto outcome = Get(server_.Url(c.path), c.timeout);
    EXPECT_EQ(outcome->calls, 0) << "never inside Send";
    ASSERT_TRUE(PumpUntil(Eng(), [&] { return outcome->calls > 0; }));
    // Extra frames give a wrongly repeated callback the chance to show up before the count is
    // checked.
    Frames(3);
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_TRUE(outcome->onMainThread);
    EXPECT_EQ(outcome->result.Succeeded(), c.succeeded);
    EXPECT_EQ(outcome->result.transferOk, c.transferOk);
    // A 0 in the table means the status is not checked.
    if (c.status) {
      EXPECT_EQ(outcome->result.status, c.status);
    }
    EXPECT_EQ(outcome->result.error.empty(), c.succeeded);
  }
  // Lets the held handler finish; the new request then shows that the worker still delivers after
  // the failures.
  server_.Release();
  auto ok = Get(server_.Url("/hello"));
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return ok->calls > 0; }));
  EXPECT_EQ(ok->result.body, "hi there");
}

TEST_F(HttpTest, PlainHttpGoesOnlyToLoopbackAndARefusalStillComesLater) {
  // 127.0.0.1.evil.org begins like the loopback address but is another host, so comparing a prefix
  // would wrongly accept it.
  const std::pair<std::string, bool> urls[] = {
      {"https://example.org/x", true}, {"http://127.0.0.1:9/x", true},
      {"http://localhost/x", true},    {"http://[::1]:80/x", true},
      {"http://example.org/x", false}, {"http://127.0.0.1.evil.org/", false},
      {"ftp://127.0.0.1/x", false},    {"not a url", false},
  };
  for (const auto& [url, allowed] : urls) EXPECT_EQ(Http::IsAllowedUrl(url), allowed) << url;

  auto refused = Get("http://example.org/data");
  EXPECT_EQ(refused->calls, 0);
  // A refused URL needs no network, so a single frame has to be enough to deliver it.
  Frames(1);
  EXPECT_EQ(refused->calls, 1);
  EXPECT_FALSE(refused->result.transferOk);
  EXPECT_NE(refused->result.error.find("only https"), std::string::npos);
}

TEST_F(HttpTest, StressManyRequestsAtOnceEachCompleteOnceOverReusedConnections) {
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (int i = 0; i < 20; ++i) outcomes.push_back(Get(server_.Url("/hello")));
  // No frame has run since the first Send, so all 20 must still count, even those the server has
  // already answered.
  EXPECT_EQ(Http::Get().InFlight(), 20);
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return Http::Get().InFlight() == 0; }));
  for (const auto& o : outcomes) {
    EXPECT_EQ(o->calls, 1);
    EXPECT_EQ(o->result.body, "hi there");
  }
  // Counted on the server's side: no request was sent twice or lost.
  EXPECT_EQ(server_.hits.load(), 20);
}

TEST_F(HttpTest, HeadersGoOutInOrderAndNoContentTypeIsAddedUnasked) {
  // Gives the same fixed reply to both requests and keeps their raw text, so the checks below see
  // the exact bytes sent.
  testing_support::RawHttpServer raw([](const std::string&) {
    return std::string("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Reply: yes\r\nConnection: close\r\n\r\nok");
  });
  int done = 0;
  HttpResult reply;
  HttpRequestSpec post;
  post.url = raw.Url("/post");
  post.method = "POST";
  post.body = "{}";
  post.headers = {{"X-Zeta", "1"}, {"X-Alpha", "2"}, {"X-Mid", "3"}};
  Http::Get().Send(post, [&](const HttpResult& r) {
    reply = r;
    ++done;
  });
  HttpRequestSpec get;
  get.url = raw.Url("/get");
  Http::Get().Send(get, [&](const HttpResult&) { ++done; });
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return done == 2; }));
  // Sent as X-Reply and asked for in lower case: the lookup ignores case.
  EXPECT_EQ(reply.Header("x-reply"), "yes");
  auto requests = raw.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const std::string& r : requests) {
    EXPECT_EQ(r.find("Content-Type"), std::string::npos) << r;
    EXPECT_EQ(r.find("Expect:"), std::string::npos) << r;
  }
  // Both requests are in flight together and may arrive in either order, so the POST is found by
  // how its text begins.
  const std::string& sent = requests[0].rfind("POST", 0) == 0 ? requests[0] : requests[1];
  // Zeta, Alpha, Mid is not alphabetical, so sorting the headers would fail here. Checking only m
  // against npos is enough: npos is the largest size_t, so a missing z or a breaks one of the two
  // comparisons.
  const size_t z = sent.find("X-Zeta: 1"), a = sent.find("X-Alpha: 2"), m = sent.find("X-Mid: 3");
  ASSERT_NE(m, std::string::npos) << sent;
  EXPECT_LT(z, a);
  EXPECT_LT(a, m);
  EXPECT_NE(sent.find("\r\n\r\n{}"), std::string::npos);
}

TEST_F(HttpTest, AnEngineEndingWithTransfersInFlightDeliversNothingAndWaitsForNoOne) {
  // With a 30 second timeout, an engine that waited for its transfers would visibly hang in the
  // reset below, since Release comes only after it.
  auto outcome = Get(server_.Url("/stall"), 30);
  Frames(2);
  engine_.reset();
  EXPECT_EQ(outcome->calls, 0);
  server_.Release();
}

}  // namespace

namespace {

class HttpsTest : public testing_support::EngineTest {};

// A loopback https server whose self-made certificate no authority signed: the transfer must fail.
TEST_F(HttpsTest, ACertificateNoAuthoritySignedIsRefused) {
  const auto dir = dataDir_.Path();
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
  server.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  // Binding before the thread starts makes the port known here; listen_after_bind then blocks its
  // thread until stop.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  bool done = false;
  HttpResult result;
  HttpRequestSpec call;
  call.url = "https://127.0.0.1:" + std::to_string(port) + "/x";
  Http::Get().Send(call, [&](const HttpResult& r) {
    result = r;
    done = true;
  });
  // EXPECT and not ASSERT: returning early would destroy a thread that was not joined, which ends
  // the whole process.
  EXPECT_TRUE(PumpUntil(Eng(), [&] { return done; }));
  EXPECT_FALSE(result.transferOk);
  EXPECT_EQ(result.body, "");
  EXPECT_NE(result.error.find("certificate"), std::string::npos) << result.error;
  // The callback refers to this test's locals, so the engine goes before they do. Then stop makes
  // the listening thread return and join can finish.
  engine_.reset();
  server.stop();
  thread.join();
}

}  // namespace
