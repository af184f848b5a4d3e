/*
 * Picks a dialog's open and close clips by the endings of their names and reads the views' stored
 * fields. InitAnimation records a name and a length for each kind; without a matching clip the
 * length keeps its initial 0, which the dialog's show and hide take as nothing to wait for.
 */
#include "ui/stack/dialog_view_base.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace {
bool EndsWith(const std::string& text, std::string_view end) {
  // The size test must come first, because the unsigned subtraction would wrap for a text shorter
  // than the ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

void DialogViewBase::InitAnimation() {
  openAnimName.clear();
  closeAnimName.clear();
  auto* player = GetComponent<engine::Animation>();
  if (!player) {
    engine::Log::Warning("[DialogView]" + gameObject().Name() + " 不存在Animation组件");
    return;
  }
  for (const engine::AnimationClip& clip : player->Clips()) {
    engine::Log::Info(gameObject().Name() + "animation:" + clip.name);
    // "disappear" is tested before "appear", so it never counts as an open clip.
    if (EndsWith(clip.name, CLOSE_ANIMATION_KEY_WORD) || EndsWith(clip.name, CLOSE_ANIMATION_KEY_WORD1)) {
      closeAnimName = clip.name;
      closeAnimLength = clip.length;
    } else if (EndsWith(clip.name, OPEN_ANIMATION_KEY_WORD) || EndsWith(clip.name, OPEN_ANIMATION_KEY_WORD1)) {
      openAnimName = clip.name;
      openAnimLength = clip.length;
    }
  }
}

// Clip names and lengths are left out because InitAnimation derives them from the clip player.
void DialogViewBase::VisitFields(engine::Fields& fields) {
  fields.Value("openSound", openSound);
  fields.Value("closeSound", closeSound);
  fields.Value("extraAnims", extraAnims);
}

void CommonView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("buttons", buttons);
  fields.Value("images", images);
  fields.Value("texts", texts);
  fields.Value("objects", objects);
}
