/*
 * Builds one tween sequence that carries a letter from its slot to the parent's anchor point and
 * back while it turns. With toCentre 0.3 and back 0.2 it lasts 0.3 + 0.2 + 0.1 + 0.2 = 0.8
 * seconds.
 */
#include "puzzle/boosters/letter_spin.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

void SpinThroughCentre(engine::RectTransform& letter, engine::Vector2 slot, float toCentre, float back) {
  letter.SetAnchoredPosition(slot);
  engine::Sequence spin = engine::Tweens::CreateSequence(&letter);
  spin.Append(engine::Tweens::RotateLocal(letter, 360, toCentre).SetRelative());
  spin.Join(engine::Tweens::MoveAnchored(letter, {0, 0}, toCentre));
  spin.Append(engine::Tweens::RotateLocal(letter, 360, back).SetRelative());
  spin.Append(engine::Tweens::RotateLocal(letter, 15, 0.1f).SetRelative());
  spin.Append(engine::Tweens::RotateLocal(letter, -15, 0.1f).SetRelative());
  // Join ties the return to the -15 turn above; with Append it would wait for that turn to end.
  spin.Join(engine::Tweens::MoveAnchored(letter, slot, back));
  engine::Ref<engine::RectTransform> ref(&letter);
  spin.OnComplete([ref] {
    if (engine::RectTransform* r = ref.Get()) r->SetLocalEulerAngles({0, 0, 0});
  });
}
