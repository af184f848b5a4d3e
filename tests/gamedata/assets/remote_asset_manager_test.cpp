// Remote bundles against a loopback content server: addresses and hashes from the manifest, the
// status over a download's life, and a failed download that reads NeedToDownload again.
#include "gamedata/assets/remote_asset_manager.h"

#include <httplib.h>

#include "engine/assets/streaming_assets.h"
#include "engine/io/settings.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using engine::Hash128;
using State = RemoteAssetStatus::AssetState;
using testing_support::PumpUntil;

// Publishes a two-bundle manifest in a temporary streaming folder and serves one of the two from a
// local server, then drives the manager through requests and frames. map_3 is listed with the hash
// of the very bytes served; map_4 is listed but has no route, so its download cannot succeed.
// Requests wait in the loader's queue until frames are pumped, and a status object taken earlier
// follows its request as it moves on.
class RemoteAssetManagerTest : public testing_support::EngineTest {
 protected:
  RemoteAssetManagerTest()
      : map_(testing_support::ZipBytes({{"map_3", "chapter three"}})), server_([this](httplib::Server& s) {
          s.Get("/assets/129/android/map_3.bundle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(map_, "application/octet-stream");
          });
        }) {
    // The manifest, the streaming root and the server address are all in place before Init, which
    // loads the manifest.
    testing_support::WriteBytes(streaming_.Path() / "v_manifest",
                                R"({"__version": "7", "__assets": {"map_3.bundle": ")" +
                                    Hash128::OfContent(map_).ToString() +
                                    R"(", "map_4.bundle": "0123456789abcdef0123456789abcdef"}})");
    engine::StreamingAssets::Get().SetRoot(streaming_.Path());
    Eng().GetSettings().Set("content_server", server_.Url("/assets"));
    Manager().Init();
  }
  // Members of this class are destroyed before those of the base, so the engine is dropped here
  // while the server and the bytes it serves still exist.
  ~RemoteAssetManagerTest() override { engine_.reset(); }
  RemoteAssetManager& Manager() { return *RemoteAssetManager::Instance(); }

  // Declared ahead of server_, so it is built before the handler that reads it and destroyed after
  // it.
  std::string map_;
  testing_support::TempDir streaming_;
  testing_support::LoopbackHttp server_;
};

TEST_F(RemoteAssetManagerTest, NamesWithAndWithoutTheSuffixMeanTheSameBundle) {
  EXPECT_EQ(Manager().RemoteAssetVersion(), "7");
  EXPECT_TRUE(log_.Contains("[RemoteAssetManager] load manifest with version:7"));
  EXPECT_EQ(Manager().GetAssetRemoteUrl("map_3"), server_.Url("/assets/129/android/map_3.bundle"));
  EXPECT_EQ(Manager().GetAssetRemoteUrl("map_3"), Manager().GetAssetRemoteUrl("map_3.bundle"));
  EXPECT_EQ(Manager().GetAssetHash("map_3"), Hash128::OfContent(map_));
  EXPECT_FALSE(Manager().GetAssetHash("map_9").IsValid()) << "unlisted: the invalid hash";
  EXPECT_FALSE(Manager().IsBundleDownloaded("map_9"));
  EXPECT_EQ(Manager().GetAssetRemoteUrl("../map_3"), "") << "no path outside the bundle folder";
  // Name and hash stand side by side with no separator, one bundle to a line after the version.
  EXPECT_EQ(Manager().Dump(), "version:7\nmap_3.bundle" + Hash128::OfContent(map_).ToString() +
                                  "\nmap_4.bundle0123456789abcdef0123456789abcdef\n");
}

TEST_F(RemoteAssetManagerTest, ASuccessfulDownloadReadsDownloadedAndLeavesNoRecordOpen) {
  EXPECT_EQ(Manager().GetRemoteAssetStatus("map_3").State(), State::NeedToDownload);
  Manager().RequestForDownload("map_3");
  RemoteAssetStatus live = Manager().GetRemoteAssetStatus("map_3");
  EXPECT_EQ(live.State(), State::WaitingForDownload);
  // One frame moves the request from the queue to the downloading list; until then it reads
  // WaitingForDownload.
  Frames(1);
  EXPECT_EQ(live.State(), State::Downloading);
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return live.State() == State::Downloaded; }));
  EXPECT_FLOAT_EQ(live.Progress(), 1);
  EXPECT_TRUE(Manager().IsBundleDownloaded("map_3"));
  EXPECT_EQ(Manager().GetRemoteAssetStatus("map_3.bundle").State(), State::Downloaded);
  EXPECT_TRUE(KivSDK::Asset::Loader::Instance()->LoadedAssets().empty());
  EXPECT_TRUE(log_.Contains("assets map_3.bundle download success"));

  log_.Clear();
  // A bundle already downloaded is turned away with a log line, so nothing joins the queue.
  Manager().RequestForDownload("map_3");
  EXPECT_TRUE(log_.Contains("[RemoteAssetManager]  asset already exist :"));
  EXPECT_EQ(KivSDK::Asset::Loader::Instance()->Pending().Size(), 0);
}

TEST_F(RemoteAssetManagerTest, AFailedDownloadReadsNeedToDownloadAndCanBeAskedAgain) {
  // Listed with a hash the served file does not have: the cache refuses it.
  Manager().RequestForDownload("map_4");
  Manager().RequestForDownload("map_4");
  EXPECT_EQ(KivSDK::Asset::Loader::Instance()->Pending().Size(), 2) << "no check for a queued twin";
  RemoteAssetStatus live = Manager().GetRemoteAssetStatus("map_4");
  // Waits on the request itself, because the state expected next is also what a bundle never asked
  // for reads.
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return live.req->state == KivSDK::Asset::Loader::AssetRequest::State::Done; }));
  EXPECT_EQ(live.State(), State::NeedToDownload) << "a failure never reads Downloaded";
  // The twin request may still be running after the first is done, so the list has to drain before
  // a fresh status is taken.
  ASSERT_TRUE(PumpUntil(Eng(), [&] { return KivSDK::Asset::Loader::Instance()->Downloading().empty(); }));
  EXPECT_EQ(Manager().GetRemoteAssetStatus("map_4").State(), State::NeedToDownload);
  EXPECT_TRUE(log_.Contains("assets Empty download failed"));
}

}  // namespace
