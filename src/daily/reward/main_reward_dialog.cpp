/*
 * Grants rewards as the dialog opens and shows them flying to the counter only on collect.
 * Initialize picks title and video key by entry, has InitReward build the cells and fill the
 * record, then sets up a plain collect or, through ShowMultiplier, a video offer. A rewarded video
 * runs OnVideoClosed and WatchOver, which turns the counts in _args into the extra amount, grants
 * it and closes without a press. Both ways end in OnClose, where TakeReward starts the coin
 * flights. Touch is off while the dialog appears, while a video is requested and while the labels
 * count up.
 */
#include "daily/reward/main_reward_dialog.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/localize_label.h"
#include "gamedata/video_mgr.h"

namespace {

// Length of the counting tween and also the wait before the dialog closes itself, so the close
// comes as the number settles.
constexpr float kCountSeconds = 1.25f;
constexpr float kBeforeCountSeconds = 0.3f;

std::string Times(int64_t count) { return "\u00D7 " + std::to_string(count); }

engine::Text* CellText(engine::RectTransform* content, int i) {
  if (!content || i >= content->gameObject().ChildCount()) return nullptr;
  return content->gameObject().Child(i)->GetComponentInChildren<engine::Text>();
}

void Show(engine::Component* part, bool visible) {
  if (part) part->gameObject().SetActive(visible);
}

// Looks at direct children only and stops at the first one of that name, even if it carries no
// text.
engine::Text* ChildText(engine::Component* parent, std::string_view name) {
  if (!parent) return nullptr;
  engine::GameObject& object = parent->gameObject();
  for (int i = 0; i < object.ChildCount(); ++i)
    if (object.Child(i)->Name() == name) return object.Child(i)->GetComponent<engine::Text>();
  return nullptr;
}

}  // namespace

void MainRewardView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("contentRoot", contentRoot);
  fields.Value("itemTemplate", itemTemplate);
  fields.Value("txtDesc", txtDesc);
  fields.Value("txtTitle", txtTitle);
  fields.Value("CollectButton", CollectButton);
  fields.Value("txtCollectButtonBlue", txtCollectButtonBlue);
  fields.Value("txtCollectButtonGreen", txtCollectButtonGreen);
  fields.Value("imgTitle", imgTitle);
  fields.Value("sprLevelTitle", sprLevelTitle);
  fields.Value("sprDailyRewardTitle", sprDailyRewardTitle);
  fields.Value("sprRewardProTitle", sprRewardProTitle);
  fields.Value("btnVideo", btnVideo);
  fields.Value("BBG", BBG);
  fields.Value("showTime", showTime);
}

// Needs a view; without one, or without args, it logs and grants nothing. The record is filled in
// here and not on collect, so a player who leaves early keeps the rewards, and a second call would
// grant them again.
void MainRewardDialog::Initialize(std::shared_ptr<GenericRewardArgs> args) {
  MainRewardView* v = View();
  if (!args || !v) {
    engine::Log::Error("MainRewardDialog.Initialize: no rewards or no view");
    return;
  }
  _args = std::move(args);
  clicked = false;
  SetTouchEnabled(false);
  std::string title;
  switch (_args->entry) {
    case GenericRewardArgs::EEntry::level:
      // The pro chest shows the level title picture and the plain chest the pro one, as the art was made.
      title = _args->isRewardPro ? v->sprLevelTitle : v->sprRewardProTitle;
      // The key is compared again later: by "ratio3" WatchVideo decides whether to log the tap and
      // WatchOver picks the reason of the extra grant.
      _videoKey = "ratio3";
      break;
    case GenericRewardArgs::EEntry::dailyReward:
      title = v->sprDailyRewardTitle;
      _videoKey = "ratio";
      break;
    default:
      // Refused before anything is granted; the dialog goes away rather than standing without a collect.
      engine::Log::Error(EntryName(_args->entry));
      // Marks the dialog as collected, so an OnClose that arrives while it goes away returns
      // before onCollect and the flights.
      clicked = true;
      CloseDialog();
      return;
  }
  if (v->imgTitle && !title.empty()) v->imgTitle->SetSprite(std::string_view(title));
  if (!_args->titleTID.empty() && v->txtTitle) VLocalizeLabel::SetText(*v->txtTitle, _args->titleTID);
  if (!_args->descTID.empty() && v->txtDesc) VLocalizeLabel::SetText(*v->txtDesc, _args->descTID);
  InitReward(v->itemTemplate.Get(), v->contentRoot.Get(), *_args, true);
  engine::Ref<MainRewardDialog> self(this);
  if (v->CollectButton) v->CollectButton->AddClickListener([self] {
      if (MainRewardDialog* d = self.Get()) d->OnClose();
    });
  PlaySound("level_open_box", 1);

  int remaining = 0;
  VideoMgr::GetVideoInfo(_videoKey, remaining);
  bool multiplier = VideoMgr::RvEnabled(_videoKey) && remaining > 0;
  // One reward that is not coins withdraws the offer: 100 coins plus a booster gives the plain
  // collect.
  for (const GenericRewardArgs::Reward& reward : _args->rewards)
    if (reward.type != ItemType::COIN) multiplier = false;
  // The loop leaves multiplier true for an empty list, so the second test is what keeps back()
  // from being called on nothing.
  if (multiplier && !_args->rewards.empty()) ShowMultiplier(_args->rewards.back().count);
  else {
    Show(v->btnVideo.Get(), false);
    Show(v->txtCollectButtonGreen.Get(), true);
    Show(v->txtCollectButtonBlue.Get(), false);
    if (v->BBG && v->CollectButton)
      if (auto* image = v->CollectButton->gameObject().GetComponent<engine::Image>())
        image->SetSprite(v->BBG->normalBlue);
  }
}

