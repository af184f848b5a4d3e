/*
 * Runs the level map screen: drags and taps go to the map, and a tapped point becomes a game, a
 * chest or an album bubble. Init wires the listeners and comes before DialogInitFinish, which
 * turns touch on. Two members steer visibility: _displayStatus follows the pop-up run (0 none yet,
 * 1 under way, 2 done, 3 leaving for a puzzle), and _appeared tells whether the screen counts as
 * shown. OnUpdate keeps the bubbles and buttons in step with the map scrolling beneath. Callbacks
 * that can outlive the dialog hold an engine::Ref and test it first.
 */
#include "levelmap/dialogs/main_level_map_dialog.h"

#include "daily/reward/main_reward_dialog.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/input.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localize_label.h"
#include "levelmap/dialogs/main_level_map_access.h"
#include "levelmap/level_map_events.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/level_group_item.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_node_views.h"
#include "levelmap/map/map_unlock_object.h"
#include "ui/common/dialog_helpers.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "ui/common/message_dialog.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/render_texture_manager.h"
#include "ui/widgets/touch_widgets.h"

namespace {

using map_screen::Logic;
using map_screen::Map;
using map_screen::PlayerLevel;
using map_screen::Record;

// The search starts at the object itself and climbs, so the nearest match wins. A null object, or
// no match up to the root, gives null.
template <class C>
C* FindInParents(engine::GameObject* object) {
  for (engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent())
    if (C* c = t->gameObject().GetComponent<C>()) return c;
  return nullptr;
}

}  // namespace

// The base class visits its fields first, then each widget is paired with its name. A widget added
// to the view needs its own line here to be visited.
void MainLevelMapView::VisitFields(engine::Fields& f) {
  DialogViewBase::VisitFields(f);
  f.Value("touchArea", touchArea);
  f.Value("nextChapterButton", nextChapterButton);
  f.Value("prevChapterButton", prevChapterButton);
  f.Value("focusLeftButton", focusLeftButton);
  f.Value("focusRightButton", focusRightButton);
  f.Value("photoRight", photoRight);
  f.Value("photoLeft", photoLeft);
  f.Value("Tips", Tips);
  f.Value("levelIntroFinger", levelIntroFinger);
  f.Value("textPlayLevel", textPlayLevel);
  f.Value("masterLevelIcon", masterLevelIcon);
  f.Value("btnDailyChanllenge", btnDailyChanllenge);
  f.Value("btnSetting", btnSetting);
  f.Value("btnFeed", btnFeed);
  f.Value("btnVideo", btnVideo);
  f.Value("beginnerPackEntry", beginnerPackEntry);
  f.Value("decoRewardButton", decoRewardButton);
  f.Value("handbookButton", handbookButton);
  f.Value("handbookNew", handbookNew);
  f.Value("talkRoot", talkRoot);
  f.Value("talkContent", talkContent);
  f.Value("leftArrow", leftArrow);
  f.Value("rightArrow", rightArrow);
  f.Value("albumRoot", albumRoot);
  f.Value("bubble1", bubble1);
  f.Value("albumIcon1", albumIcon1);
  f.Value("albumFishIcon", albumFishIcon);
  f.Value("albumText1", albumText1);
  f.Value("arrow1Up", arrow1Up);
  f.Value("arrow1Down", arrow1Down);
  f.Value("bubble2", bubble2);
  f.Value("albumText2", albumText2);
  f.Value("arrow2Up", arrow2Up);
  f.Value("arrow2Down", arrow2Down);
  f.Value("btnLevel", btnLevel);
  f.Value("levelArrow", levelArrow);
  f.Value("feedArrow", feedArrow);
  f.Value("btnChest", btnChest);
}

void MainLevelVideoChestView::VisitFields(engine::Fields& f) {
  DialogViewBase::VisitFields(f);
  f.Value("chests", chests);
  f.Value("btnWatch", btnWatch);
  f.Value("btnGiveUp", btnGiveUp);
}

// --- screen flow ---------------------------------------------------------------------------------

