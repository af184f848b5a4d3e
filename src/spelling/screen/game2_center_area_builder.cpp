/*
 * Lays out, drops and gives back the pooled objects of the spelling screen. The constructor
 * prepares the pools and reads unscaled sizes from the templates; the two build routines then work
 * out a scale, fetch objects, place them and record them in the play state and the shuffle tool.
 * The exit methods read those same records, first to make everything fall and later to return
 * objects to their pools. A scale has to be stored before any position is computed from it.
 */
#include "spelling/screen/game2_center_area_builder.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "spelling/screen/game2_shuffle.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/letter_hint_mask.h"
#include "spelling/screen/slot_view.h"
#include "spelling/screen/spelling_pools.h"

namespace game2_layout {

// Up to 4 letters make one row, 5 to 10 two, and 11 or more three. A count of 0 still gives one
// row, so PerRow never divides by zero.
int GetRowCount(int totalCount) { return totalCount < 5 ? 1 : (totalCount <= 10 ? 2 : 3); }

// Rounds up, so every letter has a place: 11 letters in 3 rows give (11 + 2) / 3 = 4, filled as 4,
// 4 and 3.
int PerRow(int totalCount) {
  const int rows = GetRowCount(totalCount);
  return (totalCount + rows - 1) / rows;
}

// One factor serves both axes, so the proportions stay. Content of 600 x 100 in a frame of 300 x
// 80 gives min(0.5, 0.8) = 0.5. The second test keeps a zero content size out of the divisions.
float FitScale(engine::Vector2 content, engine::Vector2 frame) {
  if (content.x <= frame.x && content.y <= frame.y) return 1;
  if (content.x <= 0 || content.y <= 0) return 1;
  return std::min(frame.x / content.x, frame.y / content.y);
}

// For w = 100 and count = 3 the centres are -100, 0 and 100; for count = 2 they are -50 and 50.
float CentredX(float w, int index, int count) { return w * (static_cast<float>(index) + 0.5f - count / 2.0f); }

// The delay shrinks as x + y grows, so the far end of a row and the lower rows fall first. With t
// = 10, (0, 0) waits 0.5 s and (4, 1) waits 0.25 s.
float FallDelay(int length, int x, int y) {
  const float t = static_cast<float>(length + Game2Shuffle::Row + 1);
  return (t - static_cast<float>(x) - static_cast<float>(y)) * 0.5f / t;
}

}  // namespace game2_layout

namespace {

engine::Vector2 BoundSize(const engine::Ref<engine::RectTransform>& bound) {
  return bound ? bound->Size() : engine::Vector2{};
}

engine::Vector2 FrameSize(const engine::Ref<engine::RectTransform>& frame) {
  return frame ? frame->Size() : engine::Vector2{};
}

}  // namespace

// The pools are prepared here because the build routines fetch from them without checking. Base
// sizes come from templates, since fetched instances get scaled; a missing template or bound
// leaves the size at its default.
Game2CenterAreaBuilder::Game2CenterAreaBuilder(PuzzleGame2Dialog& dialog) : InnerGameTool(dialog) {
  Game2View* v = View();
  if (v && v->letterTemplate) spelling_pools::EnsurePool(ReusableObjectType::LetterView, *v->letterTemplate);
  if (v && v->chooseLetterTemplate)
    spelling_pools::EnsurePool(ReusableObjectType::ChooseAreaLetter, *v->chooseLetterTemplate);
  if (v && v->hintMaskTemplate) spelling_pools::EnsurePool(ReusableObjectType::LetterHintMask, *v->hintMaskTemplate);
  if (v && v->letterTemplate)
    if (auto* cell = v->letterTemplate->GetComponent<Game2SlotView>()) displayAreaLetterBaseSize = BoundSize(cell->bound);
  if (engine::GameObject* t = spelling_pools::GetTemplate(ReusableObjectType::ChooseAreaLetter))
    if (auto* letter = t->GetComponent<Game2GridLetter>()) chooseAreaLetterBaseSize = BoundSize(letter->bound);
}

