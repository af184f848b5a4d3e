/*
 * Builds the events that ask for flying icons or objects. Each factory creates an event through
 * its base template, fills its Param in one assignment and returns it to the caller. The longer
 * IconFlyAnim form and SimpleOne are shortcuts that go through the other Create functions, so a
 * change there reaches them too.
 */
#include "gamedata/record/fly_events.h"

#include "gamedata/record/item_type_names.h"

namespace GameEvents {

std::shared_ptr<IconFlyAnim> IconFlyAnim::Create(ItemType type, engine::Vector3 worldPosition, int count,
                                                 std::string reason, bool modify, std::function<void()> action,
                                                 FlyCurveType curveType, std::vector<engine::Vector3> path,
                                                 float beginScale, float duration, int maxFlyCount) {
  // The item type travels as its name in flyType, with isItem set to mark it as an item. This form
  // takes no target position, so that field stays at its default; a caller who needs one fills a
  // Param and uses the other overload. Designated initializers must keep the order in which Param
  // declares its fields.
  return Create(Param{.count = count,
                      .originWorldPosition = worldPosition,
                      .targetWorldPosition = {},
                      .action = std::move(action),
                      .modifyItemCount = modify,
                      .reason = std::move(reason),
                      .flyType = ItemTypeName(type),
                      .curveType = curveType,
                      .customPath = std::move(path),
                      .beginScale = beginScale,
                      .duration = duration,
                      .maxFlyCount = maxFlyCount,
                      .isItem = true});
}

std::shared_ptr<IconFlyAnim> IconFlyAnim::Create(Param param) {
  // The base is named explicitly because the Create functions of this class hide the inherited
  // one.
  auto e = VGameEventBaseNoDefaultCreate<IconFlyAnim>::Create();
  e->param = std::move(param);
  return e;
}

std::shared_ptr<FlyObjects> FlyObjects::Create(std::function<engine::GameObject*()> fetcher,
                                               std::function<void(engine::GameObject*)> recycler,
                                               engine::Vector3 beginPos, engine::Vector3 endPos,
                                               std::function<void()> onFirstArrive, std::function<void()> onAllFinish,
                                               int count, float duration, float interval, FlyCurveType curveType,
                                               std::vector<engine::Vector3> path, float beginScale, int maxFlyCount) {
  auto e = VGameEventBase<FlyObjects>::Create();
  // The whole Param is replaced, so a field left out of this list takes its default. The ease is
  // not an argument of this function: it starts as OutQuad, and a caller who wants another sets it
  // on the returned event.
  e->param = Param{.fetcher = std::move(fetcher),
                   .recycler = std::move(recycler),
                   .beginPos = beginPos,
                   .endPos = endPos,
                   .onFirstArrive = std::move(onFirstArrive),
                   .onAllFinish = std::move(onAllFinish),
                   .count = count,
                   .duration = duration,
                   .interval = interval,
                   .curveType = curveType,
                   .customPath = std::move(path),
                   .beginScale = beginScale,
                   .maxFlyCount = maxFlyCount,
                   .ease = engine::Ease::OutQuad};
  return e;
}

std::shared_ptr<FlyObjects> FlyObjects::SimpleOne(std::function<engine::GameObject*()> fetcher,
                                                  std::function<void(engine::GameObject*)> recycler,
                                                  engine::Vector3 beginPos, engine::Vector3 endPos,
                                                  std::function<void()> onAllFinish, float duration) {
  // One object flies on a Bezier curve with no custom path and a begin scale of 1. There is no
  // first-arrival callback, so the caller hears only through onAllFinish. The interval of 0.1 and
  // the limit of 5 merely fill the arguments, as the count is 1.
  auto e = Create(std::move(fetcher), std::move(recycler), beginPos, endPos, nullptr, std::move(onAllFinish), 1,
                  duration, 0.1f, FlyCurveType::Bezier, {}, 1, 5);
  // This must follow Create, which has just written OutQuad into the same field.
  e->param.ease = engine::Ease::Linear;
  return e;
}

}  // namespace GameEvents
