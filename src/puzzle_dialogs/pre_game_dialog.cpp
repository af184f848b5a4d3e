/*
 * Shows a level group before play, lets the player choose or start a level, and trades decoration
 * hints for coins when the player reaches a new chapter. Initialize copies the group, selects its
 * default level and then calls DecorToCoin, which relies on the layer state that RefreshSelect has
 * just set. The trade is written to the record at once; the steps from ShowDecorBubble to
 * EndDecorShow merely animate it, each starting the next through a callback. Coin display updates
 * are paused during that show, and ResumeCoinSync ends the pause from the coin flight, on closing
 * or on destruction. The close button and OnPlay share one closing path, told apart by
 * isClickToClose.
 */
#include "puzzle_dialogs/pre_game_dialog.h"

#include <algorithm>
#include <cctype>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/assets/scene_file.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/game_utils.h"
#include "foundation/toolbox/game_utils_geometry.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_util.h"
#include "ui/common/dialog_helpers.h"
#include "puzzle_dialogs/round_dialogs_context.h"
#include "puzzle_dialogs/round_tracking.h"
#include "puzzle/model/puzzle_manager.h"
#include "ui/stack/ui_manager.h"

namespace {

// Half of kMaskFade. At the start of the hint show both fades begin together, so the content is
// gone when the mask is half up; at the end they run one after the other.
constexpr float kContentFade = 0.175f;
constexpr float kMaskFade = 0.35f;
// The names are handed over as strings, so a change here needs the same change in the clips. kFxIn
// and kFxOut play on the newDecorFx object, the others on animDecor.
constexpr const char* kBubbleIdle = "Main_Pre_decorRoot_change_speech_bubble_idle";
constexpr const char* kBubbleGone = "Main_Pre_decorRoot_change_speech_bubble_diasppear";
constexpr const char* kBubbleAppear = "Main_Pre_decorRoot_change_speech_bubble_appear";
constexpr const char* kTalkAppear = "Main_Pre_decorRoot_speech_bubble_appear";
constexpr const char* kFxIn = "Main_Pre_decorRoot_newDecorFx_in";
constexpr const char* kFxOut = "Main_Pre_decorRoot_newDecorFx_out";

// The record as the decoration button reads it.
class RecordBoosterOwner final : public IBoosterOwner {
 public:
  explicit RecordBoosterOwner(UserData& record) : record_(record) {}
  int Level() const override { return record_.Level(); }
  int64_t GetItemCount(ItemType type) const override { return record_.GetItemCount(type); }
  bool GetItemHistoryStatus(ItemType type) const override { return record_.GetItemHistoryStatus(type); }

 private:
  // Not owned: the record must outlive this adapter, which the dialog keeps in boosterOwner.
  UserData& record_;
};

// Gives the payout for a number of hints, capped. With a rate of 10 and a cap of 50, 3 hints pay
// 30 and 8 hints pay 50. No hints or no config pays nothing.
int CoinsFor(int hints) {
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  if (!config || hints <= 0) return 0;
  return std::min(hints * config->DecorHintChange, config->DecorHintCoinMax);
}

// A quadratic flight from start to end whose control point takes the start's x and the end's y.
std::vector<engine::Vector3> FlyPath(engine::Vector3 start, engine::Vector3 end) {
  // The curve leaves the start vertically and reaches the end horizontally. From (0,0) to (10,20)
  // the control point is (0,20), and the middle of the path is (2.5,15).
  const engine::Vector3 control{start.x, end.y, (start.z + end.z) / 2};
  std::vector<engine::Vector3> path;
  // Eleven points at steps of a tenth, with both ends included, so the flight begins and finishes
  // exactly on the given positions.
  for (int i = 0; i <= 10; ++i)
    path.push_back(GameUtils::CalculateQuadraticBezierPoint(static_cast<float>(i) / 10, start, control, end));
  return path;
}

}  // namespace

void MainPreGameLevelView::VisitFields(engine::Fields& f) {
  ViewBase::VisitFields(f);
  f.Value("Selected", Selected);
  f.Value("StarOn", StarOn);
  f.Value("StarOff", StarOff);
}

void MainPreGameView::Setting::VisitFields(engine::Fields& f) {
  f.Value("letterCount", letterCount);
  f.Value("spacing", spacing);
  f.Value("fontSize", fontSize);
  f.Value("width", width);
  f.Value("height", height);
}

