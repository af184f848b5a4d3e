// The scene fields of the widgets, as scene files name them, and their registration by class name.
#include "engine/core/component_registry.h"
#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "ui/widgets/book.h"
#include "ui/widgets/button_widgets.h"
#include "ui/widgets/clip_helpers.h"
#include "ui/widgets/control_states.h"
#include "ui/widgets/gaussian_filter.h"
#include "ui/widgets/screen_snapshot.h"
#include "ui/widgets/image_effects.h"
#include "ui/widgets/layout_widgets.h"
#include "ui/widgets/page_widgets.h"
#include "ui/widgets/placement_widgets.h"
#include "ui/widgets/progress_bars.h"
#include "ui/widgets/scroll_rect_loop.h"
#include "ui/widgets/skeleton_play.h"
#include "ui/widgets/text_widgets.h"
#include "ui/widgets/timer_button.h"
#include "ui/widgets/touch_widgets.h"
#include "ui/widgets/widget_components.h"

// Each VisitFields hands a widget's members to an engine::Fields visitor under the key strings
// that scene files use. One body serves both directions, since the visitor knows whether it is
// reading or writing. Sprites held as objects cross as resource paths instead, looked up on
// writing and loaded on reading. RegisterWidgetComponents pairs the classes with the names by
// which scene files ask for them, so it has to run before such a scene is loaded. A member can be
// renamed freely, but changing a key or a registered name cuts off the data already saved under
// it.
void TimerButton::VisitFields(engine::Fields& f) {
  f.Value("button", button);
  f.Value("imgIcon", imgIcon);
  f.Value("txtTimer", txtTimer);
  f.Value("rootTimer", rootTimer);
  f.Value("rootNormal", rootNormal);
  f.Value("TID", TID);
  f.Value("anim", anim);
  f.Value("TimeFormat", TimeFormat);
  f.Value("disappearAnimationClipName", disappearAnimationClipName);
}

// Visits the three sprites in one loop over key and member pointer, so reading can assign through
// the pointer. A further background needs just one more pair.
void ButtonBackgroundGroup::VisitFields(engine::Fields& f) {
  for (auto [name, sprite] : {std::pair{"normalGreen", &normalGreen}, std::pair{"normalBlue", &normalBlue},
                              std::pair{"normalGray", &normalGray}}) {
    // The path is looked up only when writing a sprite that is set. An unset sprite is therefore
    // written as an empty path, and reading starts from an empty string.
    std::string path = *sprite && !f.IsReading() ? engine::Sprites::Get().PathOf(**sprite) : std::string();
    f.Value(name, path);
    // An empty path leaves the member as it was, so reading does not clear a sprite that is
    // already set.
    if (f.IsReading() && !path.empty()) *sprite = engine::Sprites::Get().Load(path);
  }
}

void Controlstyle::Style::VisitFields(engine::Fields& f) {
  f.Value("ID", ID);
  // Handles Image by path as ButtonBackgroundGroup does its sprites: an empty string when unset,
  // and no assignment when the path read is empty.
  std::string path = Image && !f.IsReading() ? engine::Sprites::Get().PathOf(*Image) : std::string();
  f.Value("Image", path);
  if (f.IsReading() && !path.empty()) Image = engine::Sprites::Get().Load(path);
  f.Value("Outline", Outline);
  f.Value("OutlineDistance", OutlineDistance);
  f.Value("Shadow", Shadow);
  f.Value("ShadowDistance", ShadowDistance);
}

void Controlstyle::VisitFields(engine::Fields& f) { f.Value("Configs", Configs); }

void ClickEmit::VisitFields(engine::Fields& f) { f.Value("Interval", Interval); }

// Adds no fields of its own and passes on to the base toggle, whose fields are the ones a scene
// file can set.
void ExToggle::VisitFields(engine::Fields& f) { engine::Toggle::VisitFields(f); }

void ScrollDotsView::VisitFields(engine::Fields& f) { f.Value("count", count); }

