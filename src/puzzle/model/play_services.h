// What the level rules read from the rest of the game, as narrow interfaces: the game configuration
// and map tables, the player record, preferences, snapshot files and the clock. The game wires them
// to the real tables, record and files; tests give small fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/json.h"
#include "gamedata/tables/item_type.h"
#include "gamedata/tables/table_booster.h"
#include "gamedata/tables/table_section.h"

class GamePlayData;
class RandomGenerator;
class VPuzzleManager;

// Game configuration values and map-table lookups.
class IPuzzleTables {
 public:
  virtual ~IPuzzleTables() = default;
  // Configuration
  virtual int LevelFile() const = 0;
  virtual int WordOrderFourLetterLevel() const = 0;
  virtual int WordOrderFiveLetterLevel() const = 0;
  virtual int MasterLevelMin() const = 0;
  virtual int MasterLevelMax() const = 0;
  virtual int PrizeWordCoin() const = 0;
  virtual int GetWordScoreByIndex(int index) const = 0;         // -1 outside 0..5
  virtual double GetStarItemRatioByIndex(int index) const = 0;  // -1 outside 0..2
  virtual int GetDocorHintWordsMaxByIndex(int index) const = 0; // -1 outside 0..1
  virtual std::optional<int> DailyChallengeFirstLevel() const = 0;  // a day id
  // Map
  virtual int MaxLevelID() const = 0;
  virtual int GetSectionIdByLevel(int level) const = 0;  // 1 when none
  virtual int GetChapterIdBySection(int section) const = 0;
  virtual VTableSection::EntryPtr GetSectionByID(int id) const = 0;
  virtual VTableBooster::EntryPtr GetDecorBoosterByLevel(int level) const = 0;
  virtual ItemType GetItemTypeById(const std::string& id) const = 0;  // COIN for "coin", NONE when unknown
};

// The player record's level, items and daily bookkeeping.
class IPlayerProgress {
 public:
  virtual ~IPlayerProgress() = default;
  virtual int Level() const = 0;
  virtual int64_t GetItemCount(ItemType type) const = 0;
  virtual bool GetItemHistoryStatus(ItemType type) const = 0;  // the item was ever owned
  virtual void CostItem(ItemType type, int64_t count, const std::string& reason) = 0;
  virtual int DailyFirstPlayDay() const = 0;
  virtual void SetDailyFirstPlayDay(int day) = 0;
  virtual void OnDailyChallengeFinished(int day) = 0;
};

class IPrefsStore {
 public:
  virtual ~IPrefsStore() = default;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

// Snapshot files under the data folder. The game's store scrambles them like the save file; paths
// are always built by GamePlayData from fixed names and integer ids.
class ISnapshotStore {
 public:
  enum class ReadStatus { Missing, Ok, Corrupt };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    engine::Json json;
    std::string error;
  };
  virtual ~ISnapshotStore() = default;
  virtual std::string DataFolder() const = 0;
  virtual ReadResult Read(const std::string& path) = 0;
  virtual bool Write(const std::string& path, const engine::Json& json) = 0;
  virtual void Delete(const std::string& path) = 0;
  virtual void DeleteFilesIn(const std::string& folder) = 0;
  // Makes `folder` a folder: a file standing in its place is removed first.
  virtual void EnsureFolder(const std::string& folder) = 0;
};

// Everything a play state reaches, passed in by whoever builds plays.
struct PlayServices {
  VPuzzleManager* puzzles = nullptr;
  const IPuzzleTables* tables = nullptr;
  IPlayerProgress* player = nullptr;
  IPrefsStore* prefs = nullptr;
  ISnapshotStore* snapshots = nullptr;
  std::function<int64_t()> localTimestamp;
  RandomGenerator* random = nullptr;  // draws of the level rules; none: the run's global generator
  // Normal levels are played on the spelling screen while this is on; `spellingPlay` makes its play state.
  bool newGameMode = true;
  std::function<std::unique_ptr<GamePlayData>()> spellingPlay;
  // The journey's label of a level's group position ("5-2" for level 14); none: the level id.
  std::function<std::string(int level)> levelLabel;
  std::string LevelLabel(int level) const { return levelLabel ? levelLabel(level) : std::to_string(level); }
};
