/*
 * Hooks buttons, toggles and animation clips to sound effects named in their fields. Each
 * component registers a callback on a neighbour found on its own game object, and does nothing if
 * that neighbour is absent. The callbacks hold an engine reference to the component, so one that
 * fires after the component is gone plays nothing.
 */
#include "ui/audio/sound_components.h"

#include "engine/anim/animation.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "ui/audio/audio_manager.h"

namespace {

// Needs no IsInited check, since PlaySound returns false while its source is missing.
void Play(const std::string& name) {
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(name);
}

// Clip events sit just inside the clip so that a clip's first and last frames both raise them.
constexpr float kClipEdge = 0.01f;

}  // namespace

void VBtnSound::PlaySound() { Play(soundName); }

void VBtnSound::VisitFields(engine::Fields& fields) { fields.Value("soundName", soundName); }

void VBtnSound::OnCreated() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->AddClickListener([self = engine::Ref<VBtnSound>(this)] {
      if (self) self->PlaySound();
    });
}

void VTogSound::VisitFields(engine::Fields& fields) {
  fields.Value("onSound", onSound);
  fields.Value("offSound", offSound);
}

void VTogSound::OnStart() {
  if (auto* toggle = gameObject().GetComponent<engine::Toggle>())
    toggle->AddValueChangedListener([self = engine::Ref<VTogSound>(this)](bool on) {
      if (self) Play(on ? self->onSound : self->offSound);
    });
}

void AnimSound::AnimSoundPlay(const std::string& name) { Play(name); }

void AnimSound::VisitFields(engine::Fields& fields) {
  int t = static_cast<int>(type);
  fields.Value("type", t);
  // Numbers other than 1 and 2 become none, for which OnStart adds no event.
  type = t == 1 ? EType::start : t == 2 ? EType::end : EType::none;
  fields.Value("animName", animName);
  fields.Value("soundName", soundName);
}

void AnimSound::OnStart() {
  if (type == EType::none) return;
  auto* player = gameObject().GetComponent<engine::Animation>();
  const engine::AnimationClip* clip = player ? player->GetClip(animName) : nullptr;
  if (!clip) return;
  // For a clip 1.5 seconds long, start gives 0.01 and end gives 1.49.
  const float at = type == EType::start ? kClipEdge : clip->length - kClipEdge;
  player->AddClipEvent(animName, at, [self = engine::Ref<AnimSound>(this)] {
    if (self) self->AnimSoundPlay(self->soundName);
  });
}

void RegisterAudioComponents() {
  engine::ComponentRegistry::Register<VBtnSound>("VBtnSound");
  engine::ComponentRegistry::Register<VTogSound>("VTogSound");
  engine::ComponentRegistry::Register<AnimSound>("AnimSound");
}