// Measures the slots as one row touching edge to edge. The view must exist, which BuildDisplayArea
// checks before calling.
float Game2CenterAreaBuilder::CalcDisplayLetterScale(const std::string& ans) const {
  const engine::Vector2 base = displayAreaLetterBaseSize;
  const float n = static_cast<float>(ans.size());
  return game2_layout::FitScale({n * base.x, base.y}, FrameSize(View()->displayArea));
}

// Uses the stored displayLetterScale, so that has to be set for the same word beforehand. The
// result is relative to the centre of the row.
engine::Vector2 Game2CenterAreaBuilder::CalcDisplayLetterPos(const std::string& ans, int index) const {
  return {game2_layout::CentredX(displayAreaLetterBaseSize.x * displayLetterScale, index, static_cast<int>(ans.size())),
          0};
}

float Game2CenterAreaBuilder::ChooseLetterScale(int count) const {
  const int rows = game2_layout::GetRowCount(count);
  const int perRow = game2_layout::PerRow(count);
  const engine::Vector2 base = chooseAreaLetterBaseSize;
  return game2_layout::FitScale({perRow * base.x, rows * base.y}, FrameSize(View()->chooseArea));
}

// Fills the grid row by row from the top, using the stored chooseLetterScale. Seven letters give 2
// rows of at most 4: the first row sits at y = h / 2 and the second at y = -h / 2.
void Game2CenterAreaBuilder::InitLetterPosition(const std::vector<Game2GridLetter*>& letters) {
  const int count = static_cast<int>(letters.size());
  const int rows = game2_layout::GetRowCount(count);
  const int perRow = game2_layout::PerRow(count);
  const float w = chooseAreaLetterBaseSize.x * chooseLetterScale;
  const float h = chooseAreaLetterBaseSize.y * chooseLetterScale;
  size_t next = 0;
  for (int k = 0; k < rows && next < letters.size(); ++k) {
    // The last row takes what is left and is centred by its own count: of 7 letters, the last 3
    // stand at -w, 0 and w rather than lining up with the 4 above.
    const int m = std::min(perRow, count - static_cast<int>(next));
    for (int i = 0; i < m; ++i, ++next) {
      const engine::Vector2 pos{game2_layout::CentredX(w, i, m), h * ((rows - 1) / 2.0f - static_cast<float>(k))};
      // The shuffle tool gets this position even when the letter is null, so its positions keep
      // the same order as the letters passed in.
      Dialog.ToolShuffle->InitPosition(pos, {i, k});
      if (Game2GridLetter* letter = letters[next]) {
        if (engine::RectTransform* r = letter->Rect()) r->SetAnchoredPosition(pos);
        letter->Coordinate = {i, k};
      }
    }
  }
}

// Builds the slots in one frame and the hint masks in the next, then lets one more frame pass
// before the task is reported. The routine is static and holds only a Ref, because the dialog can
// be destroyed during any of the waits.
engine::Routine Game2CenterAreaBuilder::BuildDisplayArea(engine::Ref<PuzzleGame2Dialog> self,
                                                         std::shared_ptr<TaskEntity> task) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData || !d->View()) co_return;
  Game2CenterAreaBuilder& b = *d->ToolCenterAreaBuilder;
  Game2PlayData& data = *d->GameData;
  const std::string target = data.TargetWord();
  // Stored before the loop because CalcDisplayLetterPos reads it for each slot and mask.
  b.displayLetterScale = b.CalcDisplayLetterScale(target);
  std::vector<LetterCell*> cells;
  for (size_t i = 0; i < target.size(); ++i) {
    engine::GameObject* o = spelling_pools::Fetch(ReusableObjectType::LetterView, &d->View()->displayArea->gameObject());
    Game2SlotView* cell = o ? o->GetComponent<Game2SlotView>() : nullptr;
    if (!cell) continue;
    cell->InGame2 = true;
    cell->InitSlot({static_cast<int>(i), 0}, b.CalcDisplayLetterPos(target, static_cast<int>(i)), b.displayLetterScale);
    cell->UpdateState(LetterState::HIDE, "*", true, RevealReason::NONE);
    cell->StartPrompt();
    cell->PausePrompt(true);
    cells.push_back(cell);
    data.AddCell(cell);
  }
  // The cells are moved into the answer, so the local vector must not be used after this.
  data.AddAnswer(std::make_unique<CrossAnswer>(std::move(cells), target, 1, 0, data.bonusWords.contains(target)));
  co_await engine::NextFrame{};
  if (!(d = self.Get()) || !d->GameData) co_return;
  // Sized to the word up front so that mask i belongs to letter i; a failed fetch leaves an empty
  // entry instead of shifting the later ones.
  data.HintMasks.assign(target.size(), {});
  for (size_t i = 0; i < target.size(); ++i) {
    engine::GameObject* o =
        spelling_pools::Fetch(ReusableObjectType::LetterHintMask, &d->View()->displayArea->gameObject());
    LetterHintMask* mask = o ? o->GetComponent<LetterHintMask>() : nullptr;
    if (!mask) continue;
    data.HintMasks[i] = mask;
    mask->Index = static_cast<int>(i);
    mask->SetScale(b.displayLetterScale);
    mask->UpdateLetter("*", true);
    if (engine::RectTransform* r = mask->Rect()) r->SetAnchoredPosition(b.CalcDisplayLetterPos(target, static_cast<int>(i)));
  }
  co_await engine::NextFrame{};
  if (task) task->DoTask();
}

