// LetterCell: the state of one board cell (and, on the spelling screen, of one slot): its letter,
// hidden/shown/hinted state, reveal reasons, coin, overlay bits and owner, and how many answers pass
// through it, with its snapshot JSON. The cell's view observes it: every change leaves `Synced`
// false until SyncState, which the view extends to draw and animate the change once.
#pragma once

#include <string>
#include <utility>

#include "engine/core/json.h"

enum class LetterState { SHOW = 0, HIDE = 1, HINT = 2 };

enum class RevealReason {
  NONE = 0,
  SPELL = 1,
  RHINT = 2,
  MRHINT = 3,
  THINT = 4,
  INCIDENT = 5,
  BUTTERFLY = 6,
  PREBOUNS = 7,
  DECORHINT = 8,
  FREEVIDEO_RHINT = 9,
  GAME2_HIDE = 10,
  GAME2_ACTIVE = 11,
  GAME2_HINTACTIVE = 12,
  GAME2_SHOW = 13,
  GAME2_EXTRA = 14,
  GAME2_DUP = 15,
  GAME2_WRONG = 16,
};

enum class BonusLetterType { NOT_BONUS = 0, PRE_BONUS = 1, GAME_BONUS = 2 };

// Bit mask.
enum ELetterOverLay : int { None = 0, Butterfly = 1, Decor = 2, ChooseDecor = 4, Blasted = 8 };
inline constexpr int kAllOverlayBits = Butterfly | Decor | ChooseDecor | Blasted;

using CellCoordinate = std::pair<int, int>;  // column, row

class LetterCell {
 public:
  virtual ~LetterCell() = default;

  // Life cycle
  // Back to a fresh hidden cell at `coordinate` (the model part of preparing a pooled cell).
  void Init(CellCoordinate coordinate);
  void UpdateState(LetterState state, const std::string& letter, bool directSet, RevealReason reason);
  // A spelling slot: both reasons become `reason`, since a slot is filled and emptied many times; its
  // view draws at once (OnUpdateGame2).
  void UpdateStateGame2(LetterState state, const std::string& letter, RevealReason reason);
  // Marks the display as up to date, once per change; views override OnSync to draw.
  void SyncState();

  // Letter and state
  const std::string& Content() const { return content_; }
  void SetContent(const std::string& letter);  // upper-case form kept, "*" stays "*"
  bool CanFill(const std::string& letter) const;
  bool ShowOrHinted() const { return state_ != LetterState::HIDE && content_ != "*"; }
  bool CanHint() const { return state_ == LetterState::HIDE; }
  bool IsHide() const { return state_ == LetterState::HIDE; }
  bool IsHint() const { return state_ == LetterState::HINT; }
  LetterState State() const { return state_; }
  RevealReason FirstRevealReason() const { return revealReason_; }
  RevealReason GetRevealReason() const { return revealReasonOverlay_; }

  // Coin
  // Refused when a coin lies here already or the cell is not hidden.
  bool TryToSetBonus(BonusLetterType kind);
  void CollectBonus() { BonusType = BonusLetterType::NOT_BONUS; }
  bool HasBonus() const { return BonusType != BonusLetterType::NOT_BONUS; }

  // Overlays
  int Overlay() const { return overlay_; }
  int OverlayBelongOrder() const { return overlayBelongOrder_; }
  bool IsButterfly() const { return overlay_ == Butterfly; }
  void SetButterfly(bool on);
  bool HasOverlay(int bits) const { return (overlay_ & bits) == bits; }
  bool AnyOverlay(int bits) const { return overlay_ != None && (overlay_ & bits) != 0; }
  void SetOverlayBitMask(int bits, int ownerOrder);
  void SetOverlayAbsulate(int bits, int ownerOrder);
  void TryEraseOverlay(int bits, int ownerOrder);

  // Snapshot
  engine::Json ToJSON() const;
  // Takes each key present with the right type, then brings the cell to that state at once.
  bool FromJSON(const engine::Json& json);
  // Whether FromJSON would accept every value of `json` (letters, enum ranges, bits).
  static bool IsValidJSON(const engine::Json& json);
  bool Initializing() const { return initializing_; }

  std::string ToString() const;

  BonusLetterType BonusType = BonusLetterType::NOT_BONUS;
  int Repeat = 0;
  bool Synced = true;
  bool InGame2 = false;
  CellCoordinate Coordinate{0, 0};

 protected:
  virtual void OnSync() {}
  virtual void OnUpdateGame2() {}

 private:
  LetterState state_ = LetterState::HIDE;
  RevealReason revealReason_ = RevealReason::NONE;
  RevealReason revealReasonOverlay_ = RevealReason::NONE;
  int overlay_ = None;
  int overlayBelongOrder_ = -1;
  std::string content_ = "*";
  std::string contentOutside_ = "*";
  bool initializing_ = false;
};