void MainLevelMapDialog::Init(ChapterInfo* chapter, const std::string& place, std::function<void()> onAppear) {
  currentChapter = chapter;
  fromPlace = place;
  onAppearFinish = std::move(onAppear);
  MainLevelMapView* v = View();
  if (!v) return;
  if (engine::GameObject* area = v->touchArea.Get()) {
    // A handler already on the area is reused; one is added only when it is missing.
    UIDragHandler* drag = area->GetComponent<UIDragHandler>();
    if (!drag) drag = area->AddComponent<UIDragHandler>();
    engine::Ref<MainLevelMapDialog> self(this);
    // Wraps a member function so that the dialog is looked up through the Ref at each event. An
    // event that arrives after the dialog is gone is dropped instead of calling into a dead
    // object.
    auto forward = [self](void (MainLevelMapDialog::*handler)(engine::PointerEventData&)) {
      return [self, handler](engine::PointerEventData& e) {
        if (MainLevelMapDialog* d = self.Get()) (d->*handler)(e);
      };
    };
    drag->OnDragBegan.Subscribe(forward(&MainLevelMapDialog::OnTouchBegan));
    drag->OnDragMoved.Subscribe(forward(&MainLevelMapDialog::OnTouchMoved));
    drag->OnDragEnded.Subscribe(forward(&MainLevelMapDialog::OnTouchEnded));
    drag->OnClicked.Subscribe(forward(&MainLevelMapDialog::OnClicked));
  }
  InitMapUI();
  VGameEventComponent* events = GetEventComp();
  // Only status 0 moves to 1, so a run that starts after status 2 or 3 leaves the status as it is.
  events->Listen<GameEvents::TriggerPopup>([this](GameEvents::TriggerPopup&) {
    if (_displayStatus == 0) _displayStatus = 1;
  });
  events->Listen<GameEvents::TriggerPopupDone>([this](GameEvents::TriggerPopupDone&) {
    // Leaving for a puzzle is final: a late end of the pop-up run must neither show the map again
    // nor overwrite status 3.
    if (_displayStatus == 3) return;
    // The opening clip is needed only if a run was under way and the screen is not up yet. From
    // status 0 the status goes straight to 2 with no clip.
    if (_displayStatus == 1 && !_appeared) ShowDialog();
    _displayStatus = 2;
  });
  events->Listen<GameEvents::WillSwitchToPuzzleGame>([this](GameEvents::WillSwitchToPuzzleGame&) { _displayStatus = 3; });
  SetShown(v->levelIntroFinger, false);
  InitButtons();
  InitDecorations();
}

void MainLevelMapDialog::DialogInitFinish() {
  SetTouchEnabled(true);
  StartLevelIntro();
}

void MainLevelMapDialog::UnlockChapter(std::function<void()> onFinish) {
  if (ChapterButton* next = nextButton.Get()) {
    next->TryToUnlock(std::move(onFinish));
    return;
  }
  if (onFinish) onFinish();
}

// --- touch ---------------------------------------------------------------------------------------

void MainLevelMapDialog::OnTouchBegan(engine::PointerEventData& e) {
  if (LevelMapManager* map = Map()) map->TouchBegan(e);
}

void MainLevelMapDialog::OnTouchMoved(engine::PointerEventData& e) {
  if (LevelMapManager* map = Map()) map->TouchMoved(e);
}

void MainLevelMapDialog::OnTouchEnded(engine::PointerEventData& e) {
  if (LevelMapManager* map = Map()) map->TouchEnded(e);
}

void MainLevelMapDialog::OnClicked(engine::PointerEventData& e) {
  LevelMapManager* map = Map();
  // The map decides what was hit. A tap on nothing, or without a map, goes to the fish and closes
  // the album bubble.
  engine::GameObject* hit = map ? map->OnClick(e) : nullptr;
  if (!hit) {
    PokeFish(e);
    HideAlbum();
    return;
  }
  // Level points are handled before the HideAlbum below because ClickLevelPoint decides about the
  // bubble itself: a locked chest may open it, and hiding it here would start the closing clip
  // first.
  if (auto* item = hit->GetComponent<LevelGroupItem>()) {
    ClickLevelPoint(*item);
    return;
  }
  HideAlbum();
  if (auto* soon = hit->GetComponent<CommingSoonView>()) {
    Prompt("TID_CODE_LEVELS_COMING_SOON");
    soon->Click();
    return;
  }
  // The hit object may be a part of a decoration, so its parents are searched as well.
  if (auto* deco = FindInParents<MapUnlockObject>(hit)) {
    deco->Click(nullptr, "");
    return;
  }
  PokeFish(e);
}

