// The daily calendar on the real dialog stack and its scene file, under the manual clock and a device
// clock the test sets: a record with month rows of its own, the content tables of group 0 (a ticket
// costs 150 coins), a tutorial whose first daily step can be left unfinished or kept running, a fake
// advert layer and a tracking recorder. The bus events the calendar sends are kept as lines.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "daily/calendar/daily_challenge_dialog.h"
#include "daily/daily_content.h"
#include "daily/daily_dialogs.h"
#include "daily/daily_records_fixture.h"
#include "engine/core/game_object.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_manager.h"
#include "levelmap/port_fakes.h"
#include "support/fake_ports.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"

namespace daily_test {

// The first daily step unfinished unless told; while `running`, DoAfterRuningIntro waits for Finish.
class DailyTutorial final : public ITutorial {
 public:
  void TriggerIntro(IntroTrigger kind, IntroParam, std::vector<std::string>) override { triggers.push_back(kind); }
  // Steps other than "step26" count as finished, whatever the flag says.
  bool IsIntroFinished(const std::string& stepId) override { return stepId != "step26" || step26Done; }
  // With no tutorial running the callback is called at once, before this returns, with a null
  // step. Otherwise it is kept in `waiting` until Finish.
  void DoAfterRuningIntro(const engine::Object*, std::function<void(const VIntroStep*)> callback) override {
    if (!running) {
      if (callback) callback(nullptr);
      return;
    }
    waiting.push_back(std::move(callback));
  }
  // Ends the running state first and empties `waiting` before calling anything. A callback that
  // calls DoAfterRuningIntro again is therefore answered at once and does not grow the list being
  // iterated.
  void Finish() {
    running = false;
    for (auto& callback : std::exchange(waiting, {}))
      if (callback) callback(nullptr);
  }
  int Count(IntroTrigger kind) const { return static_cast<int>(std::count(triggers.begin(), triggers.end(), kind)); }
  bool step26Done = true;
  bool running = false;
  std::vector<IntroTrigger> triggers;
  std::vector<std::function<void(const VIntroStep*)>> waiting;
};

class CalendarTest : public DailyRecordTest {
 protected:
  // The record, the tables and the registered dialogs are in place before the root is loaded, and
  // the listeners come last, so `sent` starts with what happens after the set-up.
  void SetUp() override {
    Frames(1);
    SetToday(At(2024, 3, 20, 10));
    record = NewDailyRecord();
    record->UnlockLevel(20);  // opens on 2024-03-20
    // The context holds a raw pointer while the fixture owns the record, so it has to be set again
    // whenever the record is replaced.
    VUserDataLogic::Context().record = record.get();
    ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    ui::InitUiFramework();
    daily::InitDailyDialogs();
    manager = VUIManager::LoadRoot();
    ASSERT_NE(manager, nullptr);
    tutorial = Plugged<DailyTutorial>();
    adverts = Plugged<FakeAdverts>();
    tracking = Plugged<FakeTracking>();
    VEventManager* bus = VEventManager::Instance();
    // The handlers capture this and write to `sent` and `flights`; TearDown drops the handles
    // while those members still exist.
    listeners = {
        bus->Listen<GameEvents::SwtichToDailyChallenge>([this](GameEvents::SwtichToDailyChallenge& e) {
          sent.push_back("play " + UserData::DayIdToDateString(UserData::DateToDayId(e.date)));
        }),
        bus->Listen<GameEvents::ShowShop>([this](GameEvents::ShowShop& e) {
          sent.push_back("shop " + std::to_string(static_cast<int>(e.category)) + " '" + e.detail + "'");
        }),
        bus->Listen<GameEvents::PromptShowText>([this](GameEvents::PromptShowText& e) { sent.push_back("prompt " + e.text); }),
        bus->Listen<GameEvents::SwitchToLevelMap>([this](GameEvents::SwitchToLevelMap&) { sent.push_back("map"); }),
        bus->Listen<GameEvents::UserResSyncPause>([this](GameEvents::UserResSyncPause&) { sent.push_back("pause"); }),
        bus->Listen<GameEvents::UserResSyncResume>([this](GameEvents::UserResSyncResume&) { sent.push_back("resume"); }),
        bus->Listen<GameEvents::IconFlyAnim>([this](GameEvents::IconFlyAnim& e) {
          sent.push_back("fly " + std::to_string(e.param.count));
          // The line in `sent` carries just the count; the whole parameter is kept here for tests
          // that need the rest.
          flights.push_back(e.param);
        }),
    };
  }
  // A new record and an empty stack for the next case of a table.
  void Reset() {
    manager->ClearAllDialogs();
    // Time passes between closing the dialogs and clearing `sent`, so events sent while they close
    // do not show up in the next case.
    Seconds(0.1);
    sent.clear();
    flights.clear();
    // These two preferences live outside the record, so a new record alone would not reset them.
    PrefsDefine::LastDailyChallengeId.SetValue(0);
    PrefsDefine::LastDailyChallengeStamp.SetValue(0);
    SetToday(At(2024, 3, 20, 10));
    // The assignment destroys the old record, which the context still points to until it is set
    // again below.
    record = NewDailyRecord();
    record->UnlockLevel(20);
    VUserDataLogic::Context().record = record.get();
    *tutorial = DailyTutorial{};
    tracking->events.clear();
    adverts->pending.clear();
  }
  // Clears the context before the fixture destroys the record it points to.
  void TearDown() override {
    listeners.clear();
    VUserDataLogic::Context().record = nullptr;
  }

