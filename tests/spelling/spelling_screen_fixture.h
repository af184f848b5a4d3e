// The spelling screen on the real UI root and its scene file, over fixture levels and small fakes of
// the record and tables, with what it sends recorded: sounds, tracking, toasts, fish, pop-ups. Taps go
// through the input as a player's would.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/input.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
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
#include "support/fake_ports.h"
#include "ui/audio/audio_manager.h"
#include "ui/registry/popup_events.h"
#include "ui/ui_stack_fixture.h"

namespace spelling_test {

// Level 1: target "tea" over the grid t e a x e, extras "eat", "ate" and (too long) "tease".
// Level 2: a four-letter target with a given first letter. Level 3: sixteen grid letters.
// Level 4: six letters. Level 5: a seven-letter target. Level 6: five extras of the target's length.
// Level 14: a level far enough into the journey to sit in its fifth group.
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
        "ext": ["tears", "rates", "aster", "taser", "resat", "star"], "allchars": "staredo"},
  "14": {"ans": ["pond"], "ansfreq": [1], "layout": [[0, 0, 1]], "w": 4, "h": 1, "ext": [], "allchars": "pondx"}
})";

// Every fish poke behind the level.
class FishRecorder final : public IAquarium {
 public:
  void AroundClick(engine::Vector3 point, float radius) override { pokes.push_back({point, radius}); }
  std::vector<std::pair<engine::Vector3, float>> pokes;
};

class SpellingScreenTest : public ui_testing::UiStackTest {
 protected:
  SpellingScreenTest() : world(dataDir_.Path().string(), kScreenLevels) {
    world.services.newGameMode = true;
    world.services.spellingPlay = Game2PlayData::Factory(world.services);
    world.tables.maxLevel = 10;
    // The journey groups its levels by three: level 14 is the second of the fifth group.
    world.services.levelLabel = [](int level) {
      return std::to_string((level - 1) / 3 + 1) + "-" + std::to_string((level - 1) % 3 + 1);
    };
    spelling::RegisterSpellingScreen();
    VAudioManager::Instance()->Init();
    tracking = Plug<FakeTracking>();
    fish = Plug<FishRecorder>();
    auto* bus = VEventManager::Instance();
    // In place of the pop-up scheduler: each run ends at once unless the test holds it.
    listeners_.push_back(bus->Listen<GameEvents::TriggerPopup>([this](GameEvents::TriggerPopup& e) {
      popups.push_back(e.condition);
      if (holdPopups) heldPopup = e.onFinish;
      else if (e.onFinish) e.onFinish(e.condition);
    }));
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
      maps.push_back(e.locateLevel());
    }));
  }

  // Puts a fake in its port for this engine; the port owns it.
  template <class Fake>
  static Fake* Plug() {
    auto owned = std::make_unique<Fake>();
    Fake* fake = owned.get();
    Ports::All().Plug(std::move(owned));
    return fake;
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
    screen->Init(data);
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
  // The sounds played, as the audio device heard them.
  static int Count(const std::string& sound) {
    int n = 0;
    for (const engine::AudioCall& c : engine::AudioSystem::Get().Silent()->Calls())
      n += c.kind == engine::AudioCall::Kind::OneShot && c.clip == sound;
    return n;
  }
  // The tracking events as "name:value" of their one parameter ("name" without one).
  std::vector<std::string> Tracked() const {
    std::vector<std::string> out;
    for (const TrackingEvent& e : tracking->events) {
      out.push_back(e.name);
      for (const auto& [key, value] : e.parameters)
        if (const std::string* text = std::get_if<std::string>(&value)) out.back() += ":" + *text;
    }
    return out;
  }
  std::string ReplayPref() const { return world.prefs.GetString(GamePlayData::KEY_REPLAY_LEVEL, "none"); }

  puzzle_test::PuzzleWorld world;
  std::shared_ptr<Game2PlayData> data;
  engine::Ref<PuzzleGame2Dialog> screen;
  FakeTracking* tracking = nullptr;
  FishRecorder* fish = nullptr;
  std::vector<std::string> toasts, clears;
  std::vector<GameEvents::IconFlyAnim::Param> flies;
  std::vector<int> maps;
  std::vector<PopupCondition> popups;
  bool holdPopups = false;
  GameEvents::PopupFinish heldPopup;
};

}  // namespace spelling_test
