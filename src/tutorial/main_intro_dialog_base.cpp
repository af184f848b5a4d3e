/*
 * Runs one tutorial step on screen: it dims the dialog below, lifts that dialog's highlighted
 * objects above the dimming, places arrows and text, and puts everything back on closing. Init
 * either calls ReadyToStart at once or hides the content through PrepareToStart until a timer or
 * an outside call starts it. ReadyToStart finds the targets before it places the arrows, because
 * arrows sit on targets, and reports the start last. HideWithAnimation leads to Reset, which
 * returns what was borrowed. StackIntroGuides opens and closes these dialogs on the overlay stack.
 */
#include "tutorial/main_intro_dialog_base.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/intro_events.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/texts/localize_label.h"
#include "levelmap/map/level_map_manager.h"
#include "tutorial/intro_configs.h"
#include "tutorial/intro_triggers.h"
#include "tutorial/main_intro_views.h"
#include "ui/intro/intro_highlight.h"
#include "ui/intro/intro_scene_highlight.h"
#include "ui/intro/intro_widgets.h"
#include "ui/registry/ui_names.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/touch_widgets.h"

namespace {
constexpr const char* kDiagonalArrow = "Textures/Intros/newbie_jiantou";

// The part before the underscore becomes part of an animation name in InitArrow, so these texts
// must keep matching the names of the clips.
const char* ArrowName(ArrowStyle style) {
  switch (style) {
    case ArrowStyle::None: return "none";
    case ArrowStyle::Up: return "up";
    case ArrowStyle::Down: return "down";
    case ArrowStyle::Left: return "left";
    case ArrowStyle::Right: return "right";
    case ArrowStyle::Up_Right: return "up_right";
    case ArrowStyle::Up_Left: return "up_left";
    case ArrowStyle::Down_Right: return "down_right";
    case ArrowStyle::Down_Left: return "down_left";
  }
  return "none";
}

std::string Upper(std::string s) {
  // The character goes in as unsigned char because toupper is undefined for negative values, which
  // the bytes of non-ASCII text can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Exact white stands for "no colour given"; ReadyToStart then uses the mask's own colour.
bool IsWhite(const std::array<float, 4>& c) { return c[0] == 1 && c[1] == 1 && c[2] == 1 && c[3] == 1; }

int CanvasOrderAbove(const engine::GameObject& object) {
  const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
  return canvas ? canvas->SortingOrder() : 0;
}
}  // namespace

MainIntroDialogBase::MainIntroDialogBase() = default;
MainIntroDialogBase::~MainIntroDialogBase() = default;

// Null when there is no view or it is of another kind, which is why the callers test the result.
MainIntroViewBase* MainIntroDialogBase::IntroView() const { return dynamic_cast<MainIntroViewBase*>(View()); }

// --- loading and showing ---------------------------------------------------------------------------

void MainIntroDialogBase::OnLoad() {
  MainIntroViewBase* v = IntroView();
  engine::GameObject* mask = v ? v->MaskLayer.Get() : nullptr;
  maskImage = mask ? mask->GetComponent<engine::Image>() : nullptr;
  if (engine::Image* image = maskImage.Get()) {
    // The mask's own colour is kept for the later fade-in, and the mask starts transparent so that
    // nothing dims before the step is ready.
    originMaskColor = image->GetColor();
    image->SetColor({originMaskColor.r, originMaskColor.g, originMaskColor.b, 0});
  }
}

// Nothing is animated here and the callback runs at once; the opening animation belongs to
// ReadyToStart, which may come much later.
void MainIntroDialogBase::ShowWithAnimation(std::function<void()> callback, const std::string&) {
  gameObject().SetActive(true);
  UpdateBanner();
  SetDisplayStatus(1);
  OnAppearFinished();
  if (callback) callback();
}

void MainIntroDialogBase::Init(const VIntroStep& shown, bool first, AfterStart actionAfterStart,
                               std::vector<std::string> params) {
  step = shown;
  isFirst = first;
  startAction = std::move(actionAfterStart);
  contentParams = std::move(params);
  MainIntroViewBase* v = IntroView();
  if (engine::GameObject* mask = v ? v->MaskLayer.Get() : nullptr) mask->SetActive(IsIgnoreBlackBG());

  engine::Ref<MainIntroDialogBase> self(this);
  auto ready = [self] {
    // If the step was started some other way during the delay, waitingForStart is already false
    // and the timer does nothing, so a step does not start twice.
    if (MainIntroDialogBase* d = self.Get(); d && d->waitingForStart) d->ReadyToStart();
  };
  const float delayIfNotFirst = step.RefreshTrigger ? step.RefreshTrigger->DelayIfNotFirstIntro : 0;
  // Only the first step of a run waits for its refresh trigger. Of these triggers only
  // WaitForSeconds is timed here; with any other kind the guide stays hidden until ReadyToStart is
  // called from outside.
  if (step.RefreshKind() != IntroTrigger::None && isFirst) {
    PrepareToStart();
    if (step.RefreshKind() == IntroTrigger::WaitForSeconds) {
      const auto* timer = dynamic_cast<const VCommonTrigger*>(step.RefreshTrigger.get());
      std::optional<float> seconds = timer ? ParseIntroSeconds(timer->TriggerParam) : std::nullopt;
      if (!seconds) engine::Log::Error("[IntroLog] " + step.Id + ": the refresh wait is no number of seconds");
      // A parameter read as 2.5 starts the step after 2.5 seconds. One that cannot be read counts
      // as 0, so the guide still appears instead of staying hidden.
      ComponentUtilExt::Delay(this, seconds.value_or(0), ready);
    }
  } else if (isFirst || step.SkipShowAnimationIfNotFirst || delayIfNotFirst <= 0) {
    // Also the way for a following step that skips the opening animation, even if its trigger
    // names a delay.
    ReadyToStart();
  } else {
    PrepareToStart();
    // A following step waits for DelayIfNotFirstIntro alone: with 0.3 it stays hidden for 0.3
    // seconds, and its refresh trigger is not awaited.
    ComponentUtilExt::Delay(this, delayIfNotFirst, ready);
  }
}

void MainIntroDialogBase::PrepareToStart() {
  engine::Log::Info("[IntroLog] PrepareToStart:" + step.Id);
  waitingForStart = true;
  // Transparent black, so a later fade darkens the screen from nothing.
  if (engine::Image* image = maskImage.Get()) image->SetColor({0, 0, 0, 0});
  MainIntroViewBase* v = IntroView();
  if (!v) return;
  if (engine::GameObject* content = v->Content.Get()) content->SetActive(false);
  if (engine::RectTransform* arrow = v->Arrow.Get()) arrow->gameObject().SetActive(false);
}

void MainIntroDialogBase::ReadyToStart() {
  // Cleared first, so a timer still pending finds nothing left to start.
  waitingForStart = false;
  MainIntroViewBase* v = IntroView();
  // A following step that skips the animation leaves the mask colour as it is and only gives its
  // text a short punch, so the dimming does not flicker between steps.
  if (!step.SkipShowAnimationIfNotFirst || isFirst) {
    PlayAnimation(OpenAnimationName());
    if (engine::Image* image = maskImage.Get()) {
      const engine::Color to = IsWhite(step.MaskColor)
                                   ? originMaskColor
                                   : engine::Color{step.MaskColor[0], step.MaskColor[1], step.MaskColor[2], step.MaskColor[3]};
      // Without a view the fade has length 0.
      engine::Tweens::Color(*image, to, v ? v->OpenAnimLength() : 0);
    }
  } else if (engine::GameObject* content = v ? v->Content.Get() : nullptr) {
    engine::Tweens::PunchScale(content->transform(), {0.1f, 0.1f, 0}, 0.2f, 8, 0);
  }
  if (v) {
    if (engine::GameObject* content = v->Content.Get()) content->SetActive(true);
    if (engine::RectTransform* arrow = v->Arrow.Get()) arrow->gameObject().SetActive(true);
  }
  // Walks down the stack from the top to the first dialog whose name is not on the exception list.
  // It stays null when there is none, and the step then runs without targets from a dialog.
  VGameDialogBase* below = nullptr;
  if (VUIManager* ui = VUIManager::Instance())
    for (int i = 0; VGameDialogBase* d = ui->GetTop(i); ++i)
      if (std::find(exceptDialogList.begin(), exceptDialogList.end(), d->DialogName()) == exceptDialogList.end()) {
        below = d;
        break;
      }
  under = below;
  // Arrow number i is placed on target number i, so the targets must be found and sorted before
  // InitArrow.
  FindTargets(below);
  InitArrow(step);
  InitContent(step);
  // Called last, when targets, arrows and text are in place for whoever listens.
  if (startAction) startAction(step);
}

VGameDialogBase* MainIntroDialogBase::DialogUnderGuide() const { return under.Get(); }

// --- targets ---------------------------------------------------------------------------------------

void MainIntroDialogBase::FindTargets(VGameDialogBase* below) {
  MainIntroViewBase* v = IntroView();
  engine::RectTransform* tempRoot = v ? v->TempRoot.Get() : nullptr;
  // Set even when nothing is found, so Reset can tell an empty result from a search that never
  // ran.
  highlightsBuilt = true;
  // Touch readers are looked up among the dialog's children, so this comes before highlights are
  // borrowed out of it.
  PassTouchesToSelfReadAreas(below);
  if (below) {
    // The search includes inactive objects, since an object to be shown for this step is usually
    // hidden until now. Step ids are compared without regard to case.
    for (VIntroVisible* visible : below->gameObject().GetComponentsInChildren<VIntroVisible>(true)) {
      if (Lower(visible->BindIntroStep) != Lower(step.Id)) continue;
      visible->gameObject().SetActive(visible->VisibleInIntroTrigger);
      visibleObjects.emplace_back(visible);
    }
    std::vector<VIntroHighlight*> found;
    // Unlike above, only active objects with an enabled highlight count.
    for (VIntroHighlight* h : below->gameObject().GetComponentsInChildren<VIntroHighlight>(false))
      if (h->Enabled() && IntroStepBindingMatches(h->BindIntroStep, step.Id)) found.push_back(h);
    // A dialog can name further highlights that its objects do not declare themselves. One already
    // found is skipped, so that it is borrowed only once.
    if (auto* finder = dynamic_cast<IIntroHighlightFinder*>(below)) {
      for (engine::RectTransform* rect : finder->FindHighlights(step)) {
        VIntroHighlight* h = rect ? rect->gameObject().GetComponent<VIntroHighlight>() : nullptr;
        if (!h) engine::Log::Error("[IntroLog] " + step.Id + ": a highlight without VIntroHighlight");
        else if (std::find(found.begin(), found.end(), h) == found.end()) found.push_back(h);
      }
    } else {
      engine::Log::Info("finder==null");
    }
    for (VIntroHighlight* h : found) {
      // Without a TempRoot the highlight is not lifted but still counts as a target for arrows and
      // touches.
      if (tempRoot) h->BorrowTo(*tempRoot);
      highlightTargets.emplace_back(h);
    }
    // Index decides which arrow a highlight gets; equal indexes keep the order in which they were
    // found.
    std::stable_sort(highlightTargets.begin(), highlightTargets.end(),
                     [](const engine::Ref<VIntroHighlight>& a, const engine::Ref<VIntroHighlight>& b) {
                       return a.Get()->Index < b.Get()->Index;
                     });
  }
  if (step.Mask == MaskType::MapDecoration && tempRoot)
    if (LevelMapManager* map = LevelMapManager::Instance()) {
      // Lifted map objects get the sorting order of the guide's own canvas as their base, or 0
      // when there is no canvas.
      const int baseOrder = CanvasOrderAbove(tempRoot->gameObject());
      for (VIntroSceneHighlight* lift : map->FindSceneObjects(step)) {
        lift->Borrow(*tempRoot, baseOrder);
        sceneObjects.emplace_back(lift);
      }
    }
}

// Undoes FindTargets. Everything is held by Ref, so objects destroyed together with their dialog
// are passed over.
void MainIntroDialogBase::Reset() {
  // The earlier state is not stored: an object shown for the step ends hidden, and one hidden for
  // it ends shown.
  for (const engine::Ref<VIntroVisible>& ref : visibleObjects)
    if (VIntroVisible* visible = ref.Get()) visible->gameObject().SetActive(!visible->VisibleInIntroTrigger);
  if (!highlightsBuilt) engine::Log::Error("highlightTargets == null");
  for (auto it = highlightTargets.rbegin(); it != highlightTargets.rend(); ++it)
    if (VIntroHighlight* h = it->Get()) h->ReturnBack();
  for (const engine::Ref<VIntroSceneHighlight>& ref : sceneObjects)
    if (VIntroSceneHighlight* lift = ref.Get()) lift->ReturnBack();
  // With the lists empty, a second Reset does not toggle or return anything again.
  visibleObjects.clear();
  highlightTargets.clear();
  sceneObjects.clear();
  PassTouchesToSelfReadAreas(nullptr);
}

// A screen whose board reads its own touches (the crossword's letter wheel) still gets them under the
// dimming: the mask lets those through, and the board asks IsBlock itself.
void MainIntroDialogBase::PassTouchesToSelfReadAreas(VGameDialogBase* below) {
  MainIntroViewBase* v = IntroView();
  engine::GameObject* mask = v ? v->MaskLayer.Get() : nullptr;
  VIntroMask* filter = mask ? mask->GetComponent<VIntroMask>() : nullptr;
  if (!filter) return;
  // Without a dialog the list stays empty and is still handed on, which is how Reset withdraws the
  // areas.
  std::vector<engine::RectTransform*> areas;
  if (below)
    for (SingleTouchHandler* reader : below->gameObject().GetComponentsInChildren<SingleTouchHandler>(false))
      areas.push_back(reader->gameObject().GetComponent<engine::RectTransform>());
  filter->PassTouchesOn(std::move(areas));
}

// Everything is blocked except points inside a clickable highlight; with no highlights the whole
// screen is. Lifted map objects are not consulted here.
bool MainIntroDialogBase::IsBlock(engine::Vector2 screen) const {
  for (const engine::Ref<VIntroHighlight>& ref : highlightTargets) {
    VIntroHighlight* h = ref.Get();
    engine::RectTransform* rect = h ? h->CachedRectTransform() : nullptr;
    if (!rect || !h->IsClickable) continue;
    // The nearest canvas tests the screen point, so a highlight outside any canvas lets no touch
    // through.
    engine::Canvas* canvas = rect->gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->RectangleContainsScreenPoint(*rect, screen)) return false;
  }
  return true;
}

