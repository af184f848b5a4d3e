// The map screen's buttons: level label, chapter and focus buttons, and the side buttons (daily,
// settings, coin video, feeding, beginner pack, decoration rewards, map book).
#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "device/platform_utils.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/game_utils.h"
#include "foundation/toolbox/game_utils_pictures.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/video_mgr.h"
#include "levelmap/aquarium_events.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/dialogs/main_level_map_access.h"
#include "levelmap/dialogs/main_map_book_dialog.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_events.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/current_level_cursor.h"
#include "levelmap/map/level_map_manager.h"
#include "ui/common/dialog_helpers.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/time_span_format.h"

namespace {

// Fills in the map screen's buttons and keeps them in step with the player record, the map and the
// ports. InitMapUI and InitButtons do the first set-up and register listeners; afterwards events,
// timer callbacks and a once-a-second routine call the small update methods again. Those methods
// look up the view, map and logic on each call and return when one they need is gone. Callbacks
// that may run late mostly hold a Ref to the dialog and test it first. Rewards are not booked
// here: the click sends an event, LevelMapLogic books it, and its answer event refreshes the
// button.
constexpr const char* kNewDecoKey = MainMapBookDialog::kNewMarkKey;
constexpr const char* kFeedFishKey = "feed_fish";
constexpr const char* kBeginnerPopKey = "LAST_POP_BEGINNER_PACKAGE_TIME";
constexpr const char* kFeedStand = "Main_Map_feed_button_stand";
constexpr const char* kFeedPressed = "Main_Map_feed_button_pressed";
constexpr const char* kUnlockAnimation = "unlock_animation";

using map_screen::Logic;
using map_screen::Map;
using map_screen::PlayerLevel;
using map_screen::Record;
engine::Prefs& Prefs() { return engine::Engine::Current().GetPrefs(); }

engine::GameObject* FirstChild(engine::Component* c) {
  if (!c || c->transform().ChildCount() == 0) return nullptr;
  return &c->transform().Child(0)->gameObject();
}

// Tests the object's own active flag, so a button under a hidden parent still counts as shown.
bool Shown(engine::Component* c) { return c && c->gameObject().ActiveSelf(); }

}  // namespace

// --- level label, chapter and focus buttons ------------------------------------------------------

void MainLevelMapDialog::InitMapUI() {
  MainLevelMapView* v = View();
  if (!v) return;
  // The level label and the master icon exclude each other. If the last level were 500, a player
  // at 500 would still see the number and one at 501 the icon.
  const bool master = PlayerLevel() > VTableUtil::MaxLevelID();
  SetShown(v->textPlayLevel, !master);
  SetShown(v->masterLevelIcon, master);
  if (!master) SetText(v->textPlayLevel, std::to_string(PlayerLevel()));
  if (engine::GameObject* tips = v->Tips.Get())
    if (auto* label = tips->GetComponentInChildren<engine::Text>(true))
      label->SetText("chapter" + std::to_string(currentChapter ? currentChapter->Id() : 0));

  LevelMapLogic* logic = Logic();
  const int id = currentChapter ? currentChapter->Id() : 0;
  if (ChapterButtonView* prev = v->prevChapterButton.Get()) {
    prevButton = VComponentExtensions::Make<ChapterButton>(prev);
    // Chapter 1 has no predecessor, so the previous button gets null there. Without a current
    // chapter the id is 0: the previous button again gets null, while the next one asks for
    // chapter 1.
    prevButton->Init(logic && id > 1 ? logic->GetChapInfoByChapId(id - 1) : nullptr, false);
  }
  if (ChapterButtonView* next = v->nextChapterButton.Get()) {
    nextButton = VComponentExtensions::Make<ChapterButton>(next);
    nextButton->Init(logic ? logic->GetChapInfoByChapId(id + 1) : nullptr, true);
  }
  engine::Ref<MainLevelMapDialog> self(this);
  for (engine::Button* focus : {v->focusLeftButton.Get(), v->focusRightButton.Get()}) {
    OnButton(focus, self, [](MainLevelMapDialog* d) { d->OnBtnFocus(); });
    // Both buttons start hidden because UpdateFocusButton returns early when the side has not
    // changed, and would then leave them as the view was loaded.
    if (focus) focus->gameObject().SetActive(false);
  }
  UpdateFocusButton();
  GetEventComp()->Listen<VSocialProps::IsFBLoggedIn>([this](VSocialProps::IsFBLoggedIn& e) { RefreshSocialPhoto(&e); });
}