void MainLevelMapDialog::PokeFish(const engine::PointerEventData& e) { Ports::Aquarium().OnClick(e.position); }

// --- taps ----------------------------------------------------------------------------------------

void MainLevelMapDialog::ClickLevelPoint(LevelGroupItem& item) {
  GroupInfo* group = item.GroupInfo_();
  if (!group) return;
  // A reward group has four outcomes: a missing or taken chest only closes the bubble, an unlocked
  // one opens, a locked one with IsUnlockLevel shows the album, and any other locked one prompts.
  // Without a record the chest counts as not taken.
  if (group->IsRewardLevel()) {
    const LevelInfo* chest = group->RewardLevel();
    UserData* record = Record();
    if (!chest || (record && record->IsSectionRewardTaken(chest->LevelId))) {
      HideAlbum();
      return;
    }
    PlayClip(&item.gameObject(), kClickClip, nullptr);
    if (group->State() != GroupState::LOCKED) {
      OpenChest(item, *chest);
      return;
    }
    if (group->IsUnlockLevel()) {
      ShowAlbum(item);
      return;
    }
    Prompt("TID_CODE_SECTION_REWARD_NO");
    HideAlbum();
    return;
  }
  HideAlbum();
  PlayClip(&item.gameObject(), kClickClip, nullptr);
  if (group->State() != GroupState::LOCKED) EnterGame(*group, "level_btn");
  else Prompt("TID_CODE_GROUP_FAULT");
}

// The order matters: the arguments are built, the dialog is pushed, the chest is marked as taken,
// and then the dialog is initialized. If the push fails, the method returns before the mark, so
// the chest can be tapped again.
void MainLevelMapDialog::OpenChest(LevelGroupItem& item, const LevelInfo& chest) {
  auto args = std::make_shared<GenericRewardArgs>();
  args->titleTID = "TID_CODE_REWARD_SECTION_TITLE";
  args->reason = "section";
  args->entry = GenericRewardArgs::EEntry::level;
  args->isRewardPro = chest.IsRewardPro();
  args->AppendReward(VTableUtil::GetItemTypeById(chest.BoosterId()), chest.BoosterNum());
  const int chestId = chest.LevelId;
  const LevelInfo* chestRef = &chest;  // journey records live as long as the journey
  // Captures just the chest's id by value, so it does not depend on this dialog still being there.
  args->onCollect = [chestId] {
    VEventManager::GlobalSend(LevelMapEvents::RefreshLevel::Create(chestId));
    Ports::Tutorial().TriggerIntro(IntroTrigger::TakeSectionReward);
  };
  engine::Ref<MainLevelMapDialog> self(this);
  // The map moves on from here, once the reward dialog has closed; if this dialog is gone by then,
  // nothing follows.
  args->onCloseFinished = [self, chestRef] {
    if (MainLevelMapDialog* d = self.Get()) d->AfterChestClosed(*chestRef);
  };
  VUIManager* ui = VUIManager::Instance();
  auto* dialog = ui ? ui->PushDialog<MainRewardDialog>(MainRewardDialog::kAssetName,
                                                       args->isRewardPro ? "Main_Reward_appear_box02"
                                                                         : "Main_Reward_appear_box03")
                    : nullptr;
  if (!dialog) {
    engine::Log::Error("[MainLevelMapDialog] the reward dialog does not open; the chest stays closed");
    return;
  }
  // Taken as soon as its dialog is up: the dialog grants the reward as it opens, so a kill before the
  // collect must not leave the chest to pay again.
  if (UserData* record = Record()) record->SetSectionRewardTaken(chestId);
  dialog->Initialize(args);
  dialog->PlayRewardComeAni(&item.transform());
}

