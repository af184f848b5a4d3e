// Snapshot files of a level in progress: paths, acceptance, the "data" object and its application.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/model/word_text.h"

using engine::Json;

namespace {

void Reject(const std::string& path, const std::string& why) {
  engine::Log::Warning("[GamePlayData] snapshot " + path + " not used: " + why);
}

bool IsNumberOrAbsent(const Json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() || it->is_number_integer();
}

bool IsCountOrAbsent(const Json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() || (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 1 << 30);
}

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
  std::vector<std::string> words;
  auto take = [&words](const Json* list, const std::vector<std::string>& level) {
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
  std::sort(words.begin(), words.end());
  std::sort(level.begin(), level.end());
  return words == level;
}

}  // namespace

std::string GamePlayData::GetSnapshotPath(const PlayServices& services, SnapshotType type, int id) {
  const std::string root = services.snapshots->DataFolder();
  switch (type) {
    case SnapshotType::NEWEST: return root + "/v_snp";
    case SnapshotType::REPLAY: return root + "/v_snp_l";
    case SnapshotType::DAILY_CHALLENGE: return root + "/v_snp_d/" + std::to_string(id);
  }
  return root + "/v_snp";
}

SnapshotType GamePlayData::GetSnapshotTypeByGameType(::GameType type) {
  if (type == ::GameType::REPLAY) return SnapshotType::REPLAY;
  if (type == ::GameType::DAILY) engine::Log::Error("[GamePlayData] a daily play has no shared snapshot kind");
  return SnapshotType::NEWEST;
}

int GamePlayData::TryRetrieveInGame(PlayServices& services, PuzzleType pztype, ::GameType gtype, int id,
                                    const std::string& path, std::optional<Json>& snapshot) {
  if (AlwaysNewLevel) return -1;
  return TryRetrieve(services, pztype, gtype, id, path, snapshot);
}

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
  for (const char* key : {"hash", "type", "level"}) {
    auto it = env.find(key);
    if (it == env.end() || !it->is_number_integer()) {
      Reject(path, std::string("no number under \"") + key + "\"");
      return -1;
    }
  }
  if (env["type"].get<int64_t>() != static_cast<int64_t>(gtype)) return -1;  // another kind of play shares the file
  int level = id;
  if (gtype == ::GameType::MASTER) {
    const int64_t saved = env["level"].get<int64_t>();
    if (saved < 1 || saved > 1 << 30 || !services.puzzles->HasLevel(pztype, static_cast<int>(saved))) {
      Reject(path, "its master level is not in the level file");
      return -1;
    }
    level = static_cast<int>(saved);
  }
  const ::Puzzle puzzle = services.puzzles->GetPuzzle(pztype, level);
  if (env["hash"].get<int64_t>() != puzzle.Hash) {
    Reject(path, "the level content changed");
    return -1;
  }
  auto data = env.find("data");
  if (data == env.end() || !IsValidPlayData(*data, puzzle)) {
    Reject(path, "its play state is damaged");
    return -1;
  }
  snapshot = env;
  return level;
}

bool GamePlayData::IsValidPlayData(const Json& data, const ::Puzzle& puzzle) {
  if (!data.is_object()) return false;
  if (auto a = data.find("a"); a != data.end()) {
    if (!a->is_object()) return false;
    for (const auto& [key, value] : a->items()) {
      const std::optional<int> type = engine::ParseInt<int>(key);
      if (!type || *type < 0 || *type >= static_cast<int>(ItemType::COUNT)) return false;
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 1 << 30) return false;
    }
  }
  if (!IsWordListOrAbsent(data, "c") || !IsWordListOrAbsent(data, "fd")) return false;
  std::vector<std::string> pool = puzzle.Answer;
  pool.insert(pool.end(), puzzle.Options.begin(), puzzle.Options.end());
  if (auto d = data.find("d"); d != data.end()) {
    if (!d->is_object()) return false;
    auto da = d->find("a");
    auto dob = d->find("o");
    auto db = d->find("b");
    if (!IsRearrangementOf(da != d->end() ? &*da : nullptr, dob != d->end() ? &*dob : nullptr, puzzle)) return false;
    if (db != d->end() && !db->is_boolean()) return false;
  }
  if (auto b = data.find("b"); b != data.end()) {
    // Entry i belongs to answer i; the spelling screen keeps only the first answer, so a shorter list is fine.
    if (!b->is_array() || b->size() > puzzle.Answer.size()) return false;
    for (size_t i = 0; i < b->size(); ++i)
      if (!CrossAnswer::IsValidJSON((*b)[i], puzzle.Answer[i].size(), pool)) return false;
  }
  if (auto btfs = data.find("btfs"); btfs != data.end() && !btfs->is_string()) return false;
  for (const char* key : {"btf", "btfc", "eo", "pbsc", "dhc"})
    if (!IsCountOrAbsent(data, key)) return false;
  return IsNumberOrAbsent(data, "st");
}

