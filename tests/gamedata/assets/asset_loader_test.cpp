// The bundle loader: shared records with reference counts, the failure record, the download schedule
// (at most 3 started per frame, none while more than 2 run, smallest priority first) and request lookup.
#include "gamedata/assets/asset_loader.h"

#include <httplib.h>

#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using engine::Hash128;
using KivSDK::Asset;
using Request = KivSDK::Asset::Loader::AssetRequest;
using testing_support::PumpUntil;

// Runs the loader against a loopback server with two kinds of address: one that hangs until
// released and one that serves a small zip bundle. Member order matters, as the handlers read
// bundle_, which is therefore built before server_ and destroyed after it.
class AssetLoaderTest : public testing_support::EngineTest {
 protected:
  AssetLoaderTest()
      : bundle_(testing_support::ZipBytes({{"a", "x"}})), server_([this](httplib::Server& s) {
          // Holds the request open until Release, so a download stays running for as long as a
          // test needs to count it.
          s.Get("/stall.bundle", [this](const httplib::Request&, httplib::Response& res) {
            server_.WaitForRelease();
            res.status = 503;
          });
          // The optional digits give tests distinct addresses for the same content, such as
          // /ok.bundle and /ok2.bundle.
          s.Get(R"(/ok\d*\.bundle)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(bundle_, "application/octet-stream");
          });
        }) {}
  ~AssetLoaderTest() override {
    // Stalled handlers are let go first, then the engine goes while the server and bundle_ still
    // exist; members are destroyed after this body.
    server_.Release();
    engine_.reset();
  }
  Asset::Loader& Loader() { return *Asset::Loader::Instance(); }

  std::string bundle_;
  testing_support::LoopbackHttp server_;
};

TEST_F(AssetLoaderTest, AShippedBundleAskedTwiceOpensOnceAndClosesAtTheLastUnload) {
  Asset* first = Loader().LoadStreamingAssets("puzzle.bundle");
  Asset* second = Loader().LoadStreamingAssets("puzzle.bundle");
  ASSERT_EQ(first, second);
  EXPECT_EQ(first->refCount, 2);
  EXPECT_EQ(first->Type(), Asset::AssetType::STREAMING_ASSETS);
  EXPECT_TRUE(log_.Contains("KivAsset NewAsset puzzle.bundle - ref count: 1"));
  // The count is logged before the second hold is added, which is why it says 1 while refCount is
  // already 2.
  EXPECT_TRUE(log_.Contains("KivAsset FindInLoadedAssets puzzle.bundle - ref count: 1"));
  Loader().Unload(first, false);
  // One of the two holds remains, so the bundle must still be open.
  EXPECT_TRUE(first->bundle && first->bundle->IsOpen());
  Loader().Unload(second, false);
  EXPECT_TRUE(log_.Contains("KivAsset Unload puzzle.bundle - ref count: 0"));
  EXPECT_TRUE(Loader().LoadedAssets().empty());
  // The record outlives its bundle, so first may still be read here, and the next load hands out
  // the same pointer.
  EXPECT_FALSE(first->bundle);
  EXPECT_EQ(Loader().LoadStreamingAssets("puzzle.bundle"), first) << "the record is reused";
}

TEST_F(AssetLoaderTest, FailuresHandOutEmptyWhoseCountOnlyFalls) {
  // One name doesn't exist and the other climbs out of the folder; both get the shared Empty
  // record rather than null, so callers can use the result unchecked.
  for (const char* name : {"none.bundle", "../puzzle.bundle"})
    EXPECT_EQ(Loader().LoadStreamingAssets(name), Asset::Empty());
  EXPECT_EQ(Asset::Empty()->Name(), "Empty");
  EXPECT_TRUE(Asset::Empty()->GetAllAssetNames().empty());
  EXPECT_FALSE(Asset::Empty()->LoadText("a"));

  // ok starts as true, so the false expected below must come from the callback.
  bool finished = false, ok = true;
  Asset* got = nullptr;
  Loader().StartRoutine(Loader().Load(
      "broken", server_.Url("/missing.bundle"), Hash128::FromWords(1, 2, 3, 4), 5,
      [&](bool success, Asset* asset) {
        finished = true;
        ok = success;
        got = asset;
      },
      nullptr));
  // Listed as soon as the routine starts, before a frame has run, and gone again once the failure
  // is reported.
  EXPECT_TRUE(Loader().LoadingAssets().contains("broken"));
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return finished; }));
  EXPECT_FALSE(ok);
  EXPECT_EQ(got, Asset::Empty());
  EXPECT_FALSE(Loader().LoadingAssets().contains("broken"));

  Loader().Unload(Asset::Empty(), true);
  // Being handed out for failed loads added nothing to the count, so a single unload takes it from
  // 0 to -1.
  EXPECT_EQ(Asset::Empty()->refCount, -1);
  EXPECT_TRUE(log_.Contains("KivAsset Unload Empty - ref count: -1"));
}

