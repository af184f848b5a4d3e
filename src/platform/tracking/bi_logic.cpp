/*
 * Listens for game events and sends each as one or more named analytics events through the
 * tracking port. The player's record is looked up again in each handler that reports inventory, so
 * the counts are those at the time of the event. A missing record yields zeros instead of
 * suppressing the event. Clearing a level sends the general event first, then the daily summary if
 * it applies, then the port's own level-clear call.
 */
#include "platform/tracking/bi_logic.h"

#include "foundation/clock/date_utils.h"
#include "foundation/clock/time_utils.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/game_start_event.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/texts/game_settings.h"
#include "platform/tracking/tracking_manager.h"
#include "puzzle/model/cross_answer.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/letter_cell.h"

namespace {

// The facade's pooled set when it is plugged in; a plain event for any other tracker.
void Send(const char* name, TrackingParams parameters) {
  // The parameters are taken by value and moved on, so a caller's temporary list reaches the port
  // without another copy here.
  Ports::Tracking().LogEvent({.name = name, .parameters = std::move(parameters)});
}

// The null check lives here so that handlers can list counts without testing the record
// themselves; no record counts as 0 of each item.
int64_t Count(UserData* record, ItemType type) { return record ? record->GetItemCount(type) : 0; }

}  // namespace

void VBiLogic::registerEvents() {
  VGameEventComponent* bus = GetEventComp();
  bus->Listen<GameEvents::GameStart>([this](GameEvents::GameStart&) { GameStart(); });
  bus->Listen<GameEvents::OnLevelClear>([this](GameEvents::OnLevelClear& e) {
    // The payload is a pointer that may be null, while the handlers take references. An event
    // without data is therefore dropped here, before anything is dereferenced; the next two
    // listeners do the same.
    if (e.Data) OnLevelClear(*e.Data);
  });
  bus->Listen<GameEvents::EnterLevel>([this](GameEvents::EnterLevel& e) {
    if (e.data) OnEnterLevel(*e.data);
  });
  bus->Listen<GameEvents::FillAnswer>([this](GameEvents::FillAnswer& e) {
    if (e.answer) OnFillAnswer(*e.answer);
  });
}

double VBiLogic::PlayTime(int64_t nowSeconds, int64_t startSeconds) {
  // Both readings go through the same conversion, and dividing the difference by one second turns
  // a duration into a plain number: start 100 and now 160 give 60.0. Nothing is clamped here, so a
  // clock set back during play can give a negative value, such as -10.0 for start 100 and now 90.
  return static_cast<double>((DateUtils::TimeStampToUtcDateTime(nowSeconds) - DateUtils::TimeStampToUtcDateTime(startSeconds)) /
                             std::chrono::seconds(1));
}

void VBiLogic::GameStart() {
  UserData* record = VUserDataLogic::Context().record;
  VGameSettings* settings = VGameSettings::Instance();
  // The two notification values are separate: the first is the game's own setting, false when no
  // settings exist, and the second is the system's switch. The braces in int32_t{...} make the
  // compiler refuse a narrowing conversion, so a wider score type would fail to build instead of
  // being cut.
  Send("game_start", {{"coinNum", Count(record, ItemType::COIN)},
                      {"allPoint", int32_t{record ? record->Score() : 0}},
                      {"notificationGame", settings && settings->NotificationEnabled()},
                      {"notificationSystem", Ports::Platform().SysNotificationSwitch()},
                      {"hintNum", Count(record, ItemType::RANDOM_HINT)},
                      {"dHintNum", Count(record, ItemType::POINT_HINT)},
                      {"mHintNum", Count(record, ItemType::MULTI_HINT)},
                      {"preBonusNum", Count(record, ItemType::PRE_BONUS)},
                      {"blastingNum", Count(record, ItemType::BLASTING)}});
}

void VBiLogic::OnEnterLevel(const GamePlayData& data) {
  UserData* record = VUserDataLogic::Context().record;
  // The item keys are the same as in the other two events that report inventory, so a renamed key
  // has to change in all three. The game type is sent as its name, copied into an owned string.
  Send("enter_level", {{"coinNum", Count(record, ItemType::COIN)},
                       {"hintNum", Count(record, ItemType::RANDOM_HINT)},
                       {"dHintNum", Count(record, ItemType::POINT_HINT)},
                       {"mHintNum", Count(record, ItemType::MULTI_HINT)},
                       {"preBonusNum", Count(record, ItemType::PRE_BONUS)},
                       {"gameType", std::string(GameTypeName(data.GameType))},
                       {"blastingNum", Count(record, ItemType::BLASTING)}});
}

void VBiLogic::OnLevelClear(const GamePlayData& data) {
  UserData* record = VUserDataLogic::Context().record;
  // The counts are what the record holds when the clear event arrives. The play time runs from the
  // start stamp in the level data to the local clock now, so both must come from the same clock.
  Send("play_level", {{"point", int32_t{data.RewardScore()}},
                      {"result", std::string("success")},
                      {"extraCount", static_cast<int32_t>(data.FoundExtraWords.size())},
                      {"playTime", PlayTime(KivSDK::TimeUtils::LocalTimestamp(), data.StartTimeStamp)},
                      {"coinNum", Count(record, ItemType::COIN)},
                      {"hintNum", Count(record, ItemType::RANDOM_HINT)},
                      {"dHintNum", Count(record, ItemType::POINT_HINT)},
                      {"mHintNum", Count(record, ItemType::MULTI_HINT)},
                      {"preBonusNum", Count(record, ItemType::PRE_BONUS)},
                      {"blastingNum", Count(record, ItemType::BLASTING)}});
  // A daily level sends this in addition to "play_level", not in place of it.
  if (data.IsDaily())
    Send("daily_challenge", {{"result", std::string("success")},
                             {"collectNum", int32_t{data.ButterflyCount}},
                             {"totalStar", int32_t{data.StarCount()}}});
  Ports::Tracking().LogLevelClear("level_end");
}

void VBiLogic::OnFillAnswer(const CrossAnswer& answer) {
  // The counts are passed by position, in the order RHINT, THINT, MRHINT. Each counts what that
  // reason revealed in this answer, so swapping two would still compile but report them under the
  // wrong hint.
  Ports::Tracking().LogWordConnect(answer.Content, answer.GetCountByRevealReason(RevealReason::RHINT),
                                   answer.GetCountByRevealReason(RevealReason::THINT),
                                   answer.GetCountByRevealReason(RevealReason::MRHINT));
}
