// Events of a level's progress on the game's bus. The play state they carry is the live one; like
// every event object, these return to the bus's pool after delivery and must not be kept.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/game_event.h"
#include "foundation/ports/debug_events.h"  // DebugPassLevel
#include "gamedata/service_events.h"
#include "gamedata/tables/item_type.h"
#include "ui/registry/popup_events.h"

class GamePlayData;
class CrossAnswer;
enum class GameType;

namespace GameEvents {

struct PreEnterLevel : VGameEventBaseNoDefaultCreate<PreEnterLevel> {
  GamePlayData* data = nullptr;
  static std::shared_ptr<PreEnterLevel> Create(GamePlayData* data);
};

struct EnterLevel : VGameEventBaseNoDefaultCreate<EnterLevel> {
  GamePlayData* data = nullptr;
  static std::shared_ptr<EnterLevel> Create(GamePlayData* data);
};

struct FillAnswer : VGameEventBase<FillAnswer> {
  CrossAnswer* answer = nullptr;
  GamePlayData* data = nullptr;
  using VGameEventBase<FillAnswer>::Create;
  static std::shared_ptr<FillAnswer> Create(CrossAnswer* answer, GamePlayData* data);
};

struct FindRightWordInGame : VGameEventBaseNoDefaultCreate<FindRightWordInGame> {
  GamePlayData* data = nullptr;
  std::string answer;
  bool isExtra = false;
  static std::shared_ptr<FindRightWordInGame> Create(GamePlayData* data, const std::string& word, bool isExtra);
};

struct PreFindRightWordInGame : VGameEventBaseNoDefaultCreate<PreFindRightWordInGame> {
  GamePlayData* data = nullptr;
  std::string answer;
  bool isExtra = false;
  static std::shared_ptr<PreFindRightWordInGame> Create(GamePlayData* data, const std::string& word, bool isExtra);
};

struct OnLevelClear : VGameEventBase<OnLevelClear> {
  GamePlayData* Data = nullptr;
  using VGameEventBase<OnLevelClear>::Create;
  static std::shared_ptr<OnLevelClear> Create(GamePlayData* data);
};

struct OnCanUseItem : VGameEventBase<OnCanUseItem> {
  ItemType BuyItemType = ItemType::NONE;
  using VGameEventBase<OnCanUseItem>::Create;
  static std::shared_ptr<OnCanUseItem> Create(ItemType type);
};

// Ask for a word's definition lines: answered exactly once, at once from the cache or when the request
// ends, with the lines (none when there are none) and the asker's time handed back unchanged. A new
// object each time, so that the answerer may keep it while the request runs.
struct QueryWordFromDict : VGameEventBaseNoDefaultCreate<QueryWordFromDict> {
  using Callback = std::function<void(const std::string& word, const std::vector<std::string>* lines, double time)>;
  std::string word;
  Callback callback;
  double time = 0;
  static std::shared_ptr<QueryWordFromDict> Create(std::string word, Callback callback, double time);
};

// A booster the player's level has reached, by its row's Id; the tutorial keys its booster steps on it.
struct FunctionUnlock : VGameEventBase<FunctionUnlock> {
  std::string Id;
  std::vector<std::string> Params;  // "feed_fish": the feeding cool-down in whole hours
};

struct GameAskForQuit : VGameEventBase<GameAskForQuit> {};

struct GamePopArgs : PopupArgs {
  GameType type{};
};

struct GameClearPopupArgs : PopupArgs {
  int level = 0;
  GameType type{};
};

}  // namespace GameEvents
