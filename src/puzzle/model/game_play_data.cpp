/*
 * Runs one level from choosing its puzzle to its rewards. Init or InitDailyChallenge fixes the
 * kind of play, looks for a snapshot and loads the puzzle; the board then adds its answers and
 * cells. A linked word is judged by JudgeAnswer without side effects and recorded by CommitAnswer,
 * while RefreshAnswers later completes the answers whose cells are open. Both recording paths
 * share foundWords, which keeps a word from being announced twice. Answers are owned here, and the
 * other lists point to them.
 */
#include "puzzle/model/game_play_data.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/parse_number.h"
#include "foundation/context/game_context.h"
#include "foundation/core/event_manager.h"
#include "foundation/toolbox/random_generator.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/model/word_text.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

int IndexOf(const std::vector<std::string>& list, const std::string& word) {
  auto it = std::find(list.begin(), list.end(), word);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The master levels passed and still to draw, read from the preference once per run.
struct MasterLevelHistory {
  // Passed and pool split the candidates between them: a drawn level leaves the pool and enters
  // passed.
  std::set<int> passed;
  std::vector<int> pool;
  bool loaded = false;

  // The range is half open: lo can be drawn, hi cannot.
  void RebuildPool(int lo, int hi) {
    pool.clear();
    for (int lv = lo; lv < hi; ++lv)
      if (!passed.contains(lv)) pool.push_back(lv);
  }
};

// Kept in the current game context and not in a static, so each context has its own history.
MasterLevelHistory& History() { return KivSDK::GameContext::Current().Get<MasterLevelHistory>(); }

}  // namespace

