#include "gamedata/video_mgr.h"

#include "foundation/ports/game_ports.h"
#include "gamedata/tables/table_manager.h"

namespace GameEvents {

std::shared_ptr<ShowRv> ShowRv::Create(RvSlot slot) {
  std::shared_ptr<ShowRv> e = VGameEventBaseNoDefaultCreate<ShowRv>::Create();
  e->Slot = slot;
  return e;
}

std::shared_ptr<OnShowRvFailed> OnShowRvFailed::Create(RvSlot slot) {
  std::shared_ptr<OnShowRvFailed> e = VGameEventBaseNoDefaultCreate<OnShowRvFailed>::Create();
  e->Slot = slot;
  return e;
}

std::shared_ptr<OnRewardedVideoAdClosed> OnRewardedVideoAdClosed::Create(RvSlot slot, bool rewarded,
                                                                         int leftWatchCount) {
  std::shared_ptr<OnRewardedVideoAdClosed> e = VGameEventBaseNoDefaultCreate<OnRewardedVideoAdClosed>::Create();
  e->Slot = slot;
  e->IsRewarded = rewarded;
  e->leftWatchCount = leftWatchCount;
  return e;
}

std::shared_ptr<VideoRefresh> VideoRefresh::Create(std::string videoId, int remainTimes, bool isReward) {
  std::shared_ptr<VideoRefresh> e = VGameEventBaseNoDefaultCreate<VideoRefresh>::Create();
  e->VideoID = std::move(videoId);
  e->RemainTimes = remainTimes;
  e->IsReward = isReward;
  return e;
}

}  // namespace GameEvents

const std::map<std::string, RvSlot, std::less<>>& VideoMgr::Keys() {
  static const std::map<std::string, RvSlot, std::less<>> keys = {
      {"video_coin", RvSlot::Video_Coin},         {"ratio", RvSlot::RATIO},
      {"ratio3", RvSlot::RATIO3},                 {"pre_auto_hint", RvSlot::PRE_AUTO_HINT},
      {"free_challenge", RvSlot::FREE_CHALLENGE}, {"level_chest", RvSlot::LEVEL_CHEST},
      {"feed_surprise", RvSlot::FEED_SURPRISE},
  };
  return keys;
}

RvSlot VideoMgr::SlotOf(std::string_view key) {
  auto it = Keys().find(key);
  return it == Keys().end() ? RvSlot::NONE : it->second;
}

bool VideoMgr::RvEnabled(std::string_view key) { return SlotOf(key) != RvSlot::NONE && Ports::Adverts().RvEnabled(key); }

double VideoMgr::GetVideoInfo(std::string_view key, int& remaining) {
  remaining = -1;
  if (SlotOf(key) == RvSlot::NONE) return 0;
  return Ports::Adverts().GetVideoInfo(key, remaining);
}

VTableVideo::EntryPtr VideoMgr::GetConfig(std::string_view key) { return VTableManager::Instance().GetVideoByID(key); }
