// A player's finger on the whole game: taps the middle of a control once nothing covers it, taps points
// of the map through its camera, spells a spelling level's words letter by letter, and waits for the
// screens between taps. With QUILL_TAP_LOG set, every tap goes to that file as "name x y t" (screen
// pixels from the bottom left, game seconds), for a script to replay the same play in a window.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "flow_fixture.h"
#include "gamedata/record/record_rules.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/map/level_map_manager.h"
#include "spelling/model/game2_play_data.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "foundation/ports/game_ports.h"
#include "tutorial/intro_manager.h"
#include "tutorial/main_intro_views.h"
#include "ui/intro/intro_highlight.h"
#include "ui/intro/intro_scene_highlight.h"
#include "ui/stack/ui_manager.h"

namespace flow_testing {

class TapPlayer : public FlowScenario {
 protected:
  // Frames until `done` holds, at most `seconds` of game time (each frame first waits for the workers).
  bool Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
      if (done()) return true;
      Frames(1);
      OnFrame();
      if (followGuides_) FollowGuide();
    }
    return done();
  }
  virtual void OnFrame() {}

  // A shipped guide that shows is followed as a player would: its got-it button, else its first lifted
  // target the player may touch (a letter, a button, a decoration's fake button).
  void FollowGuide() {
    auto* tutorial = dynamic_cast<VIntroManager*>(&Ports::Tutorial());
    MainIntroDialogBase* guide = tutorial ? tutorial->Guide() : nullptr;
    MainIntroViewBase* view = guide ? guide->IntroView() : nullptr;
    if (!view || guide->WaitingForStart() || !guide->GetTouchEnabled() || followingGuide_) return;
    followingGuide_ = true;
    engine::Component* target = nullptr;
    if (engine::Button* gotIt = view->GotIt(); gotIt && gotIt->gameObject().ActiveInHierarchy()) target = gotIt;
    for (const engine::Ref<VIntroHighlight>& h : guide->HighlightTargets())
      if (!target && h.Get() && h.Get()->IsClickable) target = h.Get();
    for (const engine::Ref<VIntroSceneHighlight>& lift : guide->SceneObjects())
      if (!target && lift.Get() && lift.Get()->FakeButton()) target = &lift.Get()->FakeButton()->transform();
    if (target) TapOn(target, "guide_" + guide->Step().Id);
    followingGuide_ = false;
  }
  bool followGuides_ = true;
  bool followingGuide_ = false;

  template <class T>
  T* Top() const {
    return dynamic_cast<T*>(VUIManager::Instance()->GetTop());
  }

  // Taps the middle of an interface control, as the player's finger would, once nothing covers it
  // (a closing overlay still takes touches while it fades).
  void TapOn(engine::Component* control, const std::string& tapName = {}) {
    ASSERT_NE(control, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(&control->transform());
    ASSERT_NE(rect, nullptr);
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    const engine::Vector3 middle{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
    const engine::Vector2 at = VUIManager::Instance()->rootCanvas()->WorldToScreenPoint(middle);
    ASSERT_TRUE(Until(
        [&] {
          std::vector<engine::RaycastHit> hits = engine::EventSystem::Get().RaycastAll(at);
          engine::GameObject* top = hits.empty() ? nullptr : hits.front().object;
          return top && (top == &control->gameObject() || top->IsDescendantOf(&control->gameObject()));
        },
        3))
        << control->gameObject().Path() << " stays covered";
    engine::Input::Get().Tap(at);
    NoteTap(tapName.empty() ? control->gameObject().Name() : tapName, at);
    Frames(2);
  }
  // Taps a point of the map through its camera.
  void TapOnMap(engine::Transform* point) {
    ASSERT_NE(point, nullptr);
    LevelMapManager* map = LevelMapManager::Instance();
    ASSERT_TRUE(map && map->BgCamera);
    const engine::Vector3 screen = map->BgCamera->WorldToScreenPoint(point->Position());
    engine::Input::Get().Tap({screen.x, screen.y});
    NoteTap("map_point", {screen.x, screen.y});
    Frames(2);
  }
  // Spells every answer of the level on the spelling screen by tapping its letters in the grid.
  void SpellTheLevel(PuzzleGame2Dialog& screen) {
    auto* data = dynamic_cast<Game2PlayData*>(screen.GameData);
    ASSERT_NE(data, nullptr);
    std::vector<std::string> words;
    for (CrossAnswer* a : data->Answers()) words.push_back(a->Content);
    for (const std::string& word : words) {
      for (char ch : word) {
        Game2GridLetter* hit = nullptr;
        for (GridLetter* g : data->AllChooseLetters)
          if (g && g->IsAppear() && g->Content == std::string(1, ch)) {
            hit = dynamic_cast<Game2GridLetter*>(g);
            break;
          }
        ASSERT_NE(hit, nullptr) << "no letter " << ch << " for " << word;
        // The grid's order is drawn at random, so the replay finds the letter by its look.
        TapOn(hit, "letter_" + std::to_string(data->LevelId) + "_" + std::string(1, ch));
      }
      Eng().StepSeconds(1.5);  // the word flies into its row
      if (Top<PuzzleGame2Dialog>() != &screen) return;  // the last word cleared the level
    }
  }
  // The level of the record on disk, read as the next start would; -1 when there is none.
  int LevelOnDisk() const {
    class Rules final : public IRecordRules {
     public:
      int64_t NewPlayerGold() const override { return 0; }
      int MaxLevelID() const override { return VTableUtil::MaxLevelID(); }
    } rules;
    UserData copy(RecordEnvironment{.rules = &rules});
    return copy.LoadFromFile() ? copy.Level() : -1;
  }

  // A line of the tap log that is not a tap: the replay does what it names ("restart", "key Escape").
  void NoteStep(const std::string& step) { WriteTapLog(step + " 0 0"); }

 private:
  void NoteTap(const std::string& name, engine::Vector2 at) {
    WriteTapLog(name + " " + std::to_string(at.x) + " " + std::to_string(at.y));
  }
  void WriteTapLog(const std::string& line) {
    static const char* file = std::getenv("QUILL_TAP_LOG");
    if (!file) return;
    std::ofstream out(file, std::ios::app);
    out << line << " " << Now() << "\n";
  }
};

}  // namespace flow_testing