// Needs _args and _videoKey. Shows the video button, listens for the end of that video and greys
// the collect button. base serves only for the number on the button: 50 with a factor of 3 reads
// 150, and a missing table row makes the factor 1.
void MainRewardDialog::ShowMultiplier(int base) {
  MainRewardView* v = View();
  const bool daily = _args->entry == GenericRewardArgs::EEntry::dailyReward;
  Ports::Tracking().LogEvent({"video_entry", {{"videoType", std::string(daily ? "daily_chest" : "level_chest")},
                                              {"openType", std::string("null")}}});
  engine::Ref<MainRewardDialog> self(this);
  Show(v->btnVideo.Get(), true);
  if (v->btnVideo) v->btnVideo->AddClickListener([self] {
      if (MainRewardDialog* d = self.Get()) d->WatchVideo();
    });
  // Only the video of this dialog's own slot moves the multiplier: another screen's video must not.
  const std::optional<RvSlot> slot = VideoMgr::SlotOf(_videoKey);
  // A failed video only gives back the touch that WatchVideo took; the offer stays and can be
  // tried again.
  failedListener = GetEventComp()->Listen<GameEvents::OnShowRvFailed>([self, slot](GameEvents::OnShowRvFailed& e) {
    if (MainRewardDialog* d = self.Get(); d && e.Slot == slot) d->SetTouchEnabled(true);
  });
  closedListener = GetEventComp()->Listen<GameEvents::OnRewardedVideoAdClosed>(
      [self, slot](GameEvents::OnRewardedVideoAdClosed& e) {
        if (MainRewardDialog* d = self.Get(); d && e.Slot == slot) d->OnVideoClosed(e.IsRewarded, e.leftWatchCount);
      });
  VTableVideo::EntryPtr config = VideoMgr::GetConfig(_videoKey);
  const int parm = config ? config->RewardParm : 1;
  if (engine::Text* num = ChildText(v->btnVideo.Get(), "num")) num->SetText(Times(int64_t{base} * parm));
  if (engine::Text* desc = ChildText(v->btnVideo.Get(), "txtDesc"))
    VLocalizeLabel::SetText(*desc, "TID_CODE_VIDEO_MULTIPLE_REWARD", parm);
  Show(v->txtCollectButtonBlue.Get(), true);
  Show(v->txtCollectButtonGreen.Get(), false);
  if (v->BBG && v->CollectButton)
    if (auto* image = v->CollectButton->gameObject().GetComponent<engine::Image>())
      image->SetSprite(v->BBG->normalGray);
}