void MainLevelMapDialog::UpdateChapterButton() {
  MainLevelMapView* v = View();
  LevelMapManager* map = Map();
  if (!v || !map) return;
  // Puts a button at the map's world position, converted to the dialog's local space, and tells
  // whether it did. It fails when the button or the position is missing or the conversion fails,
  // and then the button keeps its old place.
  auto place = [this](engine::Component* button, std::optional<engine::Vector3> world) {
    engine::Vector2 local;
    if (!button || !world || !ScreenToDialogLocal(*world, local)) return false;
    button->transform().SetLocalPosition({local.x, local.y, 0});
    return true;
  };
  const bool prevPlaced = place(v->prevChapterButton.Get(), map->GetStartPosition());
  const bool nextPlaced = place(v->nextChapterButton.Get(), map->GetEndPosition());
  if (!VPlatformUtils::Instance().IsIPhoneX()) return;
  const float offset = VUIManager::iPhoneXOffset;
  auto shift = [](engine::Component* c, float dx) {
    engine::Vector3 p = c->transform().LocalPosition();
    c->transform().SetLocalPosition({p.x + dx, p.y, p.z});
  };
  const IPlatform::Landscape side = Ports::Platform().GetLandscape();
  // The shift adds to the present position, so it may only follow a fresh placement; otherwise
  // repeated calls would push the button further each time. With an offset of 40, a button placed
  // at x = -600 ends at -560 on every call. Only the button on the reported landscape side moves,
  // towards the middle.
  if (prevPlaced && side == IPlatform::Landscape::Left) shift(v->prevChapterButton.Get(), offset);
  if (nextPlaced && side == IPlatform::Landscape::Right) shift(v->nextChapterButton.Get(), -offset);
}

// Negative means the left button, anything else the right. The button is switched off only in the
// clip's callback, so the vanishing animation can be seen; a button already hidden is left alone.
void MainLevelMapDialog::HideFocusButton(int side) {
  MainLevelMapView* v = View();
  engine::Button* button = v ? (side < 0 ? v->focusLeftButton : v->focusRightButton).Get() : nullptr;
  if (!Shown(button)) return;
  engine::Ref<MainLevelMapDialog> self(this);
  engine::Ref<engine::Button> target(button);
  PlayClip(FirstChild(button), kFocusDisappear, [self, target, side] {
    MainLevelMapDialog* d = self.Get();
    engine::Button* b = target.Get();
    if (!d || !b) return;
    // A quick change back to this side keeps the button.
    const bool stillWanted = side < 0 ? d->currentLevelSide < 0 : d->currentLevelSide > 0;
    b->gameObject().SetActive(stillWanted);
  });
}

void MainLevelMapDialog::UpdateFocusButton() {
  MainLevelMapView* v = View();
  LevelMapManager* map = Map();
  if (!v || !map) return;
  const float side = map->IsCurrentLevelInSceen();
  // Only a change of sign matters. Going from 0.5 to 2 gives a product of 1 and stops here; 2 to
  // -1 gives -2 and goes on; 0 to 1 gives 0 with unequal values and goes on too.
  if (side == currentLevelSide || side * currentLevelSide > 0) return;
  // Stored before the buttons are hidden, because the callback in HideFocusButton compares against
  // this value to decide whether its button is wanted again.
  currentLevelSide = side;
  if (side == 0) {
    HideFocusButton(-1);
    HideFocusButton(1);
  } else if (side > 0) {
    HideFocusButton(-1);
    SetShown(v->focusRightButton, true);
  } else {
    SetShown(v->focusLeftButton, true);
    HideFocusButton(1);
  }
  RefreshSocialPhoto(nullptr);
}

