/*
 * Runs the daily challenge calendar: it shows one month, lets the player select a day and starts
 * that day's level, for free, with a ticket, for coins or after a video. Init chooses the opening
 * date, UpdateCalendar builds the month's cells and SetCurrentDay selects a day once the set-up
 * steps have finished. currentDate is the shared state: its month decides the page and its day
 * decides what Play starts. _leaving is set once when the dialog starts to go and blocks further
 * play, paging and closing. Touch is switched off during page turns and videos.
 */
#include "daily/calendar/daily_challenge_dialog.h"

#include <clocale>
#include <ctime>
#include <locale.h>

#include "engine/assets/scene_file.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/clock/time_utils.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/video_mgr.h"
#include "puzzle/model/game_play_data.h"
#include "ui/common/message_dialog.h"
#include "ui/stack/ui_manager.h"

namespace {

using namespace std::chrono;

constexpr const char* kFirstDailyStep = "step26";
constexpr const char* kPreGameDialog = "Main_Pre_Game_Dialog";

void Show(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}
// Takes scene objects as well as components: an object is switched directly, a component through
// the object it sits on. An empty reference is ignored.
template <class T>
void Show(const engine::Ref<T>& part, bool visible) {
  if (T* p = part.Get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>) p->SetActive(visible);
    else p->gameObject().SetActive(visible);
  }
}
template <class T>
bool Shown(const engine::Ref<T>& part) {
  T* p = part.Get();
  if constexpr (std::is_same_v<T, engine::GameObject>) return p && p->ActiveSelf();
  else return p && p->gameObject().ActiveSelf();
}

// Without an event manager the event is dropped.
void Send(std::shared_ptr<VGameEvent> event) {
  if (VEventManager* bus = VEventManager::Instance()) bus->Send(event);
}

year_month_day DateOf(local_seconds t) { return year_month_day{floor<days>(t)}; }

// The full month name of the device's own date settings (LC_TIME of the environment), whatever
// locale the program runs in.
std::string MonthName(local_seconds date) {
  const year_month_day ymd = DateOf(date);
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so July 2024 becomes 124 and 6.
  tm.tm_year = static_cast<int>(ymd.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  tm.tm_mday = 1;
  char text[64] = {};
  // An empty name asks for the locale of the environment. If that cannot be made, "C" gives
  // English month names, and if that fails too, plain strftime is used.
  locale_t device = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (!device) device = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  size_t n = device ? strftime_l(text, sizeof text, "%B", &tm, device) : std::strftime(text, sizeof text, "%B", &tm);
  // newlocale hands over ownership, so the locale has to be freed here, after its last use.
  if (device) freelocale(device);
  return std::string(text, n);
}

}  // namespace

void DailyChallengeView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("btnPlay", btnPlay);
  fields.Value("btnBack", btnBack);
  fields.Value("btnPreMonth", btnPreMonth);
  fields.Value("btnNextMonth", btnNextMonth);
  fields.Value("year", year);
  fields.Value("month", month);
  fields.Value("calendarParent", calendarParent);
  fields.Value("calendarItem", calendarItem);
  fields.Value("placeholder", placeholder);
  fields.Value("dailyCost", dailyCost);
  fields.Value("markRewardItem", markRewardItem);
  fields.Value("markRewardItemFinal", markRewardItemFinal);
  fields.Value("progressBar", progressBar);
  fields.Value("progressLabel", progressLabel);
  fields.Value("fxFinalReward", fxFinalReward);
  fields.Value("fxFlyObject", fxFlyObject);
  fields.Value("pbGroup", pbGroup);
  fields.Value("progressBarGroup", progressBarGroup);
  fields.Value("dateGridGroup", dateGridGroup);
  fields.Value("dynamicRoot", dynamicRoot);
  fields.Value("tbVideo", tbVideo);
  fields.Value("goBook", goBook);
  fields.Value("goPassedAll", goPassedAll);
  fields.Value("bbg", bbg);
}

// --- queries ------------------------------------------------------------------------------------

UserData* DailyChallengeDialog::Record() const { return VUserDataLogic::Context().record; }

// Uses the player record's clock when there is a record, else the device's local time. The result
// is cut to midnight, so it can be compared directly with the dates of the cells.
local_seconds DailyChallengeDialog::Today() const {
  const UserData* record = Record();
  const local_seconds now =
      record ? record->DailyChallengeNow() : KivSDK::TimeUtils::ToLocalDateTime(KivSDK::TimeUtils::LocalTimestamp());
  return floor<days>(now);
}

