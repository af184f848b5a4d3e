// Bus events of the player record, sent by VUserDataLogic. A listener must not keep the event object.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/core/game_event.h"
#include "gamedata/tables/item_type.h"

namespace UserDataEvents {

class ItemChanged : public VGameEventBaseNoDefaultCreate<ItemChanged> {
 public:
  static std::shared_ptr<ItemChanged> Create(ItemType type, int64_t before, int64_t after) {
    auto e = VGameEventBaseNoDefaultCreate<ItemChanged>::Create();
    e->type = type;
    e->before = before;
    e->after = after;
    return e;
  }
  ItemType type = ItemType::NONE;
  int64_t before = 0;
  int64_t after = 0;
};

class LevelChanged : public VGameEventBase<LevelChanged> {};
class UserDataLoaded : public VGameEventBase<UserDataLoaded> {};
class UserDataChanged : public VGameEventBase<UserDataChanged> {};

class IapPackActived : public VGameEventBase<IapPackActived> {
 public:
  static std::shared_ptr<IapPackActived> Create(int id) {
    auto e = VGameEventBase<IapPackActived>::Create();
    e->IapID = id;
    return e;
  }
  int IapID = 0;
};

}  // namespace UserDataEvents

namespace GameEvents {

// The server keeps a newer save than the one sent; the account logic asks the player which to keep.
class ShowAccountConflictDialog : public VGameEventBase<ShowAccountConflictDialog> {};

}  // namespace GameEvents
