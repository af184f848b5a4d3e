// The calendar's progress bar: the shown month's passed days against its fourth threshold, one mark per
// threshold, the shell of the day just passed flying into the bar, and the month rewards reached being
// paid one after another. Marks are found by their threshold index, so a month whose badge is switched
// off simply has no badge steps.
#include <string>

#include "daily/calendar/daily_challenge_dialog.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/game_utils.h"
#include "foundation/toolbox/game_utils_geometry.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_daily_challenge.h"
#include "gamedata/texts/localize_label.h"

namespace {

using namespace std::chrono;

// The last threshold index, 3 by the marks' range 0..3, belongs to the badge; the indexes below it
// pay coins.
constexpr int kBadgeIndex = VTableDailyChallengeEntry::CoinStarCount - 1;
constexpr const char* kFirstDailyStep = "step26";
constexpr const char* kDailyTextures = "Textures/Daily/";

void Send(std::shared_ptr<VGameEvent> event) {
  if (VEventManager* bus = VEventManager::Instance()) bus->Send(event);
}

// Both overloads accept null, so callers can pass optional parts of the view without checking them
// first.
void Show(engine::Component* part, bool visible) {
  if (part) part->gameObject().SetActive(visible);
}
void Show(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
  if (group) group->SetAlpha(alpha);
}

void SetBadgeSprite(DailyChallengeItemView* badge, const std::string& name) {
  if (!badge || !badge->imgIcon) return;
  badge->imgIcon->SetSprite(std::string_view(kDailyTextures + name));
  // Must follow SetSprite, because the size is taken from the sprite now set; the locked and the
  // open icon may differ in size.
  badge->imgIcon->SetNativeSize();
}

}  // namespace

int DailyChallengeDialog::GetCoinStarByIndex(local_seconds date, int index) const {
  // The record's rule: the fourth threshold is 29 in a leap February.
  const UserData* record = Record();
  // Without a record the answer is -1, which can't pass for a threshold: InitProgressBar builds no
  // bar for anything below 1.
  return record ? record->GetCoinStarByIndex(date, index) : -1;
}

// Searches by the stored index, not the list position, because thresholds without a reward get no
// mark. If index 1 pays nothing, the list holds 0, 2 and 3, and position 1 is index 2.
DailyChallengeItemView* DailyChallengeDialog::MarkOfIndex(int rewardStarIndex) const {
  for (const auto& mark : _rewardItemlist)
    if (DailyChallengeItemView* m = mark.Get(); m && m->rewardStarIndex == rewardStarIndex) return m;
  return nullptr;
}