bool DailyChallengeDialog::LastChallengeIsToday() const {
  // The stamp is kept in 32 bits; it is read back as the seconds it holds, in 64 bits.
  const int64_t stamp = PrefsDefine::LastDailyChallengeStamp.Value();
  return floor<days>(KivSDK::TimeUtils::ToLocalDateTime(stamp)) == Today();
}

// Compares the year too, so January 2024 and January 2025 are different pages.
bool DailyChallengeDialog::YearMonthEquals(local_seconds a, local_seconds b) {
  const year_month_day x = DateOf(a), y = DateOf(b);
  return x.year() == y.year() && x.month() == y.month();
}

bool DailyChallengeDialog::NowMonth() const { return YearMonthEquals(currentDate, Today()); }

// c_encoding counts from Sunday as 0; the shift makes Monday 0 and Sunday 6: (0 + 6) % 7 = 6.
int DailyChallengeDialog::GetDayOfWeek(local_seconds date) {
  return static_cast<int>((weekday{floor<days>(date)}.c_encoding() + 6) % 7);
}

CalendarItem* DailyChallengeDialog::Cell(int day) const {
  auto it = _calendarItems.find(day);
  return it == _calendarItems.end() ? nullptr : it->second.Get();
}

// Leaves out placeholders already marked for destruction, which still exist until the end of the
// frame.
int DailyChallengeDialog::PlaceholderCount() const {
  int n = 0;
  for (const auto& p : _placeholders) n += p.Get() && !p.Get()->IsDestroying();
  return n;
}

// --- set-up -------------------------------------------------------------------------------------

void DailyChallengeDialog::Init(GamePlayData* data, bool interruptGame) {
  DailyChallengeView* v = View();
  UserData* record = Record();
  if (!v || !record) {
    engine::Log::Error("[DailyChallengeDialog] no view or no player record: the calendar stays empty");
    return;
  }
  SetTouchEnabled(false);
  _interruptGame = interruptGame;
  _data = data;
  _rewardItemlist.clear();
  _calendarItems.clear();
  Show(v->markRewardItem, false);
  Show(v->markRewardItemFinal, false);

  // The listeners below hold the dialog by Ref, so an event that arrives after its destruction
  // does nothing.
  engine::Ref<DailyChallengeDialog> self(this);
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (DailyChallengeDialog::*action)()) {
    if (engine::Button* b = button.Get()) b->AddClickListener([self, action] {
        if (DailyChallengeDialog* d = self.Get()) (d->*action)();
      });
  };
  bind(v->btnPreMonth, &DailyChallengeDialog::Pre);
  bind(v->btnNextMonth, &DailyChallengeDialog::Next);
  bind(v->btnPlay, &DailyChallengeDialog::Play);
  bind(v->btnBack, &DailyChallengeDialog::OnClose);
  if (TimerButton* video = v->tbVideo.Get()) video->TimeFormat = TimerButton::FormatMMSS;
  Show(v->goPassedAll, false);
  // The play area stays hidden until OnSelectDate accepts a day.
  if (v->btnPlay) Show(v->btnPlay->gameObject().Parent(), false);
  if (engine::GameObject* cost = v->dailyCost.Get())
    if (auto* label = cost->GetComponentInChildren<engine::Text>(true)) {
      auto config = VTableUtil::GameConfig();
      label->SetText(std::to_string(config ? config->DailySignPrice : 0));
    }

  // The opening date comes from the first source that applies: an untaken reward, the level just
  // handed in, the last challenge if a game was interrupted and it was played today, else today. A
  // reward for 3 May wins over a level of 5 May, so the page opens for the 3rd.
  std::optional<UntakeDailyReward> reward = record->TakeDailyChallangeReward();
  if (reward) {
    currentDate = local_seconds{reward->date};
  } else if (data) {
    currentDate = UserData::DayIdToDate(data->LevelId);
    _entryDate = currentDate;
  } else if (interruptGame && LastChallengeIsToday()) {
    currentDate = UserData::DayIdToDate(PrefsDefine::LastDailyChallengeId.Value());
  } else {
    currentDate = Today();
  }

  // Gives touch back after a video fails or closes, as the video button switches it off. A dialog
  // that is already leaving stays locked.
  auto touchOn = [self] {
    if (DailyChallengeDialog* d = self.Get(); d && !d->_leaving) d->SetTouchEnabled(true);
  };
  _listeners = {
      GetEventComp()->Listen<GameEvents::OnShowRvFailed>([touchOn](GameEvents::OnShowRvFailed&) { touchOn(); }),
      GetEventComp()->Listen<GameEvents::OnRewardedVideoAdClosed>(
          [touchOn](GameEvents::OnRewardedVideoAdClosed&) { touchOn(); }),
      GetEventComp()->Listen<GameEvents::VideoRefresh>([self](GameEvents::VideoRefresh& e) {
        // Other videos send the same event, so both the reward flag and the video id must match
        // before a ticket is given.
        if (DailyChallengeDialog* d = self.Get(); d && e.IsReward && e.VideoID == kVideoId) d->OnVideoTicket();
      }),
  };

  SetTouchEnabled(true);
  UpdateCalendar();
  InitProgressBar(reward);
  // The game data is only borrowed for the set-up, so the pointer is not kept.
  _data = nullptr;
}

