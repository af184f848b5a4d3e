// Snapshot files of a level in progress: paths, acceptance, the "data" object and its application.
#include <algorithm>
#include <set>
#include <span>

#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "foundation/context/game_context.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/model/word_text.h"

using engine::Json;

namespace {

// Kept in the game context rather than in a global, so the switch is reached through whichever
// context is current; it is off until SetAlwaysNewLevel turns it on.
struct NewLevelSwitch {
  bool on = false;
};

void Reject(const std::string& path, const std::string& why) {
  engine::Log::Warning("[GamePlayData] snapshot " + path + " not used: " + why);
}

// The upper limit of 1 << 30 fits an int, so FromJSON can read an accepted count with get<int>()
// without narrowing it.
bool IsCount(const Json& j) { return j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() <= 1 << 30; }

// Words are lower-cased before they are judged because FromJSON lower-cases them too, so "Cat"
// passes and is later kept as "cat".
bool IsWordListOrAbsent(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array()) return false;
  for (const Json& w : *it)
    if (!w.is_string() || !puzzle::IsLetterWord(puzzle::ToLowerAscii(w.get<std::string>()))) return false;
  return true;
}


// The swapped lists ("d.a" answers, "d.o" alternatives; empty or absent: the level's own) hold the level's
// words rearranged: entry i as long as the level's entry i, and together every word of the level as often
// as the level has it, so no word comes twice and none goes missing.
bool IsRearrangementOf(const Json* answers, const Json* options, const ::Puzzle& puzzle) {
  // Answers and alternatives are pooled because SwapOption moves words between the two lists. With
  // answers cat, dog and alternative act, a save holding act, dog and cat is fine, though neither
  // list matches its own original.
  std::vector<std::string> words;
  auto take = [&words](const Json* list, const std::vector<std::string>& level) {
    // Puzzle::FromJSON leaves a list alone when it is absent or empty, so the level's own words
    // are what will be played and are counted here.
    if (!list || list->empty()) {
      words.insert(words.end(), level.begin(), level.end());
      return true;
    }
    if (!list->is_array() || list->size() != level.size()) return false;
    for (size_t i = 0; i < level.size(); ++i) {
      if (!(*list)[i].is_string()) return false;
      std::string w = puzzle::ToLowerAscii((*list)[i].get<std::string>());
      if (w.size() != level[i].size()) return false;
      words.push_back(std::move(w));
    }
    return true;
  };
  if (!take(answers, puzzle.Answer) || !take(options, puzzle.Options)) return false;
  std::vector<std::string> level = puzzle.Answer;
  level.insert(level.end(), puzzle.Options.begin(), puzzle.Options.end());
  // Sorted lists compare equal only when every word occurs equally often: act, act, dog against
  // act, cat, dog fails, although each saved word belongs to the level.
  std::sort(words.begin(), words.end());
  std::sort(level.begin(), level.end());
  return words == level;
}

}  // namespace

// The "data" object of a snapshot, declared once: its keys in the order they are written and what each
// holds. Writing, checking and reading all walk this table, so the three can never disagree.
enum class GamePlayData::SnapshotPiece { Items, Answers, ExtraWords, Board, FoundWords, Count, Stamp, Text };

// `count` points to a member rather than a value, so a single Count branch in each walk serves
// every int member; it stays null for the other pieces.
struct GamePlayData::SnapshotField {
  const char* key;
  SnapshotPiece piece;
  int GamePlayData::*count = nullptr;  // SnapshotPiece::Count: the member
  bool zeroWhenMissing = false;        // SnapshotPiece::Count: older snapshots lack it; absent reads 0
};

std::span<const GamePlayData::SnapshotField> GamePlayData::SnapshotFields() {
  using P = SnapshotPiece;
  // The table is static because the returned span only refers to it. A further count needs just a
  // row here, while a new SnapshotPiece also needs a case in IsValidPlayData, ToJSON and FromJSON.
  // The keys are part of the saved files: after a rename, the old key is ignored and the new one
  // counts as missing.
  static const SnapshotField fields[] = {
      {"a", P::Items},
      {"b", P::Answers},
      {"c", P::ExtraWords},
      {"d", P::Board},
      {"fd", P::FoundWords},
      {"btf", P::Count, &GamePlayData::DefyButterflyCount},
      {"btfc", P::Count, &GamePlayData::ButterflyCount},
      {"st", P::Stamp},
      {"btfs", P::Text},
      {"eo", P::Count, &GamePlayData::EffectiveOperation, true},
      {"pbsc", P::Count, &GamePlayData::PreBonusSupplyCount, true},
      {"dhc", P::Count, &GamePlayData::decorHintCount, true},
  };
  return fields;
}

