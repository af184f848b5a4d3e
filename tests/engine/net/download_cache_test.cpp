// The download cache against a loopback content server: a whole, matching bundle enters the cache and
// is served from it afterwards; a corrupt zip, a wrong digest, an error status or a refused name leave
// nothing behind and report failure.
#include "engine/assets/download_cache.h"

#include <httplib.h>

#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using engine::CacheRequest;
using engine::DownloadCache;
using engine::Hash128;
using testing_support::PumpUntil;
using testing_support::ZipBytes;

class DownloadCacheTest : public testing_support::EngineTest {
 protected:
  DownloadCacheTest()
      : good_(ZipBytes({{"map", "chapter map"}})), corrupt_(Damaged(good_)), server_([this](httplib::Server& s) {
          s.Get("/129/android/map_2.bundle", [this](const httplib::Request&, httplib::Response& res) {
            ++server_.hits;
            res.set_content(good_, "application/octet-stream");
          });
          s.Get("/129/android/broken.bundle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(corrupt_, "application/octet-stream");
          });
          s.Get("/129/android/gone.bundle", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such bundle", "text/plain");
          });
        }) {}
  ~DownloadCacheTest() override { engine_.reset(); }

  static std::string Damaged(std::string bytes) {
    bytes[bytes.find("chapter map")] = 'C';
    return bytes;
  }

  std::shared_ptr<CacheRequest> Fetch(const std::string& path, Hash128 hash, bool digest = true) {
    engine::CacheFetchSpec order;
    order.url = server_.Url(path);
    order.hash = hash;
    order.timeoutSeconds = 5;
    order.hashIsDigest = digest;
    auto request = DownloadCache::Get().Fetch(order);
    EXPECT_FALSE(request->IsDone()) << "never done at once";
    EXPECT_TRUE(PumpUntil(Eng(), [&] { return request->IsDone(); }));
    return request;
  }

  int FilesInCache() const {
    int count = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(DownloadCache::Get().Folder(), ec);
         it != std::filesystem::recursive_directory_iterator(); ++it)
      count += it->is_regular_file();
    return count;
  }

  std::string good_;
  std::string corrupt_;
  testing_support::LoopbackHttp server_;
};

TEST_F(DownloadCacheTest, AWholeMatchingBundleIsCachedAndServedFromTheCacheAfterwards) {
  const Hash128 hash = Hash128::OfContent(good_);
  EXPECT_FALSE(DownloadCache::Get().IsCached(server_.Url("/129/android/map_2.bundle"), hash));
  auto first = Fetch("/129/android/map_2.bundle", hash);
  ASSERT_TRUE(first->Succeeded()) << first->Error();
  EXPECT_EQ(first->TakeBundle()->LoadText("map"), "chapter map");
  EXPECT_TRUE(DownloadCache::Get().IsCached(server_.Url("/129/android/map_2.bundle"), hash));

  auto again = Fetch("/129/android/map_2.bundle", hash);
  ASSERT_TRUE(again->Succeeded());
  EXPECT_EQ(again->TakeBundle()->Name(), "map_2.bundle");
  EXPECT_EQ(server_.hits.load(), 1) << "the second fetch comes from the cache";
  EXPECT_EQ(FilesInCache(), 1);
}

TEST_F(DownloadCacheTest, OnlyAWholeMatchingFileEntersTheCache) {
  struct Case {
    const char* path;
    Hash128 hash;
    bool digest;
    bool network;
  };
  const Case cases[] = {
      {"/129/android/broken.bundle", Hash128::OfContent(Damaged(ZipBytes({{"map", "chapter map"}}))), true, false},
      {"/129/android/map_2.bundle", Hash128::FromWords(1, 2, 3, 4), true, false},
      {"/129/android/gone.bundle", Hash128::FromWords(1, 2, 3, 4), true, true},
      {"/129/android/a%20b.bundle", Hash128::FromWords(1, 2, 3, 4), true, false},
      {"/129/android/map_2.bundle", Hash128{}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = Fetch(c.path, c.hash, c.digest);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->IsNetworkError(), c.network);
    EXPECT_FALSE(DownloadCache::Get().IsCached(server_.Url(c.path), c.hash));
    EXPECT_EQ(FilesInCache(), 0) << "no temporary file stays";
  }
  // A version number is not a digest: the table set's hash is not compared with the content.
  auto versioned = Fetch("/129/android/map_2.bundle", Hash128::FromWords(130, 130, 130, 130), false);
  EXPECT_TRUE(versioned->Succeeded()) << versioned->Error();
}

TEST_F(DownloadCacheTest, RemovingOtherVersionsKeepsOnlyTheNamedOne) {
  const std::string url = server_.Url("/129/android/map_2.bundle");
  const Hash128 v1 = Hash128::FromWords(1, 1, 1, 1), v2 = Hash128::FromWords(2, 2, 2, 2);
  ASSERT_TRUE(Fetch("/129/android/map_2.bundle", v1, false)->Succeeded());
  ASSERT_TRUE(Fetch("/129/android/map_2.bundle", v2, false)->Succeeded());
  EXPECT_EQ(FilesInCache(), 2);
  DownloadCache::Get().RemoveOtherVersions(url, v2);
  EXPECT_FALSE(DownloadCache::Get().IsCached(url, v1));
  EXPECT_TRUE(DownloadCache::Get().IsCached(url, v2));
  EXPECT_EQ(DownloadCache::BundleNameOf("https://cdn.example/a/b/c.bundle?x=1"), "c.bundle");
  EXPECT_FALSE(DownloadCache::BundleNameOf("https://cdn.example/a/..%2F.bundle"));
  EXPECT_FALSE(DownloadCache::BundleNameOf("https://cdn.example/a/.."));
}

}  // namespace
