// GamePlayData: the rules and state of one level being played: its Puzzle, one CrossAnswer per
// answer (cells owned by the board), found and extra words, items used, rewards, the counters its
// snapshot keeps, and the choice of hint and decoration cells. Engine-free: what it reads of the
// game comes through PlayServices.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "foundation/core/game_event.h"
#include "puzzle/model/cross_answer.h"
#include "puzzle/model/play_services.h"
#include "puzzle/model/puzzle.h"

enum class GameType { NEWEST = 0, REPLAY = 1, MASTER = 2, DAILY = 3 };
const char* GameTypeName(GameType type);

enum class LinkResult {
  LINKING = 0,
  RIGHT = 1,
  DUPLICATE = 2,
  WRONG = 3,
  EXTRA = 4,
  DUPLICATE_EXTRA = 5,
  INVALID_LENGTH = 6,
  FINISH = 7,
};

enum class SnapshotType { REPLAY = 0, NEWEST = 1, DAILY_CHALLENGE = 2 };

// What judging a word decided, before anything is recorded.
struct AnswerJudgement {
  LinkResult result = LinkResult::WRONG;
  std::string word;             // lower case
  CrossAnswer* answer = nullptr;
  int optionIndex = -1;         // an alternative that takes over `answer`
};

class GamePlayData {
 public:
  // The debug switch of the current run: while on, no snapshot is restored. Off outside a run.
  static bool AlwaysNewLevel();
  static void SetAlwaysNewLevel(bool on);
  static constexpr const char* KEY_REPLAY_LEVEL = "v_snp_lv";

  explicit GamePlayData(PlayServices& services) : services_(services) {}
  virtual ~GamePlayData() = default;
  GamePlayData(const GamePlayData&) = delete;
  GamePlayData& operator=(const GamePlayData&) = delete;

  // Creation
  static std::unique_ptr<GamePlayData> NormalGame(PlayServices& services, int id);
  static std::unique_ptr<GamePlayData> DailyChallengeGame(PlayServices& services, int id, int64_t date);
  static ::GameType GetGameTypeByLevel(const PlayServices& services, int level);
  virtual void Init(int level);
  void InitDailyChallenge(int day);
  // Master levels do not repeat within 20 picks; the window is kept in the preference "l.mtr20".
  static int GetMasterLevel(PlayServices& services);
  static void ResetMasterLevelHistory();  // the history is rebuilt from the preference on the next pick

  // Judging words
  AnswerJudgement JudgeAnswer(const std::string& linked) const;
  void CommitAnswer(const AnswerJudgement& judgement);
  // Judge and record. While a tutorial step forces a word, any other right word is judged FINISH and
  // nothing is recorded, so no word counts as found without being shown.
  LinkResult CheckAnswer(const std::string& linked, CrossAnswer*& answer, const std::string& forcedWord = "");
  // Completes every answer whose cells are all open; returns the answers completed by this call.
  const std::vector<CrossAnswer*>& RefreshAnswers(int& left, CrossAnswer*& lastOne,
                                                  std::vector<CrossAnswer*>* leftList = nullptr);
  int GetLeftCount(std::vector<CrossAnswer*>* retContainer = nullptr);
  CrossAnswer* GetCrossAnswer(const std::string& content) const;
  // The first repeat of each found extra word passes without a tip; a word never recorded reads as
  // forgiven already, so the tip shows.
  bool IsRepeatTipDue(const std::string& word);
  void RememberExtraWord(const std::string& word) { isFirstDuplicateWord[word] = true; }

  // Items used
  void OnUserUseInGameItem(ItemType item, int count) { inGameItemUsage[item] += count; }
  int GetInGameItemUsage(ItemType item) const;

  // Board
  CrossAnswer* AddAnswer(std::unique_ptr<CrossAnswer> answer);
  void AddCell(LetterCell* cell) { allLetters.push_back(cell); }
  void AddCellMappingOrder(CellCoordinate coordinate, int order);
  void AfterDisplayAreaInit();

  // Rewards and level end
  int ExtraWordsReward() const;
  int RewardScore() const;
  static bool TryGetRewardItem(const PlayServices& services, int level, ItemType& type, int& number);
  bool RewardItem(ItemType& type, int& number) const { return TryGetRewardItem(services_, LevelId, type, number); }
  int StarCount() const;
  void OnLevelClear();
  std::string Dump() const;

  // Snapshot (play_snapshot.cpp)
  static std::string GetSnapshotPath(const PlayServices& services, SnapshotType type, int id);
  static SnapshotType GetSnapshotTypeByGameType(::GameType type);
  static int TryRetrieve(PlayServices& services, PuzzleType pztype, ::GameType gtype, int id, const std::string& path,
                         std::optional<engine::Json>& snapshot);
  static int TryRetrieveInGame(PlayServices& services, PuzzleType pztype, ::GameType gtype, int id,
                               const std::string& path, std::optional<engine::Json>& snapshot);
  // Whether every value of a "data" object is usable for this level (types, ranges, words).
  static bool IsValidPlayData(const engine::Json& data, const ::Puzzle& puzzle);
  virtual engine::Json ToJSON() const;
  virtual bool FromJSON(const engine::Json& json);
  // Before the board is built: the accepted snapshot's "data", if any; without one the replay
  // preference is dropped. True when a snapshot was applied.
  bool ApplySnapshotData();
  void RetrieveAnswerState();
  void LoadAnswerState(const engine::Json& json);
  // The envelope {"hash", "type", "level", "data"} to SnapshotPath; a replay also records its level.
  bool WriteSnapshot();
  static void ClearAllSave(PlayServices& services);
  bool HasSnapshot() const { return snapshot.has_value(); }

