// What the screen flow asks of the daily challenge's records when the daily button is pressed. The
// daily subsystem answers through its records; until it is wired, NoDailyRecords answers that no
// day was passed and no ticketed day is in progress.
#pragma once

#include <optional>

class IDailyRecords {
 public:
  virtual ~IDailyRecords() = default;
  virtual bool IsDailyChallengePassed(int dayId) const = 0;
  // The day id of a day opened with a ticket and not yet passed.
  virtual std::optional<int> TryGetProcessingDailyGame() const = 0;
};

class NoDailyRecords final : public IDailyRecords {
 public:
  bool IsDailyChallengePassed(int) const override { return false; }
  std::optional<int> TryGetProcessingDailyGame() const override { return std::nullopt; }
};
