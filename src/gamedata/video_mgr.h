// VideoMgr: rewarded videos as the screens see them: the video keys and their ad slots, whether a key's
// video can be offered now, the watches left today, the key's "video" row, the binding of a video
// button; and the events that ask for a video or an interstitial and report how it ended. The books
// behind the answers are the advert port's (Ports::Adverts()); without an advert layer no rewarded
// video is ever available, so offers stay hidden.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/game_event.h"
#include "gamedata/tables/table_video.h"

#include "foundation/ports/adverts_port.h"

// The rewarded slots the game asks for; their names travel as text (see VideoMgr::ClientSlot).
enum class RvSlot {
  Coin = 0,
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
  RvSlot Slot = RvSlot::Coin;
  static std::shared_ptr<ShowRv> Create(RvSlot slot);
};

struct OnShowRvFailed : VGameEventBaseNoDefaultCreate<OnShowRvFailed> {
  RvSlot Slot = RvSlot::Coin;
  static std::shared_ptr<OnShowRvFailed> Create(RvSlot slot);
};

// `leftWatchCount`: the key's watches left before this watch is counted; -1 when not rewarded.
struct OnRewardedVideoAdClosed : VGameEventBaseNoDefaultCreate<OnRewardedVideoAdClosed> {
  RvSlot Slot = RvSlot::Coin;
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

// Asks for an interstitial of the slot; `onFinish` hears true when one showed and closed, else false.
struct AdShowInter : VGameEventBaseNoDefaultCreate<AdShowInter> {
  ::AdSlot AdSlot = ::AdSlot::LEVEL;
  std::function<void(bool)> onFinish;
  static std::shared_ptr<AdShowInter> Create(::AdSlot slot, std::function<void(bool)> onFinish);
};

// An advert started or ended, with the texts its show was made with.
struct OnRewardedVideoAdOpened : VGameEventBaseNoDefaultCreate<OnRewardedVideoAdOpened> {
  std::string Slot, CustomParams;
  static std::shared_ptr<OnRewardedVideoAdOpened> Create(std::string slot, std::string customParams);
};
struct OnInterAdOpened : VGameEventBaseNoDefaultCreate<OnInterAdOpened> {
  std::string Slot, CustomParams;
  static std::shared_ptr<OnInterAdOpened> Create(std::string slot, std::string customParams);
};
struct OnInterAdClosed : VGameEventBaseNoDefaultCreate<OnInterAdClosed> {
  std::string Slot, CustomParams;
  static std::shared_ptr<OnInterAdClosed> Create(std::string slot, std::string customParams);
};

}  // namespace GameEvents

class VideoMgr final {
 public:
  // Keys: each key is the lower-case name of its slot; the slot Coin has no key.
  static const std::map<std::string, RvSlot, std::less<>>& Keys();
  static const std::map<RvSlot, std::string>& Slots();
  // The slot of a key; none for a key of no slot.
  static std::optional<RvSlot> SlotOf(std::string_view key);
  // The slot's name as declared ("Video_Coin", "RATIO3"), and back, ignoring case; none for other text.
  static std::string ClientSlot(RvSlot slot);
  static std::optional<RvSlot> ParseRvSlot(std::string_view name);

  // Availability: a key of no slot is never asked for (false, and -1 watches left).
  static bool RvEnabled(std::string_view key);
  // Seconds of cool-down left (<= 0: ready); `remaining` gets the watches left today.
  static double GetVideoInfo(std::string_view key, int& remaining);
  static double GetVideoCD(std::string_view key);
  // The key's "video" row, or none.
  static VTableVideo::EntryPtr GetConfig(std::string_view key);

  // Binds a TimerButton to the key (see IAdverts::RefreshVideoButton).
  static void RefreshVideoButton(std::string_view videoKey, engine::Component* button,
                                 KivSDK::VBaseComponent* eventTarget, std::string_view from,
                                 std::function<void()> disabledClick = nullptr,
                                 std::function<void()> enableClick = nullptr,
                                 std::function<void()> onRefresh = nullptr);
};