// Rebuilds the whole page for the month of currentDate. Existing cells are replaced, so the
// selection is lost and a day has to be selected again afterwards.
void DailyChallengeDialog::UpdateCalendar() {
  DailyChallengeView* v = View();
  UserData* record = Record();
  if (!v || !record || !v->calendarParent || !v->calendarItem || !v->placeholder) return;
  const local_seconds today = Today();
  const year_month_day shown = DateOf(currentDate);
  if (v->year) v->year->SetText(std::to_string(static_cast<int>(shown.year())));
  if (v->month) v->month->SetText(MonthName(currentDate));

  // Cells go at the end of the frame; hidden now so that the grid lays out only the new page.
  engine::GameObject& grid = v->calendarParent->gameObject();
  for (int i = grid.ChildCount() - 1; i >= 0; --i) {
    engine::GameObject* child = grid.Child(i);
    child->SetActive(false);
    engine::Destroy(child);
  }
  _placeholders.clear();
  const local_days first{shown.year() / shown.month() / 1};
  // Sunday counts as 0 here, unlike in GetDayOfWeek, so w is the number of empty places before day
  // 1: a month starting on Wednesday gets three.
  const int w = static_cast<int>(weekday{first}.c_encoding());
  auto addPlaceholder = [&] {
    engine::GameObject* copy = engine::Instantiate(*v->placeholder.Get(), &grid);
    copy->SetActive(true);
    _placeholders.emplace_back(copy);
  };
  for (int i = 0; i < w; ++i) addPlaceholder();
  _calendarItems.clear();
  // The last selected cell belongs to the old page, so it must not be used for stopping clips any
  // more.
  _lastItem = engine::Ref<CalendarItem>();
  engine::Ref<DailyChallengeDialog> self(this);
  // Takes the calendar's own last day of the month, which covers leap years: February 2024 gives
  // 29.
  const unsigned length = static_cast<unsigned>((shown.year() / shown.month() / last).day());
  for (unsigned d = 1; d <= length; ++d) {
    const local_seconds date{first + days(d - 1)};
    engine::GameObject* copy = engine::Instantiate(v->calendarItem->gameObject(), &grid);
    copy->SetActive(true);
    CalendarItem* cell = copy->GetComponent<CalendarItem>();
    if (!cell) continue;
    cell->Init(date, [self](local_seconds clicked) {
      if (DailyChallengeDialog* dialog = self.Get()) dialog->OnSelectDate(clicked);
    });
    // Passed is tested first, so it wins over the date. If today is the 10th, an unpassed 10th is
    // Open and the 11th is Future.
    const int state = record->IsDailyChallengePassed(date) ? CalendarItem::Passed
                      : date <= today                       ? CalendarItem::Open
                                                            : CalendarItem::Future;
    cell->SetDayText(static_cast<int>(d), state);
    cell->SetBg(date == today ? 1 : 0);
    cell->SetPassed(state);
    cell->SetSelected(false);
    _calendarItems[static_cast<int>(d)] = engine::Ref<CalendarItem>(cell);
  }
  // Seven minus w after the last day, so a month starting on Sunday ends with a whole empty row.
  for (int i = 0; i < 7 - w; ++i) addPlaceholder();
  // Counts from day 1, which exists in every month; going one month on from 31 January would give
  // an invalid date. The year rolls over by itself. An arrow shows only if the record accepts the
  // month it leads to.
  const year_month_day before = year_month_day{first} - months(1);
  const year_month_day after = year_month_day{first} + months(1);
  Show(v->btnPreMonth, record->IsVaildMonth(local_seconds{local_days{before}}));
  Show(v->btnNextMonth, record->IsVaildMonth(local_seconds{local_days{after}}));
}

