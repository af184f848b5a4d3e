// The aquarium's test content: fish rows over the shipped fish assets (and one that does not load),
// sections listing them, a seeded map tank with the shipped still tree, and a level tank.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aquarium/aquarium.h"
#include "aquarium/fish_tank.h"
#include "aquarium/fish_tank_game.h"
#include "engine/core/game_object.h"
#include "gamedata/tables/table_set.h"
#include "support/engine_fixture.h"

namespace aquarium_test {

// Fish `id` drawn with the shipped asset of `asset`; its rewards: 50 coins, none, 2 random hints.
inline std::string FishRow(int id, int unlockLevel, const std::string& asset, float size = 0.8f) {
  return std::to_string(id) + "\tf\t" + asset + "\tIcon/fish_001\t" + std::to_string(unlockLevel) + "\t1\t1\t" +
         std::to_string(size) + "\tT\tD\tcoin\t50\tshuffle\t0\trandom_hint\t2\tcoin\t5\t15\n";
}
inline std::string SectionRow(int id, int begin, int end, const std::string& fish) {
  return std::to_string(id) + "\ts\t" + std::to_string(begin) + "\t" + std::to_string(end) + "\t0\tcoin\t10\t0\t\t\t" +
         fish + "\n";
}

struct Thrown {
  std::string item;
  int count;
};

// A map tank that keeps what it throws.
class RecordingTank final : public FishTank {
 public:
  void ThrowReward(const std::string& item, int count, engine::Vector3, const std::string& reason) override {
    thrown.push_back({item, count});
    EXPECT_EQ(reason, "unlock_fish");
  }
  std::vector<Thrown> thrown;
};

class AquariumTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    RegisterAquariumComponents();
    ASSERT_TRUE(table_tests::LoadSet({
        {"fish", FishRow(1, -1, "Fish/fish_001") + FishRow(2, 16, "Fish/fish_002") + FishRow(3, 22, "Fish/fish_003") +
                     FishRow(4, 16, "Fish/fish_004") + FishRow(5, 40, "Fish/fish_005", 0.5f) +
                     FishRow(9, 1, "Fish/no_such_fish")},
        {"section", SectionRow(1, 1, 12, "3,,3,5") + SectionRow(2, 13, 24, "3,3,3") + SectionRow(3, 25, 36, "1,x,9")},
    }));
    tree = FishTank::LoadTree(FishTank::kTreeResource);
    ASSERT_TRUE(tree);
    tank = engine::GameObject::Create("FishTank")->AddComponent<RecordingTank>();
    tank->Random().Set(std::make_unique<SeededRandom>(5));
    tank->SetTree(tree);
    tank->SetMapSide({.chapterFish = [this] { return chapterFish; },
                      .halfScreenLength = [] { return 5.4f; },
                      .lastLevel = [this] { return lastLevel; }});
    tank->Init(nullptr);
  }
  std::vector<Fish*> Shown() const {
    std::vector<Fish*> shown;
    for (const engine::Ref<Fish>& f : tank->Fishes())
      if (f && f->gameObject().ActiveSelf()) shown.push_back(f.Get());
    return shown;
  }

  std::shared_ptr<const engine::bt::TreeDefinition> tree;
  RecordingTank* tank = nullptr;
  std::vector<int> chapterFish{1, 2, 3, 4};
  int lastLevel = 1;
};

}  // namespace aquarium_test
