// The daily challenge's part of the player record: passed days, ticket days, the month rewards reached
// and not yet shown, the open day and the first play day. The three texts are the saved form; the sets
// and the queue are rebuilt from them after a load, and each change writes its text back at once.
// The texts may come from a cloud copy, so they are read as outside input: a piece that cannot be read
// is skipped and logged, never the rest of the record.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"
#include "foundation/clock/time_utils.h"
#include "foundation/core/event_manager.h"
#include "foundation/toolbox/base85.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_daily_challenge.h"

namespace {

using namespace std::chrono;

// Ids further than this from today are left out of the texts at the next rebuild.
constexpr int kKeptDays = 370;
// Five digits reach at most 85^5 - 1 = 4437053124, more than an int holds but no strain on the
// 64-bit sum in ReadDayId, so the range check there can come after the loop.
constexpr size_t kMaxDigits = 5;
const std::string kLogTag = "[UserData][Daily]";

// The daily rules when the record was given none: the loaded tables'.
class TableDailyRules final : public IRecordRules {
 public:
  // Only these two answers are given here; the daily questions, DailyUnlockLevel and
  // DailyChallengeMonth, fall through to the IRecordRules versions.
  int64_t NewPlayerGold() const override { return 0; }
  int MaxLevelID() const override { return 0; }
};

// Holds no state: the same answers for every engine.
const IRecordRules& DailyRules(const IRecordRules* given) {
  static const TableDailyRules tables;
  return given ? *given : tables;
}

// Reads a base-85 number, most significant digit first: digits 1 and 2 give 1 * 85 + 2 = 87. An
// empty piece would read as day 0, but SplitWhite never hands one over.
std::optional<int> ReadDayId(std::string_view piece) {
  if (piece.size() > kMaxDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : piece) {
    const size_t digit = Base85::BaseChars.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    value = value * 85 + static_cast<int64_t>(digit);
  }
  if (value > UserData::kMaxDayId) return std::nullopt;
  return static_cast<int>(value);
}

// Backslash escapes as a JSON string writes them (\n, \t, \uXXXX, ...); anything else is kept as it is.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and stays as a plain character.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'f': out += '\f'; break;
      case 'b': out += '\b'; break;
      case 'v': out += '\v'; break;
      case 'u': {
        unsigned code = 0;
        // Here i stands on the 'u', so the last of the four hex digits is at i + 4 and must still
        // lie inside the text.
        bool ok = i + 4 < text.size();
        for (size_t k = 1; ok && k <= 4; ++k) {
          const char h = text[i + k];
          if (!std::isxdigit(static_cast<unsigned char>(h))) ok = false;
          else code = code * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
        }
        if (!ok) {
          out += "\\u";
          break;
        }
        i += 4;
        // Only white space and the alphabet matter here; any other character makes its piece fail.
        out += code < 0x80 ? static_cast<char>(code) : '\x7f';
        break;
      }
      // Covers quotes, slashes and the backslash itself: the escaping backslash goes, the
      // character stays.
      default: out += c; break;
    }
  }
  return out;
}

// Runs of white space count as one separator and leave no empty pieces. The pieces are views into
// the caller's text, which must stay alive and unchanged while they are used.
std::vector<std::string_view> SplitWhite(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) pieces.push_back(text.substr(start, i - start));
  }
  return pieces;
}