// Only daily plays use `id` and get a file each, such as "/v_snp_d/20" for id 20. The other kinds
// have one file per kind, so a new snapshot replaces the last one.
std::string GamePlayData::GetSnapshotPath(const PlayServices& services, SnapshotType type, int id) {
  const std::string root = services.snapshots->DataFolder();
  switch (type) {
    case SnapshotType::NEWEST: return root + "/v_snp";
    case SnapshotType::REPLAY: return root + "/v_snp_l";
    case SnapshotType::DAILY_CHALLENGE: return root + "/v_snp_d/" + std::to_string(id);
  }
  return root + "/v_snp";
}

// A daily path needs an id, which the game type alone cannot give; such a call is logged and still
// gets NEWEST.
SnapshotType GamePlayData::GetSnapshotTypeByGameType(::GameType type) {
  if (type == ::GameType::REPLAY) return SnapshotType::REPLAY;
  if (type == ::GameType::DAILY) engine::Log::Error("[GamePlayData] a daily play has no shared snapshot kind");
  return SnapshotType::NEWEST;
}

// TryCurrent lets this be asked when no context is current, and the answer is then false.
bool GamePlayData::AlwaysNewLevel() {
  KivSDK::GameContext* context = KivSDK::GameContext::TryCurrent();
  return context && context->Get<NewLevelSwitch>().on;
}

void GamePlayData::SetAlwaysNewLevel(bool on) { KivSDK::GameContext::Current().Get<NewLevelSwitch>().on = on; }

int GamePlayData::TryRetrieveInGame(PlayServices& services, PuzzleType pztype, ::GameType gtype, int id,
                                    const std::string& path, std::optional<Json>& snapshot) {
  // The switch is honoured only here, so a direct call of TryRetrieve still reads the file. The
  // file is left in place and `snapshot` is untouched.
  if (AlwaysNewLevel()) return -1;
  return TryRetrieve(services, pztype, gtype, id, path, snapshot);
}

// Returns the level to resume, or -1 when there is nothing usable. `snapshot` is set only after
// every check has passed, so a caller never receives a half-accepted file.
int GamePlayData::TryRetrieve(PlayServices& services, PuzzleType pztype, ::GameType gtype, int id,
                              const std::string& path, std::optional<Json>& snapshot) {
  ISnapshotStore::ReadResult read = services.snapshots->Read(path);
  if (read.status == ISnapshotStore::ReadStatus::Missing) return -1;
  if (read.status == ISnapshotStore::ReadStatus::Corrupt || !read.json.is_object()) {
    engine::Log::Error("Load game snapshot failed " + (read.error.empty() ? std::string("not a JSON object") : read.error) +
                       " " + path);
    return -1;
  }
  const Json& env = read.json;
  // All three keys are proved to be integers first, because the lookups below read them through a
  // const object without checking again.
  for (const char* key : {"hash", "type", "level"}) {
    auto it = env.find(key);
    if (it == env.end() || !it->is_number_integer()) {
      Reject(path, std::string("no number under \"") + key + "\"");
      return -1;
    }
  }
  if (env["type"].get<int64_t>() != static_cast<int64_t>(gtype)) return -1;  // another kind of play shares the file
  int level = id;
  // A master play resumes the level named in the file, whatever `id` was passed. Other plays keep
  // `id`, and the hash comparison ties the file to that level.
  if (gtype == ::GameType::MASTER) {
    const int64_t saved = env["level"].get<int64_t>();
    // The range is checked on the 64-bit value before the cast, so a huge number cannot turn into
    // some other level's id.
    if (saved < 1 || saved > 1 << 30 || !services.puzzles->HasLevel(pztype, static_cast<int>(saved))) {
      Reject(path, "its master level is not in the level file");
      return -1;
    }
    level = static_cast<int>(saved);
  }
  const ::Puzzle puzzle = services.puzzles->GetPuzzle(pztype, level);
  // Saved answers and board state refer to the level's words by position, so they mean nothing
  // once the level's content differs.
  if (env["hash"].get<int64_t>() != puzzle.Hash) {
    Reject(path, "the level content changed");
    return -1;
  }
  auto data = env.find("data");
  if (data == env.end() || !IsValidPlayData(*data, puzzle)) {
    Reject(path, "its play state is damaged");
    return -1;
  }
  // The whole envelope is kept, not just its play state; DropInvalidSnapshot, ApplySnapshotData
  // and RetrieveAnswerState each look up "data" in it.
  snapshot = env;
  return level;
}