// Rebuilds the bar for the month of currentDate, then takes one of three ways: past the badge it
// hides the bar and asks for the next reward, with a day to show it starts the flight, otherwise
// it sets the final state at once. A reward passed in brings its own count and threshold index,
// which are used instead of the record's count.
void DailyChallengeDialog::InitProgressBar(std::optional<UntakeDailyReward> untake) {
  DailyChallengeView* v = View();
  UserData* record = Record();
  if (!v || !record) return;
  SetTouchEnabled(false);
  Show(v->fxFlyObject.Get(), false);
  const bool newStarAnim = untake.has_value();
  const int passedCount = untake ? untake->passedCount : record->GetPassedCountInYearMonth(currentDate);
  const int rewardIndex = untake ? untake->rewardIndex : -1;
  auto row = record->DailyMonthRow(currentDate);
  const int F = GetCoinStarByIndex(currentDate, kBadgeIndex);

  // This runs again for each further reward, so the old copies must go first. The list, the badge
  // and the two counters are reset before the early exit below, so nothing of the previous month
  // outlives it.
  for (const auto& mark : _rewardItemlist)
    if (DailyChallengeItemView* m = mark.Get()) engine::Destroy(&m->gameObject());
  _rewardItemlist.clear();
  _badge = engine::Ref<DailyChallengeItemView>();
  _barPassed = passedCount;
  _barScale = F;

  // Past this check F is at least 1, which the mark heights and the bar's fill rely on when they
  // divide by it.
  if (!row || F < 1) {
    engine::Log::Error("[DailyChallengeDialog] the month " + std::to_string(UserData::DateToYearMonthNum(currentDate)) +
                       " has no daily_challenge row or no fourth threshold: no progress bar");
    if (v->pbGroup) Show(v->pbGroup.Get(), false);
    DialogInitFinal();
    return;
  }
  if (v->pbGroup) {
    Show(v->pbGroup.Get(), true);
    // An earlier set-up may have faded this group to 0 when its badge opened, so showing the
    // object alone wouldn't be enough.
    v->pbGroup->SetAlpha(1);
  }

  engine::Ref<DailyChallengeDialog> self(this);
  const float H = v->progressBar ? v->progressBar->GetComponent<engine::RectTransform>()->GetRect().height : 0;
  for (int index = 0; index < VTableDailyChallengeEntry::CoinStarCount; ++index) {
    const int reward = row->GetRewardByIndex(index);
    // No reward means no mark. For the last index this also leaves _badge empty, and the later
    // steps test for that.
    if (reward <= 0) continue;
    const int star = GetCoinStarByIndex(currentDate, index);
    DailyChallengeItemView* mark = nullptr;
    const bool badge = index == kBadgeIndex;
    if (!badge) {
      if (!v->markRewardItem || !v->dynamicRoot) continue;
      engine::GameObject* copy = engine::Instantiate(v->markRewardItem->gameObject(), &v->dynamicRoot->gameObject());
      mark = copy->GetComponent<DailyChallengeItemView>();
      if (!mark) continue;
      if (mark->txtRewardCound) mark->txtRewardCound->SetText(std::to_string(reward));
    } else {
      if (!v->markRewardItemFinal) continue;
      engine::GameObject& original = v->markRewardItemFinal->gameObject();
      engine::GameObject* copy = engine::Instantiate(original, original.Parent());
      mark = copy->GetComponent<DailyChallengeItemView>();
      if (!mark) continue;
      SetBadgeSprite(mark, row->LastrewardLockIcon);
      Show(mark->txtRewardCound.Get(), false);
      Show(mark->imgCollectedMark.Get(), false);
      if (mark->txtRewardCound) VLocalizeLabel::SetText(*mark->txtRewardCound.Get(), row->LastrewardName);
      _badge = engine::Ref<DailyChallengeItemView>(mark);
    }
    mark->rewardStarIndex = index;
    mark->date = currentDate;
    // The click handler keeps references and looks both objects up when it runs, since the mark is
    // destroyed at the next set-up.
    engine::Ref<DailyChallengeItemView> markRef(mark);
    if (mark->btnClick) mark->btnClick->AddClickListener([self, markRef, badge] {
        if (DailyChallengeDialog* d = self.Get()) d->OnMarkClicked(markRef.Get(), badge);
      });
    mark->gameObject().SetActive(true);
    mark->rewardStar = star;
    if (mark->txtNum) mark->txtNum->SetText(std::to_string(star));
    SetAlpha(mark->LabelGroup(), 1);
    // Beside the bar at the height of its threshold: 15 units right of its axis, 10 lower.
    if (v->progressBar) {
      // The height is measured from the middle of the bar, hence the half height taken off. With H
      // 280, F 28 and star 7: 70 - 140 - 10 = -80, so the mark sits in the lower half.
      // TransformPoint then turns this into a world position, as the marks have other parents than
      // the bar.
      const engine::Vector3 local{15, H * static_cast<float>(star) / static_cast<float>(F) - H * 0.5f - 10, 0};
      mark->transform().SetPosition(v->progressBar->transform().TransformPoint(local));
    }
    _rewardItemlist.emplace_back(mark);
  }

  DailyChallengeItemView* badge = _badge.Get();
  const int badgeStar = badge ? badge->rewardStar : F;
  // More days passed than the badge needs, for example 30 with a threshold of 28. This is tested
  // before the animation, so even a reward in hand gets no flight here; the badge is shown open
  // and the next reward is fetched directly.
  if (badge && badge->rewardStar < passedCount) {
    SetAlpha(badge->LabelGroup(), 0);
    Show(v->pbGroup.Get(), false);
    SetNonAnimProgressBarStatus(badge, passedCount);
    if (!TryRefreshNextUntakeReward()) DialogInitFinal();
    return;
  }
  // Without a reward the flight plays only during Init with play data, and only if the shown day
  // is the entry day. floor drops the time of day, so 14:30 compares as midnight; an _entryDate
  // still at its initial minimum doesn't match.
  if (newStarAnim || (_data && _entryDate == local_seconds{floor<days>(currentDate)})) {
    AnimatedDisplay(untake, passedCount, rewardIndex);
    return;
  }
  if (passedCount < badgeStar) {
    for (const auto& ref : _rewardItemlist) {
      DailyChallengeItemView* m = ref.Get();
      if (!m) continue;
      const int c = GetCoinStarByIndex(currentDate, m->rewardStarIndex);
      // A mark shows either its tick or its labels. Reaching the threshold exactly counts: with 7
      // passed, the mark at 7 is ticked and the one at 14 keeps its labels.
      Show(m->imgCollectedMark.Get(), passedCount >= c);
      Show(m->scaleLabelRoot.Get(), passedCount < c);
    }
  } else if (passedCount == badgeStar) {
    SetAlpha(v->pbGroup.Get(), 0);
    if (badge) SetAlpha(badge->LabelGroup(), 0);
  }
  SetNonAnimProgressBarStatus(badge, passedCount);
  DialogInitFinal();
}