void MainPreGameView::VisitFields(engine::Fields& f) {
  DialogViewBase::VisitFields(f);
  f.Value("contentGroup", contentGroup);
  f.Value("txtTitle", txtTitle);
  f.Value("btnClose", btnClose);
  f.Value("btnPlay", btnPlay);
  f.Value("levelPassed", levelPassed);
  f.Value("levelNewest", levelNewest);
  f.Value("letterTemplate", letterTemplate);
  f.Value("letterGroupRoot", letterGroupRoot);
  f.Value("levelItems", levelItems);
  f.Value("btnVideo", btnVideo);
  f.Value("settings", settings);
  f.Value("btnDecorHint", btnDecorHint);
  f.Value("rtfCoinFlyTarget", rtfCoinFlyTarget);
  f.Value("coinFlyPoint", coinFlyPoint);
  f.Value("txtCoinCount", txtCoinCount);
  f.Value("cgDecorAnimMask", cgDecorAnimMask);
  f.Value("animDecor", animDecor);
  f.Value("decreTime", decreTime);
  f.Value("dogSkel", dogSkel);
  f.Value("txtDecorBubble", txtDecorBubble);
  f.Value("btnDecorBubble", btnDecorBubble);
  f.Value("newDecorFx", newDecorFx);
  f.Value("btnDogClick", btnDogClick);
  f.Value("txtDogClickMessage", txtDogClickMessage);
  f.Value("btnPrebonus", btnPrebonus);
  f.Value("goDescRoot", goDescRoot);
}

// --- opening -----------------------------------------------------------------------------------

void MainPreGameDialog::Initialize(const GroupInfo& g, const std::string& reason, std::function<void()> onClose) {
  MainPreGameView* v = View();
  if (!v) return;
  // Kept for OnDisappearFinished, which runs it if the close button was used and drops out if the
  // dialog closed for play.
  onCloseAction = std::move(onClose);
  // The dialog works on its own GroupInfo. RefreshSelect finds a level by comparing pointers, so
  // the levels handed to it should come from this group's list.
  group.emplace(g);
  letters.clear();
  // Decided once for this opening. It makes OnClickItem refuse to move the selection and makes
  // OnPlay start the group's default level.
  isCurrentGroup = group->State() == GroupState::CURRENT;
  engine::Log::Info("[MainPreGameDialog]this.group.State:" + std::string(GroupStateName(group->State())));
  engine::Ref<MainPreGameDialog> self(this);
  // Stops at the shorter of the two lists, so a group with more levels than the view has slots
  // leaves the rest without a button.
  for (size_t i = 0; i < group->Levels.size() && i < v->levelItems.size(); ++i) {
    MainPreGameLevelView* item = v->levelItems[i].Get();
    if (!item) continue;
    if (engine::Button* b = item->ItemButton()) {
      // Old listeners go first, so a second Initialize does not make one tap run the handler
      // twice.
      b->RemoveAllClickListeners();
      engine::Ref<MainPreGameLevelView> itemRef(item);
      b->AddClickListener([self, itemRef] {
        if (MainPreGameDialog* d = self.Get()) d->OnClickItem(itemRef.Get());
      });
    }
    SetShown(item->StarOn, group->Levels[i]->RealState() == LevelInfo::State::COMPLETED);
  }
  // Slots beyond the group's levels (a master group has one) stay out of sight.
  for (size_t i = group->Levels.size(); i < v->levelItems.size(); ++i)
    if (MainPreGameLevelView* item = v->levelItems[i].Get()) item->gameObject().SetActive(false);
  // Passing -1 lets RefreshSelect work out the position itself. This sets currentIndex, which the
  // letters and the title below depend on.
  RefreshSelect(group->DefaultLevel(), -1);
  // currentIndex counts from 1, hence the subtraction. A zero means nothing has been selected yet,
  // and no letters are drawn.
  if (currentIndex >= 1) RefreshLetter(group->Levels[currentIndex - 1]);
  // Closing by the mask stays off until OnAppearFinished turns it on.
  _closeByMask = false;
  OnButton(v->btnClose.Get(), self, [](MainPreGameDialog* d) {
    d->isClickToClose = true;
    d->OnClose();
  });
  OnButton(v->btnPlay.Get(), self, [](MainPreGameDialog* d) { d->OnPlay(); });
  SetShown(v->levelPassed, false);
  RefreshTitle();
  // The pre-level dialog offers no video.
  SetShown(v->btnVideo, false);
  // Has to follow RefreshSelect, which decides whether the decoration layer is active; DecorToCoin
  // does nothing while the layer is hidden.
  DecorToCoin();
  RoundTracking::PreLevelOpen(reason);
  // Set after the first selection, so RefreshSelect prepares the decoration button during
  // Initialize and not again when the player picks another level.
  _init = true;
  openReason = reason;
}

// --- selection, letters, title -----------------------------------------------------------------