// The gallery fills the same members by hand, with one entry in contentTrans and one in dianArray
// for each page.
void SwitchViewAnimation::VisitFields(engine::Fields& f) {
  f.Value("content", content);
  f.Value("contentTrans", contentTrans);
  f.Value("dianArray", dianArray);
  f.Value("SmoothTime", SmoothTime);
}

// Covers the settings only. The running state that GalleryDriver reads, progress and
// targetProgress, is not part of the scene data.
void SliceProgressBar::VisitFields(engine::Fields& f) {
  f.Value("area", area);
  f.Value("progressDuration", progressDuration);
}

void ImageProgress::VisitFields(engine::Fields& f) { f.Value("progressImg", progressImg); }

void VScrollViewDefault::VisitFields(engine::Fields& f) { f.Value("defaultPos", defaultPos); }

// The key drops the member's leading underscore, as do the other keys here for underscored
// members. The scene data knows only the bare name.
void LayoutIgnorer::VisitFields(engine::Fields& f) { f.Value("ignoreLayout", _ignoreLayout); }

// The override replaces the base version, so the base call is needed to keep the ordinary layout
// settings in the scene data beside the two added here.
void ExHorizontalLayoutGroup::VisitFields(engine::Fields& f) {
  engine::HorizontalLayoutGroup::VisitFields(f);
  f.Value("includeDeactive", includeDeactive);
  f.Value("calcYAxis", calcYAxis);
}

// Calls the base for the same reason as the horizontal group, but its second key is calcAlongAxis,
// not calcYAxis, so the two groups' data cannot be swapped.
void ExVerticalLayoutGroup::VisitFields(engine::Fields& f) {
  engine::VerticalLayoutGroup::VisitFields(f);
  f.Value("includeDeactive", includeDeactive);
  f.Value("calcAlongAxis", calcAlongAxis);
}

void VSyncRectTranSize::VisitFields(engine::Fields& f) {
  f.Value("type", type);
  f.Value("target", target);
}

void SliderAutoHideSideHandle::VisitFields(engine::Fields& f) { f.Value("criticalPpoint", criticalPpoint); }

// The clip name and loop flag are the same two members that the gallery sets on its mascot before
// activating it.
void SkeletonPlay::VisitFields(engine::Fields& f) {
  f.Value("flipX", flipX);
  f.Value("flipY", flipY);
  f.Value("currentTrackIndex", currentTrackIndex);
  f.Value("currentClipName", currentClipName);
  f.Value("currentClipLoop", currentClipLoop);
  f.Value("AutoPlayClip", AutoPlayClip);
  f.Value("IdlePlayClip", IdlePlayClip);
}

// The member ends in an underscore because template is a C++ keyword; the key has no such limit
// and stays plain.
void CircleText::VisitFields(engine::Fields& f) { f.Value("template", template_); }

// The base call carries the ordinary text settings, and only the fit switch is new here.
void CustomFontText::VisitFields(engine::Fields& f) {
  engine::Text::VisitFields(f);
  f.Value("autoScaleFit", _autoScaleFit);
}

void WorldPosTarget::VisitFields(engine::Fields& f) { f.Value("TargetTag", TargetTag); }

// The key here is targetTag, while WorldPosTarget uses TargetTag with a capital. Data written for
// one component does not carry the other's key.
void WorldPosUILooker::VisitFields(engine::Fields& f) {
  f.Value("targetTag", _targetTag);
  f.Value("binding", _binding);
}

void V2DCamera::VisitFields(engine::Fields& f) {
  f.Value("canvas", canvas);
  f.Value("isUICamera", isUICamera);
}

void ShadowAlpha::VisitFields(engine::Fields& f) { f.Value("clipAlpha", clipAlpha); }

void BlurMask::VisitFields(engine::Fields& f) {
  f.Value("showMask", showMask);
  f.Value("templates", templates);
}