const char* GameTypeName(GameType type) {
  switch (type) {
    case GameType::NEWEST: return "NEWEST";
    case GameType::REPLAY: return "REPLAY";
    case GameType::MASTER: return "MASTER";
    case GameType::DAILY: return "DAILY";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "NEWEST";
}

// --- creation ----------------------------------------------------------------------------------

std::unique_ptr<GamePlayData> GamePlayData::NormalGame(PlayServices& services, int id) {
  // The spelling variant needs both the mode switch and a factory; otherwise the plain rules are
  // used.
  std::unique_ptr<GamePlayData> data = services.newGameMode && services.spellingPlay
                                           ? services.spellingPlay()
                                           : std::make_unique<GamePlayData>(services);
  // Init is virtual, so it is called on the finished object, where a subclass's override takes
  // effect.
  data->Init(id);
  return data;
}

std::unique_ptr<GamePlayData> GamePlayData::DailyChallengeGame(PlayServices& services, int id, int64_t date) {
  auto data = std::make_unique<GamePlayData>(services);
  data->DailyChallengeDate = date;
  data->InitDailyChallenge(id);
  return data;
}

// With a highest level of 100 and the player at 40, level 101 is MASTER, 40 is NEWEST, and 39 or
// 41 is REPLAY.
GameType GamePlayData::GetGameTypeByLevel(const PlayServices& services, int level) {
  if (level > services.tables->MaxLevelID()) return GameType::MASTER;
  if (level != services.player->Level()) return GameType::REPLAY;
  return GameType::NEWEST;
}

void GamePlayData::TakePuzzle(PuzzleType type, int id) {
  Puzzle = services_.puzzles->GetPuzzle(type, id);
  // Copied before Init may strip the bonus from the puzzle, so the words stay known in every kind
  // of play.
  bonusWords = std::set<std::string>(Puzzle.BonusWords.begin(), Puzzle.BonusWords.end());
  MaxAnswerLength = 0;
  for (const std::string& a : Puzzle.Answer) MaxAnswerLength = std::max(MaxAnswerLength, static_cast<int>(a.size()));
}

// The kind of play and the snapshot path come from the requested level and are fixed before a
// snapshot or a master draw can replace that level. Section, chapter and puzzle follow the final
// level.
void GamePlayData::Init(int level) {
  GameType = GetGameTypeByLevel(services_, level);
  SnapshotPath = GetSnapshotPath(services_, GetSnapshotTypeByGameType(GameType), level);
  StartTimeStamp = services_.localTimestamp ? services_.localTimestamp() : 0;
  const int rc = TryRetrieveInGame(services_, PuzzleType::CROSS, GameType, level, SnapshotPath, snapshot);
  // Any result but -1 is the level to resume. A new master level is drawn only without one, so
  // resuming uses up no pick.
  if (rc != -1) level = rc;
  else if (IsMaster()) level = GetMasterLevel(services_);
  if (IsReplay()) services_.prefs->SetInt("__LastReplayLevel", level);
  LevelId = level;
  TakePuzzle(PuzzleType::CROSS, level);
  SectionId = services_.tables->GetSectionIdByLevel(level);
  ChapterId = services_.tables->GetChapterIdBySection(SectionId);
  if (!IsNewest()) Puzzle.RemoveBonus();  // no coins are laid out; bonusWords keeps the word
  if (DecorHintIsSupport()) DecorHintBoosterConfig = services_.tables->GetDecorBoosterByLevel(LevelId);
  // Comes last because the snapshot is checked against the puzzle loaded above.
  DropInvalidSnapshot();
}

// LevelId stays the day, which names the snapshot and is reported on completion, while
// RealPuzzleId says which puzzle is played. The two differ only on the player's first daily.
void GamePlayData::InitDailyChallenge(int day) {
  GameType = ::GameType::DAILY;
  LevelId = day;
  SnapshotPath = GetSnapshotPath(services_, SnapshotType::DAILY_CHALLENGE, day);
  services_.snapshots->EnsureFolder(services_.snapshots->DataFolder() + "/v_snp_d");
  RealPuzzleId = day;
  IPlayerProgress& player = *services_.player;
  // Zero means no daily was played yet. The day is stored before the comparison below, so the very
  // first daily already matches it.
  if (player.DailyFirstPlayDay() == 0) player.SetDailyFirstPlayDay(day);
  // The first daily a player ever plays is always the configured day's level.
  if (day == player.DailyFirstPlayDay()) RealPuzzleId = services_.tables->DailyChallengeFirstLevel().value_or(day);
  // The returned level is not used: the day alone decides the puzzle, and only the snapshot is of
  // interest.
  TryRetrieveInGame(services_, PuzzleType::DAILY_CHALLENGE, ::GameType::DAILY, RealPuzzleId, SnapshotPath, snapshot);
  TakePuzzle(PuzzleType::DAILY_CHALLENGE, RealPuzzleId);
  DropInvalidSnapshot();
}

void GamePlayData::ResetMasterLevelHistory() { History() = {}; }

// Draws at random from the levels not yet passed in the current window and saves the window after
// each draw, so it survives a restart.
int GamePlayData::GetMasterLevel(PlayServices& services) {
  const int lo = services.tables->MasterLevelMin();
  const int hi = services.tables->MasterLevelMax();
  // More than 20 candidates are required, so a fresh window of fewer than 20 passed levels cannot
  // use them all up. A narrower range returns its upper bound and records nothing.
  if (hi - lo <= 20) {
    engine::Log::Error("random range is too small");
    return hi;
  }
  const std::string h = services.prefs->GetString("l.mtr20");
  MasterLevelHistory& history = History();
  if (!history.loaded) {
    history.loaded = true;
    history.passed.clear();
    size_t start = 0;
    // For "12,15" the entries span 0 to 2 and 3 to 5; start then becomes 6, past the size of 5,
    // and the loop ends.
    while (start <= h.size()) {
      size_t end = h.find(',', start);
      if (end == std::string::npos) end = h.size();
      // an unreadable entry is left out of the history
      if (std::optional<int> v = engine::ParseInt<int>(std::string_view(h).substr(start, end - start)))
        history.passed.insert(*v);
      start = end + 1;
    }
    history.RebuildPool(lo, hi);
  }
  // Refilling here also keeps the size passed to Next above zero.
  if (history.pool.empty()) {  // every candidate was passed: start a new window
    history.passed.clear();
    history.RebuildPool(lo, hi);
  }
  RandomGenerator& random = services.random ? *services.random : GlobalRandom().Get();
  std::vector<int>& pool = history.pool;
  const auto index = static_cast<size_t>(random.Next(static_cast<int32_t>(pool.size())));
  const int c = pool[index];
  // The last entry fills the gap, as order does not matter in a random draw: taking index 0 of 5,
  // 6, 7 leaves 7, 6.
  pool[index] = pool.back();
  pool.pop_back();
  history.passed.insert(c);
  // The twentieth entry closes the window. The new one starts with the level just drawn, so that
  // level cannot come up twice in a row; set, pool and preference are all reset together.
  if (history.passed.size() >= 20) {
    history.passed.clear();
    history.passed.insert(c);
    history.RebuildPool(lo, hi);
    services.prefs->SetString("l.mtr20", std::to_string(c));
  } else {
    services.prefs->SetString("l.mtr20", h + "," + std::to_string(c));
  }
  return c;
}

// --- judging -----------------------------------------------------------------------------------

AnswerJudgement GamePlayData::JudgeAnswer(const std::string& linked) const {
  // The checks run in a fixed order: too short, forbidden length, known extra, then answers and
  // alternatives. A listed extra skips the board entirely, even if it would fit there.
  AnswerJudgement j;
  j.word = puzzle::ToLowerAscii(linked);
  const std::string& w = j.word;
  if (w.size() < 2) {
    j.result = LinkResult::FINISH;
    return j;
  }
  if (Contains(Puzzle.InvalidLengthWords, w)) {
    j.result = LinkResult::INVALID_LENGTH;
    return j;
  }
  if (!Contains(Puzzle.Extras, w)) {
    const int ai = IndexOf(Puzzle.Answer, w);
    const int oi = IndexOf(Puzzle.Options, w);
    if (ai < 0 && oi < 0) {
      j.result = LinkResult::WRONG;
      return j;
    }
    // An alternative that fits no answer on the board leaves this loop without a result and is
    // judged as an extra word below.
    for (CrossAnswer* a : answersState) {
      if (a->IsDuplicateWith(w)) {
        j.result = LinkResult::DUPLICATE;
        j.answer = a;
        return j;
      }
      // A regular answer must equal the answer's current word; an alternative only has to be
      // accepted by every cell, so it takes the first answer in board order that admits it.
      if (ai >= 0 ? a->Content == w : a->CanFill(w)) {
        j.result = LinkResult::RIGHT;
        j.answer = a;
        // Minus one tells CommitAnswer that the word is already the answer's own and nothing needs
        // swapping.
        j.optionIndex = ai >= 0 ? -1 : oi;
        return j;
      }
    }
  }
  j.result = FoundExtraWords.contains(w) ? LinkResult::DUPLICATE_EXTRA : LinkResult::EXTRA;
  return j;
}

// Records extra and right words; every other result changes nothing. The answer is not marked
// found here: that happens in TryFillAnswer once its cells are open.
void GamePlayData::CommitAnswer(const AnswerJudgement& j) {
  if (j.result == LinkResult::EXTRA) {
    FoundExtraWords.insert(j.word);
    foundWords.push_back(j.word);
  } else if (j.result == LinkResult::RIGHT && j.answer) {
    if (j.optionIndex >= 0) {
      // The replaced word becomes an alternative, so it can be found as one later.
      Puzzle.SwapOption(j.optionIndex, j.answer->Content);
      j.answer->Content = j.word;
    }
    // Recorded before the event, so a listener finds the word in foundWords and RefreshAnswers
    // will not announce it again.
    foundWords.push_back(j.word);
    SendEvent(GameEvents::FillAnswer::Create(j.answer, this));
  }
}

LinkResult GamePlayData::CheckAnswer(const std::string& linked, CrossAnswer*& answer, const std::string& forcedWord) {
  AnswerJudgement j = JudgeAnswer(linked);
  answer = j.answer;
  // Only a right word is held back; an extra word is still recorded while another word is forced.
  if (!forcedWord.empty() && j.result == LinkResult::RIGHT && j.word != puzzle::ToLowerAscii(forcedWord)) {
    answer = nullptr;
    return LinkResult::FINISH;
  }
  CommitAnswer(j);
  return j.result;
}

// The returned list is the member tempAnsList, cleared by the next call, so a caller that needs it
// longer must copy it. leftList is appended to and not cleared. lastOne is the last open answer in
// board order, hence the only one when left is 1.
const std::vector<CrossAnswer*>& GamePlayData::RefreshAnswers(int& left, CrossAnswer*& lastOne,
                                                              std::vector<CrossAnswer*>* leftList) {
  tempAnsList.clear();
  left = 0;
  lastOne = nullptr;
  for (CrossAnswer* a : answersState) {
    const int r = a->TryFillAnswer(false);
    if (r == 0) {
      ++left;
      lastOne = a;
      if (leftList) leftList->push_back(a);
    } else if (r == 2) {
      tempAnsList.push_back(a);
      // A word that was linked is in the list already. What remains are answers whose cells were
      // opened another way, for instance by crossing words, and these are announced here.
      if (!Contains(foundWords, a->Content)) {
        SendEvent(GameEvents::FillAnswer::Create(a, this));
        foundWords.push_back(a->Content);
      }
    }
  }
  return tempAnsList;
}

// Counts as RefreshAnswers does, but in check-only mode, so no answer is completed and no event is
// sent.
int GamePlayData::GetLeftCount(std::vector<CrossAnswer*>* retContainer) {
  int n = 0;
  for (CrossAnswer* a : answersState)
    if (a->TryFillAnswer(true) == 0) {
      ++n;
      if (retContainer) retContainer->push_back(a);
    }
  return n;
}

CrossAnswer* GamePlayData::GetCrossAnswer(const std::string& content) const {
  for (CrossAnswer* a : answersState)
    if (a->Content == content) return a;
  return nullptr;
}

// After RememberExtraWord("cat") the first call returns false and uses up the allowance; later
// calls return true.
bool GamePlayData::IsRepeatTipDue(const std::string& word) {
  auto it = isFirstDuplicateWord.find(word);
  if (it == isFirstDuplicateWord.end() || !it->second) return true;
  it->second = false;
  return false;
}

int GamePlayData::GetInGameItemUsage(ItemType item) const {
  auto it = inGameItemUsage.find(item);
  return it == inGameItemUsage.end() ? 0 : it->second;
}

// --- board -------------------------------------------------------------------------------------

CrossAnswer* GamePlayData::AddAnswer(std::unique_ptr<CrossAnswer> answer) {
  CrossAnswer* a = answer.get();
  // The answer lives on the heap, so the raw pointers below stay valid when this vector grows.
  ownedAnswers_.push_back(std::move(answer));
  answersState.push_back(a);
  // A second answer with the same Order replaces the first in this map, though both stay in
  // answersState.
  orderCrossAnswer[a->Order] = a;
  return a;
}

// A crossing cell gathers one order per answer, without repeats: 3, 5, 3 gives 3, 5.
void GamePlayData::AddCellMappingOrder(CellCoordinate coordinate, int order) {
  std::vector<int>& orders = cellMappingOrderList[coordinate];
  if (std::find(orders.begin(), orders.end(), order) == orders.end()) orders.push_back(order);
}

// Cells are reached through the answers, so the answers must have been added first.
void GamePlayData::AfterDisplayAreaInit() {
  // A hidden shared cell knows its letter (alternatives must match crossings); an unshared one accepts any.
  for (CrossAnswer* a : answersState)
    for (LetterCell* c : a->Letters())
      c->UpdateState(LetterState::HIDE, c->Repeat < 2 ? "*" : c->Content(), true, RevealReason::NONE);
}

// --- rewards and level end ---------------------------------------------------------------------

int GamePlayData::ExtraWordsReward() const {
  // The set holds each word once, so repeats earn nothing.
  return static_cast<int>(FoundExtraWords.size()) * services_.tables->PrizeWordCoin();
}

int GamePlayData::RewardScore() const {
  int score = 0;
  // Scores are indexed from three letters up: a three-letter answer reads index 0, a five-letter
  // one index 2.
  for (const std::string& a : Puzzle.Answer) score += services_.tables->GetWordScoreByIndex(static_cast<int>(a.size()) - 3);
  return score;
}

// True means that the level ends its section, not that there is an item: an unknown item id still
// returns true, with COUNT and 0. Both outputs are reset first, so they are defined on false too.
bool GamePlayData::TryGetRewardItem(const PlayServices& services, int level, ItemType& type, int& number) {
  type = ItemType::COUNT;
  number = 0;
  VTableSection::EntryPtr section = services.tables->GetSectionByID(services.tables->GetSectionIdByLevel(level));
  if (!section || level != section->EndLevel) return false;
  type = services.tables->GetItemTypeById(section->RewardItemId);
  if (type != ItemType::COUNT) number = section->RewardNum;
  return true;
}

int GamePlayData::StarCount() const {
  // Avoids a division by zero.
  if (Puzzle.Answer.empty()) return 0;
  const double r = static_cast<double>(ButterflyCount) / static_cast<double>(Puzzle.Answer.size());
  int stars = 0;
  // One star for each ratio reached: with 0.3, 0.6 and 0.9, a count of 4 over 6 answers is about
  // 0.67 and earns two.
  for (int i = 0; i < 3; ++i) stars += r >= services_.tables->GetStarItemRatioByIndex(i) ? 1 : 0;
  return stars;
}

// Deletes the replay preference and the snapshot, so a finished level is not resumed. A daily
// reports its day, not the id of the puzzle played.
void GamePlayData::OnLevelClear() {
  services_.prefs->DeleteKey(KEY_REPLAY_LEVEL);
  services_.snapshots->Delete(SnapshotPath);
  if (IsDaily()) services_.player->OnDailyChallengeFinished(LevelId);
}

std::string GamePlayData::Dump() const {
  return std::string(GameTypeName(GameType)) + " " + std::to_string(LevelId) + " " + (snapshot ? "True" : "False") +
         " " + Puzzle.Dump();
}

void GamePlayData::SendEvent(const std::shared_ptr<VGameEvent>& event) {
  // The rules also run without an engine (tools, benchmarks); there is no bus to tell then.
  if (engine::Engine::TryCurrent()) VEventManager::GlobalSend(event);
}
