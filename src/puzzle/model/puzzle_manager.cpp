/*
 * Turns a puzzle type and id into a Puzzle in two steps: FindEntry picks an indexed entry, then
 * ValidOrFallback parses and checks it, going on to a substitute when that fails. Init has to run
 * first, because the lookups read the two level files it fills. The word-order list is built last
 * in Init, since it asks GetPuzzle for one level after another. Daily puzzles take the same path
 * but are keyed by a date string made from the day id.
 */
#include "puzzle/model/puzzle_manager.h"

#include "engine/core/log.h"
#include "foundation/persist/json_text.h"
#include "foundation/toolbox/format.h"
#include "puzzle/model/game_random.h"
#include "puzzle/model/level_validator.h"
#include "puzzle/model/play_services.h"
#include "puzzle/model/word_text.h"

using engine::Json;

// The code is lower-cased because it becomes part of the asset names: the default "EN" with level
// file 1 gives "level_en_1". Source and tables are held by reference and must outlive the manager.
VPuzzleManager::VPuzzleManager(ILevelTextSource& source, const IPuzzleTables& tables, const std::string& languageCode)
    : location(puzzle::ToLowerAscii(languageCode)), source_(source), tables_(tables) {}

void VPuzzleManager::Init(const std::function<void()>& callback) {
  auto normal = LoadPuzzle(source_, Format(PUZZLE_FILE_NORMAL, location, tables_.LevelFile()));
  auto daily = LoadPuzzle(source_, Format(PUZZLE_FILE_DAILY_CHALLENGE, location));
  // A file that failed to load becomes an empty LevelFile, so later lookups still work and end on
  // the built-in level.
  puzzles = normal ? std::move(*normal) : LevelFile();
  puzzlesDaily = daily ? std::move(*daily) : LevelFile();
  WordOrderLevels = GetOrderList();
  if (callback) callback();
}

std::optional<LevelFile> VPuzzleManager::LoadPuzzle(ILevelTextSource& source, const std::string& name) {
  std::optional<std::string> text = source.LoadText(name);
  if (!text) {
    engine::Log::Error("[VPuzzleManager] level file " + name + " not found");
    return std::nullopt;
  }
  std::string error;
  std::optional<LevelFile> file = LevelFile::Open(std::move(*text), &error);
  if (!file) engine::Log::Error("[VPuzzleManager] level file " + name + " does not parse: " + error);
  return file;
}

const LevelFile::Entry* VPuzzleManager::FindEntry(PuzzleType type, int id) const {
  if (type == PuzzleType::CROSS) {
    const LevelFile::Entry* entry = puzzles.Find(std::to_string(id));
    // An entry holding JSON null counts as absent. Such an id, like an unknown one, gets the last
    // entry: asking for 501 in a file whose last entry is 500 plays 500.
    if (entry && entry->kind != LevelFile::Entry::Kind::Null) return entry;
    engine::Log::Error("can not found level:" + std::to_string(id));
    return puzzles.empty() ? nullptr : &puzzles.back();
  }
  // A null entry is returned here as it is; ValidOrFallback then refuses it, since it is not an
  // object.
  if (const LevelFile::Entry* entry = puzzlesDaily.Find(DayIdToDateString(id))) return entry;
  const auto n = static_cast<uint32_t>(puzzlesDaily.size());
  if (n == 0) return nullptr;
  // Days without their own entry map to a fixed entry: the draw depends only on the entry count.
  GameRandom seeded(n);
  const int64_t r = seeded.NextBelow(n);
  // The second modulo brings negative day ids into range: id -3 with r 2 and n 10 gives -1, then
  // 9. The sum is taken in 64 bits, so a large id cannot overflow it.
  const int64_t pos = ((static_cast<int64_t>(id) + r) % n + n) % n;
  return &puzzlesDaily.At(static_cast<size_t>(pos));
}