// The page sprites and the background are not visited, so code has to supply bookPages and
// background, as the gallery does. The fields here are the page images, the clipping parts and the
// behaviour switches.
void Book::VisitFields(engine::Fields& f) {
  f.Value("canvas", canvas);
  f.Value("BookPanel", BookPanel);
  f.Value("interactable", interactable);
  f.Value("enableShadowEffect", enableShadowEffect);
  f.Value("FlippedFadeout", FlippedFadeout);
  f.Value("currentPage", currentPage);
  f.Value("ClippingPlane", ClippingPlane);
  f.Value("NextPageClip", NextPageClip);
  f.Value("Shadow", Shadow);
  f.Value("ShadowLTR", ShadowLTR);
  f.Value("Left", Left);
  f.Value("Right", Right);
  f.Value("LeftNext", LeftNext);
  f.Value("RightNext", RightNext);
}

void AutoFlip::VisitFields(engine::Fields& f) {
  f.Value("Mode", Mode);
  f.Value("PageFlipTime", PageFlipTime);
  f.Value("TimeBetweenPages", TimeBetweenPages);
  f.Value("DelayBeforeStarting", DelayBeforeStarting);
  f.Value("AutoStartFlip", AutoStartFlip);
  f.Value("ControledBook", ControledBook);
  f.Value("AnimationFramesCount", AnimationFramesCount);
}

void BookDragArea::VisitFields(engine::Fields& f) {
  f.Value("book", book);
  f.Value("rightPage", rightPage);
}

void UIControlState::VisitFields(engine::Fields& f) {
  f.Value("belongGroup", _belongGroup);
  f.Value("attachments", _attachments);
}

// The base call brings in belongGroup and attachments. Of the active and inactive states only the
// text member is visited, each flattened to a key of its own; whatever else the states hold has to
// come from code.
void ButtonState::VisitFields(engine::Fields& f) {
  UIControlState::VisitFields(f);
  f.Value("activeText", _activeState.text);
  f.Value("deactiveText", _deactiveState.text);
  f.Value("btnContent", _btnContent);
}

void ControlGroup::VisitFields(engine::Fields& f) { f.Value("defaultFocus", _defaultFocus); }

void AutoIdleAnimation::VisitFields(engine::Fields& f) {
  f.Value("startWaitTime", startWaitTime);
  f.Value("anim", anim);
  f.Value("animator", animator);
}

void AnimationHelper::VisitFields(engine::Fields& f) {
  f.Value("animation", _animation);
  f.Value("clipName", clipName);
  f.Value("appear", appear);
  f.Value("disappear", disappear);
  f.Value("idel", idel);
  f.Value("unlock", unlock);
}

void ShowMoveShowObject::VisitFields(engine::Fields& f) {
  f.Value("appearAnimName", appearAnimName);
  f.Value("disappearAnimName", disappearAnimName);
  f.Value("anime", anime);
  f.Value("moveTarget", moveTarget);
}

