/*
 * Passes each question to its plugged-in function, and when none is set gives a fixed answer on
 * the spot, so a caller's callback runs before DoAfterRuningIntro returns.
 */
#include "levelmap/flow/map_return_seams.h"

bool MapReturnSeams::IsIntroRunning() {
  MapReturnSeams& s = Get();
  return s.runningStep && !s.runningStep().empty();
}

void MapReturnSeams::DoAfterRuningIntro(std::function<void(const std::string&)> callback) {
  if (!callback) return;
  MapReturnSeams& s = Get();
  if (s.doAfterRuningIntro) s.doAfterRuningIntro(std::move(callback));
  else callback({});
}

bool MapReturnSeams::IsIntroFinished(const std::string& step) {
  MapReturnSeams& s = Get();
  return s.isIntroFinished ? s.isIntroFinished(step) : true;
}
