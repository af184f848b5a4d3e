/*
 * Matches a notification's parameter against one trigger record, each kind by its own rule. The
 * parameter is a variant, so a rule first asks for the type it needs and then compares the value.
 */
#include "tutorial/intro_triggers.h"

#include "foundation/ports/game_ports.h"
#include "puzzle/model/game_play_data.h"

namespace {

const std::string* TextOf(const IntroParam& param) { return std::get_if<std::string>(&param); }

// An empty wanted text accepts any parameter, even one that holds no text; otherwise the match is
// exact, case included.
bool TextRule(const std::string& wanted, const IntroParam& param) {
  if (wanted.empty()) return true;
  const std::string* text = TextOf(param);
  return text && *text == wanted;
}

}  // namespace

VLevelTrigger::LevelType VLevelTrigger::GetLevelType(const GamePlayData& play) {
  if (play.IsMaster()) return LevelType::Master;
  if (play.IsDaily()) return LevelType::Daily;
  return LevelType::Normal;
}

bool VLevelTrigger::IsTriggered(const IntroParam& param) const {
  const std::shared_ptr<GamePlayData>* held = std::get_if<std::shared_ptr<GamePlayData>>(&param);
  const GamePlayData* play = held ? held->get() : nullptr;
  // A parameter without play data never matches, not even when LevelId accepts any level.
  if (!play || GetLevelType(*play) != Type) return false;
  if (CheckForbid3 && !play->IsForbidThree()) return false;
  if (CheckWeekendActivity && !Ports::Daily().IsWeekendActivityRunning()) return false;
  // LevelId 12 fits level 12 only, while 0 fits every level that passed the checks above.
  return LevelId <= 0 || LevelId == play->LevelId;
}

bool VCommonTrigger::IsTriggered(const IntroParam& param) const {
  if (StartPredicator) return StartPredicator(param);
  return TextRule(TriggerParam, param);
}

bool VDialogTrigger::IsTriggered(const IntroParam& param) const { return TextRule(DialogName, param); }

bool VStepTrigger::IsTriggered(const IntroParam& param) const {
  const std::string* text = TextOf(param);
  if (!text || text->empty()) return true;
  const VIntroStep* running = Ports::Tutorial().RuningStep();
  return running && running->Id == *text;
}