// --- arrows ----------------------------------------------------------------------------------------

void MainIntroDialogBase::InitArrow(const VIntroStep& shown) {
  // Makes or reuses one copy of the arrow or hand for each entry of ArrowDirections and sets it on
  // the target of the same number.
  MainIntroViewBase* v = IntroView();
  engine::RectTransform* arrow = v ? v->Arrow.Get() : nullptr;
  engine::RectTransform* hand = v ? v->Hand.Get() : nullptr;
  if (!arrow) {
    if (!shown.ArrowDirections.empty())
      engine::Log::Error("Intro Step Config Error，Arrow Count >0 ,but no arrow Object  in UI!");
    return;
  }
  if (shown.UseHand && !hand) {
    engine::Log::Error("Intro Step Config Error，UseHand ,but no Hand Object in UI!");
    return;
  }
  // Highlights come first, then map objects: with two highlights and one map object, the third
  // direction belongs to the map object.
  std::vector<engine::Transform*> targets;
  for (const engine::Ref<VIntroHighlight>& ref : highlightTargets)
    if (VIntroHighlight* h = ref.Get()) targets.push_back(&h->transform());
  for (const engine::Ref<VIntroSceneHighlight>& ref : sceneObjects)
    if (VIntroSceneHighlight* lift = ref.Get()) targets.push_back(&lift->transform());
  const size_t count = shown.ArrowDirections.size();
  // Too few targets means no arrows at all rather than some on wrong places. Surplus targets are
  // allowed and simply get none.
  if (count > 0 && targets.size() < count) {
    engine::Log::Error("Arrow Count " + std::to_string(count) + " != Hightlight Count " + std::to_string(targets.size()));
  } else if (count > 0) {
    engine::RectTransform& templ = shown.UseHand ? *hand : *arrow;
    arrowDirs.clear();
    for (size_t i = 0; i < count; ++i) {
      // Copies from an earlier call are reused; a slot whose object has been destroyed is filled
      // again.
      if (i >= arrowList.size() || !arrowList[i]) {
        engine::GameObject* copy = engine::Instantiate(templ.gameObject(), templ.gameObject().Parent(), false);
        copy->transform().SetLocalScale({1, 1, 1});
        if (i < arrowList.size()) arrowList[i] = copy->GetComponent<engine::RectTransform>();
        else arrowList.emplace_back(copy->GetComponent<engine::RectTransform>());
      }
      engine::RectTransform* made = arrowList[i].Get();
      if (!made) continue;
      made->gameObject().SetActive(true);
      const std::array<float, 2> offset = i < shown.ArrowOffsets.size() ? shown.ArrowOffsets[i] : std::array<float, 2>{0, 0};
      auto place = [&] {
        // The position is taken from the target first and the offset is added afterwards in the
        // parent's layout units, so an offset of {0, 40} puts the arrow 40 units above the target.
        made->SetPosition(targets[i]->Position());
        made->SetAnchoredPosition(made->AnchoredPosition() + engine::Vector2{offset[0], offset[1]});
      };
      // A hand has no direction; its entry only counts how many hands are wanted.
      if (shown.UseHand) {
        place();
        continue;
      }
      const ArrowStyle dir = shown.ArrowDirections[i];
      if (dir == ArrowStyle::None) continue;
      const std::string name = ArrowName(dir);
      const size_t split = name.find('_');
      // "up_right" gives "up" and plays the up animation; a name without an underscore is taken
      // whole.
      const std::string first = name.substr(0, split);
      place();
      // Skipped entries leave empty texts, so the indexes keep matching arrowList: None followed
      // by Left gives "" and "left". HideWithAnimation passes over the empty ones.
      if (arrowDirs.size() <= i) arrowDirs.resize(i + 1);
      arrowDirs[i] = first;
      if (split != std::string::npos)
        if (auto* image = made->gameObject().GetComponentInChildren<engine::Image>(true)) {
          image->SetSprite(std::string_view(kDiagonalArrow));
          // One sprite serves all four diagonals. Down_Left and Up_Right flip it sideways, the
          // other two use it as drawn.
          const bool mirrored = dir == ArrowStyle::Down_Left || dir == ArrowStyle::Up_Right;
          image->transform().SetLocalScale({mirrored ? -1.f : 1.f, 1, 1});
        }
      engine::Ref<MainIntroDialogBase> self(this);
      engine::Ref<engine::GameObject> target(&made->gameObject());
      // The appear clip plays once, and 0.1 seconds after it ends the standing clip follows.
      // Dialog and arrow are looked up again at each stage, as either may be gone by then.
      ComponentUtilExt::PlayObjectAnimation(this, &made->gameObject(), "intro_arrow_" + first + "_appear", [self, target, first] {
        MainIntroDialogBase* d = self.Get();
        if (!d) return;
        ComponentUtilExt::Delay(d, 0.1f, [self, target, first] {
          if (self.Get() && target.Get())
            ComponentUtilExt::PlayObjectAnimation(self.Get(), target.Get(), "intro_arrow_" + first, nullptr);
        });
      });
    }
    // Copies left over from a step with more arrows are hidden, not destroyed.
    for (size_t i = count; i < arrowList.size(); ++i)
      if (engine::RectTransform* extra = arrowList[i].Get()) extra->gameObject().SetActive(false);
  }
  // Only the copies are meant to show, so both templates are hidden, even when no copy was placed.
  arrow->gameObject().SetActive(false);
  if (hand) hand->gameObject().SetActive(false);
}