TEST_F(AssetLoaderTest, AFrameStartsUpToThreeDownloadsAndNoneWhileMoreThanTwoRun) {
  auto stall = [&](int priority) {
    return Loader().Download(server_.Url("/stall.bundle"), Hash128::FromWords(1, 1, 1, 1), nullptr, 30, priority);
  };
  // These two occupy places 0 and 1 of the running list, so the later downloads are found from
  // place 2 on.
  stall(7);
  stall(7);
  Frames(1);
  EXPECT_EQ(Loader().Downloading().size(), 2u);
  // Two running is not more than two, so the next frame may start three of these four: 0, 3 and 5.
  // That makes five running, and 9 waits.
  for (int p : {5, 0, 9, 3}) stall(p);
  Frames(1);
  ASSERT_EQ(Loader().Downloading().size(), 5u);
  EXPECT_EQ(Loader().Pending().Size(), 1);
  const int started[] = {Loader().Downloading()[2]->priority, Loader().Downloading()[3]->priority,
                         Loader().Downloading()[4]->priority};
  EXPECT_EQ(started[0], 0) << "smallest priority number first";
  EXPECT_EQ(started[1], 3);
  EXPECT_EQ(started[2], 5);
  // With five running, another frame starts nothing and 9 stays pending.
  Frames(1);
  EXPECT_EQ(Loader().Downloading().size(), 5u);
  EXPECT_EQ(Loader().Pending().Size(), 1);
  const std::string dump = Loader().Dump();
  // rfind with position 0 matches just at the start of the text, so this is a prefix check.
  EXPECT_EQ(dump.rfind("\nPending 1\n  [9] " + server_.Url("/stall.bundle") + "\nDowning 5\n", 0), 0u) << dump;
  EXPECT_NE(dump.find("Loaded 0\n"), std::string::npos);
}

TEST_F(AssetLoaderTest, ARequestIsFoundWhileItWaitsAndRunsButNotOnceDone) {
  // Taken from the very bytes the server sends, so the download matches the version asked for.
  const Hash128 hash = Hash128::OfContent(bundle_);
  const std::string url = server_.Url("/ok.bundle");
  bool finished = false;
  auto request = Loader().Download(
      url, hash,
      [&](bool ok, Asset* asset) {
        finished = true;
        EXPECT_TRUE(ok);
        EXPECT_EQ(asset->refCount, 1);
        // The finished download arrives with one hold, which the callback gives back; that is why
        // no record is left loaded at the end.
        Loader().Unload(asset, true);
      },
      30, 0);
  EXPECT_EQ(Loader().FindAssetRequest(url, hash), request);
  // Asking just queues the request; it starts on the next frame.
  EXPECT_EQ(request->state, Request::State::Waiting);
  // Address and hash must both match: the same address with another hash finds nothing.
  EXPECT_FALSE(Loader().FindAssetRequest(url, Hash128::FromWords(9, 9, 9, 9)));
  Frames(1);
  EXPECT_EQ(request->state, Request::State::Downloading);
  EXPECT_EQ(Loader().FindAssetRequest(url, hash), request);
  EXPECT_TRUE(Loader().Processing("", url, hash));
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return finished; }));
  EXPECT_EQ(request->state, Request::State::Done);
  EXPECT_TRUE(request->succeeded);
  EXPECT_FLOAT_EQ(request->progress, 1);
  EXPECT_FALSE(Loader().FindAssetRequest(url, hash));
  // Unloading the record leaves the cached copy in place.
  EXPECT_TRUE(Loader().CanLoadFromCache(url, hash));
  EXPECT_FALSE(Loader().CanLoadFromCache(url, Hash128{}));
  EXPECT_TRUE(Loader().LoadedAssets().empty());
}