// A missing key is accepted, but one bad piece refuses the whole object. Nothing is changed here,
// so a refusal leaves no partly restored play.
bool GamePlayData::IsValidPlayData(const Json& data, const ::Puzzle& puzzle) {
  if (!data.is_object()) return false;
  // After a swap an answer's place may hold a former alternative, so saved answers are checked
  // against both lists.
  std::vector<std::string> pool = puzzle.Answer;
  pool.insert(pool.end(), puzzle.Options.begin(), puzzle.Options.end());
  for (const SnapshotField& field : SnapshotFields()) {
    auto it = data.find(field.key);
    if (it == data.end()) continue;
    const Json& value = *it;
    switch (field.piece) {
      case SnapshotPiece::Items:
        if (!value.is_object()) return false;
        for (const auto& [key, count] : value.items()) {
          // Keys are ItemType numbers written as text by ToJSON. The range check here is what
          // keeps the cast in FromJSON within the enum.
          const std::optional<int> type = engine::ParseInt<int>(key);
          if (!type || *type < 0 || *type >= static_cast<int>(ItemType::COUNT) || !IsCount(count)) return false;
        }
        break;
      case SnapshotPiece::Answers:
        // Entry i belongs to answer i; the spelling screen keeps only the first answer, so a shorter list is fine.
        if (!value.is_array() || value.size() > puzzle.Answer.size()) return false;
        // The size check above keeps puzzle.Answer[i] in range. The level's own word gives the
        // right length even after a swap, since IsRearrangementOf demands equal lengths at each
        // position.
        for (size_t i = 0; i < value.size(); ++i)
          if (!CrossAnswer::IsValidJSON(value[i], puzzle.Answer[i].size(), pool)) return false;
        break;
      case SnapshotPiece::ExtraWords:
      case SnapshotPiece::FoundWords:
        if (!IsWordListOrAbsent(data, field.key)) return false;
        break;
      case SnapshotPiece::Board: {
        if (!value.is_object()) return false;
        auto da = value.find("a");
        auto dob = value.find("o");
        auto db = value.find("b");
        if (!IsRearrangementOf(da != value.end() ? &*da : nullptr, dob != value.end() ? &*dob : nullptr, puzzle))
          return false;
        if (db != value.end() && !db->is_boolean()) return false;
        break;
      }
      case SnapshotPiece::Count:
        if (!IsCount(value)) return false;
        break;
      case SnapshotPiece::Stamp:
        if (!value.is_number_integer()) return false;
        break;
      case SnapshotPiece::Text:
        if (!value.is_string()) return false;
        break;
    }
  }
  return true;
}

// Accepts everything, so with this version DropInvalidSnapshot discards only a snapshot without
// "data".
bool GamePlayData::IsSnapshotDataValid(const Json&) const { return true; }

// A second check, to be run before ApplySnapshotData: once the snapshot is reset, that method
// takes its path for a fresh play. The file itself is not deleted.
void GamePlayData::DropInvalidSnapshot() {
  if (!snapshot) return;
  auto data = snapshot->find("data");
  if (data != snapshot->end() && IsSnapshotDataValid(*data)) return;
  Reject(SnapshotPath, "its play state does not fit this level");
  snapshot.reset();
}

Json GamePlayData::ToJSON() const {
  Json j = Json::object();
  for (const SnapshotField& field : SnapshotFields()) {
    Json& value = j[field.key];
    switch (field.piece) {
      case SnapshotPiece::Items:
        value = Json::object();
        for (const auto& [type, count] : inGameItemUsage) value[std::to_string(static_cast<int>(type))] = count;
        break;
      case SnapshotPiece::Answers:
        value = Json::array();
        // Order matters: LoadAnswerState gives entry i back to answersState[i].
        for (const CrossAnswer* a : answersState) value.push_back(a->ToJSON());
        break;
      case SnapshotPiece::ExtraWords: value = FoundExtraWords; break;
      case SnapshotPiece::Board: value = Puzzle.ToJSON(); break;
      case SnapshotPiece::FoundWords: value = foundWords; break;
      case SnapshotPiece::Count: value = this->*field.count; break;
      case SnapshotPiece::Stamp: value = StartTimeStamp; break;
      case SnapshotPiece::Text: value = ButterflyWordString; break;
    }
  }
  return j;
}

