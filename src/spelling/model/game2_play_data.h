// Game2PlayData: the play state of a spelling level. The target word is the level's first answer; the
// player fills one slot per target letter from a grid of letters (the target's letters and decoys).
// Adds the slots, the hinted letters and the grid's statuses to the crossword play state and to its
// snapshot ("sd", "cls", "hd", "ht"), and restores them when the screen opens.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "puzzle/model/board_builder.h"
#include "puzzle/model/game_play_data.h"
#include "engine/core/object.h"
#include "spelling/model/grid_letter.h"

class LetterHintMask;

class Game2PlayData : public GamePlayData {
 public:
  static constexpr int INVAILD_SPELLED_INDEX = -1;

  explicit Game2PlayData(PlayServices& services) : GamePlayData(services) {}
  // What PlayServices::spellingPlay should make while the spelling screen is the default.
  static std::function<std::unique_ptr<GamePlayData>()> Factory(PlayServices& services);

  // Creation
  void Init(int level) override;

  // Snapshot
  engine::Json ToJSON() const override;
  bool FromJSON(const engine::Json& json) override;

  // Opening the screen, in this order: the play state before any view exists, the slot row once
  // built, the grid once built. RetrievePlayState is true when a snapshot was applied;
  // DropSnapshot forgets the accepted snapshot, so the later steps apply nothing of it.
  bool RetrievePlayState();
  void DropSnapshot() { snapshot.reset(); }
  void RetrieveDisplayArea();
  void RetrieveChooseArea();
  void RetrieveDisplayLetter();
  void RetrieveChooseLetter();

  // Letters
  std::vector<char> GetAllLetters();
  // The letters of src (all grid letters when null) that are shown (when filterHide) and, for a
  // non-zero status, lack (withoutStatus) or share its bits; for status 0, carry no status at all.
  std::vector<GridLetter*> GetChooseLettersByStatus(bool withoutStatus, int status, bool filterHide,
                                                    const std::vector<GridLetter*>* src = nullptr);
  // Appends the letters the target does not need: decoys and surplus copies of its letters.
  void GetNonTargetChooseLetterWithoutStatus(int status, bool filterHide, std::vector<GridLetter*>& targetlist,
                                             const std::vector<GridLetter*>* src = nullptr);

  const std::string& TargetWord() const;
  CrossAnswer* TargetAnswer() const { return answersState.empty() ? nullptr : answersState.front(); }
  const std::string& TipsConfig() const { return Puzzle.Tips; }

  std::vector<std::string> TargetWordCharString;
  std::vector<std::pair<std::string, int>> TargetWordCharCount;  // in order of first occurrence
  std::vector<std::string> OriginExtras;                        // each word once, in the level's order
  std::vector<int> Spelled;
  std::vector<std::string> Hinted;
  std::vector<GridLetter*> ChoosedLetters;
  std::vector<GridLetter*> AllChooseLetters;
  std::vector<engine::Ref<LetterHintMask>> HintMasks;  // filled by the screen's slot-row builder
  int HelpTimes = 0;

 protected:
  bool IsSnapshotDataValid(const engine::Json& data) const override;

 private:
  std::vector<char> _allChooseChars;
  bool poolBuilt_ = false;
  std::vector<GridLetter*> _chooseCache;
};

// The slot row: one cell per target letter at (index, 0), as one across answer of order 0.
void BuildSlotRow(Game2PlayData& data, const CellFactory& makeCell);
