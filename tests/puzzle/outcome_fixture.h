// A crossword outcome scene on the manual clock: the outcomes component over a small fake screen
// (cells placed on a grid, clips recorded, a touch-lock counter, a coin counter that may be absent),
// with the real mascot, praise, flying letters and events.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_events.h"
#include "puzzle/outcome/float_area_view.h"
#include "puzzle/outcome/outcome_components.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/outcome/puzzle_game_outcomes.h"
#include "outcome_fake_screen.h"
#include "puzzle_fakes.h"
#include "scripted_ports.h"
#include "ui/widgets/skeleton_play.h"
#include "ui/widgets/widget_components.h"

namespace outcome_test {

// Builds the scene the outcome tests run in and drives it from one spoken word to its routine. The
// constructor wires the outcomes component to the fake screen, the view's nodes and a pool of
// flying letters, then subscribes to the event bus. A test calls Play first, which creates the
// level and hands it to the screen, and then Link, which judges a word and starts the matching
// routine. Results pile up in the event, flight and icon lists and in the pool's counters. The
// lengths here are whole numbers of 1/64 s frames, such as 16 for 0.25 s.
inline constexpr float kLinkedRight = 0.25f;  // clip lengths of the fixture's scene
inline constexpr float kLinkedShake = 0.375f;
inline constexpr float kPraiseClip = 1.0f;
inline constexpr float kCoinAppear = 0.25f;

// Flights and icon animations are recorded and not flown, so a test that needs an arrival has to
// call the callbacks in the recorded parameters itself.
class OutcomeTest : public testing_support::UiTest {
 protected:
  OutcomeTest() {
    tutorial.open = {"step29"};  // the extra-word step is still to come: extra words are told too
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    RegisterWidgetComponents();
    RegisterOutcomeComponents();
    auto decor = std::make_shared<VTableBoosterEntry>();
    decor->Id = "decor_02";
    world.tables.decorBooster = decor;
    host = &Node("Screen", nullptr, {0, 0}, {1080, 1920}).gameObject();
    outcomes = host->AddComponent<PuzzleGameOutcomes>();
    // The fake screen loads new figures through this pointer, so it is set before any routine can
    // ask for one.
    screen.outcomes = outcomes;
    OutcomeView view;
    view.floatArea = Node("FloatArea", nullptr, {0, 0}, {10, 10}).gameObject().AddComponent<FloatAreaView>();
    floatTemplate = MakeFloatLetterTemplate();
    // Letters are borrowed from and returned to the fixture's own pool, which lets the tests count
    // how many took off and how many landed.
    view.floatArea->fetch = [this] { return FetchFloat(); };
    view.floatArea->recycle = [this](engine::GameObject* o) { RecycleFloat(o); };
    view.linkedLetterParent = &ClipNode("Linked", {{"linked_right", kLinkedRight}, {"linked_doudong", kLinkedShake}});
    view.chooseAreaObject = &Node("Wheel", nullptr, {0, -600}, {10, 10}).gameObject();
    view.extraBtn = &Node("ExtraBtn", nullptr, {-400, -500}, {10, 10}).gameObject();
    view.extraBtnObj = &ClipNode("ExtraBtnObj", {{"game_tishici_get", 0.5f}, {"game_tishici", 0.3f}});
    engine::RectTransform& dictHolder = Node("DictHolder", nullptr, {400, -500}, {10, 10});
    // The holder starts hidden so that a test can see a found word switch it on.
    dictHolder.gameObject().SetActive(false);
    view.dictBtn = &Node("DictBtn", &dictHolder, {0, 0}, {10, 10}).gameObject();
    view.randomHintBtn = &Node("RandomHint", nullptr, {400, -700}, {10, 10}).gameObject();
    engine::RectTransform& effect = Node("HintEffect", nullptr, {0, 0}, {10, 10});
    effect.gameObject().SetActive(false);
    view.hintFlyEffect = &effect.gameObject();
    engine::RectTransform& dog = Node("Dog", nullptr, {-300, -300}, {300, 300});
    dog.gameObject().AddComponent<engine::SkeletonAnimation>()->SetSkeletonDataPath("Spine/mascot");
    dog.gameObject().AddComponent<SkeletonPlay>();
    view.mascot = dog.gameObject().AddComponent<PuzzleGameAnimator>();
    view.dogAnimation = &dog.gameObject();
    // Comes after the view is filled in, since the view is a local that holds the nodes built
    // above.
    outcomes->Init(screen, view);
    PuzzlePraise::View praise;
    praise.objPraiseWord = &ClipNode("Praise", {{"game_guliyu", kPraiseClip}});
    praise.imgPraiseBg = &ImageNode("PraiseBg", nullptr, {0, 0}, {10, 10});
    praise.txtPraise = Node("PraiseText", nullptr, {0, 0}, {10, 10}).gameObject().AddComponent<engine::Text>();
    outcomes->Praise().InitPraiseWord(praise, engine::Color::White(), VTableManager::Instance().GetWordPraise(),
                                      GlobalRandom().Get());
    bus = VEventManager::Instance();
    listeners.push_back(bus->Listen<GameEvents::FindRightWordInGame>(
        [this](GameEvents::FindRightWordInGame& e) { events.push_back((e.isExtra ? "extra:" : "found:") + e.answer); }));
    listeners.push_back(bus->Listen<GameEvents::OnLevelClear>([this](GameEvents::OnLevelClear&) {
      // Notes whether the screen was already closed when the event came, which is how the tests
      // check the order of the two.
      events.push_back(std::string("clear") + (screen.closed ? " after close" : " before close"));
    }));
    listeners.push_back(bus->Listen<GameEvents::FlyObjects>([this](GameEvents::FlyObjects& e) { flights.push_back(e.param); }));
    listeners.push_back(bus->Listen<GameEvents::IconFlyAnim>([this](GameEvents::IconFlyAnim& e) { icons.push_back(e.param); }));
    listeners.push_back(bus->Listen<GameEvents::UserResSyncResume>(
        [this](GameEvents::UserResSyncResume&) { resumedAt.push_back(engine::Time::GameTime()); }));
  }

