// IDaily: the daily challenge's records and calendar as the screen flow asks for them. The default is a
// game whose daily challenge never ran: no day passed, no ticketed day in progress, no calendar.
#pragma once

#include <optional>

class GamePlayData;

class IDaily {
 public:
  virtual ~IDaily() = default;

  // Records
  virtual bool IsDailyChallengePassed(int dayId) const { return false; }
  // The day id of a day opened with a ticket and not yet passed.
  virtual std::optional<int> TryGetProcessingDailyGame() const { return std::nullopt; }
  // The weekend activity is unlocked and running; this game has none.
  virtual bool IsWeekendActivityRunning() const { return false; }

  // Calendar
  // Opens the daily calendar with the daily play just cleared or left (or none); `interrupt` when the
  // player left a daily level for it. False when there is no calendar to open.
  virtual bool OpenCalendar(GamePlayData* play, bool interrupt) { return false; }
  // Shows the clear of a daily play. False when there is no such screen.
  virtual bool ShowClear(GamePlayData* play) { return false; }
};