// --- text and mascot -------------------------------------------------------------------------------

void MainIntroDialogBase::InitContent(const VIntroStep& shown) {
  MainIntroViewBase* v = IntroView();
  engine::GameObject* content = v ? v->Content.Get() : nullptr;
  if (!content) return;
  if (engine::Canvas* canvas = content->GetComponentInParent<engine::Canvas>()) canvas->SetSortingLayerName("UI");
  auto* box = content->GetComponent<engine::RectTransform>();
  // Set from the step each time, so the mirroring below starts from the configured place and not
  // from an already mirrored one.
  if (box) box->SetAnchoredPosition({shown.ContentPosition[0], shown.ContentPosition[1]});
  if (engine::Text* text = v->ContentText.Get()) {
    // For the letter masks the letter itself fills the text, in capitals, and takes precedence
    // over parameters given by the caller: a MaskParam of "a" is shown as "A".
    const bool letterMask = shown.Mask == MaskType::Letter || shown.Mask == MaskType::ChooseLetter ||
                            shown.Mask == MaskType::ButterFlyLetter;
    if (letterMask && !shown.MaskParam.empty()) VLocalizeLabel::SetText(*text, shown.Content, Upper(shown.MaskParam));
    else if (!contentParams.empty()) VLocalizeLabel::SetTextFormats(*text, shown.Content, contentParams);
    else VLocalizeLabel::SetText(*text, shown.Content);
  }
  engine::GameObject* left = v->AssistLeft.Get();
  engine::GameObject* right = v->AssistRight.Get();
  if (!left || !right) return;
  VUIManager* ui = VUIManager::Instance();
  // This comes down to ReverseDogDir, or a HandType of 1 while Game_Dialog is open.
  const bool flip = (PrefsDefine::HandType.Value() == 1 || shown.ReverseDogDir) &&
                    ((ui && ui->FindDialogByName("Game_Dialog")) || shown.ReverseDogDir);
  // Unless HideDog is set, exactly one side shows: the right normally, the left when flipped.
  // LockDogDir swaps the two.
  left->SetActive(!shown.HideDog && flip != shown.LockDogDir);
  right->SetActive(!shown.HideDog && flip == shown.LockDogDir);
  auto* group = content->GetComponent<engine::VerticalLayoutGroup>();
  if (flip) {
    // A box configured at x = 120 moves to -120. ReverseDogDir turns only the mascot and leaves
    // the box in place.
    if (!shown.ReverseDogDir && box) box->SetAnchoredPosition({-box->AnchoredPosition().x, box->AnchoredPosition().y});
    // A LayoutOffset of 0 keeps the padding the layout already has.
    if (group && shown.LayoutOffset != 0) group->Padding().left = static_cast<float>(shown.LayoutOffset);
  } else if (group && shown.LayoutOffset != 0) {
    group->Padding().right = static_cast<float>(shown.LayoutOffset);
  }
}