bool GamePlayData::IsSnapshotDataValid(const Json&) const { return true; }

void GamePlayData::DropInvalidSnapshot() {
  if (!snapshot) return;
  auto data = snapshot->find("data");
  if (data != snapshot->end() && IsSnapshotDataValid(*data)) return;
  Reject(SnapshotPath, "its play state does not fit this level");
  snapshot.reset();
}

Json GamePlayData::ToJSON() const {
  Json j = Json::object();
  Json items = Json::object();
  for (const auto& [type, count] : inGameItemUsage) items[std::to_string(static_cast<int>(type))] = count;
  j["a"] = std::move(items);
  Json answers = Json::array();
  for (const CrossAnswer* a : answersState) answers.push_back(a->ToJSON());
  j["b"] = std::move(answers);
  j["c"] = FoundExtraWords;
  j["d"] = Puzzle.ToJSON();
  j["fd"] = foundWords;
  j["btf"] = DefyButterflyCount;
  j["btfc"] = ButterflyCount;
  j["st"] = StartTimeStamp;
  j["btfs"] = ButterflyWordString;
  j["eo"] = EffectiveOperation;
  j["pbsc"] = PreBonusSupplyCount;
  j["dhc"] = decorHintCount;
  return j;
}

bool GamePlayData::FromJSON(const Json& j) {
  if (!j.is_object()) return false;
  auto words = [&j](const char* key, auto&& put) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return false;
    for (const Json& w : *it)
      if (w.is_string()) put(puzzle::ToLowerAscii(w.get<std::string>()));
    return true;
  };
  if (auto a = j.find("a"); a != j.end() && a->is_object()) {
    inGameItemUsage.clear();
    for (const auto& [key, value] : a->items()) {
      const std::optional<int> type = engine::ParseInt<int>(key);
      if (type && value.is_number_integer()) inGameItemUsage[static_cast<ItemType>(*type)] = value.get<int>();
    }
  }
  std::set<std::string> extras;
  if (words("c", [&extras](std::string w) { extras.insert(std::move(w)); })) FoundExtraWords = std::move(extras);
  if (auto d = j.find("d"); d != j.end()) Puzzle.FromJSON(*d);
  std::vector<std::string> found;
  if (words("fd", [&found](std::string w) { found.push_back(std::move(w)); })) foundWords = std::move(found);
  auto readInt = [&j](const char* key, int& into, bool zeroWhenMissing) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number()) into = it->get<int>();
    else if (zeroWhenMissing) into = 0;
  };
  readInt("btf", DefyButterflyCount, false);
  readInt("btfc", ButterflyCount, false);
  if (auto st = j.find("st"); st != j.end() && st->is_number()) StartTimeStamp = st->get<int64_t>();
  if (auto s = j.find("btfs"); s != j.end() && s->is_string()) ButterflyWordString = s->get<std::string>();
  readInt("eo", EffectiveOperation, true);
  readInt("pbsc", PreBonusSupplyCount, true);
  readInt("dhc", decorHintCount, true);
  return true;
}

bool GamePlayData::ApplySnapshotData() {
  if (!snapshot) {
    services_.prefs->DeleteKey(KEY_REPLAY_LEVEL);
    return false;
  }
  FromJSON((*snapshot)["data"]);
  return true;
}

void GamePlayData::RetrieveAnswerState() {
  AfterDisplayAreaInit();
  if (snapshot) LoadAnswerState((*snapshot)["data"]);
  // Every extra word already found is forgiven once on its first repeat, as a new one is.
  for (const std::string& w : FoundExtraWords) isFirstDuplicateWord.emplace(w, true);
}

void GamePlayData::LoadAnswerState(const Json& json) {
  auto b = json.find("b");
  if (b == json.end() || !b->is_array() || b->size() != answersState.size()) return;
  for (size_t i = 0; i < answersState.size(); ++i) answersState[i]->FromJSON((*b)[i]);
}

bool GamePlayData::WriteSnapshot() {
  Json env = Json::object();
  env["hash"] = Puzzle.Hash;
  env["type"] = static_cast<int>(GameType);
  env["level"] = LevelId;
  env["data"] = ToJSON();
  const bool written = services_.snapshots->Write(SnapshotPath, env);
  if (IsReplay()) services_.prefs->SetInt(KEY_REPLAY_LEVEL, LevelId);
  return written;
}

void GamePlayData::ClearAllSave(PlayServices& services) {
  services.prefs->DeleteKey(KEY_REPLAY_LEVEL);
  const std::string root = services.snapshots->DataFolder();
  services.snapshots->DeleteFilesIn(root + "/v_snp_d");
  services.snapshots->Delete(root + "/v_snp_l");
  services.snapshots->Delete(root + "/v_snp");
}
