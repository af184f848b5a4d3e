// The decorations' daily rewards and talk lines. Rewards reset on the device clock's local date.
#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "foundation/core/game_event_component.h"
#include "foundation/clock/time_utils.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/deco_reward_drop.h"

namespace {

// Pays out the rewards that unlocked decorations hold and picks the lines they speak. A reward is
// taken singly through DecorationInfo or for a whole chapter through LevelMapLogic; both ways add
// the items to the player record and mark each decoration as taken there. After a bulk take the
// logic works out haveDecoReward_ again and only then sends OnDecorationRewardStateChanged, so
// listeners read the new state. The same recalculation calls ClearDecoRewardCD once the local date
// has moved on.
constexpr std::string_view kGainReason = "decor_gain";

void TrackReward(const std::string& gainType) {
  Ports::Tracking().LogEvent({.name = "decor_reward_record", .parameters = {{"gainType", gainType}}});
}

const std::string& TalkColumn(const VTableDecoration::Entry& row, TalkState state) {
  // The function returns a reference, so the fallback needs static storage; an ordinary local
  // string would dangle.
  static const std::string none;
  switch (state) {
    case TalkState::talk_get_reward: return row.TalkGetReward;
    case TalkState::talk_reward_cd: return row.TalkRewardCd;
    case TalkState::talk_complete_chapter: return row.TalkCompleteChapter;
    case TalkState::talk_welcome: return row.TalkWelcome;
    case TalkState::tal_stop_game: return row.TalStopGame;
    case TalkState::tal_stop_game_challenge: return row.TalStopGameChallenge;
    case TalkState::talk_close_pre: return row.TalkClosePre;
    case TalkState::talk_close_pre_challenge: return row.TalkClosePreChallenge;
    case TalkState::talk_other_challenge: return row.TalkOtherChallenge;
    case TalkState::talk_other: return row.TalkOther;
    case TalkState::none:
    case TalkState::talk_intro: break;
  }
  return none;
}

// Splits at commas and keeps empty pieces: "a,b," gives "a", "b" and "". An empty column still
// gives one empty line, so the result is never empty and GetTalkContent can index it and take a
// remainder by its size.
std::vector<std::string> SplitLines(const std::string& column) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t comma = column.find(',', start);
    lines.push_back(column.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return lines;
    start = comma + 1;
  }
}

}  // namespace

// --- one decoration ----------------------------------------------------------------------------

void DecorationInfo::TakeReward(const std::string& reason) {
  VTableBooster::EntryPtr booster = RewardBooster();
  const ItemType kind = VTableUtil::GetItemTypeById(booster ? booster->Id : std::string());
  const int count = RewardNum();  // read before the flag changes what it answers
  UserData& record = logic_->Record();
  record.AddItem(kind, count, kGainReason);
  record.TakeDecoReward(decorationConfig->Id);
  TrackReward(reason.empty() ? "click_decor_collect" : reason);
}

std::string DecorationInfo::GetTalkContent(bool, TalkState state) {
  if (state == TalkState::talk_intro) return "TID_CODE_INTRO_DECORATION_REWARD";
  const std::vector<std::string> lines = SplitLines(TalkColumn(*decorationConfig, state));
  const int n = static_cast<int>(lines.size());
  int index = logic_->TalkRandom().Get().Next(0, n);
  // A repeat of the last line moves on to the next one, wrapping at the end: with 3 lines and
  // index 2 drawn twice, (2 + 1) % 3 gives 0. A column with a single line has no other to offer
  // and repeats.
  if (index == lastTalkIndex) index = (index + 1) % n;
  lastTalkIndex = index;
  return lines[static_cast<size_t>(index)];
}

// --- the current chapter's rewards -------------------------------------------------------------

