// The tracked names of a step's start and end: built in for the steps the analytics know by id, the
// step's own StartBI / EndBI for the others. Some built-in names repeat on purpose (step22's end is its
// start's name, step12's end is step15's): the analytics expect exactly these.
#include <array>
#include <string_view>

#include "foundation/ports/game_ports.h"
#include "tutorial/intro_manager.h"

namespace {

struct Names {
  std::string_view id;
  const char* start;  // null: the step's StartBI
  const char* end;    // null: the step's EndBI
};

constexpr std::array<Names, 15> kNames = {{
    {"step3", "start_hint_guide", "end_hint_guide"},
    {"step4", "start_dhint_guide", "end_dhint_guide"},
    {"step5", "start_mhint_guide", "end_mhint_guide"},
    {"step6", "start_pre_bonus_guide", "end_pre_bonus_guide"},
    {"step7", "start_bonus_word_guide", "end_bonus_word_guide"},
    {"step9", nullptr, nullptr},
    {"step11", "start_click_section_guide", "end_click_section_guide"},
    {"step12", "daily_reward_guide_1", "end_daily_challenge_guide"},
    {"step13", "daily_reward_guide_2", "daily_reward_guide_end"},
    {"step14", nullptr, nullptr},
    {"step15", "start_daily_challenge_guide", "end_daily_challenge_guide"},
    {"step16", "daily_challenge_guide_1", nullptr},
    {"step17", "daily_challenge_guide_2", "end_play_daily_challenge_guide"},
    {"step22", "fresh_start_decor_reward_guide_1", "fresh_start_decor_reward_guide_1"},
    {"step27", "fresh_start_decor_reward_guide_2", "fresh_end_decor_reward_guide"},
}};

const Names* BuiltIn(const std::string& id) {
  for (const Names& n : kNames)
    if (n.id == id) return &n;
  return nullptr;
}

void Fresh(const std::string& name) {
  if (!name.empty()) Ports::Tracking().LogFreshEvent(name);
}

}  // namespace

void VIntroManager::LogStartBi(const VIntroStep& step) {
  const Names* n = BuiltIn(step.Id);
  Fresh(n && n->start ? n->start : step.StartBI);
}

void VIntroManager::LogFinishBi(const VIntroStep& step, FinishReason reason) {
  if (step.Id == "step9") return Ports::Tracking().LogSysTap(reason == FinishReason::TRIGGER ? "guide_no_ads_yes" : "guide_no_ads_no");
  if (step.Id == "step14") return;
  const Names* n = BuiltIn(step.Id);
  Fresh(n && n->end ? n->end : step.EndBI);
}
