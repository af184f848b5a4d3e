/*
 * Builds the play events: a factory obtains an event object, copies its arguments into it and
 * returns it without sending it. All but QueryWordFromDict get the object from their base's
 * Create. The play state and answers travel as raw pointers the event does not own, so they must
 * stay alive until delivery is over.
 */
#include "puzzle/model/game_events.h"

namespace GameEvents {

std::shared_ptr<PreEnterLevel> PreEnterLevel::Create(GamePlayData* data) {
  // The base is named explicitly because this class's own Create hides the inherited one.
  auto e = VGameEventBaseNoDefaultCreate<PreEnterLevel>::Create();
  e->data = data;
  return e;
}

std::shared_ptr<EnterLevel> EnterLevel::Create(GamePlayData* data) {
  auto e = VGameEventBaseNoDefaultCreate<EnterLevel>::Create();
  e->data = data;
  return e;
}

std::shared_ptr<FillAnswer> FillAnswer::Create(CrossAnswer* answer, GamePlayData* data) {
  auto e = VGameEventBase<FillAnswer>::Create();
  e->answer = answer;
  e->data = data;
  return e;
}

std::shared_ptr<FindRightWordInGame> FindRightWordInGame::Create(GamePlayData* data, const std::string& word,
                                                                 bool isExtra) {
  auto e = VGameEventBaseNoDefaultCreate<FindRightWordInGame>::Create();
  e->data = data;
  // The word is copied, so the event does not depend on the caller's string.
  e->answer = word;
  e->isExtra = isExtra;
  return e;
}

std::shared_ptr<PreFindRightWordInGame> PreFindRightWordInGame::Create(GamePlayData* data, const std::string& word,
                                                                       bool isExtra) {
  auto e = VGameEventBaseNoDefaultCreate<PreFindRightWordInGame>::Create();
  e->data = data;
  e->answer = word;
  e->isExtra = isExtra;
  return e;
}

std::shared_ptr<OnLevelClear> OnLevelClear::Create(GamePlayData* data) {
  auto e = VGameEventBase<OnLevelClear>::Create();
  e->Data = data;
  return e;
}

std::shared_ptr<OnCanUseItem> OnCanUseItem::Create(ItemType type) {
  auto e = VGameEventBase<OnCanUseItem>::Create();
  e->BuyItemType = type;
  return e;
}

}  // namespace GameEvents

namespace GameEvents {

std::shared_ptr<OpenExtraDialog> OpenExtraDialog::Create(GamePlayData* data, bool hideReward) {
  auto e = VGameEventBaseNoDefaultCreate<OpenExtraDialog>::Create();
  e->data = data;
  e->hideReward = hideReward;
  return e;
}

std::shared_ptr<OpenDictDialog> OpenDictDialog::Create(std::vector<std::string> words, bool isFromDictBtn) {
  auto e = VGameEventBaseNoDefaultCreate<OpenDictDialog>::Create();
  // Taken by value and moved, so a caller passing a temporary list pays for no copy.
  e->words = std::move(words);
  e->isFromDictBtn = isFromDictBtn;
  return e;
}

std::shared_ptr<QueryWordFromDict> QueryWordFromDict::Create(std::string word, Callback callback, double time) {
  // make_shared bypasses the base Create used by the other factories, so this object can outlive
  // its delivery.
  auto e = std::make_shared<QueryWordFromDict>();
  e->word = std::move(word);
  e->callback = std::move(callback);
  e->time = time;
  return e;
}

}  // namespace GameEvents