// Works in two stages: the finishing intro is triggered first, and the map advances only in the
// callback handed to AfterRuningIntro, so the path or chapter change does not run into a tutorial
// step.
void MainLevelMapDialog::AfterChestClosed(const LevelInfo& chest) {
  Ports::Tutorial().TriggerIntro(IntroTrigger::TakeSectionRewardFinished);
  engine::Ref<MainLevelMapDialog> self(this);
  const LevelInfo* chestRef = &chest;
  Ports::Tutorial().AfterRuningIntro(this, [self, chestRef] {
    MainLevelMapDialog* d = self.Get();
    LevelMapLogic* logic = Logic();
    // Goes on only if the level right after the chest is the player's last level. With an EndLevel
    // of 20, LastLevel must be 21; a chest opened late, with LastLevel at 25, leaves the map where
    // it is.
    if (!d || !logic || chestRef->EndLevel() + 1 != logic->LastLevel()) return;
    // A chapter's last chest ends the chapter, whichever chapter it is.
    if (logic->IsChpaterEnd(chestRef->LevelId) || logic->IsChpaterEnd(chestRef->EndLevel())) {
      // The switch is sent from UnlockChapter's callback, so it follows the unlock clip, or comes
      // at once when there is no next-chapter button.
      d->UnlockChapter([] {
        VEventManager::GlobalSend(GameEvents::SwitchToLevelMap::Create(PlayerLevel(), false, "Game_Clear_Dialog"));
      });
      return;
    }
    if (LevelMapManager* map = Map()) {
      // The path grows first and its callback moves the map. Map and logic are fetched again there
      // because either may have gone in the meantime.
      map->IncreasePath(chestRef->EndLevel() + 1, [] {
        LevelMapManager* m = Map();
        LevelMapLogic* l = Logic();
        if (m && l) m->MoveToLevel(l->LastLevel(), nullptr);
      });
    }
  });
}

void MainLevelMapDialog::EnterGame(const GroupInfo& group, const std::string& reason) {
  // The master level skips the pre-level dialog and asks for the id one past the highest in the
  // tables: with a MaxLevelID of 300 it sends 301.
  if (group.IsMasterLevel()) {
    GetEventComp()->Send(GameEvents::SwitchToPuzzleGame::Create(VTableUtil::MaxLevelID() + 1, kAssetName));
    return;
  }
  VUIManager* ui = VUIManager::Instance();
  auto* pre = ui ? ui->PushDialog<MainPreGameDialog>(MainPreGameDialog::AssetName) : nullptr;
  if (!pre) {
    engine::Log::Error("[MainLevelMapDialog] the pre-level dialog does not open");
    return;
  }
  // The callback captures nothing and fetches the map anew, so it works even if this dialog has
  // gone. Without a map the request carries a null instead of the decorations in view.
  pre->Initialize(group, reason, [] {
    LevelMapManager* map = Map();
    const TalkState state = DailyChallengeWaiting() ? TalkState::talk_close_pre_challenge : TalkState::talk_close_pre;
    VEventManager::GlobalSend(
        LevelMapEvents::ShowDecorationTalk::Create(map ? map->FindTalkDecosInScreen() : nullptr, true, state));
  });
}

bool MainLevelMapDialog::DailyChallengeWaiting() {
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  UserData* record = Record();
  // Missing config or record counts as not waiting. The unlock level itself is included: with
  // DailyUnlockLevel 20, level 19 stops here and level 20 goes on to the day check.
  if (!config || !record || record->Level() < config->DailyUnlockLevel) return false;
  using namespace std::chrono;
  const std::tm now = VTableUtil::DailyChallengeNow(static_cast<std::time_t>(record->LocalTimestamp()));
  // std::tm counts years from 1900 and months from 0, so a tm_year of 124 and a tm_mon of 2 become
  // year 2024, month 3. The time of day is dropped, so every moment of one day leads to the same
  // day id.
  const local_days today{year{now.tm_year + 1900} / (now.tm_mon + 1) / now.tm_mday};
  return !Ports::Daily().IsDailyChallengePassed(UserData::DateToDayId(local_seconds{today}));
}

void MainLevelMapDialog::Prompt(const std::string& textId) {
  GetEventComp()->Send(GameEvents::PromptShowText::Create(textId));
}

void MainLevelMapDialog::PlayClip(engine::GameObject* object, const std::string& clip, std::function<void()> then) {
  ComponentUtilExt::PlayObjectAnimation(this, object, clip, std::move(then));
}

