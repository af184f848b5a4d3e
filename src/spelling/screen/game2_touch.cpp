/*
 * Connects taps and drags to two receivers: the spelling tool, for slot cells and grid letters,
 * and the world behind the level, for fish and water. InitTouchHandler appends the handlers, so
 * the letters must be built before it runs; afterwards events meant for the world pass through
 * OnTouchClicked. The handlers hold engine::Ref values and look the dialog up again at call time,
 * so an event arriving after the screen is gone does nothing.
 */
#include "spelling/screen/game2_touch.h"

#include "engine/core/time.h"
#include "engine/world/frame_renderer.h"
#include "foundation/ports/game_ports.h"
#include "spelling/screen/game2_dialog.h"
#include "spelling/screen/game2_spell.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/slot_view.h"
#include "ui/stack/ui_manager.h"

// The map builds above the level screens: the tap goes to the touch step of the map's camera behind.
void ApplyMapRipple() { engine::FrameRenderer::TouchImageEffects(); }

void Game2Touch::InitTouchHandler() {
  Game2View* v = View();
  Game2PlayData* data = GameData();
  if (!v || !data) return;
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  auto world = [self](engine::PointerEventData& e) {
    if (PuzzleGame2Dialog* d = self.Get()) d->ToolTouch->OnTouchClicked(e);
  };
  if (EventTrigger* area = v->fullScreenTouchArea.Get()) {
    area->Append(EventTriggerType::PointerClick, world);
    area->Append(EventTriggerType::Drag, [self](engine::PointerEventData& e) {
      if (PuzzleGame2Dialog* d = self.Get()) d->ToolTouch->OnMove(e);
    });
  }
  // A slot tap has two effects, so two click handlers are appended: the spelling tool's and the
  // world's. Cells without a view or trigger are skipped.
  for (LetterCell* c : data->allLetters) {
    auto* cell = dynamic_cast<Game2SlotView*>(c);
    if (!cell || !cell->eventTrigger) continue;
    engine::Ref<Game2SlotView> ref(cell);
    cell->eventTrigger->Append(EventTriggerType::PointerClick, [self, ref](engine::PointerEventData&) {
      PuzzleGame2Dialog* d = self.Get();
      if (d && ref) d->ToolSpell->OnLetterViewClick(*ref.Get());
    });
    cell->eventTrigger->Append(EventTriggerType::PointerClick, world);
  }
  for (GridLetter* g : data->AllChooseLetters) {
    auto* letter = dynamic_cast<Game2GridLetter*>(g);
    if (!letter || !letter->eventTrigger) continue;
    engine::Ref<Game2GridLetter> ref(letter);
    letter->eventTrigger->Append(EventTriggerType::PointerClick, [self, ref](engine::PointerEventData&) {
      PuzzleGame2Dialog* d = self.Get();
      if (d && ref) d->ToolSpell->OnChooseLetterClick(*ref.Get());
    });
    letter->eventTrigger->Append(EventTriggerType::PointerClick, world);
    // Press and release share one handler; the captured type tells the feedback code which of the
    // two happened.
    for (EventTriggerType type : {EventTriggerType::PointerDown, EventTriggerType::PointerUp})
      letter->eventTrigger->Append(type, [self, ref, type](engine::PointerEventData&) {
        PuzzleGame2Dialog* d = self.Get();
        if (d && ref) d->ToolDialog->OnChooseLetterPointerDown(*ref.Get(), type);
      });
  }
}

void Game2Touch::OnTouchClicked(float x, float y) {
  engine::Vector3 point{x, y, 0};
  if (VUIManager* ui = VUIManager::Instance(); ui && ui->rootCanvas()) point = ui->rootCanvas()->ScreenToWorldPoint({x, y});
  Ports::Aquarium().AroundClick(point, kFishRadius);
  const double now = engine::Time::GameTime();
  // The fish react to every call, but ripples are throttled. After a ripple at 5.00 s, a drag
  // event at 5.06 s is too early and one at 5.11 s ripples again.
  if (now - lastTime > kRippleInterval) {
    ApplyMapRipple();
    lastTime = now;
  }
}
