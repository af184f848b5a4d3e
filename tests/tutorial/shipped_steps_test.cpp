// The shipped step file: every step reads, the steps other screens ask for by id are there with the
// triggers those screens raise, and every guide text exists in each group's string table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "support/engine_fixture.h"
#include "tutorial/intro_configs.h"
#include "tutorial/intro_triggers.h"

namespace {

class ShippedStepsTest : public testing_support::EngineTest {};

std::set<std::string> TextIds(int group) {
  std::ifstream in(std::string(QUILL_RESOURCE_DIR) + "/tables/" + std::to_string(group) + "/string.tsv");
  std::set<std::string> ids;
  for (std::string line; std::getline(in, line);) ids.insert(line.substr(0, line.find('\t')));
  return ids;
}

TEST_F(ShippedStepsTest, EveryStepReadsAndNamesTheTriggersItsScreensRaise) {
  const VIntroConfigs c = VIntroConfigs::Load();
  EXPECT_FALSE(log_.Contains("[IntroLog]")) << "the shipped file has a fault";
  std::map<std::string, const VIntroStep*> byId;
  for (const auto& s : c.Steps) byId[s->Id] = s.get();
  struct Case {
    const char* id;
    IntroTrigger start, finish;
    std::string maskParam;
  };
  using T = IntroTrigger;
  const std::vector<Case> cases = {
      {"step1", T::LevelEnterComplete, T::ClickIntroButton, ""},
      {"step2-1", T::LevelEnterComplete, T::ChooseLetter, "n"},
      {"step2-2", T::LevelEnterComplete, T::ChooseLetter, "o"},
      {"step2-3", T::LevelEnterComplete, T::ChooseLetter, "t"},
      {"step28", T::LevelEnterComplete, T::ClickTargetButton, ""},
      {"step3", T::LevelEnterComplete, T::ClickTargetButton, ""},
      {"step6", T::FunctionUnlock, T::ClickTargetButton, ""},
      {"step25", T::FunctionUnlock, T::ClickIntroButton, ""},
      {"step7", T::PreFindExtraWord, T::ClickIntroButton, ""},
      {"step29", T::FindExtraWord, T::ClickIntroButton, ""},
      {"step23", T::LevelEnterComplete, T::ClickIntroButton, ""},
      {"step22", T::MapElementUnlock, T::TakeDecoReward, "7"},
      {"step27", T::FirstTimeGetDecoBooster, T::ClickIntroButton, ""},
      {"step11", T::TakeSectionRewardFinished, T::ClickIntroButton, ""},
      {"step15", T::FunctionUnlock, T::ClickIntroButton, ""},
      {"step9", T::FirstTimeCloseFullScreenAD, T::ClickIntroButton, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    ASSERT_TRUE(byId.contains(k.id));
    const VIntroStep& s = *byId[k.id];
    EXPECT_EQ(s.StartKind(), k.start);
    EXPECT_EQ(s.FinishKind(), k.finish);
    EXPECT_EQ(s.MaskParam, k.maskParam);
  }
  // The screens attach their free-hint condition, which only a text trigger takes.
  EXPECT_NE(dynamic_cast<const VCommonTrigger*>(byId["step23"]->StartTrigger.get()), nullptr);
  // Level 1's steps share one entry and hand their guide on; callers wait for the last letter.
  EXPECT_EQ(byId["step1"]->StartTrigger, byId["step2-3"]->StartTrigger);
  EXPECT_EQ(byId["step1"]->NextStepId, "step2-3");
  EXPECT_TRUE(byId["step2-1"]->SkipShowAnimationIfNotFirst);
  EXPECT_EQ(byId["step28"]->NextStepId, "step3");
  EXPECT_FALSE(byId.contains("step4"));
  EXPECT_FALSE(byId.contains("step5"));
}

TEST_F(ShippedStepsTest, EveryGuideTextExistsInEveryGroup) {
  const VIntroConfigs c = VIntroConfigs::Load();
  ASSERT_FALSE(c.Steps.empty());
  for (int group = 0; group < 4; ++group) {
    const std::set<std::string> ids = TextIds(group);
    for (const auto& s : c.Steps) EXPECT_TRUE(ids.contains(s->Content)) << s->Content << " in group " << group;
  }
}

}  // namespace