void MainPreGameDialog::RefreshSelect(const LevelInfo* level, int index) {
  MainPreGameView* v = View();
  if (!v || !level || !group) return;
  // Looks the level up by pointer; one that is not in the group falls back to the first slot.
  if (index == -1) {
    auto it = std::find(group->Levels.begin(), group->Levels.end(), level);
    index = it == group->Levels.end() ? 0 : static_cast<int>(it - group->Levels.begin());
  }
  currentLevel = level;
  // Counted from 1 because it appears in the title and in the letter clip's name: slot 1 in the
  // list becomes 2.
  currentIndex = index + 1;
  for (size_t i = 0; i < v->levelItems.size(); ++i)
    if (MainPreGameLevelView* item = v->levelItems[i].Get()) SetShown(item->Selected, static_cast<int>(i) == index);

  engine::Animation* decor = v->animDecor.Get();
  if (!decor) return;
  UserData& record = RoundDialogsContext::Instance()->Record();
  // The layer is switched on before the test below, so ActiveInHierarchy then tells whether its
  // parents are active. Past the last table level it is switched off and nothing more is done.
  decor->gameObject().SetActive(record.Level() <= VTableUtil::MaxLevelID());
  if (!decor->gameObject().ActiveInHierarchy()) return;
  // The layer stays up for the player's own level once a decoration hint was ever held; else only
  // while the record has not reached the chapter of the player's level.
  bool keep = level->LevelId == record.Level() && record.GetItemHistoryStatus(ItemType::DECOR);
  if (!keep) {
    VTableChapter::EntryPtr chapter = VTableUtil::GetChapterConfigByLevel(record.Level());
    int previous = 0;
    // Asks with false and throws the previous chapter away. DecorToCoin makes the same call with
    // true and keeps that chapter to find the old icon.
    keep = chapter && record.VerifyDecorChapter(chapter->Id, false, previous);
  }
  decor->gameObject().SetActive(keep);
  if (!keep) return;
  Ports::Tutorial().TriggerIntro(IntroTrigger::FirstTimeGetDecoBooster);
  if (!_init) SetUpDecorButton();
  const int held = static_cast<int>(record.GetItemCount(ItemType::DECOR));
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  // Same sum as CoinsFor, so the bubble quotes what a trade would pay: 7 hints at a rate of 10
  // with a cap of 50 offer 50. With none held the offer is 0 and another text is used.
  const int offer = config ? std::min(held * config->DecorHintChange, config->DecorHintCoinMax) : 0;
  SetText(v->txtDecorBubble,
          GameUtils::Localization(held > 0 ? "TID_CODE_DECOR_CHANGE_COIN" : "TID_UI_DECOR_CHANGE_COIN", offer));
  // The bubble button stays hidden until ShowDecorBubble needs the player's tap.
  SetShown(v->btnDecorBubble, false);
}

void MainPreGameDialog::SetUpDecorButton() {
  MainPreGameView* v = View();
  UserData& record = RoundDialogsContext::Instance()->Record();
  if (BoosterBtn* button = v->btnDecorHint.Get()) {
    if (engine::GameObject* mascot = v->dogSkel ? &v->dogSkel->gameObject() : nullptr) {
      auto* binding = button->gameObject().GetComponent<SkeletonBoneBinding>();
      // An existing binding is reused, so setting the button up again does not stack a second one
      // on it.
      if (!binding) binding = button->gameObject().AddComponent<SkeletonBoneBinding>();
      binding->Binding(mascot->GetComponent<engine::SkeletonAnimation>(), "bangdian");
    }
    button->CountAlwaysDisplay = true;
    // The level is captured by value in the lookups below, so they answer for the level the player
    // had when the button was set up.
    const int level = record.Level();
    VTableBooster::EntryPtr row = VTableUtil::GetDecorBoosterByLevel(VTableManager::Instance(), level);
    if (row && button->imgIcon) button->imgIcon->SetSprite(row->UiResource);
    button->onGetBoosterConfig = [level] {
      return VTableUtil::GetDecorBoosterByLevel(VTableManager::Instance(), level);
    };
    // The adapter is a member because it must live beyond this call, and it has to exist before
    // Init receives it.
    boosterOwner = std::make_unique<RecordBoosterOwner>(record);
    button->Init(ItemType::DECOR, [] {}, [] {}, engine::Color::White(), *boosterOwner,
                 [level](ItemType) { return VTableUtil::GetDecorBoosterByLevel(VTableManager::Instance(), level); });
  }
  engine::Ref<MainPreGameDialog> self(this);
  OnButton(v->btnDogClick.Get(), self, [](MainPreGameDialog* d) { d->OnDogClick(); });
  // Starting state for the hint show: mask transparent, new-decoration effect and coin target
  // hidden. The later steps bring them up from here.
  if (engine::CanvasGroup* mask = v->cgDecorAnimMask.Get()) mask->SetAlpha(0);
  SetShown(v->newDecorFx, false);
  SetShown(v->rtfCoinFlyTarget, false);
}

