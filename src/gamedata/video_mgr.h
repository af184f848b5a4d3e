// VideoMgr: rewarded videos as the screens see them: the video keys and their ad slots, whether a key's
// video can be offered now, the watches left today and the key's "video" row; and the events that ask
// for a video and report how it ended. Availability is the advert port's answer (Ports::Adverts());
// without an advert layer no rewarded video is ever available, so offers stay hidden.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/game_event.h"
#include "gamedata/tables/table_video.h"

enum class RvSlot {
  NONE = 0,
  Video_Coin = 1,
  RATIO = 2,
  RATIO3 = 3,
  PRE_AUTO_HINT = 4,
  FREE_CHALLENGE = 5,
  LEVEL_CHEST = 6,
  FEED_SURPRISE = 7,
};

namespace GameEvents {

// Asks for a rewarded video of the slot; answered by OnRewardedVideoAdClosed or OnShowRvFailed.
struct ShowRv : VGameEventBaseNoDefaultCreate<ShowRv> {
  RvSlot Slot = RvSlot::NONE;
  static std::shared_ptr<ShowRv> Create(RvSlot slot);
};

struct OnShowRvFailed : VGameEventBaseNoDefaultCreate<OnShowRvFailed> {
  RvSlot Slot = RvSlot::NONE;
  static std::shared_ptr<OnShowRvFailed> Create(RvSlot slot);
};

struct OnRewardedVideoAdClosed : VGameEventBaseNoDefaultCreate<OnRewardedVideoAdClosed> {
  RvSlot Slot = RvSlot::NONE;
  bool IsRewarded = false;
  int leftWatchCount = 0;
  static std::shared_ptr<OnRewardedVideoAdClosed> Create(RvSlot slot, bool rewarded, int leftWatchCount);
};

// A rewarded watch of a key was recorded, with the watches left today.
struct VideoRefresh : VGameEventBaseNoDefaultCreate<VideoRefresh> {
  std::string VideoID;
  int RemainTimes = 0;
  bool IsReward = false;
  static std::shared_ptr<VideoRefresh> Create(std::string videoId, int remainTimes, bool isReward);
};

}  // namespace GameEvents

class VideoMgr final {
 public:
  // Keys
  static const std::map<std::string, RvSlot, std::less<>>& Keys();
  // The slot of a key; NONE for a key of no slot.
  static RvSlot SlotOf(std::string_view key);

  // Availability: a key of no slot is never asked for (false, and -1 watches left).
  static bool RvEnabled(std::string_view key);
  static double GetVideoInfo(std::string_view key, int& remaining);
  // The key's "video" row, or none.
  static VTableVideo::EntryPtr GetConfig(std::string_view key);
};
