/*
 * Keeps a spelling level's slots, hints and grid statuses in step with the saved snapshot. Init
 * sizes the per-slot lists to the target word, and the later loops stay within those sizes. Saving
 * adds the spelling keys to the object the base class writes; loading fills the plain values
 * first, while grid statuses wait until the grid letters exist. The restore steps then turn saved
 * indices into letter pointers and hide the letters that sit in slots or were blasted. The letter
 * filters serve the boosters, which ask for letters by status or for those the target can do
 * without.
 */
#include "spelling/model/game2_play_data.h"

#include <algorithm>
#include <set>

#include "engine/core/parse_number.h"
#include "puzzle/model/word_text.h"

using engine::Json;

namespace {

// The spelling screen's own keys of the snapshot's "data" object, declared once in the order they are
// written; checking, writing and reading all walk this table.
enum class SpellingPiece { Spelled, LetterStates, Hinted, HelpTimes };
constexpr std::pair<const char*, SpellingPiece> kSpellingFields[] = {
    {"sd", SpellingPiece::Spelled},
    {"cls", SpellingPiece::LetterStates},
    {"hd", SpellingPiece::Hinted},
    {"ht", SpellingPiece::HelpTimes},
};

const char* KeyOf(SpellingPiece piece) {
  for (const auto& [key, p] : kSpellingFields)
    if (p == piece) return key;
  return "";
}

// A whole count that fits the member.
bool IsHelpTimes(const Json& j) { return j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() <= 1 << 30; }

// Empty pieces are dropped, so "3**5*" gives "3" and "5" and the 5 moves up to position 1. Callers
// that match pieces to slots by position therefore need text without gaps, which JoinStars
// produces.
std::vector<std::string> SplitStars(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('*', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// Every value is written, including -1 for an empty slot, so {2, -1} becomes "2*-1" and positions
// survive the round trip through SplitStars.
std::string JoinStars(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.push_back('*');
    out.append(std::to_string(values[i]));
  }
  return out;
}


// The grid's letter count: the level's letter set, or the target's letters when it has none.
size_t PoolSize(const Puzzle& puzzle) {
  if (!puzzle.Letters.empty()) return puzzle.Letters.size();
  return puzzle.Answer.empty() ? 0 : puzzle.Answer[0].size();
}

}  // namespace

std::function<std::unique_ptr<GamePlayData>()> Game2PlayData::Factory(PlayServices& services) {
  return [&services] { return std::make_unique<Game2PlayData>(services); };
}

const std::string& Game2PlayData::TargetWord() const {
  static const std::string empty;
  return Puzzle.Answer.empty() ? empty : Puzzle.Answer.front();
}

// Puts every slot in its empty state: index -1, hint "*", and no letter. The letter counts are
// gathered by a linear search that keeps first-occurrence order, so "hello" gives h 1, e 1, l 2, o
// 1.
void Game2PlayData::Init(int level) {
  GamePlayData::Init(level);
  const std::string& target = TargetWord();
  TargetWordCharString.clear();
  TargetWordCharCount.clear();
  for (char c : target) {
    std::string letter(1, c);
    TargetWordCharString.push_back(letter);
    auto it = std::find_if(TargetWordCharCount.begin(), TargetWordCharCount.end(),
                           [&letter](const auto& e) { return e.first == letter; });
    if (it == TargetWordCharCount.end()) TargetWordCharCount.emplace_back(letter, 1);
    else ++it->second;
  }
  Spelled.assign(target.size(), INVAILD_SPELLED_INDEX);
  Hinted.assign(target.size(), "*");
  ChoosedLetters.assign(target.size(), nullptr);
  AllChooseLetters.assign(GetAllLetters().size(), nullptr);
  OriginExtras.clear();
  // Only an extra as long as the target can fill the slot row exactly. With the target "stone",
  // "notes" is kept once even if listed twice, and "ton" is left out.
  for (const std::string& e : Puzzle.Extras)
    if (e.size() == target.size() && std::find(OriginExtras.begin(), OriginExtras.end(), e) == OriginExtras.end())
      OriginExtras.push_back(e);
}

std::vector<char> Game2PlayData::GetAllLetters() {
  if (!poolBuilt_) {
    poolBuilt_ = true;
    if (!Puzzle.Letters.empty()) {
      _allChooseChars.assign(Puzzle.Letters.begin(), Puzzle.Letters.end());
    } else {
      _allChooseChars.assign(TargetWord().begin(), TargetWord().end());
      for (const std::string& e : OriginExtras) _allChooseChars.insert(_allChooseChars.end(), e.begin(), e.end());
    }
  }
  return _allChooseChars;
}

// A missing key is accepted, so a snapshot that lacks the spelling keys can still pass; a key that
// is present must have the right type and fit this level. Nothing is changed here, and the first
// bad value rejects the whole snapshot.
bool Game2PlayData::IsSnapshotDataValid(const Json& data) const {
  const std::string& target = TargetWord();
  const size_t slots = target.size();
  for (const auto& [key, piece] : kSpellingFields) {
    auto it = data.find(key);
    if (it == data.end()) continue;
    switch (piece) {
      case SpellingPiece::Spelled: {
        if (!it->is_string()) return false;
        std::vector<std::string> pieces = SplitStars(it->get<std::string>());
        if (pieces.size() > slots) return false;
        // For four slots and eight grid letters, "3*0*-1*-1" passes. "3*-1*0" fails because a
        // filled slot follows an empty one, "3*3" because a letter is used twice, and "8" because
        // the last index is 7.
        std::set<int> used;
        bool emptySeen = false;
        for (const std::string& p : pieces) {
          const std::optional<int> parsed = engine::ParseInt<int>(p);
          if (!parsed) return false;
          const int v = *parsed;
          if (v == INVAILD_SPELLED_INDEX) {
            emptySeen = true;
            continue;
          }
          // Filled slots form a prefix, each holding a different grid letter.
          if (emptySeen || v < 0 || static_cast<size_t>(v) >= PoolSize(Puzzle) || !used.insert(v).second) return false;
        }
        break;
      }
      case SpellingPiece::LetterStates:
        // Only the type is checked, because RetrieveChooseLetter skips unusable pieces one by one
        // when it reads them.
        if (!it->is_string()) return false;
        break;
      case SpellingPiece::Hinted: {
        if (!it->is_string()) return false;
        const std::string h = puzzle::ToLowerAscii(it->get<std::string>());
        if (h.size() > slots) return false;
        // A hint may only show the target's own letter at that position. For "stone", "*t" passes
        // even though it is shorter than the word, while "*o" fails.
        for (size_t i = 0; i < h.size(); ++i)
          if (h[i] != '*' && h[i] != target[i]) return false;
        break;
      }
      case SpellingPiece::HelpTimes:
        if (!IsHelpTimes(*it)) return false;
        break;
    }
  }
  return true;
}

Json Game2PlayData::ToJSON() const {
  Json j = GamePlayData::ToJSON();
  for (const auto& [key, piece] : kSpellingFields) {
    switch (piece) {
      case SpellingPiece::Spelled: j[key] = JoinStars(Spelled); break;
      case SpellingPiece::LetterStates: {
        std::vector<int> statuses;
        // A missing grid letter is written as 0 instead of being skipped; otherwise every later
        // status would be restored onto the wrong letter.
        for (const GridLetter* g : AllChooseLetters) statuses.push_back(g ? g->OverlayStatus() : 0);
        j[key] = JoinStars(statuses);
        break;
      }
      case SpellingPiece::Hinted: {
        std::string hd;
        // Each entry is a single character, so no separator is needed and the position in the
        // string is the slot index, as in "*t***".
        for (const std::string& h : Hinted) hd += h;
        j[key] = hd;
        break;
      }
      case SpellingPiece::HelpTimes: j[key] = HelpTimes; break;
    }
  }
  return j;
}

// Keys that are absent or of the wrong type leave the current values alone, and surplus pieces are
// ignored. The spelling keys are read before the base class reads the same object, and its result
// alone decides the return value once the input is known to be an object.
bool Game2PlayData::FromJSON(const Json& json) {
  if (!json.is_object()) return false;
  for (const auto& [key, piece] : kSpellingFields) {
    auto it = json.find(key);
    if (it == json.end()) continue;
    switch (piece) {
      case SpellingPiece::Spelled:
        if (it->is_string()) {
          std::vector<std::string> pieces = SplitStars(it->get<std::string>());
          for (size_t i = 0; i < pieces.size() && i < Spelled.size(); ++i)
            if (std::optional<int> v = engine::ParseInt<int>(pieces[i])) Spelled[i] = *v;
        }
        break;
      case SpellingPiece::LetterStates: break;  // read by RetrieveChooseLetter once the grid exists
      case SpellingPiece::Hinted:
        if (it->is_string()) {
          const std::string h = puzzle::ToLowerAscii(it->get<std::string>());
          for (size_t i = 0; i < h.size() && i < Hinted.size(); ++i) Hinted[i] = std::string(1, h[i]);
        }
        break;
      case SpellingPiece::HelpTimes:
        if (IsHelpTimes(*it)) HelpTimes = it->get<int>();
        break;
    }
  }
  return GamePlayData::FromJSON(json);
}

bool Game2PlayData::RetrievePlayState() { return ApplySnapshotData(); }

void Game2PlayData::RetrieveDisplayLetter() {
  if (snapshot) LoadAnswerState((*snapshot)["data"]);
}

void Game2PlayData::RetrieveDisplayArea() {
  // The answer state is loaded first because the loop at the end reads each cell's hidden flag and
  // content.
  RetrieveDisplayLetter();
  // The level's given letters count as hinted from the start, also on a restored level.
  const std::string& tips = TipsConfig();
  for (size_t i = 0; i < tips.size() && i < Hinted.size(); ++i)
    if (tips[i] != '*') Hinted[i] = std::string(1, tips[i]);
  // A filled slot that shows its hinted letter is drawn as a hinted placement.
  CrossAnswer* target = TargetAnswer();
  if (!target) return;
  const std::vector<LetterCell*>& cells = target->Letters();
  for (size_t i = 0; i < cells.size() && i < Hinted.size() && i < Spelled.size(); ++i) {
    // With "t" hinted in slot 1, a shown "T" there is redrawn as a hint, while a shown "o" keeps
    // its look. Empty slots and hidden cells are passed over, since no placed letter is on view.
    if (Hinted[i] == "*" || Spelled[i] == INVAILD_SPELLED_INDEX || cells[i]->IsHide()) continue;
    if (puzzle::ToLowerAscii(cells[i]->Content()) == Hinted[i])
      cells[i]->UpdateStateGame2(LetterState::HINT, Hinted[i], RevealReason::GAME2_HINTACTIVE);
  }
}

void Game2PlayData::RetrieveChooseLetter() {
  if (!snapshot) return;
  const Json& data = (*snapshot)["data"];
  auto cls = data.find(KeyOf(SpellingPiece::LetterStates));
  if (cls == data.end() || !cls->is_string()) return;
  // Pieces beyond the grid and pieces that are not numbers are left out.
  std::vector<std::string> pieces = SplitStars(cls->get<std::string>());
  for (size_t i = 0; i < pieces.size() && i < AllChooseLetters.size(); ++i) {
    const std::optional<int> bits = engine::ParseInt<int>(pieces[i]);
    if (AllChooseLetters[i] && bits && *bits >= 0) AllChooseLetters[i]->SetStatus(*bits);
  }
}

// Needs both the grid letters and the slot indices in place. Statuses are restored first because
// the closing loop decides by them which letters to hide.
void Game2PlayData::RetrieveChooseArea() {
  RetrieveChooseLetter();
  for (size_t i = 0; i < Spelled.size(); ++i) {
    if (Spelled[i] == INVAILD_SPELLED_INDEX) continue;
    // The cast turns a negative index into a huge one, so the single size test rejects both ends
    // of the range.
    GridLetter* letter = static_cast<size_t>(Spelled[i]) < AllChooseLetters.size() ? AllChooseLetters[Spelled[i]] : nullptr;
    // Hiding a letter once it is placed also settles duplicates: a second slot naming the same
    // letter finds it gone and is emptied.
    if (letter && letter->IsAppear()) {
      ChoosedLetters[i] = letter;
      letter->DisappearImme();
    } else {
      Spelled[i] = INVAILD_SPELLED_INDEX;  // keeps "filled exactly when a letter sits in the slot"
    }
  }
  for (GridLetter* letter : AllChooseLetters) {
    if (!letter) continue;
    // Blasted letters are hidden in every case, while letters marked ChooseDecor are hidden only
    // if DecorHintIsSupport allows it.
    if (letter->AnyOverlay(Blasted)) letter->DisappearImme();
    else if (letter->IsAppear() && letter->AnyOverlay(ChooseDecor) && DecorHintIsSupport()) letter->DisappearImme();
  }
}

// For status 0 the withoutStatus flag has no effect. With several bits, sharing one of them is
// enough to match, so withoutStatus then demands that a letter has none of them. The result is a
// copy, so a later call does not disturb it.
std::vector<GridLetter*> Game2PlayData::GetChooseLettersByStatus(bool withoutStatus, int status, bool filterHide,
                                                                 const std::vector<GridLetter*>* src) {
  _chooseCache.clear();
  for (GridLetter* letter : src ? *src : AllChooseLetters) {
    if (!letter || (filterHide && !letter->IsAppear())) continue;
    const bool passes = status != 0 ? (withoutStatus ? !letter->AnyOverlay(status) : letter->AnyOverlay(status))
                                    : letter->OverlayStatus() == None;
    if (passes) _chooseCache.push_back(letter);
  }
  return _chooseCache;
}

// Strikes out one copy for each letter the target needs and leaves the rest. For "hello" and a
// grid of h, e, l, l, l, o, x, one l and the x remain. The search covers the whole list, so
// entries the caller already had in it can be removed too.
void Game2PlayData::GetNonTargetChooseLetterWithoutStatus(int status, bool filterHide,
                                                          std::vector<GridLetter*>& targetlist,
                                                          const std::vector<GridLetter*>* src) {
  std::vector<GridLetter*> picked = GetChooseLettersByStatus(true, status, filterHide, src);
  targetlist.insert(targetlist.end(), picked.begin(), picked.end());
  for (const auto& [letter, count] : TargetWordCharCount) {
    for (int n = 0; n < count; ++n) {
      auto it = std::find_if(targetlist.begin(), targetlist.end(),
                             [&letter = letter](const GridLetter* g) { return g->Content == letter; });
      // Fewer copies than needed can be present, for example when the filter dropped a hidden one;
      // those that are present are still removed, so a needed letter is not offered as a decoy.
      if (it == targetlist.end()) break;
      targetlist.erase(it);
    }
  }
}

// Every cell starts hidden with "*" as its content. The answer takes the list of cell pointers, so
// each cell is registered with the data before that list is moved away. makeCell must return a
// real cell for each position.
void BuildSlotRow(Game2PlayData& data, const CellFactory& makeCell) {
  const std::string& target = data.TargetWord();
  std::vector<LetterCell*> cells;
  for (size_t i = 0; i < target.size(); ++i) {
    LetterCell* cell = makeCell({static_cast<int>(i), 0});
    cell->InGame2 = true;
    cell->Init({static_cast<int>(i), 0});
    cell->UpdateState(LetterState::HIDE, "*", true, RevealReason::NONE);
    cells.push_back(cell);
    data.AddCell(cell);
  }
  data.AddAnswer(std::make_unique<CrossAnswer>(std::move(cells), target, 1, 0, data.bonusWords.contains(target)));
}
