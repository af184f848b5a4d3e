// A stand-in for the crossword screen under the outcome routines: cells placed on a grid (one world
// unit apart, 100 screen pixels each), clips and effects recorded, a touch-lock counter, figures by
// cell, and a coin counter that may be absent. Used by the outcome tests and the flight benchmark.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/outcome/puzzle_game_outcomes.h"

namespace outcome_test {

// Answers the outcome routines from plain public members and writes their display calls into
// counters and lists, so a test can check effects without a real view. The pointers data and
// outcomes are borrowed and must be set before a call that uses them. Figures go through a cycle:
// LoadOverlay registers one under a cell, OverlayObjectCount finds it there, TakeOverlayObject
// unregisters it and hands it over, and LoadOverlay with that same object registers it under its
// next cell.
class FakeScreen : public IOutcomeScreen {
 public:
  GamePlayData* data = nullptr;
  PuzzleGameOutcomes* outcomes = nullptr;
  int touchLocks = 0;
  std::vector<std::string> touchLog;
  int dirtyMarks = 0;
  bool saveStopped = false;
  std::function<void()> popDone;  // the close's callback, run by the test
  bool closed = false;
  bool linking = false;
  bool rightHand = true;
  int linkedUpdates = 0;
  std::vector<std::pair<CellCoordinate, std::string>> cellClips;
  std::vector<CellCoordinate> commonEffects;
  std::map<LetterCell*, engine::Ref<OverlayObject>> figures;
  engine::Ref<engine::Transform> coinCounter;
  std::vector<std::pair<int, std::string>> coinsAdded;

  GamePlayData& PlayData() override { return *data; }
  void SetTouchEnabled(bool on, const std::string& reason) override {
    // Off adds a lock and on removes one, so each off needs its own on: after off, off, on the
    // count is 1 and touch still reads as off.
    touchLocks += on ? -1 : 1;
    touchLog.push_back((on ? "+" : "-") + reason);
  }
  bool TouchOn() const { return touchLocks <= 0; }
  void SetDirty() override { ++dirtyMarks; }
  void StopSaveRoutine() override { saveStopped = true; }
  engine::Color TipsColor() override { return {1, 0.5f, 0, 1}; }
  // Keeps the callback without running it, so a test can check what has not happened yet and then
  // finish the close itself.
  void PopScreen(std::function<void()> done) override { popDone = std::move(done); }
  bool IsLinking() override { return linking; }
  float DisplayLetterScale() override { return 0.8f; }
  bool IsRightHand() override { return rightHand; }
  void UpdateLinkedDisplay() override { ++linkedUpdates; }
  std::vector<engine::Vector3> LinkedLetterPositions() override {
    std::vector<engine::Vector3> p;
    for (int i = 0; i < linkedCount; ++i) p.push_back({static_cast<float>(i), -8, 0});
    return p;
  }
  std::vector<std::string> LinkedLetters() override { return linkedLetters; }
  engine::Vector3 CellPosition(const LetterCell& cell) override {
    // World y falls as the row grows: cell (0, 2) lies at (0, -2), while its screen rectangle in
    // CellContains starts at (0, 200).
    return {static_cast<float>(cell.Coordinate.first), -static_cast<float>(cell.Coordinate.second), 0};
  }
  bool CellContains(const LetterCell& cell, engine::Vector2 screen) override {
    engine::Rect r{100.f * static_cast<float>(cell.Coordinate.first), 100.f * static_cast<float>(cell.Coordinate.second),
                   100, 100};
    return r.Contains(screen);
  }
  void PlayCellClip(LetterCell& cell, const std::string& clip) override { cellClips.emplace_back(cell.Coordinate, clip); }
  void PlayCellCommonEffect(LetterCell& cell) override { commonEffects.push_back(cell.Coordinate); }
  void CollectCellBonus(LetterCell& cell) override { cell.CollectBonus(); }
  int OverlayObjectCount(const LetterCell& cell) override {
    // The map's keys are non-const pointers; the cast serves the lookup alone and the cell is not
    // changed.
    auto it = figures.find(const_cast<LetterCell*>(&cell));
    return it != figures.end() && it->second ? 1 : 0;
  }
  bool HasOverlayObject(const LetterCell& cell, int) override { return OverlayObjectCount(cell) > 0; }
  OverlayObject* TakeOverlayObject(LetterCell& cell, int) override {
    auto it = figures.find(&cell);
    if (it == figures.end()) return nullptr;
    // Read before the erase, which destroys the Ref held in the map.
    OverlayObject* f = it->second.Get();
    figures.erase(it);
    return f;
  }
  OverlayObject* LoadOverlay(LetterCell& cell, int bits, OverlayObject* existing) override {
    OverlayObject* f = existing ? existing : outcomes->LoadOverlay(cell, static_cast<ELetterOverLay>(bits));
    if (!f) return nullptr;
    figures[&cell] = f;
    // Only a new figure is placed on its cell. One that was handed in keeps its position, so a hop
    // can move it there over time.
    if (!existing) f->transform().SetPosition(CellPosition(cell));
    return f;
  }
  engine::Transform* CoinFlyTarget() override { return coinCounter.Get(); }
  void AddCoins(int count, const std::string& reason) override { coinsAdded.emplace_back(count, reason); }

  int linkedCount = 0;
  std::vector<std::string> linkedLetters;
};

}  // namespace outcome_test