// --- album bubble --------------------------------------------------------------------------------

LevelGroupItem* MainLevelMapDialog::AlbumItem() const { return currentLevelItem.Get(); }

// Previews what the level after this group brings: a group ending at 20 looks up level 21. The
// first handbook decoration and the first fish are sought, and the fish wins if both exist. With
// neither, the second bubble shows a plain unlock text.
void MainLevelMapDialog::ShowAlbum(LevelGroupItem& item) {
  MainLevelMapView* v = View();
  GroupInfo* group = item.GroupInfo_();
  LevelMapLogic* logic = Logic();
  if (!v || !group || !logic) return;
  SetShown(v->albumRoot, true);
  // Must be set before UpdateAlbumSide, which measures this item. UpdateAlbumRootPosition then
  // uses it to follow the item.
  currentLevelItem = &item;
  const int next = group->EndLevel() + 1;
  DecorationInfo* deco = nullptr;
  if (const auto* decos = logic->GetDecorationByLevel(next))
    for (DecorationInfo* d : *decos)
      if (d && d->IsHandbook()) {
        deco = d;
        break;
      }
  FishInfo* fish = nullptr;
  if (const auto* fishes = logic->GetFishInfoByLevel(next); fishes && !fishes->empty()) fish = fishes->front();
  const bool empty = !deco && !fish;
  UpdateAlbumSide(empty);
  if (!empty) {
    SetShown(v->bubble1, true);
    SetShown(v->bubble2, false);
    std::string textId;
    if (fish) {
      SetShown(v->albumIcon1, false);
      SetShown(v->albumFishIcon, true);
      const std::string name = fish->entry ? fish->entry->Icon : std::string();
      engine::GameObject* copy = name.empty() ? nullptr : engine::Engine::Current().GetResources().Instantiate(name);
      if (!copy) {
        engine::Log::Error("cannot load fish:" + name);
        return;
      }
      // Kept so that HideAlbum or OnDestroyed can take the copy out of RenderTextureManager again.
      fishIconObject = copy;
      if (engine::RawImage* raw = v->albumFishIcon.Get()) {
        engine::RectTransform* rt = dynamic_cast<engine::RectTransform*>(&raw->transform());
        const engine::Vector2 size = rt ? rt->Size() : engine::Vector2{100, 100};
        // The texture is twice the widget's size in each direction: the fallback of 100 by 100
        // gives 200 by 200.
        if (auto texture = RenderTextureManager::AddRenderObject(copy, static_cast<int>(size.x * 2),
                                                                 static_cast<int>(size.y * 2), {}, {}, 10))
          raw->SetTexture(texture->GetTexture());
      }
      textId = "TID_UI_FISH_UNLOCK_TIP";
    } else {
      SetShown(v->albumIcon1, true);
      SetShown(v->albumFishIcon, false);
      if (engine::Image* icon = v->albumIcon1.Get()) {
        icon->SetSprite(deco->decorationConfig->Icon);
        // Follows SetSprite because the native size comes from the sprite just set.
        icon->SetNativeSize();
      }
      textId = "TID_UI_DECORATION_UNLOCK_TIP";
    }
    if (engine::Text* t = v->albumText1.Get()) VLocalizeLabel::SetText(*t, textId);
  } else {
    SetShown(v->bubble1, false);
    SetShown(v->bubble2, true);
    if (engine::Text* t = v->albumText2.Get()) VLocalizeLabel::SetText(*t, "TID_CODE_GROUP_MAP_UNLOCK");
  }
  PlayClip(v->albumRoot ? &v->albumRoot->gameObject() : nullptr, kAlbumAppear, nullptr);
}

