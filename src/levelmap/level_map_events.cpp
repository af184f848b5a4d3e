/*
 * Builds the journey's events that carry data: each factory gets an object from the event base,
 * fills in its fields and returns it ready to send. As the objects are pooled, every field is
 * assigned on each call instead of relying on its declared default.
 */
#include "levelmap/level_map_events.h"

namespace LevelMapEvents {

std::shared_ptr<OnChapterUnlock> OnChapterUnlock::Create(int chapterId) {
  // The base is named explicitly because this struct's own Create hides the inherited one.
  auto e = VGameEventBaseNoDefaultCreate<OnChapterUnlock>::Create();
  e->chapterId = chapterId;
  return e;
}

std::shared_ptr<RefreshLevel> RefreshLevel::Create(int levelId) {
  auto e = VGameEventBaseNoDefaultCreate<RefreshLevel>::Create();
  e->levelId = levelId;
  return e;
}

std::shared_ptr<OneKeyTakeDecorationReward> OneKeyTakeDecorationReward::Create(engine::Transform* trans) {
  auto e = VGameEventBaseNoDefaultCreate<OneKeyTakeDecorationReward>::Create();
  e->trans = trans;
  return e;
}

std::shared_ptr<TakeChapterDecorationRewardByLevel> TakeChapterDecorationRewardByLevel::Create(int level) {
  auto e = VGameEventBaseNoDefaultCreate<TakeChapterDecorationRewardByLevel>::Create();
  e->level = level;
  return e;
}

std::shared_ptr<DecorationStateRefresh> DecorationStateRefresh::Create(DecorationInfo* deco) {
  auto e = VGameEventBaseNoDefaultCreate<DecorationStateRefresh>::Create();
  e->deco = deco;
  return e;
}

// The talker is held as a plain pointer, so it must stay alive until the event is delivered.
std::shared_ptr<ShowDecorationTalk> ShowDecorationTalk::Create(MapUnlockObject* talker, bool automatic,
                                                               TalkState state) {
  auto e = VGameEventBaseNoDefaultCreate<ShowDecorationTalk>::Create();
  e->talker = talker;
  e->automatic = automatic;
  e->state = state;
  return e;
}

}  // namespace LevelMapEvents
