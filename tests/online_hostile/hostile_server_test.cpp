// Hostile servers on loopback against every reader of a reply: the game's HTTP client (the dictionary's
// GET, the clock's heartbeat POST) and the download cache (a chapter bundle checked by its digest, the
// table set checked by its version). Each hostile reply ends as a failure with its own reason, the body
// bytes taken stay under the caps, and nothing the server sent reaches the log unescaped.
#include <httplib.h>
#include <zip.h>

#include <chrono>
#include <thread>

#include "engine/assets/download_cache.h"
#include "engine/net/http.h"
#include "online/http_client.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using engine::CacheFetchSpec;
using engine::DownloadCache;
using engine::Hash128;
using engine::Http;
using engine::HttpRequestSpec;
using testing_support::LoopbackHttp;
using testing_support::PumpUntil;

constexpr const char* kForged = "{\"x\":\"ok\n[E] forged line\x1b[2J\x1b]0;owned\x07\"}";

// Serves `chunk` every `every` until the client goes or the test ends.
void Stream(httplib::Response& res, const std::atomic<bool>& ending, size_t chunk, std::chrono::milliseconds every) {
  res.set_chunked_content_provider("application/octet-stream", [&ending, chunk, every](size_t, httplib::DataSink& sink) {
    const std::string piece(chunk, 'x');
    for (auto waited = std::chrono::milliseconds(0); waited < every && !ending.load();
         waited += std::chrono::milliseconds(10))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !ending.load() && sink.write(piece.data(), piece.size());
  });
}

// One server per kind of hostile reply, so the readers' requests to it never queue behind the client's
// connection limit per host. "?bytes=N" sizes the over-the-cap reply.
void HostileRoutes(httplib::Server& s, const std::string& kind, const std::atomic<bool>& ending) {
  auto handler = [kind, &ending](const httplib::Request& req, httplib::Response& res) {
    if (kind == "over") {
      const size_t bytes = std::stoull(req.get_param_value("bytes"));
      res.set_content_provider(bytes, "application/octet-stream", [](size_t, size_t length, httplib::DataSink& sink) {
        const std::string piece(std::min<size_t>(length, 64 << 10), 'x');
        return sink.write(piece.data(), piece.size());
      });
    } else if (kind == "endless") {
      Stream(res, ending, 64 << 10, std::chrono::milliseconds(62));  // 1 MB/s
    } else if (kind == "drip") {
      Stream(res, ending, 1, std::chrono::milliseconds(1000));
    } else if (kind == "reset") {
      res.set_content_provider(1 << 20, "application/octet-stream",
                               [sent = false](size_t, size_t, httplib::DataSink& sink) mutable {
                                 if (sent) return false;  // the connection drops mid-body
                                 sent = true;
                                 const std::string piece(64 << 10, 'x');
                                 return sink.write(piece.data(), piece.size());
                               });
    } else if (kind == "redirect") {
      res.status = 302;
      res.set_header("Location", "https://elsewhere.example/");
    } else if (kind == "error500") {
      res.status = 500;
      res.set_content(std::string(10 << 20, 'e'), "text/plain");
    } else if (kind == "forged") {
      res.set_content(kForged, "application/json");
    }
  };
  s.Get(R"(/.*)", handler);
  s.Post(R"(/.*)", handler);
}

// Long enough that an endless reply at 1 MB/s meets the 4 MiB cap well before it, on a loaded machine too.
constexpr int kTimeoutSeconds = 10;

struct Outcome {
  int calls = 0;
  bool ok = false;
  std::string text;  // the body, or the reason of the failure
};

class HostileServerTest : public testing_support::EngineTest {
 protected:
  ~HostileServerTest() override {
    ending_.store(true);
    engine_.reset();
  }

  std::shared_ptr<Outcome> Ask(const std::string& url, const std::string& verb) {
    auto outcome = std::make_shared<Outcome>();
    auto done = [outcome](bool ok, const std::string& text, KivSDK::HttpRequest&) {
      ++outcome->calls;
      outcome->ok = ok;
      outcome->text = text;
    };
    KivSDK::HttpClient::Instance()->MakeHTTPRequest(url, verb == "GET" ? "" : R"({"project_id":"q"})", done, kTimeoutSeconds, verb);
    return outcome;
  }

  std::shared_ptr<Outcome> FetchBundle(const std::string& url, bool hashIsDigest) {
    auto outcome = std::make_shared<Outcome>();
    CacheFetchSpec order{.url = url, .hash = Hash128::FromWords(7, 7, 7, 7), .timeoutSeconds = kTimeoutSeconds, .hashIsDigest = hashIsDigest};
    auto request = DownloadCache::Get().Fetch(order);
    pending_.push_back([request, outcome] {
      if (!request->IsDone() || outcome->calls) return;
      ++outcome->calls;
      outcome->ok = request->Succeeded();
      outcome->text = request->Error();
    });
    return outcome;
  }