TEST_F(AssetLoaderTest, ACachedVersionReopensFromTheCacheAndAnUncachedOneFallsBackToTheShippedFile) {
  const Hash128 hash = Hash128::OfContent(bundle_);
  const std::string url = server_.Url("/ok2.bundle");
  // Starts as true so that the refusal has to be reported by the callback, which must run inside
  // the call since no frame passes before the check.
  bool ok = true;
  Loader().LoadFromCache(
      "ok2.bundle", url, hash, [&](bool success, Asset*) { ok = success; }, nullptr);
  EXPECT_FALSE(ok) << "not cached: refused at once";

  bool fetched = false;
  Loader().Download(
      url, hash,
      [&](bool, Asset* asset) {
        fetched = true;
        // Closes the downloaded record, so the load below has to reopen the bundle from the cache
        // instead of sharing an open one.
        Loader().Unload(asset, true);
      },
      30, 0);
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return fetched; }));
  Asset* cached = nullptr;
  Loader().LoadFromCache(
      "ok2.bundle", url, hash, [&](bool, Asset* asset) { cached = asset; }, nullptr);
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return cached != nullptr; }));
  EXPECT_EQ(cached->Type(), Asset::AssetType::CACHE);
  EXPECT_EQ(cached->LoadText("a"), "x");
  EXPECT_TRUE(log_.Contains("KivAsset load from cache " + url + " " + hash.ToString()));

  Asset* shipped = nullptr;
  // Nothing was downloaded from this address, so the cache misses and the shipped file of that
  // name is used.
  Loader().LoadFromCacheOrStreamingAssets(
      "puzzle.bundle", server_.Url("/puzzle.bundle"), hash, [&](bool, Asset* asset) { shipped = asset; }, nullptr);
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return shipped != nullptr; }));
  EXPECT_EQ(shipped->Type(), Asset::AssetType::STREAMING_ASSETS);
  EXPECT_TRUE(log_.Contains("KivAsset load from streaming assets puzzle.bundle"));
}

TEST_F(AssetLoaderTest, BackgroundOpeningReportsProgressAndSharesAnOpenRecord) {
  std::vector<float> progress;
  Asset* got = nullptr;
  Loader().StartRoutine(Loader().LoadStreamingAssetsAsync(
      "puzzle.bundle", [&](bool ok, Asset* asset) { got = ok ? asset : nullptr; },
      [&](float p) { progress.push_back(p); }));
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return got != nullptr; }));
  EXPECT_FALSE(progress.empty());
  EXPECT_EQ(got->Name(), "puzzle.bundle");
  Asset* again = nullptr;
  Loader().StartRoutine(Loader().LoadStreamingAssetsAsync(
      "puzzle.bundle", [&](bool, Asset* asset) { again = asset; }, nullptr));
  // No frame runs between the start and this check: an open bundle is delivered inside
  // StartRoutine and gains a second hold.
  EXPECT_EQ(again, got) << "shared at once";
  EXPECT_EQ(got->refCount, 2);
}

TEST(PriorityQueueTest, TheSmallestLeavesFirstAndEqualItemsInHeapOrder) {
  struct Item {
    int priority;
    char tag;
  };
  // A negative difference means a leaves before b, so the smallest priority comes out first.
  KivSDK::PriorityQueue<std::shared_ptr<Item>> queue(
      [](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) { return a->priority - b->priority; });
  for (auto [p, t] : std::vector<std::pair<int, char>>{{5, 'a'}, {1, 'b'}, {5, 'c'}, {0, 'd'}, {5, 'e'}, {1, 'f'}})
    queue.Push(std::make_shared<Item>(Item{p, t}));
  // A null item is dropped, so the size stays at six.
  queue.Push(nullptr);
  EXPECT_EQ(queue.Size(), 6);
  std::string order;
  for (const auto& item : queue.ToArray()) order += item->tag;
  EXPECT_EQ(queue.Size(), 6) << "ForEach puts everything back";
  std::string popped;
  while (auto item = queue.Pop()) popped += (*item)->tag;
  // Worked by hand from the heap layout: equal priorities come out neither in push order nor stably,
  // and a ForEach (pop all, push back) changes the order of equal items for the next round.
  EXPECT_EQ(order, "dbface");
  EXPECT_EQ(popped, "dbfaec");
  EXPECT_TRUE(queue.IsEmpty());
  // Popping an empty queue gives an empty result, which is also what ends the loop above.
  EXPECT_FALSE(queue.Pop());
}

}  // namespace
