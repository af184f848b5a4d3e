/*
 * Stores changes to one cell and tells its view about them through two hooks. UpdateState and
 * UpdateStateGame2 write letter, state and reasons and clear Synced; SyncState sets it again and
 * calls OnSync, while OnUpdateGame2 is called directly. Coin and overlay setters leave Synced as
 * it is. FromJSON restores the plain fields first and ends in UpdateState with an immediate sync,
 * so the view draws a complete cell.
 */
#include "puzzle/model/letter_cell.h"

#include "engine/core/log.h"
#include "puzzle/model/word_text.h"

using engine::Json;

// Writes the state directly and leaves Synced true, so no draw follows; the letter stays until the
// next SetContent.
void LetterCell::Init(CellCoordinate coordinate) {
  BonusType = BonusLetterType::NOT_BONUS;
  Repeat = 0;
  Coordinate = coordinate;
  Synced = true;
  overlay_ = None;
  overlayBelongOrder_ = -1;
  state_ = LetterState::HIDE;
  revealReason_ = revealReasonOverlay_ = RevealReason::NONE;
}

void LetterCell::SetContent(const std::string& letter) {
  content_ = puzzle::ToUpperAscii(letter);
  contentOutside_ = puzzle::ToLowerAscii(letter);
}

void LetterCell::UpdateState(LetterState state, const std::string& letter, bool directSet, RevealReason reason) {
  SetContent(letter);
  Synced = false;
  state_ = state;
  // The first reason sticks until Init or UpdateStateGame2: RHINT followed by SPELL keeps RHINT
  // here and puts SPELL in revealReasonOverlay_.
  if (revealReason_ == RevealReason::NONE) revealReason_ = reason;
  revealReasonOverlay_ = reason;
  if (directSet) SyncState();
}

void LetterCell::UpdateStateGame2(LetterState state, const std::string& letter, RevealReason reason) {
  SetContent(letter);
  Synced = false;
  state_ = state;
  revealReason_ = reason;
  revealReasonOverlay_ = reason;
  OnUpdateGame2();
}

void LetterCell::SyncState() {
  if (Synced) return;
  // Set before the hook, so a SyncState call from inside OnSync returns at once.
  Synced = true;
  OnSync();
}

bool LetterCell::CanFill(const std::string& letter) const {
  return contentOutside_ == "*" || contentOutside_ == puzzle::ToLowerAscii(letter);
}

bool LetterCell::TryToSetBonus(BonusLetterType kind) {
  if (HasBonus() || !IsHide()) return false;
  BonusType = kind;
  return true;
}

void LetterCell::SetButterfly(bool on) {
  if (on) {
    // IsButterfly compares the whole mask, so the butterfly is refused on a cell with other bits.
    if (overlay_ != None && overlay_ != Butterfly) {
      engine::Log::Error("_overlay is " + std::to_string(overlay_) + ", will be set " + std::to_string(Butterfly));
      return;
    }
    overlay_ = Butterfly;
  } else if (overlay_ == Butterfly) {
    overlay_ = None;
  }
}

void LetterCell::SetOverlayBitMask(int bits, int ownerOrder) {
  // One owner stands for all bits, so adding Decor to a marked cell also hands its older bits to
  // ownerOrder.
  overlay_ |= bits;
  overlayBelongOrder_ = overlay_ != None ? ownerOrder : -1;
}

void LetterCell::SetOverlayAbsulate(int bits, int ownerOrder) {
  overlay_ = bits;
  overlayBelongOrder_ = bits == None ? -1 : ownerOrder;
}

void LetterCell::TryEraseOverlay(int bits, int ownerOrder) {
  // Needs every given bit: erasing Decor | Blasted (10) from a cell with only Decor (2) changes
  // nothing, owner included.
  if (!HasOverlay(bits)) return;
  overlay_ &= ~bits;
  overlayBelongOrder_ = ownerOrder;
}

Json LetterCell::ToJSON() const {
  Json j = Json::object();
  j["a"] = content_;
  j["b"] = static_cast<int>(BonusType);
  j["ol"] = overlay_;
  j["obw"] = overlayBelongOrder_;
  j["c"] = Repeat;
  j["d"] = static_cast<int>(state_);
  j["r"] = static_cast<int>(revealReason_);
  return j;
}

namespace {
bool IntIn(const Json& j, const char* key, int lo, int hi) {
  auto it = j.find(key);
  // A missing key is fine, since FromJSON then keeps the current value.
  if (it == j.end()) return true;
  if (!it->is_number_integer()) return false;
  const int64_t v = it->get<int64_t>();
  return v >= lo && v <= hi;
}
}  // namespace

bool LetterCell::IsValidJSON(const Json& j) {
  if (!j.is_object()) return false;
  if (auto a = j.find("a"); a != j.end()) {
    if (!a->is_string()) return false;
    const std::string letter = puzzle::ToLowerAscii(a->get<std::string>());
    if (letter != "*" && !(letter.size() == 1 && puzzle::IsLetterWord(letter))) return false;
  }
  if (auto fly = j.find("fly"); fly != j.end() && !fly->is_boolean()) return false;
  // The upper limits 2, 2 and 16 for b, d and r are the last enum values; a new value must raise
  // them or its snapshots are refused.
  return IntIn(j, "b", 0, 2) && IntIn(j, "ol", 0, kAllOverlayBits) && IntIn(j, "obw", -1, 1 << 30) &&
         IntIn(j, "c", 0, 64) && IntIn(j, "d", 0, 2) && IntIn(j, "r", 0, 16);
}

bool LetterCell::FromJSON(const Json& j) {
  if (!j.is_object()) return false;
  // Letter, state and reason wait in locals because UpdateState applies them together, after the
  // overlay and coin are in place.
  std::string letter = content_;
  LetterState state = state_;
  RevealReason reason = revealReason_;
  if (auto a = j.find("a"); a != j.end() && a->is_string()) letter = a->get<std::string>();
  if (auto b = j.find("b"); b != j.end() && b->is_number()) BonusType = static_cast<BonusLetterType>(b->get<int>());
  if (auto ol = j.find("ol"); ol != j.end() && ol->is_number()) overlay_ = ol->get<int>();
  // Older snapshots carried the butterfly as a flag.
  if (auto fly = j.find("fly"); fly != j.end() && fly->is_boolean()) overlay_ = fly->get<bool>() ? Butterfly : None;
  if (auto obw = j.find("obw"); obw != j.end() && obw->is_number()) overlayBelongOrder_ = obw->get<int>();
  if (auto c = j.find("c"); c != j.end() && c->is_number()) Repeat = c->get<int>();
  if (auto d = j.find("d"); d != j.end() && d->is_number()) state = static_cast<LetterState>(d->get<int>());
  if (auto r = j.find("r"); r != j.end() && r->is_number()) reason = static_cast<RevealReason>(r->get<int>());
  // Lets OnSync tell a restore from a live change through Initializing().
  initializing_ = true;
  UpdateState(state, letter, true, reason);
  initializing_ = false;
  return true;
}

std::string LetterCell::ToString() const {
  return "_content:" + content_ + " state:" + std::to_string(static_cast<int>(state_)) +
         " bonus:" + std::to_string(static_cast<int>(BonusType)) +
         " revealReason:" + std::to_string(static_cast<int>(revealReason_)) + " Coord:(" +
         std::to_string(Coordinate.first) + ", " + std::to_string(Coordinate.second) +
         ") overlay:" + std::to_string(overlay_) + " belong:" + std::to_string(overlayBelongOrder_);
}