void MainPreGameDialog::RefreshLetter(const LevelInfo* level) {
  MainPreGameView* v = View();
  VPuzzleManager* puzzles = RoundDialogsContext::Instance()->Puzzles();
  if (!v || !level || !puzzles || !v->letterTemplate) return;
  std::string wheel = puzzles->GetPuzzle(PuzzleType::CROSS, level->LevelId).AllLetter(level->LevelId);
  // The cast to unsigned char is required: std::toupper has undefined behaviour for negative char
  // values.
  for (char& c : wheel) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Tiles appear in alphabetical order, whatever order the puzzle gives: "tca" becomes A, C, T.
  std::sort(wheel.begin(), wheel.end());
  const MainPreGameView::Setting* setting = nullptr;
  // Picks the layout made for exactly this number of letters. Without one, the last entry is used:
  // if settings cover 3, 4 and 5 in that order, a wheel of 6 takes the one for 5. An empty list
  // leaves the template's own sizes.
  for (const MainPreGameView::Setting& s : v->settings)
    if (s.letterCount == static_cast<int>(wheel.size())) {
      setting = &s;
      break;
    }
  if (!setting && !v->settings.empty()) setting = &v->settings.back();
  if (engine::HorizontalLayoutGroup* row = v->letterGroupRoot.Get(); row && setting)
    row->SetSpacing(static_cast<float>(setting->spacing));
  engine::GameObject* tileTemplate = v->letterTemplate.Get();
  for (size_t i = 0; i < wheel.size(); ++i) {
    // Tiles are kept and reused between levels. Going from 5 letters to 7 creates two more, and
    // going back to 5 hides those two in the loop further down.
    if (i >= letters.size())
      letters.push_back(engine::Instantiate(*tileTemplate, tileTemplate->Parent(), false));
    engine::GameObject* tile = letters[i];
    tile->SetActive(true);
    if (setting) {
      if (auto* rect = dynamic_cast<engine::RectTransform*>(&tile->transform()))
        rect->SetSizeDelta({setting->width, setting->height});
    }
    if (engine::Text* text = tile->GetComponentInChildren<engine::Text>(true)) {
      if (setting) text->SetFontSize(setting->fontSize);
      // One char makes one tile, so the wheel must consist of single-byte letters.
      text->SetText(std::string(1, wheel[i]));
    }
  }
  for (size_t i = wheel.size(); i < letters.size(); ++i) letters[i]->SetActive(false);
  // The template is a sibling of its copies, so it has to be hidden or it would take a place in
  // the row. The copies were activated one by one and are not affected.
  tileTemplate->SetActive(false);
  // The clip is chosen by currentIndex, so RefreshSelect must run before this method; the second
  // level plays the clip ending in 2.
  if (engine::HorizontalLayoutGroup* row = v->letterGroupRoot.Get())
    ComponentUtilExt::PlayObjectAnimation(this, &row->gameObject(),
                                          "Main_Pre_Game_Dialog_letter_group_" + std::to_string(currentIndex), nullptr);
}

void MainPreGameDialog::RefreshTitle() {
  MainPreGameView* v = View();
  if (!v || !group) return;
  // The title is rewritten for completed and current groups; in other states it keeps its text. A
  // current master group gets its own heading and returns before the numbered one: for group Id 4
  // and its second level that reads "5-2".
  const GroupState state = group->State();
  if (state == GroupState::COMPLETED) SetShown(v->levelPassed, true);
  if (state == GroupState::CURRENT) {
    SetShown(v->levelNewest, true);
    if (group->IsMasterLevel()) {
      SetText(v->txtTitle, GameUtils::Localization("TID_CODE_MASTER_CHALLENGE_TITLE"));
      return;
    }
  }
  if (state == GroupState::COMPLETED || state == GroupState::CURRENT)
    SetText(v->txtTitle, GameUtils::Localization("TID_CODE_LEVEL_TIT", std::to_string(group->Id + 1) + "-" +
                                                                            std::to_string(currentIndex)));
}

// --- taps --------------------------------------------------------------------------------------

void MainPreGameDialog::OnClickItem(MainPreGameLevelView* item) {
  MainPreGameView* v = View();
  if (!v || !group) return;
  // The slot is found by identity and then used as the level's index. A null item matches nothing,
  // and a slot without a level is refused with a log entry.
  auto it = std::find_if(v->levelItems.begin(), v->levelItems.end(),
                         [item](const engine::Ref<MainPreGameLevelView>& r) { return item && r.Get() == item; });
  const int index = it == v->levelItems.end() ? -1 : static_cast<int>(it - v->levelItems.begin());
  if (index < 0 || index >= static_cast<int>(group->Levels.size())) {
    engine::Log::Error("[MainPreGameDialog]OnClickItem:cant find the item in the View.LevelItems!");
    return;
  }
  const LevelInfo* level = group->Levels[index];
  if (!isCurrentGroup) {
    // The selection goes first, since the letters' clip and the title both read the currentIndex
    // it sets.
    RefreshSelect(level, index);
    RefreshLetter(level);
    RefreshTitle();
    return;
  }
  // In the current group the selection never moves.
  const LevelInfo::State state = level->RealState();
  // Completed and locked levels explain themselves with a prompt. A level in another state gets no
  // message, as the play button already leads to the current one.
  if (state == LevelInfo::State::COMPLETED)
    VEventManager::Instance()->Send(GameEvents::PromptShowText::Create("TID_CODE_GROUP_FIRST"));
  else if (state == LevelInfo::State::LOCKED)
    VEventManager::Instance()->Send(GameEvents::PromptShowText::Create("TID_CODE_LEVEL_FAULT"));
}