void MainLevelMapDialog::UpdateAlbumSide(bool empty) {
  MainLevelMapView* v = View();
  LevelMapManager* map = Map();
  LevelGroupItem* item = currentLevelItem.Get();
  if (!v || !map || !item) return;
  const float dy = map->GetDistanceFromScreenCenter(item->transform()).y;
  // The limit is about a sixth of the half height. With a half height of 600 it is 99.96: a dy of
  // 150 puts the bubble at -140 (empty) or -190 with the up arrows, while a dy of 50 puts it at
  // +140 or +190 with the down arrows.
  const bool below = dy > map->HalfSceenHight() * 0.1666f;
  const float y = empty ? 140.f : 190.f;
  albumOffset = {0, below ? -y : y, 0};
  // Moves only the bubble that ShowAlbum is about to show; the album root is placed separately by
  // UpdateAlbumRootPosition.
  if (engine::GameObject* bubble = (empty ? v->bubble2 : v->bubble1).Get()) bubble->transform().SetLocalPosition(albumOffset);
  SetShown(v->arrow1Down, !below);
  SetShown(v->arrow2Down, !below);
  SetShown(v->arrow1Up, below);
  SetShown(v->arrow2Up, below);
}

void MainLevelMapDialog::UpdateAlbumRootPosition() {
  MainLevelMapView* v = View();
  LevelGroupItem* item = currentLevelItem.Get();
  engine::RectTransform* album = v ? v->albumRoot.Get() : nullptr;
  // A closed bubble needs no placing, so an inactive root ends the work here each frame.
  if (!item || !album || !album->gameObject().ActiveSelf()) return;
  engine::Vector2 local;
  // If the conversion fails, the root keeps its last position.
  if (ScreenToDialogLocal(item->transform().Position(), local)) album->SetLocalPosition({local.x, local.y, 0});
}

// Map and interface have separate spaces, so the point takes two steps: the map's BgCamera
// projects it to the screen, then the root canvas maps it into this dialog's rectangle. The early
// false leaves `local` unwritten, so callers must check the result first.
bool MainLevelMapDialog::ScreenToDialogLocal(engine::Vector3 world, engine::Vector2& local) const {
  LevelMapManager* map = Map();
  engine::Camera* camera = map ? map->BgCamera.Get() : nullptr;
  VUIManager* ui = VUIManager::Instance();
  engine::RectTransform* rect = rectTransform();
  if (!camera || !ui || !ui->rootCanvas() || !rect) return false;
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  return ui->rootCanvas()->ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y}, local);
}

void MainLevelMapDialog::HideAlbum() {
  MainLevelMapView* v = View();
  if (!v) return;
  engine::Ref<MainLevelMapDialog> self(this);
  // The clean-up waits for the clip's callback so that the fish and the bubble stay visible while
  // it plays. The dialog may be destroyed meanwhile, hence the Ref.
  PlayClip(v->albumRoot ? &v->albumRoot->gameObject() : nullptr, kAlbumDisappear, [self] {
    MainLevelMapDialog* d = self.Get();
    if (!d) return;
    // The render object is removed before the reference is cleared, because this reference is what
    // identifies it to the manager.
    if (engine::GameObject* fishObject = d->fishIconObject.Get()) RenderTextureManager::RemoveRenderObject(fishObject);
    d->fishIconObject = nullptr;
    if (MainLevelMapView* view = d->View()) SetShown(view->albumRoot, false);
  });
}

// --- every frame ---------------------------------------------------------------------------------

void MainLevelMapDialog::OnUpdate() {
  MainLevelMapView* v = View();
  _userInput = engine::Input::Get().TouchCount() > 0;
  // Any touch ends the finger hint at once. This stands above the load check, so it works while
  // the map is still loading too.
  if (v && _userInput && v->levelIntroFinger && v->levelIntroFinger->ActiveSelf()) {
    _bindingTarget = nullptr;
    SetShown(v->levelIntroFinger, false);
  }
  LevelMapManager* map = Map();
  // The updates below follow the map, so they wait until it has loaded.
  if (!map || !map->LoadComplete()) return;
  UpdateChapterButton();
  UpdateFocusButton();
  UpdateTalkRootPosition();
  UpdateAlbumRootPosition();
}

// --- showing and hiding --------------------------------------------------------------------------

namespace {
// Shared by OnLoseTop and OnBecomeTop, so the screen comes back after the same dialogs it hides
// for. Null gives false, which lets both pass their argument unchecked.
bool OnManualHideList(VGameDialogBase* dialog) {
  return dialog && VTableUtil::InManualHideWhiteList(dialog->DialogName(), {"Main_Shop_Dialog"});
}
}  // namespace

