// The map screen's decoration talk bubble with its filters and idle countdown, and the level-intro
// finger that points a new player at the level's group point or at the focus button leading to it.
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/routine/routine.h"
#include "engine/world/box_collider_2d.h"
#include "foundation/clock/time_utils.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/routine_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localize_label.h"
#include "levelmap/dialogs/main_level_map_access.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/map/map_unlock_object.h"
#include "levelmap/map/v_idle_trigger.h"
#include "ui/stack/ui_events.h"
#include "ui/stack/ui_manager.h"

namespace {

// Used twice: as the delay before CloseTalk runs, and inside CloseTalk as the age a bubble must
// have reached to be closed. Both uses have to stay equal, or a bubble's own timer would find it
// too young and leave it open.
constexpr float kTalkSeconds = 3;
constexpr float kFingerDelay = 2;

// Can be null, so each caller brings its own fallback: the trigger keeps its duration, the talk
// cooldown becomes 0 and the finger guide does not start.
VTableGameConfig::EntryPtr Config() { return VTableUtil::GameConfig(); }
int64_t Now() { return KivSDK::TimeUtils::LocalTimestamp(); }
using map_screen::Map;
using map_screen::PlayerLevel;

}  // namespace

void MainLevelMapDialog::InitDecorations() {
  // Talk requests arrive as events, so the idle trigger in this dialog and other senders pass
  // through the same filters in OnShowDecorationTalk.
  GetEventComp()->Listen<LevelMapEvents::ShowDecorationTalk>(
      [this](LevelMapEvents::ShowDecorationTalk& e) { OnShowDecorationTalk(e); });
  GetEventComp()->Listen<VUIEvents::DialogWillPop>([this](VUIEvents::DialogWillPop&) { ResetIdleTrigger(); });
  MainLevelMapView* v = View();
  if (!v) return;
  if (engine::RectTransform* root = v->talkRoot.Get()) root->gameObject().SetActive(false);
  // Reuses a trigger already on the view's object and adds one only when there is none, so a
  // single countdown drives the idle talk.
  VIdleTrigger* trigger = v->gameObject().GetComponent<VIdleTrigger>();
  if (!trigger) trigger = v->gameObject().AddComponent<VIdleTrigger>();
  VTableGameConfig::EntryPtr config = Config();
  trigger->Duration = config ? static_cast<float>(config->DecorationOtherTalkTime) : trigger->Duration;
  trigger->Unlock = true;
  // The callback outlives this call, so it holds a Ref and looks the dialog up when it fires
  // instead of capturing a bare pointer.
  engine::Ref<MainLevelMapDialog> self(this);
  trigger->OnFired = [self] {
    if (MainLevelMapDialog* me = self.Get()) me->OnIdleToLong();
  };
  idleTrigger = trigger;
}

void MainLevelMapDialog::ResetIdleTrigger() {
  if (VIdleTrigger* trigger = idleTrigger.Get()) trigger->Reset();
}

// Runs when the idle countdown ends. It sends an automatic request for a decoration now on screen;
// with no map the talker is null, and the handler drops the request.
void MainLevelMapDialog::OnIdleToLong() {
  LevelMapManager* map = Map();
  GetEventComp()->Send(LevelMapEvents::ShowDecorationTalk::Create(
      map ? map->FindTalkDecosInScreen() : nullptr, true,
      DailyChallengeWaiting() ? TalkState::talk_other_challenge : TalkState::talk_other));
}

void MainLevelMapDialog::OnShowDecorationTalk(LevelMapEvents::ShowDecorationTalk& request) {
  MapUnlockObject* talker = request.talker;
  if (!talker) {
    engine::Log::Info("[MainLevelMapDialog-decoration]cant find the talker");
    return;
  }
  if (talker->IsTakingReward) {
    engine::Log::Info("[MainLevelMapDialog-decoration] is taking reward");
    return;
  }
  const bool intro = request.state == TalkState::talk_intro;
  // Only automatic requests pass these filters; others go straight to ShowTalk. An intro talk gets
  // past disabled touch and a waiting reward, but not past feeding, another dialog on top or the
  // cooldown. Most refusals restart the idle countdown so that the talk is tried again later.
  if (request.automatic) {
    if (!GetTouchEnabled() && !intro) return;
    const bool rewardWaits = talker->Info && talker->Info->HaveReward() && !intro;
    if (rewardWaits || Ports::Aquarium().IsFeeding()) return ResetIdleTrigger();
    VUIManager* ui = VUIManager::Instance();
    VGameDialogBase* top = ui ? ui->GetTop() : nullptr;
    if (top && top->DialogName() != kAssetName) return ResetIdleTrigger();
    VTableGameConfig::EntryPtr config = Config();
    // The comparison includes equality: with a cooldown of 30, a difference of 30 is still refused
    // and 31 passes. Without a config the stamp must differ by at least 1.
    if (Now() - dialogTimeStamp <= (config ? config->DecorationOutoTalkCd : 0)) return ResetIdleTrigger();
  }
  // Stamped for requested talks as well as automatic ones, so a talk the player asked for also
  // holds back the next automatic one.
  dialogTimeStamp = Now();
  ShowTalk(talker, request.automatic, request.state);
}