void MainLevelMapDialog::RefreshSocialPhoto(VSocialProps::IsFBLoggedIn* evt) {
  MainLevelMapView* v = View();
  if (!v) return;
  UserData* record = Record();
  const std::string raw = record ? record->SocialPic() : std::string();
  // Only a login event changes the flag. A call with null, as from UpdateFocusButton, repaints
  // both photos with the last known choice. Being logged in is not enough: with an empty picture
  // address the flag stays false.
  if (evt) useSocialPhoto = evt->isLoggedIn && !raw.empty();
  const std::string picture = CurrentLevelCursor::PictureFor(raw, useSocialPhoto);
  if (useSocialPhoto && picture == CurrentLevelCursor::kDefaultPortrait)
    engine::Log::Warning("[MainLevelMapDialog] the social picture is no https address; the default portrait is shown");
  for (engine::Image* photo : {v->photoRight.Get(), v->photoLeft.Get()})
    if (photo) GameUtils::OverrideSpriteByURL(this, photo, picture, true);
}

void MainLevelMapDialog::OnBtnFocus() {
  LevelMapLogic* logic = Logic();
  LevelMapManager* map = Map();
  ChapterInfo* chapter = logic ? logic->GetAvailableChapterByLvId(PlayerLevel()) : nullptr;
  if (!map || !chapter) return;
  // When the player's chapter is the one on screen, the map only has to move to the level.
  // Otherwise the screen must switch maps, which needs the chapter's resources.
  if (!map->IsDifferentMap(chapter)) {
    map->FocusCurrentLevel(false, nullptr);
    return;
  }
  // A chapter delivered over the air can be opened only once it is fully downloaded; any other
  // status ends in a prompt, whose text depends on whether there is a network. Chapters without
  // IsOta skip the check.
  if (chapter->IsOta &&
      LevelMapContext::Instance()->RemoteAssets().GetRemoteAssetStatus(chapter->ResPath) != RemoteAssetState::Downloaded) {
    Prompt(GameUtils::IsNetValid() ? "TID_CODE_CHAPTER_DOWNLOADING1" : "TID_CODE_CHAPTER_DOWNLOADING2");
    return;
  }
  GetEventComp()->Send(GameEvents::SwitchToLevelMap::Create(PlayerLevel(), false, kAssetName));
}

// --- side buttons --------------------------------------------------------------------------------

void MainLevelMapDialog::InitButtons() {
  // Must come before UpdateFeedButton: this step may unlock feeding, and the feed button's
  // visibility is read from that lock.
  InitDailyChallenge();
  InitBeginnerPack();
  InitVideoButton();
  GetEventComp()->Listen<GameEvents::FishFeedRefresh>([this](GameEvents::FishFeedRefresh&) { UpdateFeedButton(); });
  UpdateFeedButton();
  InitDecoRewardButton();
  InitHandbookButton();
}

void MainLevelMapDialog::InitDailyChallenge() {
  MainLevelMapView* v = View();
  if (!v) return;
  if (fromPlace == "Main_Dialog") Ports::Aquarium().TryUnlockFeed();
  engine::Ref<MainLevelMapDialog> self(this);
  OnButton(v->btnSetting.Get(), self, [](MainLevelMapDialog* d) { d->GetEventComp()->Send(GameEvents::ShowSetting::Create()); });
  OnButton(v->btnDailyChanllenge.Get(), self, [](MainLevelMapDialog* d) { d->OnBtnDailyChanllenge(); });
  engine::Button* daily = v->btnDailyChanllenge.Get();
  if (!daily) return;
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  // A missing config row counts as closed. With an unlock level of 20, level 19 hides the entry
  // and level 20 shows it.
  const bool open = config && PlayerLevel() >= config->DailyUnlockLevel;
  // The parent is switched, not the button, so whatever else sits beneath it appears and vanishes
  // along with it.
  if (engine::Transform* parent = daily->transform().Parent()) parent->gameObject().SetActive(open);
  if (engine::GameObject* mark = daily->gameObject().FindChild("imgNew")) mark->SetActive(DailyChallengeWaiting());
}

void MainLevelMapDialog::OnBtnDailyChanllenge() {
  GetEventComp()->Send(GameEvents::DailyChallengeEntry::Create(kAssetName));
}