// --- got-it, mask and closing ----------------------------------------------------------------------

void MainIntroDialogBase::BindGotItButton() {
  MainIntroViewBase* v = IntroView();
  engine::Button* button = v ? v->GotIt() : nullptr;
  // Binding again first drops the old listener, otherwise one tap would send the event twice. The
  // value -1 means nothing is bound.
  if (engine::Button* old = gotItBound.Get(); old && gotItListener >= 0) old->RemoveClickListener(gotItListener);
  gotItBound = button;
  gotItListener = -1;
  if (!button) return;
  // A step that ends some other way (a letter chosen, a target tapped) shows no got-it button to
  // point its hand at.
  button->gameObject().SetActive(!gotItHidden && step.FinishKind() == IntroTrigger::ClickIntroButton);
  // The tap only sends an event and leaves the dialog as it is; whoever hears it decides whether
  // the step ends.
  gotItListener = button->AddClickListener([] {
    if (VEventManager* bus = VEventManager::Instance()) bus->Send(VIntroEvents::GotItButtonClickEvent::Create());
  });
}

void MainIntroDialogBase::SetMaskVisible(bool visible) {
  // Stored before the animation, because the end of the closing animation reads it. If the mask is
  // shown again while it is closing, that late callback applies true and does not hide it.
  maskVisibleState = visible;
  MainIntroViewBase* v = IntroView();
  engine::GameObject* mask = v ? v->MaskLayer.Get() : nullptr;
  engine::GameObject* content = v ? v->Content.Get() : nullptr;
  if (visible) {
    if (mask) mask->SetActive(true);
    if (content) content->SetActive(true);
    PlayAnimation(OpenAnimationName());
  } else if (mask && mask->ActiveSelf()) {
    engine::Ref<MainIntroDialogBase> self(this);
    PlayAnimation(CloseAnimationName(), [self] {
      MainIntroDialogBase* d = self.Get();
      MainIntroViewBase* view = d ? d->IntroView() : nullptr;
      if (!view) return;
      if (engine::GameObject* m = view->MaskLayer.Get()) m->SetActive(d->maskVisibleState);
      if (engine::GameObject* c = view->Content.Get()) c->SetActive(d->maskVisibleState);
    });
  }
}

