// The spelling screen on the real UI root and its scene file, over fixture levels and small fakes of
// the record and tables, with the seams recorded: sounds, tracking, toasts, fish, ripples, pop-ups.
// Taps go through the input as a player's would.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/input.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/service_events.h"
#include "puzzle/model/game_events.h"
#include "puzzle/puzzle_fakes.h"
#include "spelling/screen/game2_center_area_builder.h"
#include "spelling/screen/game2_dialog.h"
#include "spelling/screen/game2_retrieve.h"
#include "spelling/screen/game2_spell.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/letter_hint_mask.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "spelling/screen/slot_view.h"
#include "spelling/screen/spelling_pools.h"
#include "spelling/screen/spelling_screen_registry.h"
#include "spelling/screen/spelling_seams.h"
#include "ui/stack/ui_seams.h"
#include "ui/ui_stack_fixture.h"

namespace spelling_test {

// Level 1: target "tea" over the grid t e a x e, extras "eat", "ate" and (too long) "tease".
// Level 2: a four-letter target with a given first letter. Level 3: sixteen grid letters.
// Level 4: six letters. Level 5: a seven-letter target. Level 6: five extras of the target's length.
constexpr const char* kScreenLevels = R"({
  "1": {"ans": ["tea"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 3, "h": 1,
        "ext": ["eat", "ate", "tease"], "allchars": "teaxe"},
  "2": {"ans": ["cats"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 4, "h": 1,
        "ext": ["acts", "scat"], "tips": "c***", "allchars": "catsoe"},
  "3": {"ans": ["stone"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 5, "h": 1,
        "ext": ["notes", "tones", "onset"], "allchars": "stonexqwrtyuplmk"},
  "4": {"ans": ["garden"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 6, "h": 1,
        "ext": ["danger", "ranged", "gander"], "allchars": "gardenbo"},
  "5": {"ans": ["planets"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 7, "h": 1,
        "ext": ["plantes"], "allchars": "planetsxo"},
  "6": {"ans": ["stare"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 5, "h": 1,
        "ext": ["tears", "rates", "aster", "taser", "resat", "star"], "allchars": "staredo"}
})";

class SpellingScreenTest : public ui_testing::UiStackTest {
 protected:
  SpellingScreenTest() : world(dataDir_.Path().string(), kScreenLevels) {
    world.services.newGameMode = true;
    world.services.spellingPlay = Game2PlayData::Factory(world.services);
    world.tables.maxLevel = 10;
    spelling::RegisterSpellingScreen();
    UiSeams::Get().playSound = [this](const std::string& name, float) { sounds.push_back(name); };
    SpellingSeams& seams = SpellingSeams::Get();
    seams.track = [this](const std::string& name, const std::string&, const std::string& value) {
      tracked.push_back(name + ":" + value);
    };
    seams.fishAroundClick = [this](engine::Vector3 p, float r) { fish.push_back({p, r}); };
    seams.applyRipple = [this] { ++ripples; };
    auto* bus = VEventManager::Instance();
    listeners_.push_back(bus->Listen<GameEvents::PromptShowText>([this](GameEvents::PromptShowText& e) {
      toasts.push_back(e.text);
    }));
    listeners_.push_back(bus->Listen<GameEvents::IconFlyAnim>([this](GameEvents::IconFlyAnim& e) {
      flies.push_back(e.param);
      if (e.param.action) e.param.action();  // the icons land at once
    }));
    listeners_.push_back(bus->Listen<GameEvents::OnLevelClear>([this](GameEvents::OnLevelClear& e) {
      clears.push_back(manager_->FindDialogByName(PuzzleGame2Dialog::kAssetName) == nullptr ? "after pop" : "on screen");
    }));
    listeners_.push_back(bus->Listen<GameEvents::SwitchToLevelMap>([this](GameEvents::SwitchToLevelMap& e) {
      maps.push_back(e.locateLevel);
    }));
  }

  // Pushes the screen for `level` and runs its set-up until input opens.
  PuzzleGame2Dialog* Open(int level, GameType type = GameType::NEWEST) {
    if (type == GameType::NEWEST) world.player.level = level;
    else if (type == GameType::REPLAY) world.player.level = level + 1;
    std::unique_ptr<GamePlayData> made = GamePlayData::NormalGame(world.services, level);
    data.reset(dynamic_cast<Game2PlayData*>(made.release()));
    if (!data) return nullptr;
    screen = manager_->PushDialog<PuzzleGame2Dialog>();
    if (!screen) return nullptr;
    screen->Init(data.get());
    for (int i = 0; i < 200 && !screen->Started; ++i) Frames(1);
    return screen.Get();
  }

  Game2View* View() { return screen->View(); }
  Game2SlotView* Slot(int i) { return dynamic_cast<Game2SlotView*>(data->allLetters[static_cast<size_t>(i)]); }
  Game2GridLetter* Letter(int i) { return dynamic_cast<Game2GridLetter*>(data->AllChooseLetters[static_cast<size_t>(i)]); }

  // Taps the middle of a control, then lets the press and release through.
  void TapOn(engine::Component& control) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&control.transform());
    ASSERT_NE(rect, nullptr);
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    const engine::Vector3 middle{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
    engine::Input::Get().Tap(manager_->rootCanvas()->WorldToScreenPoint(middle));
    Frames(2);
  }
  // Taps the first shown grid letter of each letter of `word`, in order.
  void Spell(const std::string& word) {
    for (char ch : word) {
      Game2GridLetter* hit = nullptr;
      for (GridLetter* g : data->AllChooseLetters)
        if (g && g->IsAppear() && g->Content == std::string(1, ch)) {
          hit = dynamic_cast<Game2GridLetter*>(g);
          break;
        }
      ASSERT_NE(hit, nullptr) << "no shown " << ch;
      TapOn(*hit);
    }
  }
  // The grid as text: shown letters, "#" blasted, "_" in a slot.
  std::string Grid() const {
    std::string out;
    for (GridLetter* g : data->AllChooseLetters)
      out += !g ? "?" : g->IsAppear() ? g->Content : (g->AnyOverlay(Blasted) ? "#" : "_");
    return out;
  }
  std::string Row() const {
    std::string out;
    for (LetterCell* c : data->allLetters) out += c->IsHide() ? "_" : c->Content();
    return out;
  }
  int Count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
  std::string ReplayPref() const { return world.prefs.GetString(GamePlayData::KEY_REPLAY_LEVEL, "none"); }

  puzzle_test::PuzzleWorld world;
  std::unique_ptr<Game2PlayData> data;
  engine::Ref<PuzzleGame2Dialog> screen;
  std::vector<std::string> sounds, tracked, toasts, clears;
  std::vector<std::pair<engine::Vector3, float>> fish;
  std::vector<GameEvents::IconFlyAnim::Param> flies;
  std::vector<int> maps;
  int ripples = 0;
};

}  // namespace spelling_test