// Reads what IsValidPlayData accepted; a piece of the wrong kind is left as it is.
bool GamePlayData::FromJSON(const Json& j) {
  if (!j.is_object()) return false;
  auto words = [](const Json& list, auto&& put) {
    for (const Json& w : list)
      if (w.is_string()) put(puzzle::ToLowerAscii(w.get<std::string>()));
  };
  for (const SnapshotField& field : SnapshotFields()) {
    auto it = j.find(field.key);
    if (it == j.end()) {
      // Without the flag a missing count keeps the member's present value; with it, a value left
      // from before cannot pass for a saved one.
      if (field.piece == SnapshotPiece::Count && field.zeroWhenMissing) this->*field.count = 0;
      continue;
    }
    const Json& value = *it;
    switch (field.piece) {
      case SnapshotPiece::Items:
        if (!value.is_object()) break;
        // Saved usage replaces what is there; without the clear, item types absent from the file
        // would keep their old counts.
        inGameItemUsage.clear();
        for (const auto& [key, count] : value.items()) {
          const std::optional<int> type = engine::ParseInt<int>(key);
          if (type && IsCount(count)) inGameItemUsage[static_cast<ItemType>(*type)] = count.get<int>();
        }
        break;
      case SnapshotPiece::Answers: break;  // read by LoadAnswerState once the board exists
      case SnapshotPiece::ExtraWords:
        if (value.is_array()) {
          std::set<std::string> extras;
          words(value, [&extras](std::string w) { extras.insert(std::move(w)); });
          FoundExtraWords = std::move(extras);
        }
        break;
      // This restores swapped words, so it has to happen before the answer states are loaded onto
      // the board.
      case SnapshotPiece::Board: Puzzle.FromJSON(value); break;
      case SnapshotPiece::FoundWords:
        if (value.is_array()) {
          std::vector<std::string> found;
          words(value, [&found](std::string w) { found.push_back(std::move(w)); });
          foundWords = std::move(found);
        }
        break;
      case SnapshotPiece::Count:
        if (IsCount(value)) this->*field.count = value.get<int>();
        else if (field.zeroWhenMissing) this->*field.count = 0;
        break;
      case SnapshotPiece::Stamp:
        if (value.is_number_integer()) StartTimeStamp = value.get<int64_t>();
        break;
      case SnapshotPiece::Text:
        if (value.is_string()) ButterflyWordString = value.get<std::string>();
        break;
    }
  }
  return true;
}

bool GamePlayData::ApplySnapshotData() {
  if (!snapshot) {
    // WriteSnapshot stores this key for replays; with no snapshot to resume, it is removed.
    services_.prefs->DeleteKey(KEY_REPLAY_LEVEL);
    return false;
  }
  FromJSON((*snapshot)["data"]);
  return true;
}

// Call this after ApplySnapshotData, which fills FoundExtraWords. LoadAnswerState only fills
// existing answersState entries and creates none, so the display area is set up first.
void GamePlayData::RetrieveAnswerState() {
  AfterDisplayAreaInit();
  if (snapshot) LoadAnswerState((*snapshot)["data"]);
  // Every extra word already found is forgiven once on its first repeat, as a new one is.
  for (const std::string& w : FoundExtraWords) isFirstDuplicateWord.emplace(w, true);
}

void GamePlayData::LoadAnswerState(const Json& json) {
  auto b = json.find("b");
  // All or nothing: if the counts differ, say one saved entry for three answers, no answer is
  // restored, since entries are matched by position alone.
  if (b == json.end() || !b->is_array() || b->size() != answersState.size()) return;
  for (size_t i = 0; i < answersState.size(); ++i) answersState[i]->FromJSON((*b)[i]);
}

bool GamePlayData::WriteSnapshot() {
  Json env = Json::object();
  // The hash comes from the level object and is not changed by SwapOption or FromJSON, so a play
  // with swapped words still matches its level on the next load.
  env["hash"] = Puzzle.Hash;
  env["type"] = static_cast<int>(GameType);
  env["level"] = LevelId;
  env["data"] = ToJSON();
  const bool written = services_.snapshots->Write(SnapshotPath, env);
  if (IsReplay()) services_.prefs->SetInt(KEY_REPLAY_LEVEL, LevelId);
  return written;
}

// These names repeat those in GetSnapshotPath, so a new snapshot kind must be added in both places
// or its file will survive a clear.
void GamePlayData::ClearAllSave(PlayServices& services) {
  services.prefs->DeleteKey(KEY_REPLAY_LEVEL);
  const std::string root = services.snapshots->DataFolder();
  services.snapshots->DeleteFilesIn(root + "/v_snp_d");
  services.snapshots->Delete(root + "/v_snp_l");
  services.snapshots->Delete(root + "/v_snp");
}