void MainPreGameDialog::OnPlay() {
  engine::Ref<MainPreGameDialog> self(this);
  // The start waits for a running tutorial intro, so the dialog is fetched again and given up if
  // it is already closing.
  Ports::Tutorial().AfterRuningIntro(this, [self] {
    MainPreGameDialog* d = self.Get();
    if (!d || !d->group || d->IsClosing()) return;
    // Locked before the closing begins, so a second tap cannot request the level twice.
    if (engine::Button* play = d->View() ? d->View()->btnPlay.Get() : nullptr) play->SetInteractable(false);
    VEventManager::Instance()->Send(GameEvents::WillSwitchToPuzzleGame::Create());
    if (d->openReason == "auto") RoundTracking::LevelClearStep("level_start");
    // Tells OnDisappearFinished that this is a start and not a dismissal, so the caller's close
    // action is skipped.
    d->isClickToClose = false;
    d->OnClose();
    // The flow starts the level a moment after the dialog began to close; the level is taken then.
    const bool current = d->isCurrentGroup;
    // Group and level id are copied because the delayed call has no owner and can run after the
    // dialog is gone. For a current group the id comes from DefaultLevel at that moment; otherwise
    // it is the level selected now.
    GroupInfo chosen = *d->group;
    const int selected = d->currentLevel ? d->currentLevel->LevelId : 0;
    engine::Tweens::DelayedCall(nullptr, 0.1f, [current, chosen, selected]() mutable {
      const LevelInfo* level = current ? chosen.DefaultLevel() : nullptr;
      const int id = level ? level->LevelId : selected;
      VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(id, MainPreGameDialog::AssetName));
    });
  });
}

void MainPreGameDialog::OnDogClick() {
  MainPreGameView* v = View();
  if (!v) return;
  if (engine::CanvasGroup* mask = v->cgDecorAnimMask.Get()) {
    // The mask image is enabled while the hint trade is being shown. Taps on the mascot are
    // ignored then, since the talk clip would play on the same animation as the bubble.
    engine::Image* image = mask->gameObject().GetComponent<engine::Image>();
    if (image && image->Enabled()) return;
  }
  // The index keeps growing and the remainder wraps it, so the taps go through texts 0, 1, 2 and
  // back to 0.
  SetText(v->txtDogClickMessage, GameUtils::Localization(kDogTalk[_dogTalkIndex % 3]));
  ++_dogTalkIndex;
  if (engine::Animation* decor = v->animDecor.Get()) ComponentUtilExt::PlayAnimation(this, *decor, kTalkAppear, nullptr);
  // The click animation plays once, and its callback returns the mascot to the looping idle. The
  // Ref covers a mascot destroyed in between.
  if (SkeletonPlay* dog = v->dogSkel.Get()) dog->Play("click", false, 0, [dogRef = engine::Ref<SkeletonPlay>(dog)] {
      if (SkeletonPlay* d = dogRef.Get()) d->Play("idle", true);
    });
}

// --- decoration hints to coins -----------------------------------------------------------------

bool MainPreGameDialog::DecorLayerActive() const {
  MainPreGameView* v = View();
  return v && v->animDecor && v->animDecor->gameObject().ActiveInHierarchy();
}

// Goes from chapter to booster row, and gives null when the chapter is unknown, so callers must
// test the result.
VTableBooster::EntryPtr MainPreGameDialog::ChapterDecorBooster(int chapterId) const {
  VTableChapter::EntryPtr chapter = VTableManager::Instance().GetChapterByID(chapterId);
  return chapter ? VTableManager::Instance().GetBoosterByID(chapter->BoosterId) : nullptr;
}

// Switches the image and leaves the group's alpha to the fades. OnDogClick reads this flag to know
// that the show is on.
void MainPreGameDialog::SetMaskImage(bool on) {
  MainPreGameView* v = View();
  if (engine::CanvasGroup* mask = v ? v->cgDecorAnimMask.Get() : nullptr)
    if (auto* image = mask->gameObject().GetComponent<engine::Image>()) image->SetEnabled(on);
}