// Selects the most useful day of the shown month: the last challenge if it was played today and is
// not passed, then today, then a game in progress, then the first unpassed day. If today is the
// 10th, days 1 to 3 and 10 are passed and no game is in progress, the 4th is selected. With
// nothing left, the all-passed sign replaces the play area.
void DailyChallengeDialog::SetCurrentDay() {
  DailyChallengeView* v = View();
  UserData* record = Record();
  if (!v || !record) return;
  const local_seconds today = Today();
  const int lastId = PrefsDefine::LastDailyChallengeId.Value();
  const local_seconds lastDay = UserData::DayIdToDate(lastId);
  if (!record->IsDailyChallengePassed(lastId) && YearMonthEquals(lastDay, currentDate) && LastChallengeIsToday())
    return OnSelectDate(lastDay);
  if (!record->IsDailyChallengePassed(today) && YearMonthEquals(today, currentDate)) return OnSelectDate(today);
  int ticket = 0;
  if (record->TryGetProcessingDailyGame(currentDate, ticket)) return OnSelectDate(UserData::DayIdToDate(ticket));
  const year_month_day shown = DateOf(currentDate);
  // In the current month the search ends at today, because OnSelectDate refuses later days.
  const unsigned limit = NowMonth() ? static_cast<unsigned>(DateOf(today).day())
                                    : static_cast<unsigned>((shown.year() / shown.month() / last).day());
  for (unsigned d = 1; d <= limit; ++d) {
    const local_seconds date{local_days{shown.year() / shown.month() / day(d)}};
    if (!record->IsDailyChallengePassed(date)) return OnSelectDate(date);
  }
  Show(v->goPassedAll, true);
  if (v->btnPlay) Show(v->btnPlay->gameObject().Parent(), false);
}

// The count is never reset here, so from the second call on, each call selects a day and gives
// touch back.
void DailyChallengeDialog::DialogInitFinal() {
  // The first completion waits for both the opening clip and the first progress-bar set-up.
  if (++_finishCount < 2) return;
  SetCurrentDay();
  SetTouchEnabled(true);
  if (_interruptGame && !Ports::Tutorial().IsIntroFinished(kFirstDailyStep))
    Ports::Tutorial().TriggerIntro(IntroTrigger::DailyChallengeFirstQuitGame);
}

// --- selection and play -------------------------------------------------------------------------

void DailyChallengeDialog::OnSelectDate(local_seconds date) {
  DailyChallengeView* v = View();
  UserData* record = Record();
  // Only days of the shown month can be selected, since the cells are looked up by day number
  // alone.
  if (!v || !record || !YearMonthEquals(date, currentDate)) return;
  const local_seconds today = Today();
  // The date may carry a time of day, as after TurnMonth, so it is cut to midnight before the
  // comparison with today.
  const local_seconds day = floor<days>(date);
  // A refused day only brings up a message; the selection and currentDate stay as they were.
  if (day > today) return Send(GameEvents::PromptShowText::Create("TID_CODE_CHALLENGE_LEVEL_LOCKED"));
  if (record->IsDailyChallengePassed(day)) return Send(GameEvents::PromptShowText::Create("TID_UI_DAY_FINISHED_DESC"));

  Show(v->goPassedAll, false);
  if (v->btnPlay) Show(v->btnPlay->gameObject().Parent(), true);
  currentDate = date;
  const int dayNumber = static_cast<int>(static_cast<unsigned>(DateOf(date).day()));
  for (const auto& [number, cell] : _calendarItems)
    if (CalendarItem* c = cell.Get()) c->SetSelected(number == dayNumber);

  // Today is free. Only an earlier day without a ticket shows the price and, if enabled, the video
  // offer.
  const bool needTicket = day < today && !record->HasDailyChallengeTicket(day);
  Show(v->dailyCost, needTicket);
  if (needTicket) {
    Show(v->tbVideo, VideoMgr::RvEnabled(kVideoId));
    if (Shown(v->tbVideo)) BindVideo();
    if (!Ports::Tutorial().IsIntroFinished(kFirstDailyStep)) {
      engine::Tweens::DelayedCall(this, 0, [] { Ports::Tutorial().TriggerIntro(IntroTrigger::DailySelectUnFinishedLevel); });
    }
  } else {
    Show(v->tbVideo, false);
  }
  // Runs after the video button has been shown or hidden, because the style depends on it: blue
  // beside a video offer, green without.
  if (v->btnPlay)
    if (auto* style = v->btnPlay->gameObject().GetComponent<Controlstyle>())
      style->Apply(*v->btnPlay.Get(), Shown(v->tbVideo) ? "blue" : "green");

  CalendarItem* cell = Cell(dayNumber);
  if (cell) cell->PlayClip("challenge_date_click");
  // Selecting the same cell again leaves its idle clip alone; only a different earlier cell is
  // stopped.
  if (CalendarItem* previous = _lastItem.Get(); previous && previous != cell) previous->StopClip("challenge_date_idle");
  _lastItem = engine::Ref<CalendarItem>(cell);
}