void MainLevelMapDialog::ShowTalk(MapUnlockObject* talker, bool automatic, TalkState state) {
  MainLevelMapView* v = View();
  engine::RectTransform* root = v ? v->talkRoot.Get() : nullptr;
  if (!talker || !root) return;
  timeStamp = Now();
  // The order from here matters. UpdateTalkSide needs currentTalker and sets talkOffset and
  // isShowLeft; UpdateTalkRootPosition uses that offset and returns early unless the root is
  // active; the clip is then chosen by isShowLeft.
  currentTalker = talker;
  root->gameObject().SetActive(true);
  UpdateTalkSide();
  UpdateTalkRootPosition();
  ComponentUtilExt::PlayObjectAnimation(this, &root->gameObject(),
                                        isShowLeft ? "speech_bubble_R_appear" : "speech_bubble_L_appear", nullptr);
  if (talker->Info)
    if (engine::Component* label = v->talkContent.Get())
      VLocalizeLabel::SetText(*label, talker->Info->GetTalkContent(automatic, state));
  engine::Ref<MainLevelMapDialog> self(this);
  RoutineExtensions::DoDelay([self] {
    if (MainLevelMapDialog* me = self.Get()) me->CloseTalk();
  }, kTalkSeconds);
}

// Every talk starts its own timer and none is cancelled. With talks stamped 10 and 12, the first
// timer fires at 13, finds 13 - 12 = 1 and leaves the bubble alone; the second fires at 15, finds
// 3 and closes it.
void MainLevelMapDialog::CloseTalk() {
  // A newer talk opened meanwhile closes itself later.
  if (Now() - timeStamp < static_cast<int64_t>(kTalkSeconds)) return;
  MainLevelMapView* v = View();
  engine::RectTransform* root = v ? v->talkRoot.Get() : nullptr;
  if (!root) return;
  engine::Ref<MainLevelMapDialog> self(this);
  engine::Ref<engine::RectTransform> held(root);
  ComponentUtilExt::PlayObjectAnimation(
      this, &root->gameObject(), isShowLeft ? "speech_bubble_R_disappear" : "speech_bubble_L_disappear",
      [self, held] {
        // Hidden only when the clip has ended. The talker is kept until then too, so the bubble
        // can still follow it while it fades, and the idle countdown starts again from this point.
        if (engine::RectTransform* r = held.Get()) r->gameObject().SetActive(false);
        if (MainLevelMapDialog* me = self.Get()) {
          me->currentTalker = nullptr;
          me->ResetIdleTrigger();
        }
      });
}

void MainLevelMapDialog::UpdateTalkSide() {
  MainLevelMapView* v = View();
  MapUnlockObject* talker = currentTalker.Get();
  LevelMapManager* map = Map();
  engine::RectTransform* root = v ? v->talkRoot.Get() : nullptr;
  if (!talker || !root || !map) return;
  VUIManager* ui = VUIManager::Instance();
  const float ppu = ui ? ui->ReferencePixelsPerUnit() : 100.f;
  const engine::BoxCollider2D* box = talker->gameObject().GetComponent<engine::BoxCollider2D>();
  const float halfBox = box ? box->WorldBounds().width / 2 : 0.f;
  // Places the bubble beside the talker, edge to edge, in dialog units. With 100 pixels per unit,
  // a box 2 units wide and a bubble 300 wide, the offset is 100 * 1 + 150 = 250.
  offsetX = ppu * halfBox + root->GetRect().width / 2;
  const float d = map->GetObjectDistanceToScreenCenter(talker->transform());
  // A talker beyond about a sixth of the half screen length gets its bubble on the left; the rest,
  // including those with a negative distance, get it on the right. With a half length of 6 the
  // limit is about 1. The arrow shown is on the bubble's side facing the talker.
  isShowLeft = d > map->HalfScreenLength() * 0.1666f;
  talkOffset = {isShowLeft ? -offsetX : offsetX, 0};
  if (engine::GameObject* left = v->leftArrow.Get()) left->SetActive(!isShowLeft);
  if (engine::GameObject* right = v->rightArrow.Get()) right->SetActive(isShowLeft);
}

void MainLevelMapDialog::UpdateTalkRootPosition() {
  MainLevelMapView* v = View();
  MapUnlockObject* talker = currentTalker.Get();
  engine::RectTransform* root = v ? v->talkRoot.Get() : nullptr;
  if (!talker || !root || !root->gameObject().ActiveSelf()) return;
  const engine::Transform* anchor = talker->TalkAnchor();
  engine::Vector2 local;
  if (ScreenToDialogLocal((anchor ? *anchor : talker->transform()).Position(), local))
    root->SetLocalPosition({local.x + talkOffset.x, local.y + talkOffset.y, 0});
}