// Adds each reward to the record whether or not its cell could be built. A second call with the
// same args grants a second time, which WatchOver relies on once it has changed the counts.
void MainRewardDialog::InitReward(engine::RectTransform* itemTemplate, engine::RectTransform* contentRoot,
                                  const GenericRewardArgs& args, bool buildRewardItem) {
  if (itemTemplate) itemTemplate->gameObject().SetActive(false);
  UserData* record = VUserDataLogic::Context().record;
  for (const GenericRewardArgs::Reward& reward : args.rewards) {
    if (buildRewardItem && itemTemplate && contentRoot) {
      engine::GameObject* cell = engine::Instantiate(itemTemplate->gameObject(), &contentRoot->gameObject());
      cell->SetActive(true);
      engine::Text* label = cell->GetComponentInChildren<engine::Text>();
      // The pause must go out before AddItem below, or the counter would jump at once. Each coin
      // cell sends one pause and each flight in TakeReward one resume; the grant after a video
      // builds no cells, so it sends no second pause.
      if (reward.type == ItemType::COIN) {
        // The counter keeps its old value until the coins have flown.
        VEventManager::Instance()->Send(GameEvents::UserResSyncPause::Create(ItemType::COIN));
        if (label) label->SetText(std::to_string(reward.count));
      } else {
        VTableBooster::EntryPtr booster = VTableUtil::GetBoosterByType(VTableManager::Instance(), reward.type);
        engine::Image* image = cell->GetComponentInChildren<engine::Image>();
        if (booster && image) {
          image->SetSprite(std::string_view(booster->RewardResBig));
          image->SetNativeSize();
        }
        if (label) label->SetText(Times(reward.count));
      }
    }
    if (record) record->AddItem(reward.type, reward.count, args.reason);
    else engine::Log::Error("MainRewardDialog: no player record to grant " + args.reason);
  }
}

// Changes nothing in the record, as InitReward has added the amounts; it plays the flights and
// lets the counter catch up. content must still hold its cells in reward order.
void MainRewardDialog::TakeReward(const GenericRewardArgs& args, engine::RectTransform* content) {
  // Counted before any flight starts, so a flight that lands at once cannot finish the count early.
  auto left = std::make_shared<int>(0);
  for (const GenericRewardArgs::Reward& reward : args.rewards) *left += reward.type == ItemType::COIN;
  // Copied, since a flight may land after args and the dialog are gone.
  std::function<void()> onFlyFinished = args.onFlyFinished;
  if (*left == 0) {
    if (onFlyFinished) onFlyFinished();
    return;
  }
  for (size_t i = 0; i < args.rewards.size(); ++i) {
    const GenericRewardArgs::Reward& reward = args.rewards[i];
    if (reward.type != ItemType::COIN) continue;
    // i counts all rewards, not just the coins, so that it matches the cell index; without such a
    // cell the flight starts from the default vector.
    engine::Vector3 from;
    if (content && static_cast<int>(i) < content->gameObject().ChildCount())
      from = content->gameObject().Child(static_cast<int>(i))->transform().Position();
    // Each landing lifts one pause. With two coin rewards the shared count goes 2, 1, 0, and only
    // the last landing calls onFlyFinished.
    auto landed = [left, onFlyFinished] {
      VEventManager::Instance()->Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, 0));
      if (--*left == 0 && onFlyFinished) onFlyFinished();
    };
    VEventManager::Instance()->Send(GameEvents::IconFlyAnim::Create(ItemType::COIN, from, reward.count, args.reason,
                                                                    false, landed, FlyCurveType::Bezier, {}, 0.9f,
                                                                    0.6f, 5));
  }
}

// Touch goes off only once a slot is known, because the failed or closed event of that slot is
// what turns it on again; without a slot the dialog would stay locked.
void MainRewardDialog::WatchVideo() {
  std::optional<RvSlot> slot = VideoMgr::SlotOf(_videoKey);
  if (!slot) return;
  SetTouchEnabled(false);
  VEventManager::Instance()->Send(GameEvents::ShowRv::Create(*slot));
  if (_videoKey == "ratio3") Ports::Tracking().LogEvent({"video_btn_tap", {{"slot", std::string("level_chest")}}});
}

// A video closed without a reward leaves listeners and offer in place. A rewarded one removes both
// before WatchOver, so a further event cannot multiply the rewards again.
void MainRewardDialog::OnVideoClosed(bool rewarded, int leftWatchCount) {
  SetTouchEnabled(true);
  if (!rewarded) {
    engine::Log::Info("can not play video left:" + std::to_string(leftWatchCount));
    return;
  }
  // Earned once per dialog: later videos leave it alone.
  StopVideoListeners();
  if (MainRewardView* v = View()) Show(v->btnVideo.Get(), false);
  WatchOver();
}

void MainRewardDialog::StopVideoListeners() {
  if (failedListener) GetEventComp()->RemoveListener(failedListener);
  if (closedListener) GetEventComp()->RemoveListener(closedListener);
  failedListener = closedListener = nullptr;
}