void DailyChallengeDialog::BindVideo() {
  TimerButton* video = View() ? View()->tbVideo.Get() : nullptr;
  if (!video || video->Status() != -1) return;  // bound once: its click actions stay for its life
  engine::Ref<DailyChallengeDialog> self(this);
  video->Init(
      [] {
        int remaining = 0;
        return static_cast<float>(VideoMgr::GetVideoInfo(kVideoId, remaining));
      },
      [] { Send(GameEvents::PromptShowText::Create("TID_CODE_VIDEO_IN_CD_DESC")); },
      [self] {
        DailyChallengeDialog* d = self.Get();
        const std::optional<RvSlot> slot = VideoMgr::SlotOf(kVideoId);
        // Without a video slot, or once the dialog is leaving, the press does nothing. Touch must
        // not be switched off in that case, since no video event would follow to give it back.
        if (!d || d->_leaving || !slot) return;
        d->SetTouchEnabled(false);
        Send(GameEvents::ShowRv::Create(*slot));
      },
      nullptr);
}

// Checks the day again before starting it: a later day is ignored, a passed one brings up a
// message, and today or a day with a ticket starts at once. Any other day has to be paid for with
// coins first.
void DailyChallengeDialog::Play() {
  UserData* record = Record();
  if (!record || _leaving || IsClosing()) return;
  // "Today" is read at the press: a day selected before midnight is a missed day after it.
  const local_seconds today = Today();
  const local_seconds day = floor<days>(currentDate);
  if (day > today) return;
  if (record->IsDailyChallengePassed(day)) {
    if (VCommonMessageDialog* box = VCommonMessageDialog::CreateWithOneBtn(
            true, [](VCommonMessageDialog::ButtonName, VCommonMessageDialog* d) { if (d) d->OnClose(); }, false))
      box->SetContent("TID_UI_DAY_FINISHED", "TID_UI_DAY_FINISHED_DESC", "TID_UI_GOT_IT");
    return;
  }
  if (day == today || record->HasDailyChallengeTicket(day)) {
    LeaveToPlay();
    return;
  }
  auto config = VTableUtil::GameConfig();
  const int price = config ? config->DailySignPrice : 0;
  // Exactly enough coins will do: at a price of 100, 100 coins buy the ticket, while 80 open the
  // shop and cost nothing.
  if (record->GetCoin() < price) return Send(GameEvents::ShowShop::Create(GameEvents::OpenShopCategory::DAILY, ""));
  record->CostItem(ItemType::COIN, price, "daily_ticket");
  record->PayDailyChallengeTicket(currentDate);
  LeaveToPlay();
}

// The flag lets only the first call through, so a double press cannot start the level twice. The
// callback carries a copy of the date and does not need the dialog to exist any more.
bool DailyChallengeDialog::LeaveToPlay() {
  if (_leaving) return false;
  _leaving = true;
  SetTouchEnabled(false);
  const local_seconds date = currentDate;
  VUIManager::Instance()->PopDialog(this, [date] { Send(GameEvents::SwtichToDailyChallenge::Create(date)); });
  return true;
}