// A VisitFields alone does not let a scene file name a widget: the class also needs a line here.
// Some classes registered here have no VisitFields in this file and still need their line to be
// found by name.
void RegisterWidgetComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<TimerButton>("TimerButton");
  ComponentRegistry::Register<SingleTouchHandler>("SingleTouchHandler");
  ComponentRegistry::Register<UIDragHandler>("UIDragHandler");
  ComponentRegistry::Register<OnBeginDragHandler>("OnBeginDragHandler");
  ComponentRegistry::Register<VViewEventHandler>("VViewEventHandler");
  ComponentRegistry::Register<ButtonState>("ButtonState");
  ComponentRegistry::Register<EnabledState>("EnabledState");
  ComponentRegistry::Register<ControlGroup>("ControlGroup");
  ComponentRegistry::Register<Controlstyle>("Controlstyle");
  ComponentRegistry::Register<ExToggle>("ExToggle");
  ComponentRegistry::Register<ButtonAnimation>("ButtonAnimation");
  ComponentRegistry::Register<ClickEmit>("ClickEmit");
  ComponentRegistry::Register<ButtonBackgroundGroup>("ButtonBackgroundGroup");
  ComponentRegistry::Register<VItemBtn>("VItemBtn");
  ComponentRegistry::Register<VScrollViewDefault>("VScrollViewDefault");
  ComponentRegistry::Register<VScrollRectLoop>("VScrollRectLoop");
  ComponentRegistry::Register<ScrollDotsView>("ScrollDotsView");
  ComponentRegistry::Register<VPageIndicator>("VPageIndicator");
  ComponentRegistry::Register<SwitchViewAnimation>("SwitchViewAnimation");
  ComponentRegistry::Register<VPageViewItem>("VPageViewItem");
  ComponentRegistry::Register<ExHorizontalLayoutGroup>("ExHorizontalLayoutGroup");
  ComponentRegistry::Register<ExVerticalLayoutGroup>("ExVerticalLayoutGroup");
  ComponentRegistry::Register<LayoutIgnorer>("LayoutIgnorer");
  ComponentRegistry::Register<DisableLayoutGroup>("DisableLayoutGroup");
  ComponentRegistry::Register<VSyncRectTranSize>("VSyncRectTranSize");
  ComponentRegistry::Register<SliderAutoHideSideHandle>("SliderAutoHideSideHandle");
  ComponentRegistry::Register<SliceProgressBar>("SliceProgressBar");
  ComponentRegistry::Register<ImageProgress>("ImageProgress");
  ComponentRegistry::Register<SkeletonPlay>("SkeletonPlay");
  ComponentRegistry::Register<SkeletonBoneBinding>("SkeletonBoneBinding");
  ComponentRegistry::Register<AutoIdleAnimation>("AutoIdleAnimation");
  ComponentRegistry::Register<AnimationHelper>("AnimationHelper");
  ComponentRegistry::Register<VAnimationEvent>("VAnimationEvent");
  ComponentRegistry::Register<VAnimCallDeliver>("VAnimCallDeliver");
  ComponentRegistry::Register<ShowMoveShowObject>("ShowMoveShowObject");
  // Classes inside a namespace are registered with a dot where C++ writes a double colon, so scene
  // data must say DevCore.ScreenSnapshot. The next line follows the same pattern.
  ComponentRegistry::Register<DevCore::ScreenSnapshot>("DevCore.ScreenSnapshot");
  ComponentRegistry::Register<Gaussian::GaussianFilter>("Gaussian.GaussianFilter");
  ComponentRegistry::Register<BlurMask>("BlurMask");
  ComponentRegistry::Register<DistortEffect>("DistortEffect");
  ComponentRegistry::Register<ShadowAlpha>("ShadowAlpha");
  ComponentRegistry::Register<VImageFilter>("VImageFilter");
  ComponentRegistry::Register<PictureAutoAdapter>("PictureAutoAdapter");
  ComponentRegistry::Register<Book>("Book");
  ComponentRegistry::Register<AutoFlip>("AutoFlip");
  ComponentRegistry::Register<BookDragArea>("BookDragArea");
  ComponentRegistry::Register<CircleText>("CircleText");
  ComponentRegistry::Register<CustomFontText>("CustomFontText");
  ComponentRegistry::Register<MultiTypeTextSelector>("MultiTypeTextSelector");
  ComponentRegistry::Register<ArtsGroup>("ArtsGroup");
  ComponentRegistry::Register<WorldPosTarget>("WorldPosTarget");
  ComponentRegistry::Register<WorldPosUILooker>("WorldPosUILooker");
  ComponentRegistry::Register<V2DCamera>("V2DCamera");
  ComponentRegistry::Register<GameParticleEmitter>("GameParticleEmitter");
  ComponentRegistry::Register<ShowRaycaster>("ShowRaycaster");
  ComponentRegistry::Register<ResRefHolder>("ResRefHolder");
}
