/*
 * Derives an answer's progress from its cells: counts and overlay searches read them on each call,
 * and only the word and the found flag are kept here. TryFillAnswer turns the flag on once every
 * cell is open and writes the word's letters into the cells, which a crossing answer sees too
 * because it shares them. For a restored game, IsValidJSON belongs before FromJSON, which checks
 * the shape of its keys but not the word's length or membership.
 */
#include "puzzle/model/cross_answer.h"

#include <algorithm>

#include "puzzle/model/word_text.h"

using engine::Json;

CrossAnswer::CrossAnswer(std::vector<LetterCell*> cells, std::string word, int direction, int order, bool bonus)
    : Content(std::move(word)), IsBonus(bonus), Direction(direction), Order(order), letters_(std::move(cells)) {}

LetterCell* CrossAnswer::TryGetLetter(int index) const {
  // The sign is tested before the cast, since a negative index would become a huge size_t.
  return index >= 0 && index < static_cast<int>(letters_.size()) ? letters_[static_cast<size_t>(index)] : nullptr;
}

int CrossAnswer::GetHintableCount() const {
  int n = 0;
  for (const LetterCell* c : letters_) n += c->CanHint() ? 1 : 0;
  return n;
}

int CrossAnswer::HideCount() const {
  int n = 0;
  for (const LetterCell* c : letters_) n += c->IsHide() ? 1 : 0;
  return n;
}

bool CrossAnswer::HasBonus() const {
  for (const LetterCell* c : letters_)
    if (c->HasBonus()) return true;
  return false;
}

int CrossAnswer::GetCountByRevealReason(RevealReason reason) const {
  int n = 0;
  for (const LetterCell* c : letters_) n += c->GetRevealReason() == reason ? 1 : 0;
  return n;
}

LetterCell* CrossAnswer::HasOverlay(int bits) const {
  for (LetterCell* c : letters_)
    if (c->HasOverlay(bits)) return c;
  return nullptr;
}

LetterCell* CrossAnswer::AndOverlay(int bits) const {
  for (LetterCell* c : letters_)
    if (c->AnyOverlay(bits)) return c;
  return nullptr;
}

bool CrossAnswer::CanFill(const std::string& word) const {
  // With equal lengths, each cell is asked about exactly one letter; one refusal rejects the word.
  if (word.size() != letters_.size()) return false;
  for (size_t i = 0; i < letters_.size(); ++i)
    if (!letters_[i]->CanFill(word.substr(i, 1))) return false;
  return true;
}

// An answer without cells has nothing left to open, so it completes on the first call.
int CrossAnswer::TryFillAnswer(bool onlyCheck) {
  if (found_) return 1;
  for (const LetterCell* c : letters_)
    if (!c->ShowOrHinted()) return 0;
  if (!onlyCheck) {
    found_ = true;
    // Cells are walked, never letters: a cell list shorter than the word cannot be read past.
    for (size_t i = 0; i < letters_.size() && i < Content.size(); ++i) {
      LetterCell* c = letters_[i];
      // A cell marked Synced is recorded as INCIDENT; any other keeps its present reason, so
      // GetCountByRevealReason still tells how it was opened.
      RevealReason reason = c->Synced ? RevealReason::INCIDENT : c->GetRevealReason();
      c->UpdateState(LetterState::SHOW, Content.substr(i, 1), false, reason);
    }
  }
  return 2;
}

Json CrossAnswer::ToJSON() const {
  Json cells = Json::array();
  for (const LetterCell* c : letters_) cells.push_back(c->ToJSON());
  Json j = Json::object();
  j["a"] = std::move(cells);
  j["b"] = found_;
  // The word is saved because an alternative may have replaced the level's original one.
  j["c"] = Content;
  return j;
}

// Absent keys, keys of another type and a cell array of another length pass, because FromJSON
// skips them as well.
bool CrossAnswer::IsValidJSON(const Json& j, size_t cellCount, const std::vector<std::string>& words) {
  if (!j.is_object()) return false;
  if (auto a = j.find("a"); a != j.end() && a->is_array() && a->size() == cellCount)
    for (const Json& cell : *a)
      if (!LetterCell::IsValidJSON(cell)) return false;
  if (auto c = j.find("c"); c != j.end() && c->is_string()) {
    const std::string word = puzzle::ToLowerAscii(c->get<std::string>());
    // The length matters later: HintTarget::Content calls substr at a cell's index, which throws
    // when that index lies beyond the word's end.
    if (word.size() != cellCount || std::find(words.begin(), words.end(), word) == words.end()) return false;
  }
  return true;
}

bool CrossAnswer::FromJSON(const Json& j) {
  if (!j.is_object()) return false;
  if (auto a = j.find("a"); a != j.end() && a->is_array() && a->size() == letters_.size())
    for (size_t i = 0; i < letters_.size(); ++i) letters_[i]->FromJSON((*a)[i]);
  // Each key is applied on its own, so an ignored key leaves the current value in place.
  if (auto b = j.find("b"); b != j.end() && b->is_boolean()) found_ = b->get<bool>();
  if (auto c = j.find("c"); c != j.end() && c->is_string()) Content = puzzle::ToLowerAscii(c->get<std::string>());
  return true;
}

std::string CrossAnswer::ToString() const {
  std::string out = Content;
  for (const std::string& part : {std::to_string(Order), std::string(found_ ? "True" : "False"),
                                  std::string(IsBonus ? "True" : "False")})
    out.append(" ").append(part);
  for (const LetterCell* c : letters_) out.append("\n").append(c->ToString());
  return out;
}

LetterCell* HintTarget::NextButterfly() const {
  // The search starts after the target itself: index 2 of five cells tries 3 and 4, and the last
  // cell yields null.
  for (size_t i = static_cast<size_t>(index) + 1; i < ans->Letters().size(); ++i)
    if (ans->Letters()[i]->CanHint()) return ans->Letters()[i];
  return nullptr;
}