engine::Json VPuzzleManager::ValidOrFallback(PuzzleType type, int id, const LevelFile::Entry* entry) const {
  const LevelFile& file = type == PuzzleType::CROSS ? puzzles : puzzlesDaily;
  const std::string what = std::string(PuzzleTypeName(type)) + " " + std::to_string(id);
  if (!entry || entry->kind != LevelFile::Entry::Kind::Object) {
    engine::Log::Error("Puzzle not found " + what);
  } else if (Json level = file.Parse(*entry); !level.is_object()) {
    engine::Log::Error("Puzzle not found " + what);
  } else if (puzzle::LevelCheck check = puzzle::ValidateLevel(level); !check) {
    engine::Log::Error("[VPuzzleManager] level " + what + " rejected: " + check.error);
  } else {
    // The level declared in the condition above stays in scope through the later branches, so it
    // is parsed once for both the check and the return.
    return level;
  }
  // Every failure above falls through to here. If id was already 1, the same entry fails again and
  // the built-in level follows.
  if (std::optional<Json> first = file.GetObject("1")) {
    if (puzzle::LevelCheck check = puzzle::ValidateLevel(*first); check) return std::move(*first);
    else engine::Log::Error("[VPuzzleManager] level " + std::string(PuzzleTypeName(type)) + " 1 rejected: " + check.error);
  }
  engine::Log::Error("[VPuzzleManager] no usable level for " + what + ", playing the built-in level");
  return BuiltInSafeLevel();
}

Puzzle VPuzzleManager::GetPuzzle(PuzzleType type, int id) const {
  return Puzzle(ValidOrFallback(type, id, FindEntry(type, id)));
}

// An exact key test with no fallback: GetPuzzle still returns a level for ids where this is false.
bool VPuzzleManager::HasLevel(PuzzleType type, int id) const {
  if (type == PuzzleType::CROSS) return puzzles.contains(std::to_string(id));
  return puzzlesDaily.contains(DayIdToDateString(id));
}

std::string VPuzzleManager::GetLettersByID(int id) const {
  // Read straight from the file, so an unknown id gives an empty string and not the letters of a
  // substitute level.
  std::optional<Json> level = puzzles.GetObject(std::to_string(id));
  if (!level) return "";
  Puzzle p(*level);
  return Puzzle::AllLetter(id, [&p](int i) { return p.Answer[i]; }, static_cast<int>(p.Answer.size()));
}

std::vector<int> VPuzzleManager::GetOrderList() const {
  const int four = tables_.WordOrderFourLetterLevel();
  const int five = tables_.WordOrderFiveLetterLevel();
  const int maxLevel = tables_.MaxLevelID();
  std::vector<int> result;
  int fours = 0, fives = 0;
  // Stops once both quotas are full and does not look at maxLevel itself. With four = 2, five = 1
  // and wheels of 4, 5, 4, 4 letters, the result is 1, 2, 3. Two zero quotas give an empty list
  // without parsing a level.
  for (int lv = 1; lv < maxLevel && (fours < four || fives < five); ++lv) {
    const size_t wheel = GetPuzzle(PuzzleType::CROSS, lv).AllLetter(lv).size();
    // Tested before the counters go up; otherwise the level that fills a quota would be left out.
    if ((fours < four && wheel == 4) || (fives < five && wheel == 5)) result.push_back(lv);
    if (fours < four && wheel == 4) ++fours;
    if (fives < five && wheel == 5) ++fives;
  }
  return result;
}

const Json& VPuzzleManager::BuiltInSafeLevel() {
  // Parsed once, on first use. ValidOrFallback returns this level without validating it, so an
  // edit here must keep it valid by itself.
  static const Json level = Json::parse(R"({"ans":["tea","eat","ate"],"ansfreq":[3,2,1],)"
                                        R"("layout":[[0,0,1],[1,0,0],[2,0,0]],"w":3,"h":3,"bn":-1,)"
                                        R"("tips":"***","allchars":"tea"})");
  return level;
}

std::string DayIdToDateString(int dayId) {
  // Civil date from a day count (H. Hinnant's algorithm), with 2019-01-01 as day 0.
  int64_t z = static_cast<int64_t>(dayId) + 17897 + 719468;  // 17897: days from 1970-01-01 to 2019-01-01
  // An era is 400 years, or 146097 days. The shift for negative z makes the division round down,
  // which keeps doe between 0 and 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Traced for day 0: z is 737365, era 5, doe 6880, yoe 18, doy 306, mp 10, so d is 1, m is 1 and
  // y is 2019.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // Years are counted from March, which puts the leap day last. January and February are mp 10 and
  // 11 and belong to the next civil year, hence the extra 1 in y.
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  // No zero padding: day 0 gives "2019.1.1", and the keys in the daily file must match that
  // exactly.
  return std::to_string(y) + "." + std::to_string(m) + "." + std::to_string(d);
}