  bool PumpAll(const std::vector<std::shared_ptr<Outcome>>& outcomes, double seconds) {
    return PumpUntil(Eng(), [&] {
      for (auto& poll : pending_) poll();
      return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o->calls > 0; });
    }, seconds);
  }

  void ExpectCleanLog() {
    for (const auto& line : log_.Lines()) {
      EXPECT_EQ(line.text.find("\n[E] forged"), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << "a terminal escape reached the log";
      EXPECT_EQ(line.text.find('\x07'), std::string::npos);
      EXPECT_EQ(line.text.find(std::string(300, 'e')), std::string::npos) << "a body is never logged whole";
    }
  }

  std::atomic<bool> ending_{false};
  std::vector<std::function<void()>> pending_;
};

TEST_F(HostileServerTest, EveryReaderEndsEveryHostileReplyAsAFailureWithItsReason) {
  struct Kind {
    std::string name;
    std::string jsonReason;    // through the game's HTTP client
    std::string bundleReason;  // through the download cache
  };
  const Kind kinds[] = {
      {"over", "reply over 4194304 bytes", "reply over 33554432 bytes"},
      {"endless", "reply over 4194304 bytes", "timed out"},
      {"drip", "timed out", "timed out"},
      {"reset", "", ""},
      {"redirect", "HTTP 302", "HTTP 302"},
      {"error500", "HTTP 500", "HTTP 500"},
      {"forged", "", "content digest"},
  };
  std::vector<std::unique_ptr<LoopbackHttp>> servers;
  struct Asked {
    std::string what;
    std::string reason;
    bool mayPass;
    std::shared_ptr<Outcome> outcome;
  };
  std::vector<Asked> asked;
  for (const Kind& k : kinds) {
    servers.push_back(std::make_unique<LoopbackHttp>([&](httplib::Server& s) { HostileRoutes(s, k.name, ending_); }));
    const LoopbackHttp& server = *servers.back();
    const std::string jsonCap = "?bytes=" + std::to_string(HttpRequestSpec::kDefaultMaxBodyBytes + 1);
    const std::string bundleCap = "?bytes=" + std::to_string(CacheFetchSpec::kDefaultMaxBytes + 1);
    // A forged body that is valid JSON is a success for the client; only its logging is at stake.
    const bool forged = k.name == "forged";
    asked.push_back({k.name + " dictionary", k.jsonReason, forged,
                     Ask(server.Url("/v4/word.json/cat/definitions" + jsonCap), "GET")});
    asked.push_back({k.name + " heartbeat", k.jsonReason, forged, Ask(server.Url("/v2/misc/heartbeat" + jsonCap), "POST")});
    asked.push_back({k.name + " chapter bundle", k.bundleReason, false,
                     FetchBundle(server.Url("/129/android/map_2.bundle" + bundleCap), true)});
    asked.push_back({k.name + " table bundle", k.name == "forged" ? "not a whole bundle" : k.bundleReason, false,
                     FetchBundle(server.Url("/130/android/tables/table.bundle" + bundleCap), false)});
  }
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (const Asked& a : asked) outcomes.push_back(a.outcome);
  ASSERT_TRUE(PumpAll(outcomes, 30));
  Frames(2);

  for (const Asked& a : asked) {
    SCOPED_TRACE(a.what);
    EXPECT_EQ(a.outcome->calls, 1);
    if (a.mayPass) {
      EXPECT_TRUE(a.outcome->ok);
      continue;
    }
    EXPECT_FALSE(a.outcome->ok);
    EXPECT_FALSE(a.outcome->text.empty());
    EXPECT_NE(a.outcome->text.find(a.reason), std::string::npos) << a.outcome->text;
  }
  // The two endless JSON replies stop at their cap, the endless bundles at their time-out (10 s at 1 MB/s);
  // no over-the-cap reply and no error body is read at all.
  const size_t slack = size_t{1} << 20;
  EXPECT_LT(Http::Get().BytesReceived(), 2 * HttpRequestSpec::kDefaultMaxBodyBytes + 2 * (size_t{kTimeoutSeconds + 1} << 20) + slack);
  EXPECT_EQ(DownloadCache::Get().BytesInflated(), 0u);
  EXPECT_FALSE(log_.Contains("forged line")) << "a reply's body is never logged, only its length";
  ExpectCleanLog();
}

// A zip whose entries inflate far beyond its size: `entries` entries of `entryBytes` zeros each.
std::string DeflatedZeros(const std::filesystem::path& folder, int entries, size_t entryBytes) {
  const std::filesystem::path file = folder / "zeros.zip";
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  const std::string zeros(entryBytes, '\0');
  for (int i = 0; i < entries; ++i) {
    zip_source_t* source = zip_source_buffer(archive, zeros.data(), zeros.size(), 0);
    const zip_int64_t index = zip_file_add(archive, ("level_" + std::to_string(i)).c_str(), source, ZIP_FL_OVERWRITE);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }
  zip_close(archive);
  std::string bytes = testing_support::ReadBytes(file);
  std::filesystem::remove(file);
  return bytes;
}