void MainLevelMapDialog::OnLoseTop(VGameDialogBase* newTop) {
  MainLevelMapView* v = View();
  if (newTop) {
    // A screen that is not up has nothing to hide, except during a pop-up run (status 1), when the
    // hiding goes ahead regardless.
    if (_displayStatus != 1 && !_appeared) return;
    if (OnManualHideList(newTop)) {
      StopAllAnimation();
      // Cleared so that the end of a pop-up run sees the screen as hidden and calls ShowDialog.
      _appeared = false;
      if (v) PlayAnimation(v->CloseAnimName());
      ProcExtraAnims(DialogViewBase::CLOSE_ANIMATION_KEY_WORD);
    }
  }
  // Reached with a null newTop as well, in which case hiding the finger is all that happens.
  if (v) SetShown(v->levelIntroFinger, false);
}

void MainLevelMapDialog::OnBecomeTop(VGameDialogBase* oldTop) {
  // In status 1 the map stays hidden between pop-ups, and the TriggerPopupDone listener shows it
  // at the end of the run. In status 3 a puzzle is about to start, so the map must not open again.
  if (OnManualHideList(oldTop) && (_displayStatus == 0 || _displayStatus == 2)) ShowDialog();
}

void MainLevelMapDialog::ShowDialog() {
  _appeared = true;
  // Stops a closing clip that may still be running, so that it does not play against the opening
  // one.
  StopAllAnimation();
  if (MainLevelMapView* v = View()) PlayAnimation(v->OpenAnimName());
  ProcExtraAnims(DialogViewBase::OPEN_ANIMATION_KEY_WORD);
}

void MainLevelMapDialog::OnAppearFinished() {
  if (onAppearFinish) onAppearFinish();
  _appeared = true;
}

// Besides the base class's hide, each visible focus button plays its own clip. _playfocusAnim
// records which ones (0 left, 1 right), so that ShowWithAnimation can bring back exactly those.
void MainLevelMapDialog::HideWithAnimation(std::function<void()> callback, bool destroy) {
  VGameDialogBase::HideWithAnimation(std::move(callback), destroy);
  MainLevelMapView* v = View();
  if (!v) return;
  engine::Button* buttons[2] = {v->focusLeftButton.Get(), v->focusRightButton.Get()};
  for (int i = 0; i < 2; ++i) {
    if (!buttons[i] || !buttons[i]->gameObject().ActiveSelf()) continue;
    _playfocusAnim[i] = true;
    engine::Ref<engine::Button> button(buttons[i]);
    engine::Transform& t = buttons[i]->transform();
    // The clip plays on the button's first child, while the button itself is what gets switched
    // off afterwards.
    engine::GameObject* child = t.ChildCount() > 0 ? &t.Child(0)->gameObject() : nullptr;
    PlayClip(child, kFocusDisappear, [button] {
      if (engine::Button* b = button.Get()) b->gameObject().SetActive(false);
    });
  }
}

void MainLevelMapDialog::ShowWithAnimation(std::function<void()> callback, const std::string& clipName) {
  _appeared = true;
  VGameDialogBase::ShowWithAnimation(std::move(callback), clipName);
  MainLevelMapView* v = View();
  if (!v) return;
  engine::Ref<engine::Button> buttons[2] = {v->focusLeftButton, v->focusRightButton};
  for (int i = 0; i < 2; ++i) {
    // A button that was already hidden before the hide has no mark and stays hidden. The mark is
    // cleared below, so each hide is answered by one show.
    if (!_playfocusAnim[i]) continue;
    SetShown(buttons[i], true);
    _playfocusAnim[i] = false;
  }
}

void MainLevelMapDialog::OnBackKey() {
  // The quit question appears only while the screen is open and takes touches, so the back key
  // does nothing during set-up or closing.
  if (!IsClosing() && GetTouchEnabled()) VCommonMessageDialog::QuitGame();
}

void MainLevelMapDialog::OnDestroyed() {
  // Covers a dialog destroyed with the bubble still open, when HideAlbum's callback has not
  // removed the fish.
  if (engine::GameObject* fishObject = fishIconObject.Get()) RenderTextureManager::RemoveRenderObject(fishObject);
  GameViewDialogBase<MainLevelMapView>::OnDestroyed();
}