void MainPreGameDialog::DecorToCoin() {
  MainPreGameView* v = View();
  UserData& record = RoundDialogsContext::Instance()->Record();
  VTableChapter::EntryPtr chapter = VTableUtil::GetChapterConfigByLevel(record.Level());
  // A hidden layer means no trade now: the record is left as it is. A level without a chapter also
  // hides the layer.
  if (!DecorLayerActive() || !chapter) {
    if (v && v->animDecor && !chapter) v->animDecor->gameObject().SetActive(false);
    return;
  }
  // False means there is no chapter change to handle. On true, previousChapter names the chapter
  // whose icon the show starts with.
  if (!record.VerifyDecorChapter(chapter->Id, true, previousChapter)) {
    SetMaskImage(false);
    return;
  }
  // One change: the hints held are traded for coins and the new chapter's gift, all before any show.
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  // Both numbers are remembered before the record changes, because the show still needs the old
  // count and the amount paid.
  heldHints = static_cast<int>(record.GetItemCount(ItemType::DECOR));
  paidCoins = CoinsFor(heldHints);
  converting = true;
  BoosterBtn* button = v->btnDecorHint.Get();
  // Freezes the button on the old count while the record below already holds the new one.
  // EndDecorShow releases both flags.
  if (button) {
    button->IgnoreDynamicUnlock = true;
    button->UpdateCountEnabled = false;
    button->SetCount(heldHints);
  }
  if (paidCoins > 0) {
    // The pause goes out before the coins are added, so the booking falls inside it.
    // coinSyncPaused records that a resume is owed; without a payout neither is sent.
    VEventManager::Instance()->Send(GameEvents::UserResSyncPause::Create(ItemType::COIN));
    coinSyncPaused = true;
    record.AddItem(ItemType::COIN, paidCoins, "decor_to_coin");
  }
  // Booked as two steps with their own reasons: the old hints go to zero, then the new chapter's
  // gift is set. With 4 held and a gift of 2, the record ends at 2, not 6.
  record.SetItemCount(ItemType::DECOR, 0, "decor_to_coin");
  record.SetItemCount(ItemType::DECOR, config ? config->DecorHintGift : 0, "new_chapter_decor");
  // The button goes back to the previous chapter's icon so the change can be seen later. Without a
  // row for that chapter, the icon from the setup stays.
  if (VTableBooster::EntryPtr old = ChapterDecorBooster(previousChapter); old && button && button->imgIcon) {
    button->imgIcon->SetSprite(old->UiResource);
    button->imgIcon->SetNativeSize();
  }
  SetMaskImage(true);
  // Shows the balance from before the payout: if the record now holds 130 after 30 were paid, the
  // text says 100, and the countdown in OnDecorBubble raises it.
  if (v->txtCoinCount) v->txtCoinCount->SetText(std::to_string(record.GetCoin() - paidCoins));

  engine::Ref<MainPreGameDialog> self(this);
  // Waits for the opening clip to finish, so that the content fade does not run against it.
  ComponentUtilExt::Delay(this, v->OpenAnimLength(), [self] {
    MainPreGameDialog* d = self.Get();
    if (!d || !d->View()) return;
    MainPreGameView* view = d->View();
    if (view->contentGroup) engine::Tweens::Fade(*view->contentGroup, 0, kContentFade);
    if (view->cgDecorAnimMask)
      engine::Tweens::Fade(*view->cgDecorAnimMask, 1, kMaskFade).OnComplete([self] {
        if (MainPreGameDialog* dd = self.Get()) dd->ShowDecorBubble();
      });
    else
      d->ShowDecorBubble();
  });
}

// Here the show stops until the player taps the bubble. A view without the bubble button goes
// straight on, as there would be nothing to tap.
void MainPreGameDialog::ShowDecorBubble() {
  MainPreGameView* v = View();
  if (engine::Animation* decor = v->animDecor.Get()) ComponentUtilExt::PlayAnimation(this, *decor, kBubbleIdle, nullptr);
  if (engine::Button* bubble = v->btnDecorBubble.Get()) {
    bubble->gameObject().SetActive(true);
    engine::Ref<MainPreGameDialog> self(this);
    OnButton(bubble, self, [](MainPreGameDialog* d) { d->OnDecorBubble(); });
  } else {
    OnDecorBubble();
  }
}

