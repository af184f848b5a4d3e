// VPuzzleManager: the two level files of the app's language, read and indexed once; hands out a
// fresh Puzzle per request, parsing only that level. Every Puzzle handed out has passed the level validator: a broken level
// is logged and replaced by entry "1" of the same file, or by a small built-in level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "puzzle/model/level_file.h"
#include "puzzle/model/puzzle.h"

class IPuzzleTables;

// Text assets of the level bundle, by name ("level_en_1").
class ILevelTextSource {
 public:
  virtual ~ILevelTextSource() = default;
  virtual std::optional<std::string> LoadText(const std::string& assetName) = 0;
};

class VPuzzleManager {
 public:
  static constexpr const char* PUZZLE_FILE_NORMAL = "level_{0}_{1}";
  static constexpr const char* PUZZLE_FILE_DAILY_CHALLENGE = "level_{0}_daily_challenge";

  VPuzzleManager(ILevelTextSource& source, const IPuzzleTables& tables, const std::string& languageCode = "EN");

  // Loading
  void Init(const std::function<void()>& callback = nullptr);
  // The named file checked and indexed; none (logged) when it is missing or not one JSON object.
  static std::optional<LevelFile> LoadPuzzle(ILevelTextSource& source, const std::string& name);

  // Lookup
  Puzzle GetPuzzle(PuzzleType type, int id) const;
  std::string GetLettersByID(int id) const;
  // Whether the file holds an entry under that id (a level id, or a day id's date).
  bool HasLevel(PuzzleType type, int id) const;
  // The first four-letter and five-letter wheel levels, as many as the configuration asks for.
  std::vector<int> GetOrderList() const;
  // The level every failed lookup ends on when the file's entry "1" is unusable too.
  static const engine::Json& BuiltInSafeLevel();

  std::string location;
  LevelFile puzzles;
  LevelFile puzzlesDaily;
  std::vector<int> WordOrderLevels;
  int shuffleIndex = 0;

 private:
  const LevelFile::Entry* FindEntry(PuzzleType type, int id) const;
  engine::Json ValidOrFallback(PuzzleType type, int id, const LevelFile::Entry* entry) const;

  ILevelTextSource& source_;
  const IPuzzleTables& tables_;
};

// Day ids count whole days since 2019-01-01; the daily level file is keyed by "yyyy.M.d".
std::string DayIdToDateString(int dayId);