class HostileBundleTest : public testing_support::EngineTest {
 protected:
  HostileBundleTest()
      : good_(testing_support::ZipBytes({{"map", "chapter map"}})),
        server_([this](httplib::Server& s) {
          s.Get("/129/android/map_2.bundle", [this](const httplib::Request&, httplib::Response& res) {
            ++server_.hits;
            res.set_content(good_, "application/octet-stream");
          });
          s.Get("/129/android/bomb.bundle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(bomb_, "application/octet-stream");
          });
          s.Get("/129/android/drip.bundle", [this](const httplib::Request&, httplib::Response& res) {
            Stream(res, ending_, 1, std::chrono::milliseconds(1000));
          });
        }) {}
  ~HostileBundleTest() override {
    ending_.store(true);
    engine_.reset();
  }

  std::shared_ptr<engine::CacheRequest> Fetch(const std::string& path, Hash128 hash, bool digest) {
    auto request = DownloadCache::Get().Fetch({.url = server_.Url(path), .hash = hash, .timeoutSeconds = 10, .hashIsDigest = digest});
    EXPECT_TRUE(PumpUntil(Eng(), [&] { return request->IsDone(); }, 30));
    return request;
  }

  std::string good_;
  std::string bomb_;
  std::atomic<bool> ending_{false};
  LoopbackHttp server_;
};

TEST_F(HostileBundleTest, AnArchiveThatInflatesFarBeyondItsSizeIsRefusedAtItsDigestOrAtTheCap) {
  struct Case {
    const char* what;
    int entries;
    size_t entryBytes;
    bool digest;
    const char* reason;
    uint64_t maxInflated;
  };
  const Case cases[] = {
      // 100 MiB of zeros in about 100 KB: the wrong digest refuses it before one byte is inflated.
      {"digest mismatch", 1, size_t{100} << 20, true, "content digest", 0},
      // The table set's hash is only a version: the check stops at the inflated-size cap.
      {"version-hash bomb", 3, size_t{60} << 20, false, "inflates past", CacheFetchSpec::kMaxInflatedBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bomb_ = DeflatedZeros(dataDir_.Path(), c.entries, c.entryBytes);
    ASSERT_LT(bomb_.size(), size_t{1} << 20);
    const uint64_t before = DownloadCache::Get().BytesInflated();
    auto request = Fetch("/129/android/bomb.bundle", Hash128::FromWords(9, 9, 9, 9), c.digest);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find(c.reason), std::string::npos) << request->Error();
    EXPECT_LE(DownloadCache::Get().BytesInflated() - before, c.maxInflated);
    EXPECT_FALSE(std::filesystem::exists(DownloadCache::Get().Folder() / "bomb.bundle"))
        << "a refused download leaves no folders";
  }
}

TEST_F(HostileBundleTest, ACachedBundleCutShortIsFetchedAgainAndOpens) {
  const std::pair<Hash128, bool> versions[] = {{Hash128::OfContent(good_), true}, {Hash128::FromWords(3, 3, 3, 3), false}};
  for (const auto& [hash, digest] : versions) {
    SCOPED_TRACE(digest ? "content digest" : "version number");
    const int hits = server_.hits.load();
    ASSERT_TRUE(Fetch("/129/android/map_2.bundle", hash, digest)->Succeeded());
    const std::string url = server_.Url("/129/android/map_2.bundle");
    std::filesystem::path cached;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DownloadCache::Get().Folder()))
      if (entry.is_regular_file() && entry.path().parent_path().filename() == hash.ToString()) cached = entry.path();
    ASSERT_FALSE(cached.empty());
    std::filesystem::resize_file(cached, std::filesystem::file_size(cached) / 2);

    auto again = Fetch("/129/android/map_2.bundle", hash, digest);
    ASSERT_TRUE(again->Succeeded()) << again->Error();
    EXPECT_EQ(again->TakeBundle()->LoadText("map"), "chapter map");
    EXPECT_EQ(server_.hits.load(), hits + 2) << "fetched again";
    EXPECT_TRUE(log_.Contains("the cached copy is broken"));
  }
}

TEST_F(HostileBundleTest, AQuitDuringADownloadReturnsAtOnce) {
  auto request = DownloadCache::Get().Fetch(
      {.url = server_.Url("/129/android/drip.bundle"), .hash = Hash128::FromWords(5, 5, 5, 5), .timeoutSeconds = 30});
  ASSERT_TRUE(PumpUntil(Eng(), [] { return Http::Get().BytesReceived() > 0; }));
  const auto start = std::chrono::steady_clock::now();
  engine_.reset();
  // The drip would last the whole 30 s time-out; a quit waits for none of it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(request->IsDone());
  int leftFiles = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir_.Path() / "bundle_cache"))
    leftFiles += entry.is_regular_file();
  EXPECT_EQ(leftFiles, 0) << "the half-downloaded file is removed";
}

}  // namespace