void MainLevelMapDialog::InitBeginnerPack() {
  MainLevelMapView* v = View();
  engine::GameObject* entry = v ? v->beginnerPackEntry.Get() : nullptr;
  if (!entry) return;
  if (auto* button = entry->GetComponentInChildren<engine::Button>(true)) {
    engine::Ref<MainLevelMapDialog> self(this);
    OnButton(button, self, [](MainLevelMapDialog*) {
      if (VUIManager* ui = VUIManager::Instance()) {
        auto* offer = ui->PushDialog<NoAdsPackDetailDialog>("Main_No_Ads_Package_Dialog");
        if (offer) offer->SetTrigger(PopupCondition::NONE);
      }
    });
  }
  StartRoutine(CheckBeginnerPackEntry(engine::Ref<MainLevelMapDialog>(this)));
}

// Runs for as long as the dialog and its entry exist, checking once a second. The Ref is a
// by-value parameter, so it lives in the routine itself, and the raw pointers are fetched anew
// after each wait because the dialog may be destroyed meanwhile.
engine::Routine MainLevelMapDialog::CheckBeginnerPackEntry(engine::Ref<MainLevelMapDialog> self) {
  engine::Ref<engine::Animation> anim;
  bool animRead = false;
  while (MainLevelMapDialog* d = self.Get()) {
    MainLevelMapView* v = d->View();
    engine::GameObject* entry = v ? v->beginnerPackEntry.Get() : nullptr;
    if (!entry) co_return;
    IShop& shop = Ports::Shop();
    // Both conditions are needed: an open offer stays hidden while the stored pop-up time is
    // absent, which reads as -1.
    if (shop.BeginnerPackIsOpening() && Prefs().GetInt(kBeginnerPopKey, -1) != -1) {
      if (!animRead) {
        anim = entry->GetComponentInChildren<engine::Animation>(true);
        // Set even when no animation was found, so the child search happens only once.
        animRead = true;
      }
      // Play is called only on a stopped animation; calling it every second regardless could
      // disturb one still running.
      if (engine::Animation* a = anim.Get(); a && !a->IsPlaying()) a->Play();
      entry->SetActive(true);
      if (auto* left = entry->GetComponentInChildren<engine::Text>(true))
        left->SetText(widgets::FormatTimeSpan(widgets::TimeSpanFromSeconds(static_cast<double>(shop.BeginnerPackLeftSeconds())), TimerButton::FormatHHMMSS));
    } else {
      entry->SetActive(false);
    }
    co_await engine::WaitSeconds{1};
  }
}

void MainLevelMapDialog::InitVideoButton() {
  MainLevelMapView* v = View();
  TimerButton* video = v ? v->btnVideo.Get() : nullptr;
  if (!video) return;
  // Set ahead of the binding, so the button already has its format when the binding starts to
  // drive it.
  video->TimeFormat = TimerButton::FormatMMSS;
  VideoMgr::RefreshVideoButton("video_coin", video, this, "map");
}

// Can be called repeatedly: at set-up, on FishFeedRefresh, and twice around a feeding. While
// feeding is locked the parent is hidden and the timer is not bound at all; the next call after
// the unlock does both.
void MainLevelMapDialog::UpdateFeedButton() {
  MainLevelMapView* v = View();
  TimerButton* feed = v ? v->btnFeed.Get() : nullptr;
  if (!feed) return;
  engine::Transform* parent = feed->transform().Parent();
  IAquarium& aquarium = Ports::Aquarium();
  if (parent) parent->gameObject().SetActive(aquarium.IsFeedUnlocked());
  if (!aquarium.IsFeedUnlocked()) return;
  engine::Ref<MainLevelMapDialog> self(this);
  // The four callbacks are, in order, the cool-down source, the click while cooling down, the
  // click when ready, and the change of readiness. The first asks the port each time, so the
  // button keeps no copy of the cool-down.
  feed->Init([] { return static_cast<float>(Ports::Aquarium().GetFeedCd()); },
             [] {
               if (VUIManager* ui = VUIManager::Instance()) ui->PushDialog("Main_Feed_Desc_Dialog");
             },
             [self] {
               if (MainLevelMapDialog* d = self.Get()) d->FeedFromMap();
             },
             [self](bool ready) {
               MainLevelMapDialog* d = self.Get();
               if (d && ready) d->PlayFeedClip(kFeedStand);
             });
  if (aquarium.CanFeed()) PlayFeedClip(kFeedStand);
}