void MainPreGameDialog::OnDecorBubble() {
  MainPreGameView* v = View();
  // Outside a trade this does nothing, so the coin flight cannot be started again once
  // EndDecorShow has cleared converting.
  if (!v || !converting) return;
  if (engine::Animation* decor = v->animDecor.Get()) ComponentUtilExt::PlayAnimation(this, *decor, kBubbleGone, nullptr);
  if (engine::Button* bubble = v->btnDecorBubble.Get()) {
    // Removing the listener and hiding the button keep a second tap from starting a second flight.
    bubble->RemoveAllClickListeners();
    bubble->gameObject().SetActive(false);
  }
  engine::Ref<MainPreGameDialog> self(this);
  // With no hints held there is nothing to count down, so the new decoration is shown at once.
  if (heldHints <= 0) return RevealNewDecor();
  // Only the show: the coins were booked when the dialog opened.
  SetShown(v->rtfCoinFlyTarget, true);
  BoosterBtn* button = v->btnDecorHint.Get();
  // Coins start at the button's counter and fly to the coin point. Missing parts fall back step by
  // step, in the end to the dialog's own transform, so both positions exist.
  engine::Transform* from = button && button->count ? &button->count->transform() : &transform();
  engine::Transform* to = v->coinFlyPoint ? v->coinFlyPoint.Get()
                                         : (v->rtfCoinFlyTarget ? v->rtfCoinFlyTarget.Get() : &transform());
  const engine::Vector3 start = from->Position(), end = to->Position();
  // The flight's callback lifts the coin pause. Should it not come, OnDisappearFinished or
  // OnDestroyed does so.
  VEventManager::Instance()->Send(GameEvents::IconFlyAnim::Create(
      ItemType::COIN, start, paidCoins, "decor_to_coin", false,
      [self] {
        if (MainPreGameDialog* d = self.Get()) d->ResumeCoinSync();
      },
      FlyCurveType::Custom, FlyPath(start, end), 1, v->decreTime, 5));
  const int held = heldHints;
  // The balance is read once with the payout already in it; the tween below works backwards from
  // it.
  const int64_t coinsAfter = RoundDialogsContext::Instance()->Record().GetCoin();
  engine::Tweens::Number(this, static_cast<float>(held), 0, v->decreTime, [self, held, coinsAfter](float value) {
    MainPreGameDialog* d = self.Get();
    if (!d || !d->View()) return;
    const int left = static_cast<int>(value);
    if (BoosterBtn* b = d->View()->btnDecorHint.Get()) b->SetCount(left);
    // Takes off the share not yet counted. With 4 hints, 40 coins paid and 140 afterwards, the
    // text goes from 100 at 4 left, through 120 at 2, to 140 at 0. Multiplying before dividing
    // keeps the integer result close: 50 coins for 8 hints with 3 left is 150 / 8, so 18.
    if (d->View()->txtCoinCount)
      d->View()->txtCoinCount->SetText(std::to_string(coinsAfter - d->paidCoins * left / std::max(held, 1)));
  });
  // The extra 0.2 seconds let the countdown reach zero before the new decoration appears.
  ComponentUtilExt::Delay(this, v->decreTime + 0.2f, [self] {
    if (MainPreGameDialog* d = self.Get()) d->RevealNewDecor();
  });
}

void MainPreGameDialog::RevealNewDecor() {
  MainPreGameView* v = View();
  UserData& record = RoundDialogsContext::Instance()->Record();
  // Looked up by the player's level, so this is the row of the new chapter, unlike the old icon
  // set in DecorToCoin.
  VTableBooster::EntryPtr current = VTableUtil::GetDecorBoosterByLevel(VTableManager::Instance(), record.Level());
  engine::GameObject* fx = v->newDecorFx.Get();
  engine::Ref<MainPreGameDialog> self(this);
  // Without the effect object there is nothing to fly, but the ending must still run, as it
  // releases the button and clears converting.
  if (!fx) return EndDecorShow();
  if (engine::Image* image = fx->GetComponentInChildren<engine::Image>(true); image && current)
    image->SetSprite(current->RewardResBig);
  fx->SetActive(true);
  ComponentUtilExt::PlayObjectAnimation(this, fx, kFxIn, [self] {
    MainPreGameDialog* d = self.Get();
    if (!d || !d->View() || !d->View()->newDecorFx) return;
    engine::GameObject* effect = d->View()->newDecorFx.Get();
    // The exit clip and the move run at the same time, so the effect fades while it travels to the
    // button's icon. Without an icon it stays where it is, and the move still times the next step.
    ComponentUtilExt::PlayObjectAnimation(d, effect, kFxOut, nullptr);
    BoosterBtn* button = d->View()->btnDecorHint.Get();
    const engine::Vector3 target = button && button->imgIcon ? button->imgIcon->transform().Position()
                                                             : effect->transform().Position();
    engine::Tweens::Move(effect->transform(), target, 0.4f).OnComplete([self] {
      if (MainPreGameDialog* dd = self.Get()) dd->EndDecorShow();
    });
  });
}