// Sets badge, bar and number to their final state without a flight. From the fourth threshold on
// the badge has its open icon and standing clip, below it the locked icon.
void DailyChallengeDialog::SetNonAnimProgressBarStatus(DailyChallengeItemView* badge, int count) {
  DailyChallengeView* v = View();
  UserData* record = Record();
  if (!v || !record || _barScale < 1) return;
  if (badge) {
    auto row = record->DailyMonthRow(currentDate);
    if (count < _barScale) {
      if (row) SetBadgeSprite(badge, row->LastrewardLockIcon);
    } else {
      Show(badge->scaleLabelRoot.Get(), false);
      if (row) SetBadgeSprite(badge, row->LastRewardOpenIcon);
      badge->PlayClip("rewardMark_icon_stand");
    }
  }
  // The casts keep the fraction: 14 of 28 gives 0.5, where integer division would give 0.
  if (v->progressBar) v->progressBar->SetValue(static_cast<float>(count) / static_cast<float>(_barScale));
  if (v->progressLabel) v->progressLabel->SetText(std::to_string(count));
}

// Puts the bar one day back, then chains timed steps: wait for the opening, shell_fly_in, flight
// to the number, bar fill, CompleteAnimatedDisplay. Each step looks the dialog up again through
// self, because it may be gone after a wait.
void DailyChallengeDialog::AnimatedDisplay(std::optional<UntakeDailyReward> untake, int passedCount, int rewardIndex) {
  DailyChallengeView* v = View();
  if (!v) return;
  const bool newStarAnim = untake.has_value();
  // With a reward in hand the marks show the day before, so the one being paid is still unticked:
  // count 7 at threshold 7 compares 6 and ticks later. Without a reward nothing will tick it
  // afterwards, so 7 is compared at once.
  const int shownBefore = newStarAnim ? passedCount - 1 : passedCount;
  for (const auto& ref : _rewardItemlist) {
    DailyChallengeItemView* m = ref.Get();
    if (!m || m->rewardStarIndex == kBadgeIndex) continue;
    const int c = GetCoinStarByIndex(currentDate, m->rewardStarIndex);
    Show(m->imgCollectedMark.Get(), shownBefore >= c);
    Show(m->scaleLabelRoot.Get(), shownBefore < c);
  }
  const float F = static_cast<float>(_barScale);
  // The fill starts one day short in both cases: for 7 of 28 it runs from 6/28 to 7/28.
  if (v->progressBar) v->progressBar->SetValue(static_cast<float>(passedCount - 1) / F);
  if (v->progressLabel) v->progressLabel->SetText(std::to_string(passedCount - 1));

  const int dayNumber = static_cast<int>(static_cast<unsigned>(
      year_month_day{newStarAnim ? untake->date : floor<days>(currentDate)}.day()));
  // The flight starts from a cell's position, so it waits until the opening animation has ended,
  // plus a small margin.
  const float openWait = (v ? v->OpenAnimLength() : 0) + 0.01f;
  engine::Ref<DailyChallengeDialog> self(this);
  engine::Tweens::DelayedCall(this, openWait, [self, dayNumber, untake, passedCount, rewardIndex] {
    DailyChallengeDialog* d = self.Get();
    DailyChallengeView* view = d ? d->View() : nullptr;
    engine::GameObject* shell = view ? view->fxFlyObject.Get() : nullptr;
    if (!shell) {
      if (d) d->CompleteAnimatedDisplay(untake, passedCount, rewardIndex);
      return;
    }
    engine::Vector3 from = shell->transform().Position();
    // If the day has no cell or no passed mark, the shell starts from where it already stands.
    if (CalendarItem* cell = d->Cell(dayNumber); cell && cell->goPassed) from = cell->goPassed->transform().Position();
    shell->transform().SetPosition(from);
    shell->SetActive(true);
    auto* clips = shell->GetComponent<engine::Animation>();
    const engine::AnimationClip* flyIn = clips ? clips->GetClip("shell_fly_in") : nullptr;
    if (clips) clips->Play("shell_fly_in");
    const float flyInWait = (flyIn ? flyIn->length : 0) + 0.01f;
    engine::Tweens::DelayedCall(d, flyInWait, [self, untake, passedCount, rewardIndex] {
      DailyChallengeDialog* dialog = self.Get();
      DailyChallengeView* view = dialog ? dialog->View() : nullptr;
      engine::GameObject* shell = view ? view->fxFlyObject.Get() : nullptr;
      if (!shell) return;
      dialog->PlaySound("daily_shell_flying", 1);
      const engine::Vector3 end =
          view->progressLabel ? view->progressLabel->transform().Position() : shell->transform().Position();
      const GameUtils::FlyPathPoints path = GameUtils::GetFlyPath(shell->transform().Position(), end, {0, 1, 0});
      engine::Tweens::MovePath(shell->transform(), std::vector<engine::Vector3>(path.begin(), path.end()), 0.5f);
      engine::Tweens::Scale(shell->transform(), 1.0f, 0.5f);
      // Just longer than the 0.5 s of the move and the scaling, so shell_fly_out starts after the
      // shell has arrived.
      engine::Tweens::DelayedCall(dialog, 0.51f, [self, untake, passedCount, rewardIndex] {
        DailyChallengeDialog* d = self.Get();
        DailyChallengeView* view = d ? d->View() : nullptr;
        if (!view) return;
        if (engine::GameObject* shell = view->fxFlyObject.Get())
          if (auto* clips = shell->GetComponent<engine::Animation>()) clips->Play("shell_fly_out");
        engine::Slider* bar = view->progressBar.Get();
        // With no bar to fill there is no tween to wait for, so the closing step is called
        // directly.
        if (!bar) return d->CompleteAnimatedDisplay(untake, passedCount, rewardIndex);
        engine::Ref<engine::Slider> barRef(bar);
        engine::Tweens::To(
            bar, [barRef] { return barRef.Get() ? barRef.Get()->Value() : 0.f; },
            [barRef](float value) {
              if (engine::Slider* b = barRef.Get()) b->SetValue(value);
            },
            static_cast<float>(passedCount) / static_cast<float>(d->_barScale), PROGRESS_ANIM_TIME)
            .OnComplete([self, untake, passedCount, rewardIndex] {
              if (DailyChallengeDialog* dialog = self.Get())
                dialog->CompleteAnimatedDisplay(untake, passedCount, rewardIndex);
            });
      });
    });
  });
}

