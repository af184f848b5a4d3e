/*
 * Registers the engine's component classes under the names scene files use, so that
 * ComponentRegistry can create them from text and name them again. The Engine constructor runs it
 * before making the scene; a further engine in the same process runs it again and overwrites the
 * same entries.
 */
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_polyline.h"
#include "engine/video/video_player.h"
#include "engine/world/world_renderers.h"

namespace engine {

// Names are matched exactly, including case. If one is changed, scene files still using the old
// name get a logged error and a null component from AddComponent.
void RegisterEngineComponents() {
  // Transform and types derived from it get a factory that replaces the object's transform; other
  // types are added beside it.
  ComponentRegistry::Register<Transform>("Transform");
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Animation>("Animation");
  ComponentRegistry::Register<Button>("Button");
  // Animation
  ComponentRegistry::Register<Animator>("Animator");
  // The order of these calls does not matter, as entries are looked up by key.
  ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
  // UI
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<Mask>("Mask");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<RawImage>("RawImage");
  ComponentRegistry::Register<UiPolyline>("UiPolyline");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<SpriteMask>("SpriteMask");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Shadow>("Shadow");
  ComponentRegistry::Register<Outline>("Outline");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<LayoutElement>("LayoutElement");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  // A class with no Register call can still be added through the AddComponent template, but Create
  // returns null for its name and TypeName is empty.
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace engine
