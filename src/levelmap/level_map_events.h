// The journey's channel on the game's bus. Like every event object, these return to the pool after
// delivery: a handler copies what it keeps.
#pragma once

#include <memory>

#include "foundation/core/game_event.h"

namespace engine {
class Transform;
}
class DecorationInfo;
class MapUnlockObject;

// The twelve occasions on which a decoration speaks.
enum class TalkState {
  none = 0,
  talk_intro = 1,
  talk_get_reward = 2,
  talk_reward_cd = 3,
  talk_complete_chapter = 4,
  talk_welcome = 5,
  tal_stop_game = 6,
  tal_stop_game_challenge = 7,
  talk_close_pre = 8,
  talk_close_pre_challenge = 9,
  talk_other_challenge = 10,
  talk_other = 11,
};

namespace LevelMapEvents {

struct OnChapterUnlock : VGameEventBaseNoDefaultCreate<OnChapterUnlock> {
  int chapterId = 0;
  static std::shared_ptr<OnChapterUnlock> Create(int chapterId);
};

struct RefreshLevel : VGameEventBaseNoDefaultCreate<RefreshLevel> {
  int levelId = 0;
  static std::shared_ptr<RefreshLevel> Create(int levelId);
};

struct FinishedUnlockLevel : VGameEventBase<FinishedUnlockLevel> {};

// `trans` is the pressed button; none when the take-all has no button to fly from.
struct OneKeyTakeDecorationReward : VGameEventBaseNoDefaultCreate<OneKeyTakeDecorationReward> {
  engine::Transform* trans = nullptr;
  static std::shared_ptr<OneKeyTakeDecorationReward> Create(engine::Transform* trans);
};

struct TakeChapterDecorationRewardByLevel : VGameEventBaseNoDefaultCreate<TakeChapterDecorationRewardByLevel> {
  int level = 0;
  static std::shared_ptr<TakeChapterDecorationRewardByLevel> Create(int level);
};

struct TakeDecorationReward : VGameEventBase<TakeDecorationReward> {};

// `deco` none: every decoration of the map is refreshed.
struct DecorationStateRefresh : VGameEventBaseNoDefaultCreate<DecorationStateRefresh> {
  DecorationInfo* deco = nullptr;
  static std::shared_ptr<DecorationStateRefresh> Create(DecorationInfo* deco);
};

struct OnDecorationRewardStateChanged : VGameEventBase<OnDecorationRewardStateChanged> {};

struct UnlockFish : VGameEventBase<UnlockFish> {};

struct ShowDecorationTalk : VGameEventBaseNoDefaultCreate<ShowDecorationTalk> {
  MapUnlockObject* talker = nullptr;
  bool automatic = false;  // asked by the system, not by a tap ("auto")
  TalkState state = TalkState::none;
  static std::shared_ptr<ShowDecorationTalk> Create(MapUnlockObject* talker, bool automatic, TalkState state);
};

}  // namespace LevelMapEvents