engine::Routine Game2CenterAreaBuilder::BuildInitChooseArea(engine::Ref<PuzzleGame2Dialog> self,
                                                            std::shared_ptr<TaskEntity> task) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d || !d->GameData || !d->View()) co_return;
  Game2CenterAreaBuilder& b = *d->ToolCenterAreaBuilder;
  Game2PlayData& data = *d->GameData;
  const std::vector<char> letters = data.GetAllLetters();
  // Both InitInGame2 and InitLetterPosition below depend on this scale.
  b.chooseLetterScale = b.ChooseLetterScale(static_cast<int>(letters.size()));
  engine::GameObject* root = d->View()->chooseLettersRoot ? &d->View()->chooseLettersRoot->gameObject() : nullptr;
  for (size_t i = 0; i < letters.size(); ++i) {
    engine::GameObject* o = spelling_pools::Fetch(ReusableObjectType::ChooseAreaLetter, root);
    Game2GridLetter* letter = o ? o->GetComponent<Game2GridLetter>() : nullptr;
    if (!letter) continue;
    letter->InitInGame2(letters[i], b.chooseLetterScale, static_cast<int>(i), 0);
    // Written by index, so the list must already have an entry for each letter. A failed fetch
    // leaves its entry as it was.
    data.AllChooseLetters[i] = letter;
  }
  std::vector<Game2GridLetter*>& inChoose = d->ToolShuffle->LettersInChoose;
  // Null entries are carried over too, which keeps grid indexes equal to letter indexes;
  // InitLetterPosition accepts them.
  for (GridLetter* g : data.AllChooseLetters) inChoose.push_back(dynamic_cast<Game2GridLetter*>(g));
  b.InitLetterPosition(inChoose);
  co_await engine::NextFrame{};
  if (!self) co_return;
  if (task) task->DoTask();
}

// Three unscaled slot heights, so a bound 100 high gives a drop of 300. Without a first slot the
// result is 0, and objects then fade in place.
float Game2CenterAreaBuilder::FallDrop() const {
  Game2PlayData* data = GameData();
  if (!data || data->Answers().empty() || data->Answers().front()->Letters().empty()) return 0;
  auto* cell = dynamic_cast<Game2SlotView*>(data->Answers().front()->Letters().front());
  return cell ? 3 * BoundSize(cell->bound).y : 0;
}

// Refs are captured because the object or its group may be gone when the delay ends. The start
// height is also read at that point, so the drop is measured from where the object is then. The
// fade takes 0.2 s of the 0.6 s move, so most of the fall is unseen; without a group the object
// only moves.
void Game2CenterAreaBuilder::Fall(engine::GameObject& object, engine::CanvasGroup* group, float delay, float drop) {
  engine::Ref<engine::GameObject> target(&object);
  engine::Ref<engine::CanvasGroup> fade(group);
  ComponentUtilExt::Delay(&Dialog, delay, [target, fade, drop] {
    engine::GameObject* o = target.Get();
    auto* rect = o ? dynamic_cast<engine::RectTransform*>(&o->transform()) : nullptr;
    if (!rect) return;
    if (engine::CanvasGroup* g = fade.Get()) engine::Tweens::Fade(*g, 0, kFallFadeSeconds);
    engine::Tweens::MoveAnchoredY(*rect, rect->AnchoredPosition().y - drop, kFallMoveSeconds);
  });
}

