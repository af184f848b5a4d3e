// Small stand-ins for what the level rules read (tables, player record, preferences, level texts),
// and a world that wires them to a level manager and a snapshot folder.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/model/board_builder.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/model/snapshot_file_store.h"

// Benchmarks build without a source folder and pass their level texts themselves.
#ifndef QUILL_SOURCE_DIR
#define QUILL_SOURCE_DIR "."
#endif

namespace puzzle_test {

// Judges a linked word as the screen does: a right word reveals its cells, then completed answers are collected.
inline LinkResult LinkAndReveal(GamePlayData& data, const std::string& word) {
  // Read only after RIGHT, when CheckAnswer has pointed it at the matched answer; other verdicts
  // reveal nothing.
  CrossAnswer* answer = nullptr;
  LinkResult r = data.CheckAnswer(word, answer);
  if (r == LinkResult::RIGHT) {
    // Letters come from the answer's Content, not from `word`, so the case of the input does not
    // matter and a swapped-in alternative shows its own letters. One byte is taken per cell, which
    // fits single-byte letters.
    for (size_t i = 0; i < answer->Letters().size(); ++i)
      answer->Letters()[i]->UpdateState(LetterState::SHOW, answer->Content.substr(i, 1), true,
                                        RevealReason::SPELL);
    int left = 0;
    CrossAnswer* last = nullptr;
    // Must follow the reveal, since an answer completes once its cells are revealed. The results
    // are dropped; the call is made for its effects, such as the FillAnswer event.
    data.RefreshAnswers(left, last);
  }
  return r;
}

// A file that cannot be opened yields an empty text, not an error, so a wrong source folder shows
// up later, when the levels are parsed.
inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/tests/puzzle/fixtures/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline VTableSection::EntryPtr MakeSection(int id, int endLevel, const std::string& rewardItem, int rewardNum) {
  auto row = std::make_shared<VTableSectionEntry>();
  row->Id = id;
  row->EndLevel = endLevel;
  row->RewardItemId = rewardItem;
  row->RewardNum = rewardNum;
  return row;
}

// The fields are public and read at call time, so a test can change a value between two plays
// without building the world again.
struct FakeTables : IPuzzleTables {
  int levelFile = 1;
  int four = 0, five = 0;
  // The minimum can be picked; the maximum is excluded in a normal draw.
  int masterMin = 100, masterMax = 150;
  int prizeWordCoin = 2;
  // Index 0 belongs to words of three letters, so the six entries cover lengths 3 to 8.
  std::vector<int> wordScore{10, 20, 30, 40, 50, 60};
  std::vector<double> starRatios{0.2, 0.5, 0.8};
  std::vector<int> decorWordsMax{3, 6};
  std::optional<int> dailyFirstLevel = 378;
  // Levels above this one are played as master levels.
  int maxLevel = 5;
  std::map<int, VTableSection::EntryPtr> sections;
  std::map<std::string, ItemType> boosterItems{{"coin", ItemType::COIN}};
  // One shared entry, so a test can check by pointer that a play received this very booster.
  VTableBooster::EntryPtr decorBooster = std::make_shared<VTableBoosterEntry>();

  int LevelFile() const override { return levelFile; }
  int WordOrderFourLetterLevel() const override { return four; }
  int WordOrderFiveLetterLevel() const override { return five; }
  int MasterLevelMin() const override { return masterMin; }
  int MasterLevelMax() const override { return masterMax; }
  int PrizeWordCoin() const override { return prizeWordCoin; }
  // The range is checked before the cast, as a negative index would turn into a huge one. The -1
  // for an unknown length goes straight into the reward score.
  int GetWordScoreByIndex(int i) const override {
    return i >= 0 && i < static_cast<int>(wordScore.size()) ? wordScore[static_cast<size_t>(i)] : -1;
  }
  // The bound is fixed at three, so a test that replaces `starRatios` must supply at least three
  // values.
  double GetStarItemRatioByIndex(int i) const override {
    return i >= 0 && i < 3 ? starRatios[static_cast<size_t>(i)] : -1;
  }
  int GetDocorHintWordsMaxByIndex(int i) const override {
    return i >= 0 && i < 2 ? decorWordsMax[static_cast<size_t>(i)] : -1;
  }
  std::optional<int> DailyChallengeFirstLevel() const override { return dailyFirstLevel; }
  int MaxLevelID() const override { return maxLevel; }
  // Walks the sections by rising id and takes the first that reaches the level, so end levels must
  // rise with the ids. With ends at 3 and 5, level 4 gives section 2; level 6, or an empty map,
  // gives 1.
  int GetSectionIdByLevel(int level) const override {
    for (const auto& [id, row] : sections)
      if (level <= row->EndLevel) return id;
    return 1;
  }
  int GetChapterIdBySection(int section) const override { return section; }
  // An unknown id gives null, not an empty row.
  VTableSection::EntryPtr GetSectionByID(int id) const override {
    auto it = sections.find(id);
    return it == sections.end() ? nullptr : it->second;
  }
  VTableBooster::EntryPtr GetDecorBoosterByLevel(int) const override { return decorBooster; }
  ItemType GetItemTypeById(const std::string& id) const override {
    auto it = boosterItems.find(id);
    return it == boosterItems.end() ? ItemType::NONE : it->second;
  }
};

struct FakePlayer : IPlayerProgress {
  int level = 1;
  std::map<ItemType, int64_t> items;
  std::set<ItemType> history;  // owned once; an item held now counts too
  // Logs the counts asked for, which can exceed what was held.
  std::vector<std::pair<ItemType, int64_t>> costs;
  int dailyFirst = 0;
  std::vector<int> finishedDays;