std::optional<int> ReadDecimal(std::string_view text) {
  // Ten characters, sign included, cannot overflow the 64-bit sum below; a value such as
  // 9999999999 gets through here and is refused by the int range check at the end.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  bool negative = text.front() == '-';
  size_t i = negative || text.front() == '+' ? 1 : 0;
  // A sign with no digit after it is no number.
  if (i == text.size()) return std::nullopt;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// "yyMMdd", a year of the 2000s.
std::optional<local_days> ReadShortDate(std::string_view text) {
  if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  auto two = [&](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  const year_month_day date{year(2000 + two(0)), month(static_cast<unsigned>(two(2))), day(static_cast<unsigned>(two(4)))};
  // The calendar decides here: "240229" is a real day, while "230229" has six good digits but no
  // such date.
  if (!date.ok()) return std::nullopt;
  return local_days{date};
}

// The inverse of ReadShortDate. The century is dropped, so only years 2000 to 2099 come back as
// the same date.
std::string ShortDate(local_days date) {
  const year_month_day ymd{date};
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02u%02u", static_cast<int>(ymd.year()) % 100,
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

// Rounds down to the day, so any time of day gives the same calendar date.
year_month_day DateOf(local_seconds date) { return year_month_day{floor<days>(date)}; }

bool SameMonth(local_seconds a, local_seconds b) {
  const year_month_day x = DateOf(a), y = DateOf(b);
  return x.year() == y.year() && x.month() == y.month();
}

}  // namespace

// --- day ids ------------------------------------------------------------------------------------

int UserData::DateToDayId(local_seconds date) {
  // Dates before the epoch all become day 0 and far ones kMaxDayId, so the id always fits the
  // range ReadDayId accepts. The clamp runs in 64 bits, before the narrowing to int.
  const auto count = (floor<days>(date) - DailyEpochStart).count();
  return static_cast<int>(std::clamp<int64_t>(count, 0, kMaxDayId));
}

// Ids outside 0..kMaxDayId are pulled to the nearest end, so a stray id still gives a calendar
// date.
local_seconds UserData::DayIdToDate(int dayId) { return DailyEpochStart + days(std::clamp(dayId, 0, kMaxDayId)); }

std::string UserData::DayIdToDateString(int dayId) {
  const year_month_day ymd{floor<days>(DayIdToDate(dayId))};
  return std::to_string(static_cast<int>(ymd.year())) + "." + std::to_string(static_cast<unsigned>(ymd.month())) +
         "." + std::to_string(static_cast<unsigned>(ymd.day()));
}

// Year times 100 plus month: any time in February 2024 gives 202402, so the numbers sort in
// calendar order.
int UserData::DateToYearMonthNum(local_seconds date) {
  const year_month_day ymd = DateOf(date);
  return static_cast<int>(ymd.year()) * 100 + static_cast<int>(static_cast<unsigned>(ymd.month()));
}

local_seconds UserData::DailyChallengeNow() const { return KivSDK::TimeUtils::ToLocalDateTime(LocalTimestamp()); }

// --- set-up and reading -------------------------------------------------------------------------

void UserData::InitDailyChallenge() {
  m_.dailyRecords.clear();
  m_.dailyTicketRecords.clear();
  m_.untakeRewardsRecord.clear();
  derived_.passedDays.clear();
  derived_.boughtTickets.clear();
  derived_.untakenRewards.clear();
  m_.dailyOpenDay = 0;
  m_.dailyFirstPlayDay = 0;
}

void UserData::PraseDailyRecords() {
  // Added to what is held: a cloud copy taken over at login keeps this record's own days too.
  auto readIds = [](std::string& field, const char* name, auto&& add) {
    // The unescaped text is written back to the member, and the pieces point into it, so the
    // callbacks must touch only the derived sets and not the text.
    field = Unescape(field);
    for (std::string_view piece : SplitWhite(field)) {
      if (std::optional<int> id = ReadDayId(piece)) add(*id);
      else engine::Log::Error(kLogTag + " skipped the piece \"" + std::string(piece) + "\" of " + name +
                              ": not a day id");
    }
  };
  readIds(m_.dailyRecords, "dailyRecords", [this](int id) { derived_.passedDays.insert(id); });
  // Tickets are a vector because their order matters: TryGetProcessingDailyGame takes the last one
  // as the current game. The search keeps a day from being listed twice, which the set of passed
  // days does by itself.
  readIds(m_.dailyTicketRecords, "dailyTicketRecords", [this](int id) {
    std::vector<int>& tickets = derived_.boughtTickets;
    if (std::find(tickets.begin(), tickets.end(), id) == tickets.end()) tickets.push_back(id);
  });

  std::string_view rewards = m_.untakeRewardsRecord;
  size_t start = 0;
  // Each entry ends with SPLIT, so the last round usually sees an empty piece and skips it. After
  // a final piece start becomes size + 1, which ends the loop.
  while (start <= rewards.size()) {
    size_t end = rewards.find(SPLIT, start);
    if (end == std::string_view::npos) end = rewards.size();
    const std::string_view piece = rewards.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const std::vector<std::string_view> parts = SplitWhite(piece);
    if (parts.size() != 3) continue;
    // The text order is date, passed count, reward index, as RebuildUntakenText writes it. The
    // struct takes the index before the count, so the two are swapped when the entry is queued.
    const std::optional<local_days> date = ReadShortDate(parts[0]);
    const std::optional<int> count = ReadDecimal(parts[1]);
    const std::optional<int> index = ReadDecimal(parts[2]);
    // Only an entry the calendar can show: a real date, a count of at least one, one of the four marks.
    if (!date || !count || !index || *count < 1 || *index < 0 || *index >= VTableDailyChallengeEntry::CoinStarCount) {
      engine::Log::Error(kLogTag + " skipped the untaken reward \"" + std::string(piece) + "\"");
      continue;
    }
    derived_.untakenRewards.push_back({*date, *index, *count});
  }

  // An open day from a corrupt copy could lie ahead of today or beyond the calendar.
  const int today = TodayDayId();
  if (m_.dailyOpenDay < 0 || m_.dailyOpenDay > today) {
    engine::Log::Error(kLogTag + " dailyOpenDay " + std::to_string(m_.dailyOpenDay) + " is out of range: taken as " +
                       std::to_string(m_.dailyOpenDay < 0 ? 0 : today));
    // A negative day becomes 0, the "not opened yet" value, so TryOpenDailyChallengeFunction can
    // open it again; a future day becomes today.
    m_.dailyOpenDay = m_.dailyOpenDay < 0 ? 0 : today;
  }
}

// Sets the open day once, when the level reaches the unlock level. Day 0 stands for "not opened",
// and a day already set is not moved by later calls.
void UserData::TryOpenDailyChallengeFunction() {
  if (m_.level < 1) m_.level = 1;
  const IRecordRules& rules = DailyRules(env_.rules);
  if (m_.level >= rules.DailyUnlockLevel() && m_.dailyOpenDay == 0) {
    m_.dailyOpenDay = TodayDayId();
    MarkDirty();
  }
}

// --- texts --------------------------------------------------------------------------------------

std::string UserData::DayIdText(const std::set<int>& ids) const {
  return DayIdText(std::vector<int>(ids.begin(), ids.end()));
}

// Writes the ids in the order given, which for tickets is the order of buying. A space follows
// each id, also the last; SplitWhite ignores it on reading.
std::string UserData::DayIdText(const std::vector<int>& ids) const {
  const int today = TodayDayId();
  std::string text;
  for (int id : ids) {
    // Both directions count: with today at 1000, ids 630 to 1370 are written. Ids left out stay in
    // the set or vector until the next load. The subtraction is done in 64 bits so that no id can
    // overflow it.
    if (std::abs(static_cast<int64_t>(id) - today) > kKeptDays) continue;
    text += Base85::To(id);
    text += ' ';
  }
  return text;
}

void UserData::RebuildDailyTexts() {
  m_.dailyRecords = DayIdText(derived_.passedDays);
  m_.dailyTicketRecords = DayIdText(derived_.boughtTickets);
}

// Writes the queue front to back, so rewards are shown in the same order after a load. Seven
// passed days reaching mark 0 on 29 February 2024 give "240229 7 0" and then SPLIT.
void UserData::RebuildUntakenText() {
  std::string text;
  for (const UntakeDailyReward& r : derived_.untakenRewards)
    text += ShortDate(r.date) + " " + std::to_string(r.passedCount) + " " + std::to_string(r.rewardIndex) + SPLIT;
  m_.untakeRewardsRecord = std::move(text);
}

// --- operations ---------------------------------------------------------------------------------

void UserData::SetDailyFirstPlayDay(int dayId) {
  // The first call wins; 0 means no day is stored yet.
  if (m_.dailyFirstPlayDay != 0) return;
  m_.dailyFirstPlayDay = dayId;
  MarkDirty();
}

// Records the ticket only; no item is charged here. A day bought again keeps its place in the
// list, so it does not become the newest ticket.
void UserData::PayDailyChallengeTicket(int dayId) {
  std::vector<int>& tickets = derived_.boughtTickets;
  if (std::find(tickets.begin(), tickets.end(), dayId) == tickets.end()) tickets.push_back(dayId);
  m_.dailyTicketRecords = DayIdText(tickets);
  MarkDirty();
}

bool UserData::HasDailyChallengeTicket(int dayId) const {
  const std::vector<int>& tickets = derived_.boughtTickets;
  return std::find(tickets.begin(), tickets.end(), dayId) != tickets.end();
}

// Asks for each day of the month in turn, so the cost is at most 31 lookups and the time of day in
// the argument does not matter.
int UserData::GetPassedCountInYearMonth(local_seconds date) const {
  const year_month_day ymd = DateOf(date);
  const local_days first{ymd.year() / ymd.month() / 1};
  const unsigned length = static_cast<unsigned>((ymd.year() / ymd.month() / last).day());
  int count = 0;
  for (unsigned d = 0; d < length; ++d)
    if (IsDailyChallengePassed(DateToDayId(local_seconds{first + days(d)}))) ++count;
  return count;
}

int UserData::GetCoinStarByIndex(local_seconds date, int index) const {
  const year_month_day ymd = DateOf(date);
  auto row = DailyMonthRow(date);
  // Without a row the answer is -1, which no count of passed days can equal, so no mark is
  // reached.
  if (!row) return -1;
  // Rows are found by month number alone and cannot tell a leap year, so the last mark, the full
  // month, is set to 29 here for a leap February.
  if (index == VTableDailyChallengeEntry::CoinStarCount - 1 && ymd.month() == February && ymd.year().is_leap())
    return 29;
  return row->GetCoinStarByIndex(index);
}

// May return null when the rules have no row for the month; callers must check.
std::shared_ptr<const VTableDailyChallengeEntry> UserData::DailyMonthRow(local_seconds date) const {
  const IRecordRules& rules = DailyRules(env_.rules);
  return rules.DailyChallengeMonth(static_cast<int>(static_cast<unsigned>(DateOf(date).month())));
}

void UserData::OnDailyChallengeFinished(int dayId) {
  // The day goes in before the counting below, so the count includes the day just finished. Its
  // ticket is removed in the same step, which ends it as the game in progress.
  derived_.passedDays.insert(dayId);
  std::erase(derived_.boughtTickets, dayId);
  RebuildDailyTexts();
  const local_seconds date = DayIdToDate(dayId);
  const int n = GetPassedCountInYearMonth(date);
  if (auto row = DailyMonthRow(date)) {
    for (int index = 0; index < VTableDailyChallengeEntry::CoinStarCount; ++index) {
      if (row->GetRewardByIndex(index) == 0) continue;
      // Equality, not "at least": a mark is queued when the count lands on it. With a mark at 7,
      // the seventh day queues it and the eighth does not. The break allows one reward for each
      // finished day.
      if (n == GetCoinStarByIndex(date, index)) {
        derived_.untakenRewards.push_back({floor<days>(date), index, n});
        RebuildUntakenText();
        break;
      }
    }
  } else {
    engine::Log::Error(kLogTag + " no daily_challenge row for the month of day " + std::to_string(dayId) +
                       ": no month reward");
  }
  MarkDirty();
}

// Takes one reward off the front of the queue. An empty result does not prove the queue is empty:
// a dropped entry also gives one, while later entries may still wait.
std::optional<UserData::UntakeDailyReward> UserData::TakeDailyChallangeReward() {
  if (derived_.untakenRewards.empty()) return std::nullopt;
  const UntakeDailyReward r = derived_.untakenRewards.front();
  derived_.untakenRewards.pop_front();
  std::optional<UntakeDailyReward> result;
  const local_seconds date{r.date};
  auto row = DailyMonthRow(date);
  // The entry is checked against the present table, since the row may have changed after the
  // reward was stored; a count that no longer matches the mark grants nothing.
  if (!row || GetCoinStarByIndex(date, r.rewardIndex) != r.passedCount) {
    engine::Log::Warning(kLogTag + " dropped a stale month reward of " + ShortDate(r.date));
  } else if (r.rewardIndex < VTableDailyChallengeEntry::CoinStarCount - 1) {
    const int coins = row->GetRewardByIndex(r.rewardIndex);
    if (coins > 0) {
      // The pause event goes out before AddItem, so listeners hear of it before the coin count
      // changes.
      if (VEventManager* bus = VEventManager::Instance())
        bus->Send(GameEvents::UserResSyncPause::Create(ItemType::COIN));
      AddItem(ItemType::COIN, coins, "daily_challenge");
      result = r;
    }
  } else {
    result = r;  // the month badge: nothing to grant
  }
  // Reached by granted and dropped entries alike, so a removed entry also leaves the saved text
  // and cannot be taken again after a load.
  RebuildUntakenText();
  MarkDirty();
  return result;
}

// The newest ticket is the game in progress. With no ticket dayId is set to 0, which is also a
// real day, so callers must go by the return value.
bool UserData::TryGetProcessingDailyGame(int& dayId) const {
  dayId = derived_.boughtTickets.empty() ? 0 : derived_.boughtTickets.back();
  return !derived_.boughtTickets.empty();
}

bool UserData::TryGetProcessingDailyGame(local_seconds yearMonth, int& dayId) const {
  // Walks from the newest ticket back, so the latest one bought for a day of that month wins.
  for (auto it = derived_.boughtTickets.rbegin(); it != derived_.boughtTickets.rend(); ++it) {
    if (SameMonth(DayIdToDate(*it), yearMonth)) {
      dayId = *it;
      return true;
    }
  }
  dayId = 0;
  return false;
}

// Accepts days from the first of the opening month to the last of the present one. Opened on 15
// March with today 10 May, 1 March to 31 May pass. An open day of 0 puts the lower end in the
// epoch's month.
bool UserData::IsVaildMonth(local_seconds month) const {
  const local_days m = floor<days>(month);
  const year_month_day open{floor<days>(DayIdToDate(std::clamp(m_.dailyOpenDay, 0, TodayDayId())))};
  const local_days lower{open.year() / open.month() / 1};
  const year_month_day today = DateOf(DailyChallengeNow());
  const local_days upper{today.year() / today.month() / last};
  return lower <= m && m <= upper;
}

void UserData::GMDailyChallangeClear(int dayId) {
  // A negative id wipes all daily data; any other id clears that one day and leaves the queued
  // month rewards alone.
  if (dayId < 0) {
    InitDailyChallenge();
  } else {
    if (IsDailyChallengePassed(dayId) || HasDailyChallengeTicket(dayId)) {
      derived_.passedDays.erase(dayId);
      std::erase(derived_.boughtTickets, dayId);
      RebuildDailyTexts();
    }
    if (m_.dailyOpenDay == dayId) m_.dailyOpenDay = 0;
    if (m_.dailyFirstPlayDay == dayId) m_.dailyFirstPlayDay = 0;
  }
  // Runs after the clearing, so an open day just reset to 0 is set to today at once if the level
  // allows.
  TryOpenDailyChallengeFunction();
  MarkDirty();
}

// Lists the ids in memory beside the saved texts, so a difference between the two can be seen. The
// same text is logged and returned.
std::string UserData::DailyChallengeDump() const {
  std::string text = "passed\n";
  for (int id : derived_.passedDays) text += std::to_string(id) + ",";
  text += "\nbuyTicket\n";
  for (int id : derived_.boughtTickets) text += std::to_string(id) + ",";
  text += "\n";
  auto line = [&text](const char* key, const std::string& value) { text += std::string(key) + ":" + value + "\n"; };
  line("dailyOpenDay", std::to_string(m_.dailyOpenDay));
  line("dailyFirstPlayDay", std::to_string(m_.dailyFirstPlayDay));
  line("dailyRecords", m_.dailyRecords);
  line("dailyTicketRecords", m_.dailyTicketRecords);
  line("untakeRewardsRecord", m_.untakeRewardsRecord);
  engine::Log::Info("[DailyChallenge]\n" + text);
  return text;
}