void MainLevelMapDialog::PlayFeedClip(const char* clip) {
  MainLevelMapView* v = View();
  if (TimerButton* feed = v ? v->btnFeed.Get() : nullptr) PlayClip(&feed->gameObject(), clip, nullptr);
}

void MainLevelMapDialog::FeedFromMap() {
  engine::Ref<MainLevelMapDialog> self(this);
  const bool started = Ports::Aquarium().Feed(
      [self] {
        if (MainLevelMapDialog* d = self.Get()) d->SetTouchEnabled(true);
      },
      [self] {
        if (MainLevelMapDialog* d = self.Get()) d->SetTouchEnabled(false);
      });
  // A refused feeding ends here, before touch is locked, the tutorial is told or the preference is
  // written.
  if (!started) return;
  SetTouchEnabled(false);
  UpdateFeedButton();
  // Comes after UpdateFeedButton, which may itself start the standing clip; in the other order the
  // pressed clip could be replaced at once.
  PlayFeedClip(kFeedPressed);
  ComponentUtilExt::Delay(this, 1, [self] {
    if (MainLevelMapDialog* d = self.Get()) d->UpdateFeedButton();
  });
  Ports::Tutorial().TriggerIntro(IntroTrigger::FeedFish);
  Prefs().SetInt(kFeedFishKey, 1);
}

// --- decoration rewards and the map book ---------------------------------------------------------

bool MainLevelMapDialog::DecoRewardButtonWanted() const {
  LevelMapLogic* logic = Logic();
  LevelMapManager* map = Map();
  ChapterInfo* current = logic ? logic->GetCurrentChapter() : nullptr;
  // Before the map has a chapter, the one the screen was opened for.
  ChapterInfo* loaded = map && map->GetChapterInfo() ? map->GetChapterInfo() : currentChapter;
  // The button belongs to the player's current chapter only. With chapter 3 current and the map
  // showing chapter 2, it is hidden even if chapter 3 has rewards. Past this check, one unlocked
  // decoration with IsReward is enough.
  if (!current || !loaded || current->Id() != loaded->Id()) return false;
  for (DecorationInfo* deco : current->GetDecorationInfoList())
    if (deco && deco->IsUnlock() && deco->IsReward()) return true;
  return false;
}

void MainLevelMapDialog::InitDecoRewardButton() {
  MainLevelMapView* v = View();
  engine::GameObject* root = v ? v->decoRewardButton.Get() : nullptr;
  if (!root) return;
  root->SetActive(DecoRewardButtonWanted());
  if (auto* timer = root->GetComponentInChildren<TimerButton>(true)) {
    engine::Ref<MainLevelMapDialog> self(this);
    timer->Init([] {
      LevelMapLogic* logic = Logic();
      // Without the logic the answer is 0, the same value GetDecoRewardCD gives for a waiting
      // reward.
      return logic ? static_cast<float>(logic->GetDecoRewardCD()) : 0.f;
    }, [self] {
      if (MainLevelMapDialog* d = self.Get()) d->Prompt("TID_CODE_REWARD_IN_CD");
    }, [self] {
      if (MainLevelMapDialog* d = self.Get()) d->OnOnkeyGetReward();
    }, [self](bool ready) {
      engine::Log::Info("InitDecoRewardButton :state changed");
      MainLevelMapDialog* d = self.Get();
      // The null decoration marks this as a general refresh; the map book's listener in
      // InitHandbookButton ignores such events, so a starting cool-down does not raise the "new"
      // mark.
      if (d && !ready) d->GetEventComp()->Send(LevelMapEvents::DecorationStateRefresh::Create(nullptr));
    });
    LevelMapLogic* logic = Logic();
    ChapterInfo* current = logic ? logic->GetCurrentChapter() : nullptr;
    if (timer->button && current && current->entry) {
      if (engine::GameObject* icon = timer->button->gameObject().FindChild("icon"))
        if (auto* image = icon->GetComponent<engine::Image>()) {
          // A chapter's icon that is not there keeps the button's own.
          if (auto sprite = engine::Sprites::Get().Load(current->entry->DecorationRewardIcon)) {
            image->SetSprite(std::move(sprite));
            // The loaded icon may differ in size from the button's own, so the image takes the new
            // sprite's dimensions.
            image->SetNativeSize();
          }
        }
    }
  }
  GetEventComp()->Listen<LevelMapEvents::OnDecorationRewardStateChanged>(
      [this](LevelMapEvents::OnDecorationRewardStateChanged&) { RefreshDecoRewardButton(); });
}