  int Level() const override { return level; }
  int64_t GetItemCount(ItemType type) const override {
    auto it = items.find(type);
    return it == items.end() ? 0 : it->second;
  }
  bool GetItemHistoryStatus(ItemType type) const override { return history.contains(type) || GetItemCount(type) > 0; }
  // Zero and negative counts are ignored. With 1 item held, a cost of 3 is logged as 3 and leaves
  // 0, so the stock does not turn negative.
  void CostItem(ItemType type, int64_t count, const std::string&) override {
    if (count <= 0) return;
    costs.emplace_back(type, count);
    items[type] = std::max<int64_t>(0, GetItemCount(type) - count);
  }
  int DailyFirstPlayDay() const override { return dailyFirst; }
  void SetDailyFirstPlayDay(int day) override { dailyFirst = day; }
  void OnDailyChallengeFinished(int day) override { finishedDays.push_back(day); }
};

// Integers are kept as text, so a value written with SetInt can be read back with GetString.
struct FakePrefs : IPrefsStore {
  std::map<std::string, std::string> values;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
  void SetInt(const std::string& key, int value) override { values[key] = std::to_string(value); }
  bool HasKey(const std::string& key) const override { return values.contains(key); }
  void DeleteKey(const std::string& key) override { values.erase(key); }
};

// A name without an entry gives nullopt, which differs from a level file that exists but is empty.
struct FakeLevelTexts : ILevelTextSource {
  std::map<std::string, std::string> texts;
  std::optional<std::string> LoadText(const std::string& name) override {
    auto it = texts.find(name);
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
};

// Tables, record, preferences, level files and a snapshot folder, wired into PlayServices.
struct PuzzleWorld {
  // The services keep pointers into this object and the clock captures `this`, so a world must
  // stay where it was built and outlive its plays.
  explicit PuzzleWorld(const std::string& dataFolder,
                       const std::string& normal = ReadFixture("levels_en_1.json"),
                       const std::string& daily = ReadFixture("levels_en_daily_challenge.json"))
      : store(dataFolder) {
    texts.texts["level_en_1"] = normal;
    texts.texts["level_en_daily_challenge"] = daily;
    // The texts are filled in first because Init loads them; a test that edits them later has to
    // call Init again.
    manager = std::make_unique<VPuzzleManager>(texts, tables);
    manager->Init();
    services.puzzles = manager.get();
    services.tables = &tables;
    services.player = &player;
    services.prefs = &prefs;
    services.snapshots = &store;
    // Reads `now` on each call, so a test can move the clock after setup.
    services.localTimestamp = [this] { return now; };
    services.newGameMode = false;
    // The pick history is static and would otherwise carry over from an earlier world.
    GamePlayData::ResetMasterLevelHistory();
  }

  // A play of `level` with its board built on cells owned here.
  std::unique_ptr<GamePlayData> Play(int level) {
    std::unique_ptr<GamePlayData> data = GamePlayData::NormalGame(services, level);
    Board(*data);
    return data;
  }
  // The snapshot goes first because it can swap an answer for its alternative, and the board has
  // to be laid out with the words actually in play.
  void Board(GamePlayData& data) {
    data.ApplySnapshotData();
    BuildBoard(data, cells.Factory());
  }

  FakeTables tables;
  FakePlayer player;
  FakePrefs prefs;
  FakeLevelTexts texts;
  SnapshotFileStore store;
  std::unique_ptr<VPuzzleManager> manager;
  PlayServices services;
  BoardCells cells;
  int64_t now = 1'700'000'000;
};

// Reveals a cell as a hint would, without completing its answer.
inline void Hint(LetterCell* cell, const std::string& letter) {
  cell->UpdateState(LetterState::HINT, letter, true, RevealReason::RHINT);
}

// Leaves the cells hinted; the answer completes at the next RefreshAnswers.
inline void RevealAnswer(const CrossAnswer& a) {
  for (size_t i = 0; i < a.Letters().size(); ++i) Hint(a.Letters()[i], a.Content.substr(i, 1));
}

}  // namespace puzzle_test
