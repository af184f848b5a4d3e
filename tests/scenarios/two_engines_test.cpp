// Two engines one after the other, as two test cases or a restart of the program see them: each run
// reads its own tables, generators, global values, dialog names and plugged-in functions, and nothing the
// first run set is seen by the second.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "daily/popup/popup_logic.h"
#include "engine/core/engine.h"
#include "foundation/context/game_context.h"
#include "foundation/core/update_timer.h"
#include "foundation/toolbox/game_utils.h"
#include "foundation/toolbox/random_generator.h"
#include "foundation/toolbox/scripted_random.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/table_set.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/screen/puzzle_screens.h"
#include "support/engine_fixture.h"
#include "ui/registry/ui_names.h"

namespace {

using table_tests::LoadSet;
using table_tests::Section;

// What a run reads before it sets anything (none: not read then), and what the first and the second
// run read after each set its own.
struct Reading {
  std::optional<std::string> fresh;
  std::string first, second;
};
// Draws from seeded generators, compared between the two runs.
enum class Draws { Same, Differ };

struct Facet {
  const char* what;
  std::function<void(int run)> set;  // run 0 is the first engine, run 1 the second
  std::function<std::string()> read;
  std::variant<Reading, Draws> want;
};

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// Seeds one of the run's generators, with `first` in the first run and `second` in the second.
std::function<void(int)> Seed(RandomSlot& (*slot)(), int32_t first, int32_t second) {
  return [=](int run) { slot().Set(std::make_unique<SeededRandom>(run == 0 ? first : second)); };
}

std::string GlobalDraws() {
  std::string out;
  for (int i = 0; i < 4; ++i) out += std::to_string(GlobalRandom().Get().Next(1 << 30)) + " ";
  return out;
}

std::string Shuffled() {
  std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  GameUtils::Shuffle(list);
  std::string out;
  for (int n : list) out += std::to_string(n) + " ";
  return out;
}

std::string TimerWaits() {
  std::string out;
  UpdateTimer timer;
  for (int i = 0; i < 3; ++i) {
    timer.SetStartTime(0, true, 0, 1000);
    out += std::to_string(timer.waitDuration) + " ";
  }
  return out;
}

std::vector<Facet> Facets() {
  return {
      // Each run loads its tables once and asks only then, so the second run asks at the load count the
      // first one asked at: caches told apart by that count alone would answer with the first run's rows.
      {"section lookup and hide list of the run's own tables",
       [](int run) {
         ASSERT_TRUE(run == 0 ? LoadSet({{"section", Section(1, 1, 6) + Section(2, 7, 12)},
                                         {"pick_up_ui", "1\tshop\tMain_Shop_Dialog\n"}})
                              : LoadSet({{"section", Section(5, 1, 3) + Section(6, 4, 12)}}));
       },
       [] {
         return "section " + std::to_string(VTableUtil::GetSectionIdByLevel(5)) + ", hides the shop " +
                YesNo(VTableUtil::InManualHideWhiteList("Main_Shop_Dialog"));
       },
       Reading{std::nullopt, "section 1, hides the shop yes", "section 6, hides the shop no"}},
      {"global values",
       [](int run) {
         VGlobalValues& values = VGlobalValues::Current();
         values.IsNewUser = run == 0;
         values.LoginState = run == 0 ? LoginState::LOGIN_SUCCESS : LoginState::CONNECTING;
         if (run == 0) values.GameState = std::string(VGlobalValues::GAME_STATE_DAILY);
       },
       [] {
         const VGlobalValues& values = VGlobalValues::Current();
         return values.GameState + " login " + std::to_string(static_cast<int>(values.LoginState)) + " new " +
                YesNo(values.IsNewUser);
       },
       Reading{"lobby login 0 new no", "daily login 2 new yes", "lobby login 1 new no"}},
      {"dialog names the level screens add",
       [](int run) {
         if (run == 0) puzzle::InitPuzzleScreens();
       },
       [] {
         const DialogClass* type = UINames::Get("Game_Dialog");
         return type ? type->name : std::string("none");
       },
       Reading{"none", "DailyGameDialog", "none"}},
      {"translator",
       [](int run) {
         if (run == 0) GameUtils::SetTranslator([](std::string_view) { return std::string("hello"); });
       },
       [] { return GameUtils::Localization("TID_UI_YES"); }, Reading{"TID_UI_YES", "hello", "TID_UI_YES"}},
      {"network reachability",
       [](int run) {
         if (run == 0) GameUtils::SetNetworkReachability([] { return false; });
       },
       [] { return YesNo(GameUtils::IsNetValid()); }, Reading{"yes", "no", "yes"}},
      {"pop-up blockers",
       [](int run) {
         if (run == 0) VPopupLogic::AddShouldBlockPop([] { return true; });
       },
       [] { return YesNo(VPopupLogic::PopIsBlocked()); }, Reading{"no", "yes", "no"}},
      {"fresh-level switch",
       [](int run) {
         if (run == 0) GamePlayData::SetAlwaysNewLevel(true);
       },
       [] { return YesNo(GamePlayData::AlwaysNewLevel()); }, Reading{"no", "yes", "no"}},
      {"production flag",
       [](int run) {
         if (run == 0) KivSDK::GameContext::Current().Project().Env = "alpha";
       },
       [] { return YesNo(KivSDK::GameContext::Current().Project().IsProduction()); }, Reading{"yes", "no", "yes"}},
      {"toolbox generator a run put in place",
       [](int run) {
         if (run == 0) SharedRandom().Set(std::make_unique<ScriptedRandom>(std::deque<int32_t>{}));
       },
       [] { return dynamic_cast<ScriptedRandom*>(&SharedRandom().Get()) ? std::string("scripted") : "clock-seeded"; },
       Reading{"clock-seeded", "scripted", "clock-seeded"}},
      {"global draws, same seed", Seed(&GlobalRandom, 7, 7), GlobalDraws, Draws::Same},
      {"global draws, another seed", Seed(&GlobalRandom, 7, 8), GlobalDraws, Draws::Differ},
      {"toolbox shuffles, same seed", Seed(&SharedRandom, 7, 7), Shuffled, Draws::Same},
      {"toolbox shuffles, another seed", Seed(&SharedRandom, 7, 8), Shuffled, Draws::Differ},
      {"random timer waits, same seed", Seed(&GlobalRandom, 7, 7), TimerWaits, Draws::Same},
      {"random timer waits, another seed", Seed(&GlobalRandom, 7, 8), TimerWaits, Draws::Differ},
  };
}

TEST(TwoEngines, EachRunReadsItsOwnStateAndNothingOfTheOneBefore) {
  testing_support::TempDir dataDir;
  engine::EngineOptions options;
  options.manualClock = true;
  options.dataDir = dataDir.Path();
  engine::Log::SetOutputEnabled(false);
  const std::vector<Facet> facets = Facets();
  std::array<std::vector<std::string>, 2> read;
  for (int run = 0; run < 2; ++run) {
    engine::Engine engine(options);
    for (const Facet& f : facets)
      if (const auto* want = std::get_if<Reading>(&f.want); want && want->fresh)
        EXPECT_EQ(f.read(), *want->fresh) << f.what << ", at the start of run " << run;
    for (const Facet& f : facets) {
      f.set(run);
      read[run].push_back(f.read());
    }
  }
  engine::Log::SetOutputEnabled(true);

  for (size_t i = 0; i < facets.size(); ++i) {
    const Facet& f = facets[i];
    SCOPED_TRACE(f.what);
    if (const auto* want = std::get_if<Reading>(&f.want)) {
      EXPECT_EQ(read[0][i], want->first);
      EXPECT_EQ(read[1][i], want->second);
    } else if (std::get<Draws>(f.want) == Draws::Same) {
      EXPECT_EQ(read[0][i], read[1][i]);
    } else {
      EXPECT_NE(read[0][i], read[1][i]);
    }
  }
}

}  // namespace
