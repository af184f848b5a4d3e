// Rewarded videos as the screens ask for them: the advert port answers for every key of a slot; a key
// of no slot is never offered whatever the port would say.
#include "gamedata/video_mgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/engine_fixture.h"
#include "support/fake_ports.h"

namespace {

class VideoMgrTest : public testing_support::EngineTest {};

TEST_F(VideoMgrTest, KeysOfASlotAskTheAdvertPortAndOtherKeysHaveNoVideo) {
  struct Case {
    const char* key;
    bool adverts;  // FakeAdverts plugged, else the default port
    bool enabled;
    int remaining;
  };
  for (Case c : {
           Case{"video_coin", false, false, 0},  // no advert layer: nothing to offer, no watch left
           Case{"feed_surprise", false, false, 0},
           Case{"no_such_key", false, false, -1},
           Case{"video_coin", true, true, 3},
           Case{"level_chest", true, true, 3},
           Case{"no_such_key", true, false, -1},  // the layer would answer 3: it is not asked
           Case{"", true, false, -1},
       }) {
    SCOPED_TRACE(std::string(c.key) + (c.adverts ? " with adverts" : " without"));
    if (c.adverts) Ports::All().Plug(std::make_unique<FakeAdverts>());
    else Ports::All().Plug(std::unique_ptr<IAdverts>());
    EXPECT_EQ(VideoMgr::RvEnabled(c.key), c.enabled);
    int remaining = 99;
    EXPECT_EQ(VideoMgr::GetVideoInfo(c.key, remaining), c.remaining < 0 ? -1 : 0);
    EXPECT_EQ(remaining, c.remaining);
  }
}

}  // namespace