// A missing UI manager counts as disabled, while a missing map does not.
bool MainLevelMapDialog::DisabledFingerIntro() const {
  VUIManager* ui = VUIManager::Instance();
  LevelMapManager* map = Map();
  return _userInput || !ui || ui->GetTop() != this || (map && map->DoingSomething()) ||
         Ports::Tutorial().IsRuning() || !GetTouchEnabled();
}

void MainLevelMapDialog::MoveFingerOnto(const engine::Transform& target) {
  MainLevelMapView* v = View();
  engine::GameObject* finger = v ? v->levelIntroFinger.Get() : nullptr;
  if (!finger) return;
  const engine::Vector3 local = transform().InverseTransformPoint(target.Position());
  finger->transform().SetLocalPosition({local.x, local.y, 0});
}

void MainLevelMapDialog::ShowFingerOn(engine::Transform* target, bool mirrored) {
  MainLevelMapView* v = View();
  engine::GameObject* finger = v ? v->levelIntroFinger.Get() : nullptr;
  if (!finger || !target) return;
  // Remembered so that StepLevelIntro can keep the finger on the target in later frames as the map
  // moves.
  _bindingTarget = target;
  finger->SetActive(true);
  finger->transform().SetLocalEulerAngles({0, mirrored ? 180.f : 0.f, 0});
  MoveFingerOnto(*target);
}

void MainLevelMapDialog::StartLevelIntro() { StartRoutine(CheckLevelIntro(engine::Ref<MainLevelMapDialog>(this))); }

engine::Routine MainLevelMapDialog::CheckLevelIntro(engine::Ref<MainLevelMapDialog> self) {
  VTableGameConfig::EntryPtr config = Config();
  // Players above the configured level never start the loop; the level is read once, so a level
  // gained later does not end it.
  if (!config || PlayerLevel() > config->GuideGotoLevel) co_return;
  bool skipTest = false;
  while (true) {
    co_await engine::NextFrame{};
    MainLevelMapDialog* me = self.Get();
    if (!me) co_return;
    if (!skipTest && me->DisabledFingerIntro()) {
      // While the guide stays disabled, test and step take turns frame by frame. The timer gains
      // one frame's time in the step and loses it at the next test, so it does not build up to the
      // delay.
      me->_levelIntroTimer = 0;
      skipTest = true;  // the next frame's step runs without the test
      continue;
    }
    skipTest = false;
    me->StepLevelIntro();
  }
}

void MainLevelMapDialog::StepLevelIntro() {
  MainLevelMapView* v = View();
  engine::GameObject* finger = v ? v->levelIntroFinger.Get() : nullptr;
  if (!finger) return;
  // A finger already showing only follows its target. If the target is gone, the code below picks
  // a new one.
  if (finger->ActiveSelf() && _bindingTarget.Get()) return MoveFingerOnto(*_bindingTarget.Get());
  LevelMapManager* map = Map();
  VUIManager* ui = VUIManager::Instance();
  engine::Canvas* canvas = ui ? ui->rootCanvas() : nullptr;
  engine::RectTransform* rect = rectTransform();
  engine::Transform* point = map ? map->GetLevelTransform(PlayerLevel()) : nullptr;
  const float dt = engine::Time::DeltaTime();
  // The level's own point comes first; the focus buttons are considered only when it lies outside
  // the dialog's rectangle or cannot be found.
  if (point && canvas && rect && canvas->RectangleContainsScreenPoint(*rect, canvas->WorldToScreenPoint(point->Position()))) {
    _levelIntroTimer += dt;
    if (_levelIntroTimer > kFingerDelay) {
      ShowFingerOn(point, false);
      _levelIntroTimer = 0;
    }
    return;
  }
  auto usable = [](engine::Button* b) { return b && b->gameObject().ActiveInHierarchy() && b->IsInteractable(); };
  engine::Button* left = v->focusLeftButton.Get();
  engine::Button* right = v->focusRightButton.Get();
  if (!usable(left) && !usable(right)) return;
  // The same timer serves both targets, so time spent with the point in view counts towards the
  // finger on a button.
  _levelIntroTimer += dt;
  if (_levelIntroTimer <= kFingerDelay) return;
  // Left wins when both buttons are usable. The finger is mirrored only for the right one.
  const bool onLeft = usable(left);
  engine::Button* button = onLeft ? left : right;
  engine::GameObject* mask = button->gameObject().Find(onLeft ? "focus_left_button/mask" : "focus_right_button/mask");
  ShowFingerOn(mask ? &mask->transform() : &button->transform(), !onLeft);
  _levelIntroTimer = 0;
}