// Closes the display in one of three ways: no reward, badge, or coins. The reward ways end in
// next, which runs the first-finish intro and then either starts the following reward or finishes
// the dialog, so several rewards are shown one after another.
void DailyChallengeDialog::CompleteAnimatedDisplay(std::optional<UntakeDailyReward> untake, int passedCount,
                                                   int rewardIndex) {
  DailyChallengeView* v = View();
  UserData* record = Record();
  if (!v || !record) return;
  engine::Ref<DailyChallengeDialog> self(this);
  auto next = [self] {
    DailyChallengeDialog* d = self.Get();
    if (!d) return;
    d->TriggerFirstFinishIntro([self] {
      if (DailyChallengeDialog* dialog = self.Get(); dialog && !dialog->TryRefreshNextUntakeReward())
        dialog->DialogInitFinal();
    });
  };
  if (!untake) {
    SetNonAnimProgressBarStatus(_badge.Get(), passedCount);
    TriggerFirstFinishIntro([self] {
      if (DailyChallengeDialog* d = self.Get()) d->DialogInitFinal();
    });
    return;
  }
  if (v->progressLabel) v->progressLabel->SetText(std::to_string(passedCount));
  if (rewardIndex == kBadgeIndex) {
    DailyChallengeItemView* badge = _badge.Get();
    if (!badge) {  // the month's badge is switched off: nothing to open
      SetTouchEnabled(true);
      next();
      return;
    }
    if (engine::CanvasGroup* labels = badge->LabelGroup()) engine::Tweens::Fade(*labels, 0, 0.3f);
    if (v->pbGroup) engine::Tweens::Fade(*v->pbGroup.Get(), 0, 0.3f);
    engine::Ref<DailyChallengeItemView> badgeRef(badge);
    // Waits for the 0.3 s fades, so the icon changes once the labels and the bar are out of sight.
    // The next step then waits for the length of the badge's own clip.
    engine::Tweens::DelayedCall(this, 0.3f, [self, badgeRef, next] {
      DailyChallengeDialog* d = self.Get();
      DailyChallengeItemView* b = badgeRef.Get();
      UserData* r = d ? d->Record() : nullptr;
      if (!d || !b || !r) return;
      Show(b->imgCollectedMark.Get(), false);
      if (auto row = r->DailyMonthRow(d->currentDate)) SetBadgeSprite(b, row->LastRewardOpenIcon);
      const float length = b->PlayClip("rewardMark_icon_in");
      if (engine::GameObject* fx = d->View()->fxFinalReward.Get()) {
        fx->SetActive(true);
        if (auto* clips = fx->GetComponent<engine::Animation>()) clips->Play();
      }
      engine::Tweens::DelayedCall(d, length, [self, next] {
        if (DailyChallengeDialog* dialog = self.Get()) {
          dialog->SetTouchEnabled(true);
          next();
        }
      });
    });
    return;
  }
  DailyChallengeItemView* mark = MarkOfIndex(rewardIndex);
  auto row = record->DailyMonthRow(currentDate);
  if (!mark || !row) {  // no mark for this reward: its coins were paid, nothing flies
    Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, 0));
    next();
    return;
  }
  Show(mark->imgCollectedMark.Get(), true);
  Show(mark->scaleLabelRoot.Get(), false);
  mark->PlayClip("rewardMark_in");
  const engine::Vector3 from = mark->imgIcon ? mark->imgIcon->transform().Position() : mark->transform().Position();
  // The next reward waits for the landing callback; starting it sooner would rebuild the marks and
  // the calendar while the coins are still in the air. The resume event goes out before next here,
  // as on the path without a mark.
  Send(GameEvents::IconFlyAnim::Create(
      ItemType::COIN, from, row->GetRewardByIndex(mark->rewardStarIndex), "daily_challenge", false,
      [next] {
        Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, 0));
        next();
      },
      FlyCurveType::Bezier, {}, 1, 0.86f, 5));
}