void MainLevelMapDialog::RefreshDecoRewardButton() {
  engine::Log::Info("---refresh decoration reward button");
  MainLevelMapView* v = View();
  engine::GameObject* root = v ? v->decoRewardButton.Get() : nullptr;
  if (!root) return;
  root->SetActive(DecoRewardButtonWanted());
  LevelMapLogic* logic = Logic();
  // The timer is handed the new value directly, since taking the rewards can turn a cool-down of 0
  // into a running one.
  if (auto* timer = root->GetComponentInChildren<TimerButton>(true))
    timer->Refresh(widgets::TimeSpanFromSeconds(logic ? logic->GetDecoRewardCD() : 0));
}

// Only sends the request. The transform tells LevelMapLogic where the drop effect starts; with
// null the rewards are still taken, just without the effect.
void MainLevelMapDialog::OnOnkeyGetReward() {
  MainLevelMapView* v = View();
  engine::GameObject* root = v ? v->decoRewardButton.Get() : nullptr;
  GetEventComp()->Send(LevelMapEvents::OneKeyTakeDecorationReward::Create(root ? &root->transform() : nullptr));
}

void MainLevelMapDialog::InitHandbookButton() {
  MainLevelMapView* v = View();
  if (!v) return;
  // The stored mark is 0 for no news, 1 for a decoration and 2 for a fish; any value but 0 shows
  // the sign.
  SetShown(v->handbookNew, Prefs().GetInt(kNewDecoKey, 0) != 0);
  engine::GameObject* book = v->handbookButton.Get();
  if (!book) return;
  if (auto* button = book->GetComponentInChildren<engine::Button>(true)) {
    engine::Ref<MainLevelMapDialog> self(this);
    OnButton(button, self, [](MainLevelMapDialog* d) { d->OnClickHandbookButton(); });
  }
  LevelMapLogic* logic = Logic();
  book->SetActive(logic && logic->LastLevel() >= logic->FirstDecorationUnlockLevel());
  GetEventComp()->Listen<LevelMapEvents::DecorationStateRefresh>([this](LevelMapEvents::DecorationStateRefresh& e) {
    if (!e.deco) return;
    ShowHandbookButton();
    if (!e.deco->IsHandbook()) return;
    // Writes 1 only over 0, so a fish mark of 2 still waiting is kept. The fish listener below
    // writes 2 without asking and so replaces a 1.
    if (Prefs().GetInt(kNewDecoKey, 0) == 0) Prefs().SetInt(kNewDecoKey, 1);
    if (MainLevelMapView* view = View()) SetShown(view->handbookNew, true);
  });
  GetEventComp()->Listen<LevelMapEvents::UnlockFish>([this](LevelMapEvents::UnlockFish&) {
    ShowHandbookButton();
    Prefs().SetInt(kNewDecoKey, 2);
    if (MainLevelMapView* view = View()) SetShown(view->handbookNew, true);
  });
}

void MainLevelMapDialog::ShowHandbookButton() {
  MainLevelMapView* v = View();
  engine::GameObject* book = v ? v->handbookButton.Get() : nullptr;
  // An already visible book returns here, so the unlock animation plays only when the button
  // really appears, however many unlock events arrive.
  if (!book || book->ActiveSelf()) return;
  book->SetActive(true);
  PlayClip(book, kUnlockAnimation, nullptr);
}

void MainLevelMapDialog::OnClickHandbookButton() {
  if (MainLevelMapView* v = View()) SetShown(v->handbookNew, false);
  // The book reads and clears the "new" mark: it opens on the fish page unless the last news was a decoration.
  VUIManager* ui = VUIManager::Instance();
  if (!ui || !MainMapBookDialog::OpenFromMapScreen(*ui)) engine::Log::Error("[MainLevelMapDialog] the map book does not open");
}