void DailyChallengeDialog::OnVideoTicket() {
  UserData* record = Record();
  if (!record || _leaving || IsClosing()) return;
  Ports::Tracking().LogWatchVideo("daily_challenge");
  OnSelectDate(currentDate);
  // The ticket must be recorded before Play, which would otherwise charge coins for the same day.
  record->PayDailyChallengeTicket(currentDate);
  Play();
}

// --- paging -------------------------------------------------------------------------------------

void DailyChallengeDialog::Pre() { TurnMonth(-1); }
void DailyChallengeDialog::Next() { TurnMonth(1); }

// Fades the page out, rebuilds it while it cannot be seen and fades it in again. The step is taken
// from day 1, so going back from 31 March lands on 1 February. If it lands on the current month,
// the present moment is used in place of day 1.
void DailyChallengeDialog::TurnMonth(int delta) {
  DailyChallengeView* v = View();
  if (!v || _leaving) return;
  const year_month_day shown = DateOf(currentDate);
  const year_month_day first = year_month_day{shown.year() / shown.month() / 1} + months(delta);
  currentDate = YearMonthEquals(local_seconds{local_days{first}}, Today()) && Record()
                    ? Record()->DailyChallengeNow()
                    : local_seconds{local_days{first}};
  SetTouchEnabled(false);
  // With a turn time of 0.4, the fade-out ends at 0.2, the rebuild and the fade-in start at 0.21,
  // the fade-in ends at 0.41 and touch returns at 0.42.
  const float half = _turnTime * 0.5f;
  engine::Ref<DailyChallengeDialog> self(this);
  engine::Sequence turn = engine::Tweens::CreateSequence(this);
  for (engine::CanvasGroup* group : {v->progressBarGroup.Get(), v->dateGridGroup.Get()}) {
    if (!group) continue;
    turn.Insert(0, engine::Tweens::Fade(*group, 0, half));
    turn.Insert(half + 0.01f, engine::Tweens::Fade(*group, 1, half));
  }
  turn.InsertCallback(half + 0.01f, [self] {
    DailyChallengeDialog* d = self.Get();
    if (!d) return;
    d->UpdateCalendar();
    d->InitProgressBar(std::nullopt);
    // Switches touch off once more in case the page set-up has turned it on, so that no press
    // lands during the fade-in.
    d->SetTouchEnabled(false);
  });
  engine::Tweens::DelayedCall(this, _turnTime + 0.02f, [self] {
    if (DailyChallengeDialog* d = self.Get(); d && !d->_leaving) d->SetTouchEnabled(true);
  });
}

// --- closing and the stack ----------------------------------------------------------------------

void DailyChallengeDialog::OnClose() {
  // Touch being off also blocks closing, so the dialog cannot be left in the middle of a page turn
  // or while a video is requested.
  if (!GetTouchEnabled() || _leaving || IsClosing()) return;
  _leaving = true;
  VUIManager* manager = VUIManager::Instance();
  // If the pre-game dialog is present, closing this one is enough. Otherwise the game is told to
  // switch to the level map once the dialog is popped.
  if (manager->FindDialogByName(kPreGameDialog)) {
    CloseDialog();
    return;
  }
  manager->PopDialog(this, [] {
    Send(GameEvents::SwitchToLevelMap::Create(-1, false, std::string(kAssetName)));
  });
}

// Fades out only beneath dialogs on the white list; under any other the calendar stays visible.
// OnBecomeTop makes the same test, so the two stay in step.
void DailyChallengeDialog::OnLoseTop(VGameDialogBase* newTop) {
  if (!newTop || !VTableUtil::InManualHideWhiteList(newTop->DialogName())) return;
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(*group, 0, 0.2f);
}

// Waits 0.4 s before fading in for another 0.4 s, so the calendar is fully visible 0.8 s after it
// becomes top.
void DailyChallengeDialog::OnBecomeTop(VGameDialogBase* oldTop) {
  if (!oldTop || !VTableUtil::InManualHideWhiteList(oldTop->DialogName())) return;
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
    engine::Tweens::Fade(*group, 1, 0.4f).SetDelay(0.4f);
}

void DailyChallengeDialog::OnAppearFinished() { DialogInitFinal(); }