// True means a reward was taken and the sequence continues by itself; on false the caller has to
// call DialogInitFinal. The reward is taken at once, only its display waits 2 seconds.
bool DailyChallengeDialog::TryRefreshNextUntakeReward() {
  UserData* record = Record();
  if (!record) return false;
  std::optional<UntakeDailyReward> reward = record->TakeDailyChallangeReward();
  if (!reward) return false;
  SetTouchEnabled(false);
  engine::Ref<DailyChallengeDialog> self(this);
  engine::Tweens::DelayedCall(this, 2, [self, reward] {
    DailyChallengeDialog* d = self.Get();
    if (!d) return;
    d->SetTouchEnabled(true);
    // The reward may belong to another month, so the date moves first. The cells are rebuilt
    // before the bar, because the shell looks up its starting cell by day number.
    d->currentDate = local_seconds{reward->date};
    d->UpdateCalendar();
    d->InitProgressBar(reward);
  });
  return true;
}

// Runs the action in both cases: immediately if the step is already finished, otherwise through
// the tutorial's callback after the intro has been triggered. The reward sequence depends on it to
// go on.
void DailyChallengeDialog::TriggerFirstFinishIntro(std::function<void()> action) {
  ITutorial& tutorial = Ports::Tutorial();
  if (tutorial.IsIntroFinished(kFirstDailyStep)) {
    if (action) action();
    return;
  }
  tutorial.TriggerIntro(IntroTrigger::DailyChallengeFirstFinish);
  tutorial.DoAfterRuningIntro(this, [action](const VIntroStep*) {
    if (action) action();
  });
}

void DailyChallengeDialog::OnMarkClicked(DailyChallengeItemView* mark, bool badge) {
  if (!mark) return;
  // Compared with the passed count of the last set-up. For threshold 14 and 9 passed, a coin mark
  // names the 5 days still to go, while the badge names the full 14; at 14 passed both count as
  // unlocked.
  const int threshold = mark->rewardStar;
  std::string text;
  if (badge)
    text = GameUtils::Localization(_barPassed < threshold ? "TID_CODE_CHALLENGE_STAR_LOCKED" : "TID_CODE_CHALLENGE_STAR_UNLOCK",
                                   threshold);
  else if (_barPassed < threshold)
    text = GameUtils::Localization("TID_CODE_CHALLENGE_REWARD_LOCKED", threshold - _barPassed);
  else
    text = GameUtils::Localization("TID_CODE_CHALLENGE_REWARD_UNLOCK", threshold);
  Send(GameEvents::PromptShowText::Create(text));
}