void LevelMapLogic::TryToRefreshDecoRwardState() {
  if (!record_) return;
  UserData& record = Record();
  currentChapter_ = GetAvailableChapterByLvId(record.Level());
  using std::chrono::days;
  const auto today = std::chrono::floor<days>(KivSDK::TimeUtils::GetStartOfTheDay(record.LocalTimestamp()));
  const auto stampDay = std::chrono::floor<days>(KivSDK::TimeUtils::GetStartOfTheDay(record.GetDecoRewardTimeStamp()));
  // Both times are cut to whole days, so the calendar date counts and not the hours passed: 23:50
  // followed by 00:10 differs by 1 and resets. A clock set back gives a negative difference and
  // resets nothing.
  if ((today - stampDay).count() >= 1) record.ClearDecoRewardCD();
  // Lowered before the early return, so an old true does not survive when there is no current
  // chapter.
  haveDecoReward_ = false;
  if (!currentChapter_) return;
  for (const auto& [name, deco] : currentChapter_->GetDecorationInfos())
    if (deco->IsUnlock() && deco->HaveReward()) haveDecoReward_ = true;
}

// A waiting reward outranks the record's cool-down: one untaken decoration is enough to answer 0.
double LevelMapLogic::GetDecoRewardCD() const {
  return haveDecoReward_ || !record_ ? 0.0 : static_cast<double>(Record().GetDecoRewardCD());
}

void LevelMapLogic::OnRefreshDecorationReward(DecorationInfo* deco) {
  TryToRefreshDecoRwardState();
  GetEventComp()->Send(LevelMapEvents::OnDecorationRewardStateChanged::Create());
  if (!deco) LevelMapContext::Instance()->Scene().RefreshDecorations();
}

void LevelMapLogic::AfterTakeAll() {
  LevelMapContext::Instance()->Scene().RefreshDecorations();
  TryToRefreshDecoRwardState();
  GetEventComp()->Send(LevelMapEvents::OnDecorationRewardStateChanged::Create());
}

int LevelMapLogic::TakeAllDecorationRewards(ChapterInfo* chapter) {
  ChapterInfo* current = GetCurrentChapter();
  const ItemType kind = VTableUtil::GetItemTypeById(current ? current->BoosterId : std::string());
  int sum = 0;
  UserData& record = Record();
  if (chapter) {
    for (const auto& [name, deco] : chapter->GetDecorationInfos()) {
      if (!deco->IsUnlock() || !deco->HaveReward()) continue;
      // Count first, mark second, because the mark changes what RewardNum answers. Two decorations
      // holding 2 and 3 make a sum of 5, which goes into the record in one step after the loop.
      sum += deco->RewardNum();
      record.TakeDecoReward(deco->decorationConfig->Id);
    }
  }
  record.AddItem(kind, sum, kGainReason);
  TrackReward("all_collect");
  return sum;
}

void LevelMapLogic::OnOnkeyTakeDecorationReward(LevelMapEvents::OneKeyTakeDecorationReward& e) {
  const int sum = TakeAllDecorationRewards(GetCurrentChapter());
  engine::Log::Info("[LevelMapLogic]OnOnkeyTakeDecorationReward:" + std::to_string(sum));
  AfterTakeAll();
  // The items are already in the record here, so a missing button costs only the drop effect.
  if (e.trans) ShowTakeAllDrop(*e.trans, sum);
}

void LevelMapLogic::ShowTakeAllDrop(const engine::Transform& button, int sum) {
  ChapterInfo* current = GetCurrentChapter();
  VTableBooster::EntryPtr booster =
      current ? VTableManager::Instance().GetBoosterByID(current->BoosterId) : nullptr;
  DecoRewardDrop* drop =
      DecoRewardDrop::Spawn(LevelMapContext::Instance()->Scene().DecoRewardTemplate(), &gameObject(),
                            button.Position() + engine::Vector3{0, 1, 0}, booster ? booster->UiResource : "", sum);
  if (!drop) return;
  // The burst reports its end later, so the callback keeps a Ref to the object rather than the raw
  // drop pointer.
  engine::Ref<engine::GameObject> held(&drop->gameObject());
  drop->Burst([held] { engine::Destroy(held.Get()); });
}

void LevelMapLogic::OnTakeChapterDecorationRewardByLevel(LevelMapEvents::TakeChapterDecorationRewardByLevel& e) {
  const int sum = TakeAllDecorationRewards(GetAvailableChapterByLvId(e.level));
  engine::Log::Info("[LevelMapLogic]OnTakeChapterDecorationRewardByLevel:" + std::to_string(sum));
  AfterTakeAll();
}
