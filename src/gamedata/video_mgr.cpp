/*
 * Builds the advert events and translates between the three forms of a rewarded-video slot: the
 * lower-case key used by the tables, the RvSlot value and the client name. Questions about
 * availability and cooldown are checked against the known keys and then handed to the adverts
 * port, which holds the actual state. Row settings come from the video table under the same key.
 */
#include "gamedata/video_mgr.h"

#include <cctype>

#include "foundation/ports/game_ports.h"
#include "gamedata/tables/table_manager.h"

namespace GameEvents {

// The base Create makes the event and the slot is filled in afterwards; the other factories here
// follow the same pattern.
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

// leftWatchCount is passed on as given, whether or not a reward was earned.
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

// The type is written ::AdSlot because inside this class the member AdSlot hides the global name.
// The callback is moved into the event, which then owns it.
std::shared_ptr<AdShowInter> AdShowInter::Create(::AdSlot slot, std::function<void(bool)> onFinish) {
  std::shared_ptr<AdShowInter> e = VGameEventBaseNoDefaultCreate<AdShowInter>::Create();
  e->AdSlot = slot;
  e->onFinish = std::move(onFinish);
  return e;
}

// The slot is text in this event, not an RvSlot as in ShowRv.
std::shared_ptr<OnRewardedVideoAdOpened> OnRewardedVideoAdOpened::Create(std::string slot, std::string customParams) {
  std::shared_ptr<OnRewardedVideoAdOpened> e = VGameEventBaseNoDefaultCreate<OnRewardedVideoAdOpened>::Create();
  e->Slot = std::move(slot);
  e->CustomParams = std::move(customParams);
  return e;
}

std::shared_ptr<OnInterAdOpened> OnInterAdOpened::Create(std::string slot, std::string customParams) {
  std::shared_ptr<OnInterAdOpened> e = VGameEventBaseNoDefaultCreate<OnInterAdOpened>::Create();
  e->Slot = std::move(slot);
  e->CustomParams = std::move(customParams);
  return e;
}

std::shared_ptr<OnInterAdClosed> OnInterAdClosed::Create(std::string slot, std::string customParams) {
  std::shared_ptr<OnInterAdClosed> e = VGameEventBaseNoDefaultCreate<OnInterAdClosed>::Create();
  e->Slot = std::move(slot);
  e->CustomParams = std::move(customParams);
  return e;
}

}  // namespace GameEvents

const std::map<std::string, RvSlot, std::less<>>& VideoMgr::Keys() {
  // Built on the first call, so it is ready even for callers running during static initialization.
  // std::less<> lets SlotOf search with a string_view without making a string. RvSlot::Coin has no
  // key here, though it has a client name.
  static const std::map<std::string, RvSlot, std::less<>> keys = {
      {"video_coin", RvSlot::Video_Coin},         {"ratio", RvSlot::RATIO},
      {"ratio3", RvSlot::RATIO3},                 {"pre_auto_hint", RvSlot::PRE_AUTO_HINT},
      {"free_challenge", RvSlot::FREE_CHALLENGE}, {"level_chest", RvSlot::LEVEL_CHEST},
      {"feed_surprise", RvSlot::FEED_SURPRISE},
  };
  return keys;
}

const std::map<RvSlot, std::string>& VideoMgr::Slots() {
  static const std::map<RvSlot, std::string> slots = [] {
    std::map<RvSlot, std::string> reverse;
    // emplace keeps the first key if two ever share a slot, in alphabetical order of the keys.
    for (const auto& [key, slot] : Keys()) reverse.emplace(slot, key);
    return reverse;
  }();
  return slots;
}

// The match is exact, case included: "ratio" gives RATIO, while "Ratio" gives nothing.
std::optional<RvSlot> VideoMgr::SlotOf(std::string_view key) {
  auto it = Keys().find(key);
  if (it == Keys().end()) return std::nullopt;
  return it->second;
}

namespace {
// Read in both directions, by ClientSlot and ParseRvSlot, so a new slot needs a row here to be
// written by name and parsed again.
constexpr std::pair<RvSlot, std::string_view> kSlotNames[] = {
    {RvSlot::Coin, "Coin"},
    {RvSlot::Video_Coin, "Video_Coin"},
    {RvSlot::RATIO, "RATIO"},
    {RvSlot::RATIO3, "RATIO3"},
    {RvSlot::PRE_AUTO_HINT, "PRE_AUTO_HINT"},
    {RvSlot::FREE_CHALLENGE, "FREE_CHALLENGE"},
    {RvSlot::LEVEL_CHEST, "LEVEL_CHEST"},
    {RvSlot::FEED_SURPRISE, "FEED_SURPRISE"},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Also keeps b[i] below within range, as the loop counts by the length of a.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::string VideoMgr::ClientSlot(RvSlot slot) {
  for (const auto& [s, name] : kSlotNames)
    if (s == slot) return std::string(name);
  // A slot missing from the table is written as its number, which ParseRvSlot does not read back.
  return std::to_string(static_cast<int>(slot));
}

// Takes client names in any case, so "coin" gives Coin. Table keys are the business of SlotOf.
std::optional<RvSlot> VideoMgr::ParseRvSlot(std::string_view name) {
  for (const auto& [s, n] : kSlotNames)
    if (SameIgnoringCase(n, name)) return s;
  return std::nullopt;
}

// The port is not asked about a key that has no slot.
bool VideoMgr::RvEnabled(std::string_view key) { return SlotOf(key) && Ports::Adverts().RvEnabled(key); }

// For an unknown key both the result and `remaining` are -1. Setting `remaining` first means the
// caller's old value never survives the call.
double VideoMgr::GetVideoInfo(std::string_view key, int& remaining) {
  remaining = -1;
  if (!SlotOf(key)) return -1;
  return Ports::Adverts().GetVideoInfo(key, remaining);
}

// The count is required by GetVideoInfo and dropped here; an unknown key gives -1 as there.
double VideoMgr::GetVideoCD(std::string_view key) {
  int remaining = 0;
  return GetVideoInfo(key, remaining);
}

// Passes the key on without the SlotOf check made above. The three callbacks are moved, so the
// port receives them without a further copy.
void VideoMgr::RefreshVideoButton(std::string_view videoKey, engine::Component* button,
                                  KivSDK::VBaseComponent* eventTarget, std::string_view from,
                                  std::function<void()> disabledClick, std::function<void()> enableClick,
                                  std::function<void()> onRefresh) {
  Ports::Adverts().RefreshVideoButton(videoKey, button, eventTarget, from, std::move(disabledClick),
                                      std::move(enableClick), std::move(onRefresh));
}

// Looks the row up directly by its text Id, without going through the slot map.
VTableVideo::EntryPtr VideoMgr::GetConfig(std::string_view key) { return VTableManager::Instance().GetVideoByID(key); }