void MainRewardDialog::WatchOver() {
  MainRewardView* v = View();
  if (!v || !_args) return;
  Show(v->btnVideo.Get(), false);
  Show(v->CollectButton.Get(), false);
  SetTouchEnabled(false);
  engine::Ref<MainRewardDialog> self(this);
  ComponentUtilExt::Delay(this, kBeforeCountSeconds, [self] {
    MainRewardDialog* d = self.Get();
    MainRewardView* view = d ? d->View() : nullptr;
    if (!view) return;
    GenericRewardArgs& args = *d->_args;
    // Set before InitReward, so the extra amount carries its own reason; the flights started on
    // collect use it too.
    args.reason = d->_videoKey == "ratio3" ? "level_chest_double" : "daily_chest_double";
    VTableVideo::EntryPtr config = VideoMgr::GetConfig(d->_videoKey);
    const int parm = config ? config->RewardParm : 1;
    for (size_t i = 0; i < args.rewards.size(); ++i) {
      GenericRewardArgs::Reward& reward = args.rewards[i];
      // Kept because reward.count is overwritten below. With 50 coins and a factor of 3 the label
      // runs from 50 to 150 and 100 is left to grant, which with the 50 given at opening makes
      // 150.
      const int count = reward.count;
      if (engine::Text* label = CellText(view->contentRoot.Get(), static_cast<int>(i))) {
        if (auto* anim = label->gameObject().GetComponent<engine::Animation>()) anim->Play();
        engine::Ref<engine::Text> text(label);
        engine::Tweens::Number(label, static_cast<float>(count), static_cast<float>(count) * parm, kCountSeconds,
                               [text](float value) {
                                 if (engine::Text* t = text.Get()) t->SetText(std::to_string(std::lround(value)));
                               });
      }
      reward.count = count * parm - count;  // the extra amount, granted now and flown on collect
    }
    // Passes false because the cells exist already and the counter is still paused from the first
    // pass.
    InitReward(view->itemTemplate.Get(), view->contentRoot.Get(), args, false);
    ComponentUtilExt::Delay(d, kCountSeconds, [self] {
      if (MainRewardDialog* dialog = self.Get()) {
        dialog->SetTouchEnabled(true);
        dialog->OnClose();
      }
    });
  });
}

// The order matters: onCollect comes first, then the flights read the cell positions while the
// view still stands, then the base class closes. Once clicked is set, later calls return before
// these steps.
void MainRewardDialog::OnClose() {
  Ports::Tracking().LogEvent({"level_clear_record", {{"step", std::string("collect_reward")}}});
  if (clicked || !_args) return;
  if (_args->onCollect) _args->onCollect();
  MainRewardView* v = View();
  TakeReward(*_args, v ? v->contentRoot.Get() : nullptr);
  VGameDialogBase::OnClose();
  clicked = true;
  // Brings back the map object that PlayRewardComeAni hid; the Ref is empty if the dialog did not
  // come out of one.
  if (engine::Transform* from = rewardFromTransform.Get()) from->gameObject().SetActive(true);
}

void MainRewardDialog::OnAppearFinished() {
  PlayAnimation("Main_Reward_stand");
  SetTouchEnabled(true);
}

void MainRewardDialog::OnDisappearFinished() {
  if (_args && _args->onCloseFinished) _args->onCloseFinished();
}

// Puts the dialog at the object's place and moves it to its parent's origin. The world position is
// converted first, because a local position is relative to the parent. The object is hidden only
// after the short wait, as the move starts.
void MainRewardDialog::PlayRewardComeAni(engine::Transform* from) {
  if (!from) return;
  engine::Transform& self = transform();
  if (engine::Transform* parent = self.Parent()) self.SetLocalPosition(parent->InverseTransformPoint(from->Position()));
  rewardFromTransform = engine::Ref<engine::Transform>(from);
  engine::Ref<MainRewardDialog> ref(this);
  ComponentUtilExt::Delay(this, 0.1f, [ref] {
    MainRewardDialog* d = ref.Get();
    if (!d) return;
    const float seconds = d->View() ? d->View()->showTime : 0;
    engine::Tweens::MoveLocal(d->transform(), {0, 0, 0}, seconds);
    if (engine::Transform* origin = d->rewardFromTransform.Get()) origin->gameObject().SetActive(false);
  });
}