  // Hint and decoration targets (hint_targets.cpp)
  using CellPredicate = std::function<bool(const LetterCell&)>;
  using AnswerCellPredicate = std::function<bool(const CrossAnswer&, const LetterCell&)>;
  static bool defaultPredicate(const LetterCell&) { return true; }
  std::vector<HintTarget> FindHintTarget(int count, const std::set<LetterCell*>* ignores = nullptr,
                                         const AnswerCellPredicate& orderby = nullptr);
  std::optional<HintTarget> FindOneHintTarget(const AnswerCellPredicate& match);
  std::vector<HintTarget> FindHintTargetByCondition(const std::vector<LetterCell*>& src, const CellPredicate& predicate,
                                                    const AnswerCellPredicate& orderby, bool reverse);
  std::vector<HintTarget> FindHintableTargets(CrossAnswer* prefer);
  int TryAddHintable(CrossAnswer& answer, std::vector<HintTarget>& list, int limit, const CellPredicate& predicate);
  bool TryFindNextDecorTarget(const LetterCell* letter, int belong, LetterCell*& find) const;
  void CollectDecorHintTargets(std::vector<HintTarget>& targets, int forceCount);
  bool WordCrossOtherOverlay(const CrossAnswer& word, int overlay, CrossAnswer*& findWord) const;
  int TryAddDecorTarget(CrossAnswer& word, std::vector<HintTarget>& targets);
  std::vector<CrossAnswer*> PreBonusTargetWords(int count) const;
  std::optional<std::string> GetNewShortestAnswer() const;
  std::optional<std::string> GetNewLongestAnswer(int index) const;
  std::optional<HintTarget> FindOneDailyHint(CrossAnswer* butterflyWord) const;

  // Kinds of play
  bool IsNewest() const { return GameType == ::GameType::NEWEST; }
  bool IsReplay() const { return GameType == ::GameType::REPLAY; }
  bool IsMaster() const { return GameType == ::GameType::MASTER; }
  bool IsDaily() const { return GameType == ::GameType::DAILY; }
  bool DecorHintIsSupport() const { return IsNewest() || IsMaster(); }
  bool IsForbidThree() const { return !Puzzle.InvalidLengthWords.empty(); }

  const std::vector<CrossAnswer*>& Answers() const { return answersState; }
  const std::vector<std::string>& FoundWords() const { return foundWords; }
  PlayServices& Services() const { return services_; }

  std::map<ItemType, int> inGameItemUsage;
  std::vector<CrossAnswer*> answersState;
  std::vector<std::string> foundWords;
  std::set<std::string> bonusWords;
  std::set<LetterCell*> foundHints;
  std::set<LetterCell*> foundHintslevel2;
  std::vector<CrossAnswer*> tempAnsList;
  std::vector<CrossAnswer*> tempAnsListLevel2;
  std::vector<LetterCell*> allLetters;
  std::map<int, CrossAnswer*> orderCrossAnswer;
  std::map<CellCoordinate, std::vector<int>> cellMappingOrderList;  // orders in the order they were mapped
  std::map<std::string, bool> isFirstDuplicateWord;
  ::Puzzle Puzzle;
  ::GameType GameType = ::GameType::NEWEST;
  std::string SnapshotPath;
  int SectionId = 0;
  int LevelId = 0;
  int RealPuzzleId = 0;
  int ChapterId = 0;
  int MaxAnswerLength = 0;
  int EffectiveOperation = 0;
  int PreBonusSupplyCount = 0;
  std::set<std::string> FoundExtraWords;
  int64_t StartTimeStamp = 0;
  std::optional<engine::Json> snapshot;
  int decorHintCount = 0;
  VTableBooster::EntryPtr DecorHintBoosterConfig;
  int64_t DailyChallengeDate = 0;  // the daily's calendar date, as Unix seconds of its start
  int DefyButterflyCount = 0;
  int ButterflyCount = 0;
  std::string ButterflyWordString;

 protected:
  // The snapshot's "data" object, declared once (play_snapshot.cpp).
  enum class SnapshotPiece;
  struct SnapshotField;
  static std::span<const SnapshotField> SnapshotFields();

  // Called once the puzzle is known; a subclass adds the checks of its own snapshot keys.
  virtual bool IsSnapshotDataValid(const engine::Json& data) const;
  void DropInvalidSnapshot();

 private:
  void TakePuzzle(PuzzleType type, int id);
  void SendEvent(const std::shared_ptr<VGameEvent>& event);

  PlayServices& services_;
  std::vector<std::unique_ptr<CrossAnswer>> ownedAnswers_;
};
