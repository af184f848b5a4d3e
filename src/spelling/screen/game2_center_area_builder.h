// Game2CenterAreaBuilder: the slot row (one cell per target letter, with its hint mask) and the letter
// grid (one to three centred rows) of the spelling screen: their scales so each fits its frame, the
// grid positions given to the shuffle tool, the falling exit, and the return of pooled objects.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "foundation/core/jobs.h"
#include "spelling/screen/puzzle_game2_dialog.h"

class Game2GridLetter;

// The layout rules as pure functions of sizes and counts.
namespace game2_layout {
int GetRowCount(int totalCount);
int PerRow(int totalCount);
// Never above 1: the smaller of the width and height fits when either overflows.
float FitScale(engine::Vector2 content, engine::Vector2 frame);
// x of item `index` of `count` items of width `w` touching edge to edge, centred on 0.
float CentredX(float w, int index, int count);
// The delay before the object at grid coordinate (x, y) starts falling, for a target of `length`.
float FallDelay(int length, int x, int y);
}  // namespace game2_layout

class Game2CenterAreaBuilder : public PuzzleGame2Dialog::InnerGameTool {
 public:
  static constexpr float kFallFadeSeconds = 0.2f;
  static constexpr float kFallMoveSeconds = 0.6f;

  explicit Game2CenterAreaBuilder(PuzzleGame2Dialog& dialog);

  // Building (each reports its task done at its end)
  static engine::Routine BuildDisplayArea(engine::Ref<PuzzleGame2Dialog> self, std::shared_ptr<TaskEntity> task);
  static engine::Routine BuildInitChooseArea(engine::Ref<PuzzleGame2Dialog> self, std::shared_ptr<TaskEntity> task);

  // Layout
  float CalcDisplayLetterScale(const std::string& ans) const;
  engine::Vector2 CalcDisplayLetterPos(const std::string& ans, int index) const;
  float ChooseLetterScale(int count) const;
  void InitLetterPosition(const std::vector<Game2GridLetter*>& letters);
  float DisplayLetterScale() const { return displayLetterScale; }
  float ChooseLetterScaleValue() const { return chooseLetterScale; }
  engine::Vector2 DisplayAreaLetterBaseSize() const { return displayAreaLetterBaseSize; }
  engine::Vector2 ChooseAreaLetterBaseSize() const { return chooseAreaLetterBaseSize; }

  // Leaving
  void HideDisplayLetter();
  void HideChooseLetter();
  void RecycleOnExit();

 private:
  void Fall(engine::GameObject& object, engine::CanvasGroup* group, float delay, float drop);
  float FallDrop() const;

  float displayLetterScale = 1;
  engine::Vector2 displayAreaLetterBaseSize;
  float chooseLetterScale = 1;
  engine::Vector2 chooseAreaLetterBaseSize;
};