void MainPreGameDialog::EndDecorShow() {
  MainPreGameView* v = View();
  UserData& record = RoundDialogsContext::Instance()->Record();
  SetShown(v->newDecorFx, false);
  SetText(v->txtDecorBubble, GameUtils::Localization("TID_UI_DECOR_HINT_CHANGE"));
  if (BoosterBtn* button = v->btnDecorHint.Get()) {
    // Undoes the freeze from DecorToCoin. The count is set to the gift, the same value that was
    // written to the record there.
    button->UpdateCountEnabled = true;
    button->IgnoreDynamicUnlock = false;
    VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
    button->SetCount(config ? config->DecorHintGift : 0);
    VTableBooster::EntryPtr current = VTableUtil::GetDecorBoosterByLevel(VTableManager::Instance(), record.Level());
    if (current && button->imgIcon) {
      button->imgIcon->SetSprite(current->UiResource);
      button->imgIcon->SetNativeSize();
    }
  }
  if (engine::Animation* decor = v->animDecor.Get()) ComponentUtilExt::PlayAnimation(this, *decor, kBubbleAppear, nullptr);
  PlaySound("decor_change", 1);
  // The trade is over for OnDecorBubble, although the mask remains up for a while yet.
  converting = false;
  engine::Ref<MainPreGameDialog> self(this);
  // The final text stands for 2 seconds, then the mask fades out and after that the content fades
  // in. The order keeps the two from overlapping.
  ComponentUtilExt::Delay(this, 2, [self] {
    MainPreGameDialog* d = self.Get();
    if (!d || !d->View() || !d->View()->cgDecorAnimMask) return;
    engine::Tweens::Fade(*d->View()->cgDecorAnimMask, 0, kMaskFade).OnComplete([self] {
      MainPreGameDialog* dd = self.Get();
      if (!dd || !dd->View()) return;
      SetShown(dd->View()->rtfCoinFlyTarget, false);
      if (dd->View()->contentGroup) engine::Tweens::Fade(*dd->View()->contentGroup, 1, kContentFade);
      // 0.36 seconds is longer than kContentFade, so the content is fully back before the mask
      // image goes off and the mascot takes taps again.
      ComponentUtilExt::Delay(dd, 0.36f, [self] {
        if (MainPreGameDialog* d3 = self.Get()) d3->SetMaskImage(false);
      });
    });
  });
}

// Can be called any number of times: the flag lets one resume out for each pause. It is cleared
// before sending, so a call made from within that event does nothing.
void MainPreGameDialog::ResumeCoinSync() {
  if (!coinSyncPaused) return;
  coinSyncPaused = false;
  if (VEventManager* bus = VEventManager::Instance())
    bus->Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, 0));
}

// --- dialog hooks ------------------------------------------------------------------------------

void MainPreGameDialog::ShowWithAnimation(std::function<void()> callback, const std::string& clipName) {
  // The mascot's entrance runs beside the dialog's own clip and ends in the idle. If its layer is
  // hidden it is left alone, and the base still gets the callback.
  MainPreGameView* v = View();
  if (SkeletonPlay* dog = v ? v->dogSkel.Get() : nullptr; dog && dog->gameObject().ActiveInHierarchy())
    dog->Play("appear", false, 0, [dogRef = engine::Ref<SkeletonPlay>(dog)] {
      if (SkeletonPlay* d = dogRef.Get()) d->Play("idle", true);
    });
  GameViewDialogBase<MainPreGameView>::ShowWithAnimation(std::move(callback), clipName);
}

void MainPreGameDialog::OnAppearFinished() {
  _closeByMask = true;
  MainPreGameView* v = View();
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  if (!v || !group || !v->btnPlay || !config) return;
  // The pointing hand is for early players: with GuideGotoLevel 10 it appears at level 10 and no
  // longer at 11, and then just for the current group.
  if (RoundDialogsContext::Instance()->Record().Level() > config->GuideGotoLevel) return;
  if (group->State() != GroupState::CURRENT) return;
  // The clips belong to the play button's parent. The first brings the hand in, and its callback
  // starts the second.
  engine::Ref<engine::GameObject> hand(v->btnPlay->gameObject().Parent());
  engine::Ref<MainPreGameDialog> self(this);
  ComponentUtilExt::PlayObjectAnimation(this, hand.Get(), "Main_Pre_Game_Dialog_play_hand_appear", [self, hand] {
    if (MainPreGameDialog* d = self.Get(); d && hand) ComponentUtilExt::PlayObjectAnimation(d, hand.Get(), "Main_Pre_Game_Dialog_play_hand", nullptr);
  });
}

void MainPreGameDialog::HideWithAnimation(std::function<void()> callback, bool destroy) {
  // The callback goes to the base and does not wait for the mascot, so the dialog's own hiding
  // decides when it is finished.
  MainPreGameView* v = View();
  if (SkeletonPlay* dog = v ? v->dogSkel.Get() : nullptr; dog && dog->gameObject().ActiveInHierarchy())
    dog->Play("disappear", false);
  GameViewDialogBase<MainPreGameView>::HideWithAnimation(std::move(callback), destroy);
}

void MainPreGameDialog::OnDisappearFinished() {
  // Comes before the close action, so a dialog closed in the middle of the coin flight has lifted
  // the pause by the time the caller goes on.
  ResumeCoinSync();
  if (isClickToClose && onCloseAction) {
    // Moved out and cleared before the call, so the action runs at most once even if it leads back
    // here.
    std::function<void()> action = std::move(onCloseAction);
    onCloseAction = nullptr;
    action();
  }
}

void MainPreGameDialog::OnDestroyed() {
  // Covers a dialog destroyed without its closing animation having finished. After a normal close
  // the flag is already clear and nothing is sent.
  ResumeCoinSync();
  GameViewDialogBase<MainPreGameView>::OnDestroyed();
}
