// DailyContent: the daily challenge as the screen flow asks for it (Ports::Daily()): the record's
// passed days and ticket days, the calendar and the clear dialog. Plugged at start-up in "logic 3".
#pragma once

#include <optional>

#include "foundation/ports/daily_port.h"

class UserData;

class DailyContent final : public IDaily {
 public:
  // `record` none: the record the player-data logic works with.
  explicit DailyContent(UserData* record = nullptr) : record_(record) {}

  bool IsDailyChallengePassed(int dayId) const override;
  std::optional<int> TryGetProcessingDailyGame() const override;
  // Pushes "Daily_Challenge_Dialog" and initialises it.
  bool OpenCalendar(GamePlayData* play, bool interrupt) override;
  // Pushes "Daily_Challenge_Clear" and initialises it.
  bool ShowClear(GamePlayData* play) override;

 private:
  UserData* Record() const;
  UserData* record_;
};