  void Play(int level, GameType type = GameType::NEWEST) {
    // A replay needs a player who is already past the level: replaying level 1 sets the player to
    // level 2, while the newest game leaves both at 1.
    world.player.level = type == GameType::REPLAY ? level + 1 : level;
    data = world.Play(level);
    data->GameType = type;
    // The screen borrows the level that data owns. A second Play frees the earlier level, so the
    // pointer must be renewed here, and cell pointers taken before it no longer hold.
    screen.data = data.get();
  }
  LetterCell* CellAt(int x, int y) {
    // Gives null when no letter has this coordinate; the tests use the result directly, so they
    // must name a cell of the level.
    for (LetterCell* c : data->allLetters)
      if (c->Coordinate == CellCoordinate{x, y}) return c;
    return nullptr;
  }
  engine::GameObject& ClipNode(const std::string& name, std::vector<std::pair<std::string, float>> clips) {
    engine::GameObject& o = Node(name, nullptr, {0, 0}, {10, 10}).gameObject();
    auto* anim = o.AddComponent<engine::Animation>();
    // The clips carry a name and a length and move nothing; the length is what matters for the
    // waits.
    for (auto& [clip, length] : clips) anim->AddClip({.name = clip, .length = length});
    return o;
  }
  engine::GameObject* MakeFloatLetterTemplate() {
    engine::RectTransform& t = Node("FloatLetter", nullptr, {0, 0}, {100, 100});
    auto* letter = t.gameObject().AddComponent<FloatAreaLetterView>();
    // The text sits under a holder while the coin hangs directly on the letter's root, so the two
    // are separate branches.
    engine::RectTransform& holder = Node("Holder", &t, {0, 0}, {100, 100});
    letter->letterType = ELetterType::Text;
    letter->txtLetter = Node("Text", &holder, {0, 0}, {100, 100}).gameObject().AddComponent<engine::Text>();
    letter->coin = &Node("Coin", &t, {0, 0}, {60, 60}).gameObject();
    letter->coin->AddComponent<engine::Animation>()->AddClip({.name = "coinfly_01_appear", .length = kCoinAppear});
    letter->coin->GetComponent<engine::Animation>()->AddClip({.name = "coinfly_01", .length = 0.5f, .loop = true});
    // The template stays out of the picture; FetchFloat makes copies of it.
    t.gameObject().SetActive(false);
    return &t.gameObject();
  }
  engine::GameObject* FetchFloat() {
    // Counts requests, not objects: a letter reused from the spare list counts again.
    ++fetched;
    if (!spare.empty()) {
      engine::GameObject* o = spare.back();
      // The letter recycled last is reused first, and it is still inactive, as RecycleFloat left
      // it.
      spare.pop_back();
      return o;
    }
    return engine::Instantiate(*floatTemplate, nullptr);
  }
  void RecycleFloat(engine::GameObject* o) {
    ++recycled;
    o->SetActive(false);
    spare.push_back(o);
  }
  // Judges and starts the word's routine as the word check does.
  LinkResult Link(const std::string& word) {
    // Filled in by CheckAnswer; the right and duplicate cases pass it on to their routines.
    CrossAnswer* answer = nullptr;
    LinkResult r = data->CheckAnswer(word, answer);
    // The strip's letters and their count must be in place before a routine starts, because the
    // routines ask the screen for them. For "cats" the positions are (0, -8) to (3, -8).
    screen.linkedCount = static_cast<int>(word.size());
    screen.linkedLetters.clear();
    for (char c : word) screen.linkedLetters.push_back(std::string(1, c));
    switch (r) {
      case LinkResult::RIGHT: outcomes->StartRoutine(outcomes->ProcessRightAnswer(answer)); break;
      case LinkResult::DUPLICATE: outcomes->StartRoutine(outcomes->ProcessDuplicateAnswer(answer)); break;
      case LinkResult::EXTRA:
        // An extra word has no answer in the grid, so the routine takes none and the word itself
        // is reported separately.
        outcomes->StartRoutine(outcomes->ProcessExtraAnswer());
        outcomes->OnFoundExtraWord(word);
        break;
      case LinkResult::DUPLICATE_EXTRA: outcomes->StartRoutine(outcomes->ProcessDuplicateExtraAnswer()); break;
      case LinkResult::WRONG: outcomes->StartRoutine(outcomes->ProcessWrongAnswer()); break;
      default: break;
    }
    return r;
  }
  static int FramesOf(float seconds) { return static_cast<int>(seconds * 64 + 0.5f); }

  puzzle_test::PuzzleWorld world{dataDir_.Path().string()};
  std::unique_ptr<GamePlayData> data;
  FakeScreen screen;
  // Plugged in as a member initializer, so it is ready when the constructor's body sets its open
  // steps.
  puzzle_test::ScriptedTutorial& tutorial = puzzle_test::Plug<puzzle_test::ScriptedTutorial>();
  engine::GameObject* host = nullptr;
  PuzzleGameOutcomes* outcomes = nullptr;
  engine::GameObject* floatTemplate = nullptr;
  std::vector<engine::GameObject*> spare;
  int fetched = 0, recycled = 0;
  VEventManager* bus = nullptr;
  std::vector<std::shared_ptr<VEventListener>> listeners;
  std::vector<std::string> events;
  std::vector<GameEvents::FlyObjects::Param> flights;
  std::vector<GameEvents::IconFlyAnim::Param> icons;
  std::vector<double> resumedAt;
};

}  // namespace outcome_test