void MainIntroDialogBase::HideWithAnimation(std::function<void()> onFinish, bool) {
  // Unbound first, so a tap during the closing animation sends nothing.
  if (engine::Button* old = gotItBound.Get(); old && gotItListener >= 0) old->RemoveClickListener(gotItListener);
  gotItListener = -1;
  engine::Ref<MainIntroDialogBase> self(this);
  // Borrowed objects go back before the caller hears of the end, since it may open the next step
  // at once. The caller is told even if the dialog no longer exists.
  auto finish = [self, onFinish = std::move(onFinish)] {
    if (MainIntroDialogBase* d = self.Get()) d->Reset();
    if (onFinish) onFinish();
  };
  if (!showAnimation) {
    UpdateBanner();
    SetDisplayStatus(2);
    OnDisappearFinished();
    // Must come before Destroy, or the objects still borrowed under TempRoot would be destroyed
    // with the guide.
    finish();
    engine::Destroy(&gameObject());
    return;
  }
  MainIntroViewBase* v = IntroView();
  if (engine::Image* image = maskImage.Get()) {
    // Only the alpha goes to 0, so the dimming fades without changing its tint.
    const engine::Color c = image->GetColor();
    engine::Tweens::Color(*image, {c.r, c.g, c.b, 0}, v ? v->CloseAnimLength() : 0);
  }
  // Hands play no closing clip. The loop stops at the shorter list, because arrowDirs can hold
  // fewer entries than there are copies.
  if (!step.UseHand)
    for (size_t i = 0; i < arrowList.size() && i < arrowDirs.size(); ++i) {
      engine::RectTransform* made = arrowList[i].Get();
      if (!made || arrowDirs[i].empty()) continue;
      engine::Ref<engine::GameObject> target(&made->gameObject());
      ComponentUtilExt::PlayObjectAnimation(this, &made->gameObject(), "intro_arrow_" + arrowDirs[i] + "_disappear",
                                            [target] {
                                              if (engine::GameObject* t = target.Get()) t->SetActive(false);
                                            });
    }
  // Reset travels along inside finish, so the highlights stay lifted until the base class reports
  // the end.
  VGameDialogBase::HideWithAnimation(std::move(finish), true);
}

