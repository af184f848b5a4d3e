/*
 * Each call goes to an optional callback in one shared record, with a plain fallback when that
 * callback is unset.
 */
#include "spelling/boosters/intro_step.h"

#include "engine/core/log.h"

bool Game2IntroSeams::HasAnyOneWaitingFor(int trigger, const std::string& param) {
  Game2IntroSeams& s = Get();
  return s.hasAnyOneWaitingFor && s.hasAnyOneWaitingFor(trigger, param);
}

void Game2IntroSeams::SetTriggerStartPredicator(const std::string& step, int trigger, std::function<bool()> condition) {
  if (Game2IntroSeams& s = Get(); s.setTriggerStartPredicator) s.setTriggerStartPredicator(step, trigger, std::move(condition));
}

// Without a gift callback, done runs at once, so a caller that continues from it is not left
// waiting.
void Game2IntroSeams::BoosterGift(ItemType item, const std::string& source, std::function<void()> done) {
  Game2IntroSeams& s = Get();
  if (s.boosterGift) return s.boosterGift(item, source, std::move(done));
  engine::Log::Info("[Game2Intro]booster gift " + source + " ends at once: no booster dialog");
  if (done) done();
}