  // Pushed and initialised as the flow does; `settle` lets the opening clip end.
  DailyChallengeDialog* Open(GamePlayData* play = nullptr, bool interrupt = false, bool settle = true) {
    DailyContent content(record.get());
    // When the calendar is refused the result is null, and `calendar` keeps whatever it held
    // before.
    if (!content.OpenCalendar(play, interrupt)) return nullptr;
    // If something other than a calendar is on top, the cast gives null and so does Open.
    calendar = engine::Ref<DailyChallengeDialog>(dynamic_cast<DailyChallengeDialog*>(manager->GetTop()));
    if (settle) Seconds(0.5);
    return calendar.Get();
  }
  DailyChallengeDialog* Calendar() const { return calendar.Get(); }
  // Null when there is no calendar, which Shown's callers and PlayGroupShown have to allow for.
  DailyChallengeView* View() const { return calendar.Get() ? calendar.Get()->View() : nullptr; }
  void Seconds(double s) { Eng().StepSeconds(s); }
  // Marks the day as finished directly in the record, without going through the dialog.
  void Pass(int y, unsigned m, unsigned d) { record->OnDailyChallengeFinished(UserData::DateToDayId(At(y, m, d))); }
  // Gives -1 without a calendar and 0 when no day is selected. The loop does not stop at a hit, so
  // with several selectors on, the highest day wins. Days for which Cell returns null are passed
  // over.
  int SelectedDay() const {
    DailyChallengeDialog* c = Calendar();
    if (!c) return -1;
    int selected = 0;
    for (int d = 1; d <= 31; ++d)
      if (CalendarItem* cell = c->Cell(d); cell && cell->selector && cell->selector.Get()->ActiveSelf()) selected = d;
    return selected;
  }
  // An empty reference counts as not shown. ActiveInHierarchy also takes the parents into account,
  // so a part under a hidden group is not shown either.
  template <class T>
  static bool Shown(const engine::Ref<T>& part) {
    T* p = part.Get();
    // A GameObject is asked directly, a component through the object it sits on; if constexpr
    // compiles just the branch that fits T.
    if constexpr (std::is_same_v<T, engine::GameObject>) return p && p->ActiveInHierarchy();
    else return p && p->gameObject().ActiveInHierarchy();
  }
  bool PlayGroupShown() const { return View() && View()->btnPlay && View()->btnPlay->gameObject().ActiveInHierarchy(); }
  // Needs an open calendar and a day that has a cell, as neither is checked here.
  void ClickCell(int day) { Calendar()->Cell(day)->button->Click(); }
  // Keeps the order of sending. rfind with position 0 matches at the start alone: from "fly 3",
  // "map" and "fly 5", the prefix "fly" gives "fly 3" and "fly 5".
  std::vector<std::string> Sent(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& s : sent)
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }

  std::unique_ptr<UserData> record;
  VUIManager* manager = nullptr;
  DailyTutorial* tutorial = nullptr;
  FakeAdverts* adverts = nullptr;
  FakeTracking* tracking = nullptr;
  engine::Ref<DailyChallengeDialog> calendar;
  std::vector<std::string> sent;
  std::vector<GameEvents::IconFlyAnim::Param> flights;
  std::vector<std::shared_ptr<VEventListener>> listeners;
};

}  // namespace daily_test
