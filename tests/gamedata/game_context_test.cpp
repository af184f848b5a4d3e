// One game context per engine: a run leaves nothing behind for the next one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/core/event_manager.h"
#include "foundation/toolbox/random_generator.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_set.h"

namespace {

// Changes what the global accessors reach while one engine lives, destroys that engine at the end
// of the inner block, and checks that a second engine starts from fresh values. The table set,
// random generator, record context, project environment and event bus are covered. FixedRandom
// serves as a marker: its type lets a dynamic_cast tell whether the generator was carried over.
class FixedRandom final : public RandomGenerator {
 public:
  double NextDouble() override { return 0.5; }

 private:
  int32_t Draw(int32_t min, int32_t) override { return min; }
};

TEST(GameContext, TwoEnginesOneAfterTheOtherShareNoState) {
  {
    engine::Engine first;
    ASSERT_TRUE(table_tests::LoadSet({{"section", table_tests::Section(1, 1, 6)}}));
    EXPECT_EQ(VTableManager::Instance().GetSection().entries().size(), 1u);
    GlobalRandom().Set(std::make_unique<FixedRandom>());
    VUserDataLogic::Context().debugInfo = [](std::string_view, const std::string&) {};
    KivSDK::GameContext::Current().Project().Env = "alpha";
    VEventManager::Instance()->Listen<UserDataEvents::LevelChanged>([](auto&) {});
    EXPECT_EQ(VEventManager::Instance()->ListenerCount<UserDataEvents::LevelChanged>(), 1);
  }
  // Built after the block above has closed, so the two engines never exist together.
  engine::Engine second;
  EXPECT_TRUE(VTableManager::Instance().GetSection().entries().empty()) << "no tables of the first run";
  EXPECT_EQ(VTableManager::Instance().LoadCount(), 0);
  EXPECT_EQ(dynamic_cast<FixedRandom*>(&GlobalRandom().Get()), nullptr) << "a fresh generator";
  EXPECT_FALSE(VUserDataLogic::Context().debugInfo) << "no record context of the first run";
  // The first engine had Env set to "alpha"; the second has to read as production all the same.
  EXPECT_TRUE(KivSDK::TimeUtils::IsProduction());
  EXPECT_EQ(VEventManager::Instance()->ListenerCount<UserDataEvents::LevelChanged>(), 0) << "a new bus";
}

}  // namespace
