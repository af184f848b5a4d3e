// Reward flights on the bus: GameEvents.IconFlyAnim asks for icons to fly from where a reward
// appeared to the counter of its item (adding the items to the record at once), GameEvents.FlyObjects
// flies any pooled objects along a path, and the two sync events hold a counter back and let it catch
// up. VUserDataLogic handles the first two. The screen-side pieces a flight needs (icon pools, the
// counters on screen, sounds) come through IFlyServices, which the interface layer provides.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "foundation/core/game_event.h"
#include "gamedata/tables/item_type.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

enum class FlyCurveType { Bezier = 0, BezierUp = 1, Line = 2, Custom = 3 };

namespace GameEvents {

class IconFlyAnim : public VGameEventBaseNoDefaultCreate<IconFlyAnim> {
 public:
  struct Param {
    int count = 0;
    engine::Vector3 originWorldPosition;
    engine::Vector3 targetWorldPosition;
    std::function<void()> action;
    bool modifyItemCount = false;
    std::string reason;
    std::string flyType;
    FlyCurveType curveType = FlyCurveType::Bezier;
    std::vector<engine::Vector3> customPath;
    float beginScale = 1;
    float duration = 0.5f;
    int maxFlyCount = 5;
    bool isItem = false;
  };
  static std::shared_ptr<IconFlyAnim> Create(ItemType type, engine::Vector3 worldPosition, int count,
                                             std::string reason, bool modify, std::function<void()> action = nullptr,
                                             FlyCurveType curveType = FlyCurveType::Bezier,
                                             std::vector<engine::Vector3> path = {}, float beginScale = 1,
                                             float duration = 0.5f, int maxFlyCount = 5);
  // Any fly type text, also one that names no item (handled as a bad request).
  static std::shared_ptr<IconFlyAnim> Create(Param param);
  Param param;
};

class FlyObjects : public VGameEventBase<FlyObjects> {
 public:
  struct Param {
    std::function<engine::GameObject*()> fetcher;
    std::function<void(engine::GameObject*)> recycler;
    engine::Vector3 beginPos;
    engine::Vector3 endPos;
    std::function<void()> onFirstArrive;
    std::function<void()> onAllFinish;
    int count = 1;
    float duration = 1;
    float interval = 0.1f;
    FlyCurveType curveType = FlyCurveType::Bezier;
    std::vector<engine::Vector3> customPath;
    float beginScale = 1;
    int maxFlyCount = 5;
    engine::Ease ease = engine::Ease::OutQuad;  // the tweening library's default
  };
  static std::shared_ptr<FlyObjects> Create(std::function<engine::GameObject*()> fetcher,
                                            std::function<void(engine::GameObject*)> recycler,
                                            engine::Vector3 beginPos, engine::Vector3 endPos,
                                            std::function<void()> onFirstArrive = nullptr,
                                            std::function<void()> onAllFinish = nullptr, int count = 1,
                                            float duration = 1, float interval = 0.1f,
                                            FlyCurveType curveType = FlyCurveType::Bezier,
                                            std::vector<engine::Vector3> path = {}, float beginScale = 1,
                                            int maxFlyCount = 5);
  static std::shared_ptr<FlyObjects> SimpleOne(std::function<engine::GameObject*()> fetcher,
                                               std::function<void(engine::GameObject*)> recycler,
                                               engine::Vector3 beginPos, engine::Vector3 endPos,
                                               std::function<void()> onAllFinish, float duration = 1);
  Param param;
};

class UserResSyncPause : public VGameEventBase<UserResSyncPause> {
 public:
  static std::shared_ptr<UserResSyncPause> Create(ItemType type) {
    auto e = VGameEventBase<UserResSyncPause>::Create();
    e->type = type;
    return e;
  }
  ItemType type = ItemType::NONE;
};

class UserResSyncResume : public VGameEventBase<UserResSyncResume> {
 public:
  static std::shared_ptr<UserResSyncResume> Create(ItemType type, float syncTime) {
    auto e = VGameEventBase<UserResSyncResume>::Create();
    e->type = type;
    e->syncTime = syncTime;
    return e;
  }
  ItemType type = ItemType::NONE;
  float syncTime = 0;
};

}  // namespace GameEvents

// What an icon flight needs from the screens.
class IFlyServices {
 public:
  virtual ~IFlyServices() = default;
  // The fly target of the counter of that item on screen; null (with a warning) when there is none.
  virtual engine::Transform* GetFirstResLabelTransform(ItemType type) = 0;
  // An icon from the pool of that name, under the icons' parent; null when the pool is unknown.
  virtual engine::GameObject* FetchIcon(std::string_view pool) = 0;
  virtual void RecycleIcon(std::string_view pool, engine::GameObject* icon) = 0;
  virtual bool HasIconSound(std::string_view pool) = 0;
  virtual void PlaySound(std::string_view name, float volume) = 0;
  virtual void PlayCoinGet() = 0;
  virtual void ShopBtnPlayAnim() = 0;
};