void Game2CenterAreaBuilder::HideDisplayLetter() {
  Game2PlayData* data = GameData();
  if (!data) return;
  const int length = static_cast<int>(data->TargetWord().size());
  const float drop = FallDrop();
  for (size_t i = 0; i < data->allLetters.size(); ++i) {
    auto* cell = dynamic_cast<Game2SlotView*>(data->allLetters[i]);
    if (!cell) continue;
    // Slots form a single row, hence y = 0: the last slot falls first and the first one last.
    const float delay = game2_layout::FallDelay(length, static_cast<int>(i), 0);
    Fall(cell->gameObject(), cell->gameObject().GetComponent<engine::CanvasGroup>(), delay, drop);
    // A visible mask gets the delay and drop of its slot, so the two fall as one.
    if (i < data->HintMasks.size())
      if (LetterHintMask* mask = data->HintMasks[i].Get(); mask && !mask->IsHide())
        Fall(mask->gameObject(), mask->canvasGroup.Get(), delay, drop);
  }
}

void Game2CenterAreaBuilder::HideChooseLetter() {
  Game2PlayData* data = GameData();
  if (!data) return;
  const int length = static_cast<int>(data->TargetWord().size());
  const float drop = FallDrop();
  for (Game2GridLetter* letter : Dialog.ToolShuffle->LettersInChoose) {
    if (!letter || !letter->IsAppear()) continue;
    // Coordinate is the grid place last given to the letter, as column then row, so this follows
    // the grid as it looks now rather than the order of the letters.
    const float delay = game2_layout::FallDelay(length, letter->Coordinate.first, letter->Coordinate.second);
    Fall(letter->gameObject(), letter->canvasGroup.Get(), delay, drop);
  }
}

// Returns the objects and empties the play state's references to the letters and masks, so that it
// does not point at objects another screen may fetch. The slots are returned first, then the
// chosen letters with their overlays, then the masks.
void Game2CenterAreaBuilder::RecycleOnExit() {
  Game2PlayData* data = GameData();
  if (!data) return;
  for (LetterCell* c : data->allLetters)
    if (auto* cell = dynamic_cast<Game2SlotView*>(c)) spelling_pools::Recycle(ReusableObjectType::LetterView, &cell->gameObject());
  const std::string decorPool = data->DecorHintBoosterConfig ? data->DecorHintBoosterConfig->Id : std::string();
  // Taken by reference so that setting entry to null below changes the play state's own list.
  for (GridLetter*& entry : data->ChoosedLetters) {
    auto* letter = dynamic_cast<Game2GridLetter*>(entry);
    if (!letter) continue;
    // Overlays go back to the pool they were fetched from: the decoration booster's.
    for (auto& [kind, overlay] : letter->OverlayObjects)
      if (engine::GameObject* o = overlay.Get()) spelling_pools::Recycle(decorPool, o);
    // Overlays are detached from the record before the letter is pooled; otherwise LoadOverlay
    // would find an already returned figure when the letter is used again.
    letter->OverlayObjects.clear();
    spelling_pools::Recycle(ReusableObjectType::ChooseAreaLetter, &letter->gameObject());
    entry = nullptr;
  }
  // Grid letters still in the grid end with the screen; the play state, which outlives it, forgets them.
  std::fill(data->AllChooseLetters.begin(), data->AllChooseLetters.end(), nullptr);
  for (engine::Ref<LetterHintMask>& mask : data->HintMasks) {
    if (LetterHintMask* m = mask.Get()) spelling_pools::Recycle(ReusableObjectType::LetterHintMask, &m->gameObject());
    mask.Reset();
  }
}
