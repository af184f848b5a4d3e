// What the outcome routines of a level screen need of the screen they run on: its play state, touch
// lock, snapshot flag and close, the linked-word display above the wheel, and its board cells' views
// (positions, clips, coins, figures). The crossword screen implements it over its board; tests give
// a small fake. Only the screen knows its scene, so the routines never look cells up themselves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

class GamePlayData;
class LetterCell;
class OverlayObject;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class IOutcomeScreen {
 public:
  virtual ~IOutcomeScreen() = default;

  // Screen
  virtual GamePlayData& PlayData() = 0;
  virtual void SetTouchEnabled(bool on, const std::string& reason) = 0;
  virtual void SetDirty() = 0;
  virtual void StopSaveRoutine() = 0;
  virtual engine::Color TipsColor() = 0;
  // Closes the screen; `done` runs once the close has finished.
  virtual void PopScreen(std::function<void()> done) = 0;
  // Letters are linked on the wheel right now.
  virtual bool IsLinking() = 0;
  virtual float DisplayLetterScale() = 0;
  virtual bool IsRightHand() = 0;

  // The linked word above the wheel
  virtual void UpdateLinkedDisplay() = 0;
  virtual std::vector<engine::Vector3> LinkedLetterPositions() = 0;  // world, in display order
  virtual std::vector<std::string> LinkedLetters() = 0;

  // Board cells
  virtual engine::Vector3 CellPosition(const LetterCell& cell) = 0;  // world
  // Whether a screen point lies inside the cell's bounds.
  virtual bool CellContains(const LetterCell& cell, engine::Vector2 screen) = 0;
  virtual void PlayCellClip(LetterCell& cell, const std::string& clip) = 0;
  virtual void PlayCellCommonEffect(LetterCell& cell) = 0;
  // The cell's coin goes (model and picture).
  virtual void CollectCellBonus(LetterCell& cell) = 0;
  virtual int OverlayObjectCount(const LetterCell& cell) = 0;
  virtual bool HasOverlayObject(const LetterCell& cell, int bits) = 0;
  // Takes the figure of those bits off the cell, keeping its world place; null when there is none.
  virtual OverlayObject* TakeOverlayObject(LetterCell& cell, int bits) = 0;
  // Gives the cell a figure for its overlay bits: `existing` when given (a figure moving over), else a
  // new one from the cells' factory.
  virtual OverlayObject* LoadOverlay(LetterCell& cell, int bits, OverlayObject* existing) = 0;

  // The coin counter's fly target on screen, or null (logged) when none shows.
  virtual engine::Transform* CoinFlyTarget() = 0;
  virtual void AddCoins(int count, const std::string& reason) = 0;
};

// The weekend ranking activity is never started, so no level adds weekend score.
namespace WeekendActivityHelper {
inline bool CanUpdateScore(const GamePlayData&) { return false; }
}  // namespace WeekendActivityHelper