// --- the overlay stack -----------------------------------------------------------------------------
std::string IIntroGuides::DialogName(IntroType type) {
  // The two animation types share one dialog. An unknown type gives an empty name, which Open
  // takes as a failure.
  switch (type) {
    case IntroType::ClickButton: return "Main_Guide_Dialog";
    case IntroType::ClickATarget: return "Main_Guide_No_Button_Dialog";
    case IntroType::ClickATarget1: return "Main_Guide_No_Button_Dialog_1";
    case IntroType::AnimationTarget:
    case IntroType::AnimationButton: return "Main_Guide_Ani_Dialog";
  }
  return {};
}

// Null when there is no stack, the type has no dialog name, the name has no registered class, or
// the opened dialog is not a guide; the caller has to handle it.
MainIntroDialogBase* StackIntroGuides::Open(IntroType type) {
  VUIManager* ui = VUIManager::Instance();
  const std::string name = DialogName(type);
  if (!ui || name.empty()) return nullptr;
  const DialogClass* dialogClass = UINames::Get(name);
  if (!dialogClass) return nullptr;
  return dynamic_cast<MainIntroDialogBase*>(ui->PushOverlayDialog(name, dialogClass));
}

void StackIntroGuides::Close(MainIntroDialogBase& dialog, std::function<void()> onClosed) {
  // Without a stack nothing is closed and onClosed is not called.
  if (VUIManager* ui = VUIManager::Instance()) ui->PopDialog(&dialog, std::move(onClosed));
}
