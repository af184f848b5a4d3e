// Reward flights on the manual clock (1/64 s frames): the record gains the items at once, icons
// leave 0.07 s apart, the counter holds its old value until the first lands and then counts up.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/fly_path.h"
#include "gamedata/record/record_fixture.h"
#include "gamedata/record/user_data_logic.h"
#include "ui/audio/audio_manager.h"
#include "ui/fly/fly_icons.h"
#include "ui/fly/fly_utils.h"
#include "ui/fly/res_fly_target.h"

namespace {

using engine::Vector3;
using GameEvents::IconFlyAnim;

// 1/64 is exact in binary, so frame times add up without rounding: 32 frames are 0.5 s to the last
// bit.
constexpr double kFrame = 1.0 / 64;

// Sending an IconFlyAnim sets off the whole chain: the record changes, the label is paused, icons
// from the pools fly to it, and the first landing resumes it so that it counts to the new value.
// SetUp wires these parts together and listens for pause and resume. A test can then compare the
// record, which is right at once, with the label, which lags behind.
class FlyTest : public record_test::RecordTest {
 protected:
  void SetUp() override {
    Frames(1);
    record = NewRecord();
    // The context gets a plain pointer; the fixture keeps the ownership.
    VUserDataLogic::Context().record = record.get();
    VAudioManager::Instance()->Init();
    logic = engine::GameObject::Create("VUserDataLogic")->AddComponent<VUserDataLogic>();
    icons = std::make_shared<FlyIcons>();
    effect = engine::GameObject::Create("effect");
    // The icons become children of this object, which is how the tests count them.
    icons->SetIconParent(effect);
    engine::GameObject* prefab = engine::GameObject::Create("CoinIcon");
    prefab->SetActive(false);
    // The last argument names the sound played when a flight starts; the hints below get none.
    icons->AddPool("COIN", prefab, "coin_add");
    icons->AddPool("RANDOM_HINT", prefab);
    logic->SetFlyServices(icons);
    listeners.push_back(VEventManager::Instance()->Listen<GameEvents::UserResSyncResume>(
        [this](GameEvents::UserResSyncResume& e) { resumes.push_back(e.syncTime); }));
    listeners.push_back(VEventManager::Instance()->Listen<GameEvents::UserResSyncPause>(
        [this](GameEvents::UserResSyncPause&) { ++pauses; }));
  }
  void TearDown() override {
    listeners.clear();
    // The engine goes while the record and the icon pools still exist. Left to the destructors,
    // the members of this class would die before those of its base.
    engine_.reset();
  }
  // The position is the point the icons fly to. No item type is set, and the label then follows
  // the coins.
  VUserResLabel* CoinLabel(Vector3 at = {300, 800, 0}) {
    auto& rect = engine::RectTransform::CreateObject("CoinLabel");
    rect.SetPosition(at);
    rect.gameObject().AddComponent<engine::Text>();
    return rect.gameObject().AddComponent<VUserResLabel>();
  }
  std::string Shown(VUserResLabel* label) { return label->label->GetText(); }
  // Counts active children only, so an inactive icon is not taken for one in flight.
  int Flying() const {
    int n = 0;
    for (int i = 0; i < effect->ChildCount(); ++i) n += effect->Child(i)->ActiveSelf();
    return n;
  }
  // Adds up all recorded calls so far, so a result of 1 also says that no second sound followed.
  int OneShots(std::string_view clip) const {
    int n = 0;
    for (const engine::AudioCall& c : engine::AudioSystem::Get().Silent()->Calls())
      n += c.kind == engine::AudioCall::Kind::OneShot && c.clip == clip;
    return n;
  }
  void Send(std::shared_ptr<VGameEvent> e) { VEventManager::Instance()->Send(e); }

  std::unique_ptr<UserData> record;
  VUserDataLogic* logic = nullptr;
  std::shared_ptr<FlyIcons> icons;
  engine::GameObject* effect = nullptr;
  std::vector<std::shared_ptr<VEventListener>> listeners;
  std::vector<float> resumes;
  int pauses = 0;
};

TEST_F(FlyTest, ThirtyCoinsFlyFiveIconsAndTheCounterCatchesUp) {
  VUserResLabel* label = CoinLabel();
  Frames(1);
  ASSERT_EQ(Shown(label), "100");
  // -1 marks an action that has not run yet; a recorded time is 0 or more.
  double actionAt = -1;
  const double start = Eng().GetTime().unscaledTime;
  Send(IconFlyAnim::Create(ItemType::COIN, {0, 0, 0}, 30, "test", true,
                           [&] { actionAt = Eng().GetTime().unscaledTime - start; }));
  EXPECT_EQ(record->GetCoin(), 130);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(Shown(label), "100");  // paused: the change waits for the icons
  EXPECT_EQ(OneShots("coin_add"), 1);
  // The icons leave at 0, 0.07, 0.14, 0.21 and 0.28 s, so one is out now and two are after 5
  // frames.
  EXPECT_EQ(Flying(), 1);
  Frames(5);  // 0.078 s
  EXPECT_EQ(Flying(), 2);
  Frames(14);  // 0.297 s: the fifth left at 0.28 s
  EXPECT_EQ(Flying(), 5);
  EXPECT_EQ(effect->ChildCount(), 5);
  Frames(11);  // 0.469 s
  EXPECT_EQ(OneShots("coin_get"), 0);
  EXPECT_TRUE(resumes.empty());
  Frames(2);  // 0.5 s: the first icon lands
  EXPECT_EQ(OneShots("coin_get"), 1);
  ASSERT_EQ(resumes.size(), 1u);
  EXPECT_FLOAT_EQ(resumes[0], 0.42f);
  Frames(14);
  // 14 frames are 0.219 s, about half of the 0.42 s, so the label stands between the two values.
  // After 28 frames, 0.4375 s, the count is over.
  EXPECT_NE(Shown(label), "100");
  EXPECT_NE(Shown(label), "130");  // counting
  Frames(14);  // 0.42 s after the first landing
  EXPECT_EQ(Shown(label), "130");
  Frames(12);  // 1.125 s
  EXPECT_LT(actionAt, 0);
  Frames(1);
  // Frame 73 falls at 1.141 s and is the first one past 1.13 s, so the recorded time may be late
  // by up to one frame.
  EXPECT_NEAR(actionAt, 1.13, kFrame);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(icons->PooledCount("COIN"), 5);
  EXPECT_EQ(OneShots("coin_get"), 1);  // one sound for the flight, not one per icon
}

TEST_F(FlyTest, CountsBelowTheMaximumAndZero) {
  struct Case {
    int count;
    int icons;
    float syncTime;
    int pauses;
    int64_t added;
  };
  CoinLabel();
  // Count 3 sends 3 icons and resumes with 0.07 x (3 + 1) = 0.28 s; the 30 coins of the test above
  // are held to 5 icons and give 0.07 x (5 + 1) = 0.42 s. Count 0 still flies one icon and resumes
  // with 0.07 x 1, yet it pauses nothing and adds nothing.
  for (Case c : {Case{3, 3, 0.28f, 1, 3}, Case{0, 1, 0.07f, 0, 0}}) {
    // The coins carry over from case to case, so the gain is measured from here.
    const int64_t coins = record->GetCoin();
    resumes.clear();
    pauses = 0;
    // A fresh pool without copies: every icon of the flight is a new copy, back in the pool once landed.
    icons->AddPool("COIN", engine::GameObject::Create("CoinIcon"), "coin_add");
    Send(IconFlyAnim::Create(ItemType::COIN, {0, 0, 0}, c.count, "test", true));
    // 128 frames are 2 s, long enough for the last icon to be back in the pool.
    Frames(128);
    const int fetched = icons->PooledCount("COIN");
    EXPECT_EQ(fetched, c.icons) << c.count;
    ASSERT_EQ(resumes.size(), 1u) << c.count;
    EXPECT_FLOAT_EQ(resumes[0], c.syncTime) << c.count;
    EXPECT_EQ(pauses, c.pauses) << c.count;
    EXPECT_EQ(record->GetCoin() - coins, c.added) << c.count;
  }
}

TEST_F(FlyTest, RequestsThatCannotFlyStillEndAtOnce) {
  struct Case {
    const char* what;
    std::shared_ptr<IconFlyAnim> event;
    const char* log;
    int64_t coins;
  };
  CoinLabel();
  IconFlyAnim::Param badType{.count = 5, .modifyItemCount = true, .reason = "test", .flyType = "GEMS", .isItem = true};
  std::vector<Case> cases;
  // Gaining items does not depend on flying: the hints are added though no counter shows them, and
  // so are the coins of the flight without a path, while GEMS adds nothing. The cases share one
  // record, so their order matters and the coins read 100, 100, 105.
  cases.push_back({"no counter", IconFlyAnim::Create(ItemType::RANDOM_HINT, {}, 5, "test", true),
                   "no fly target for RANDOM_HINT", 100});
  cases.push_back({"no item name", IconFlyAnim::Create(badType), "fly type GEMS names no item", 100});
  cases.push_back({"custom without path",
                   IconFlyAnim::Create(ItemType::COIN, {}, 5, "test", true, nullptr, FlyCurveType::Custom),
                   "Custom icon flight of COIN has no path", 105});
  for (Case& c : cases) {
    log_.Clear();
    bool done = false;
    // The action captures this round's done, and no frame passes before the check, so it has to
    // run inside Send.
    c.event->param.action = [&] { done = true; };
    const int children = effect->ChildCount();
    Send(c.event);
    EXPECT_TRUE(done) << c.what;
    EXPECT_TRUE(log_.Contains(c.log)) << c.what;
    EXPECT_EQ(effect->ChildCount(), children) << c.what;
    EXPECT_EQ(record->GetCoin(), c.coins) << c.what;
  }
  // A new record supplies the starting number of hints, so the difference is the 5 of the first
  // case whatever that number is.
  EXPECT_EQ(record->GetItemCount(ItemType::RANDOM_HINT) - NewRecord()->GetItemCount(ItemType::RANDOM_HINT), 5);
}

TEST_F(FlyTest, AnIconDestroyedOnTheWayStillResumesTheCounter) {
  VUserResLabel* label = CoinLabel();
  Frames(1);
  Send(IconFlyAnim::Create(ItemType::COIN, {0, 0, 0}, 1, "test", true));
  ASSERT_EQ(effect->ChildCount(), 1);
  Frames(8);
  // This is 0.125 s into a flight that lands at 0.5 s. If the resume hung on the landing alone,
  // the label would stay paused at 100.
  engine::Destroy(effect->Child(0));
  Frames(60);
  ASSERT_EQ(resumes.size(), 1u);
  EXPECT_EQ(Shown(label), "101");
}

TEST_F(FlyTest, ASecondPauseIsHarmlessAndLabelsIgnoreUnchangedSyncs) {
  VUserResLabel* label = CoinLabel();
  Frames(1);
  Send(GameEvents::UserResSyncPause::Create(ItemType::COIN));
  // Two pauses need just one resume: the pause is a state, not a count.
  Send(GameEvents::UserResSyncPause::Create(ItemType::COIN));
  record->AddItem(ItemType::COIN, 7, "test");
  EXPECT_EQ(Shown(label), "100");
  // With a time of 0 the label jumps to 107 at once, without a frame in between.
  Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, 0));
  EXPECT_EQ(Shown(label), "107");
  record->AddItem(ItemType::COIN, 1, "test");
  EXPECT_EQ(Shown(label), "108");  // no longer paused
  // The x makes a write visible: the label already stands at 108, so a sync to 108 must leave the
  // text alone.
  label->label->SetText("x");
  label->Sync(108, 0.5f);
  EXPECT_EQ(Shown(label), "x");
}

TEST_F(FlyTest, StarLabelPlaysTenHitsSpreadOverTheSync) {
  auto& rect = engine::RectTransform::CreateObject("Stars");
  rect.gameObject().AddComponent<engine::Text>();
  auto* player = rect.gameObject().AddComponent<engine::Animation>();
  // Otherwise the clip could start by itself and add a hit that no sync asked for.
  player->SetPlayAutomatically(false);
  // 0.02 s is shorter than the 0.042 s between hits, so one play is over before the next begins
  // and the event at time 0 can fire again.
  player->AddClip({.name = "weekend_activity_button_hit", .length = 0.02f});
  std::vector<double> hits;
  player->AddClipEvent("weekend_activity_button_hit", 0.f, [&] { hits.push_back(Eng().GetTime().unscaledTime); });
  auto* stars = rect.gameObject().AddComponent<VUserStarLabel>();
  stars->SyncAnimation = player;
  Frames(1);
  EXPECT_EQ(stars->label->GetText(), "0");
  const double start = Eng().GetTime().unscaledTime;
  stars->Sync(25, 0.42f);
  Frames(40);
  EXPECT_EQ(stars->label->GetText(), "25");
  ASSERT_EQ(hits.size(), 10u);
  // Ten hits spread over 0.42 s are 0.042 s apart. The first comes at once, so the last is due at
  // 9 x 0.042 = 0.378 s.
  EXPECT_NEAR(hits.back() - start, 0.378, 2 * kFrame);
}

TEST_F(FlyTest, BeginScaleShrinksEachIconToItsOwnSize) {
  CoinLabel();
  Send(IconFlyAnim::Create(ItemType::COIN, {0, 0, 0}, 1, "test", false, nullptr, FlyCurveType::Line, {}, 2.f));
  ASSERT_EQ(effect->ChildCount(), 1);
  // The reference is still used after the landing, which works because the icon goes back to its
  // pool instead of being destroyed.
  engine::Transform& icon = effect->Child(0)->transform();
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 2.f);
  // 16 frames are 0.25 s, halfway through the flight, so the scale lies between the starting 2 and
  // the icon's own 1. The 24 frames below bring it to 0.625 s, past the landing.
  Frames(16);
  EXPECT_GT(icon.LocalScale().x, 1.f);
  EXPECT_LT(icon.LocalScale().x, 2.f);
  Frames(24);
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.f);
  EXPECT_NEAR(icon.Position().x, 300, 1e-3);
  EXPECT_NEAR(icon.Position().y, 800, 1e-3);
}

TEST(FlyPathTest, CurvesStartAndEndWhereAsked) {
  const Vector3 b{0, 0, 0}, e{100, 200, 0};
  std::vector<Vector3> bezier = FlyPath(FlyCurveType::Bezier, b, e, {});
  // Eleven points are ten steps of t, so index 5 is t = 0.5.
  ASSERT_EQ(bezier.size(), 11u);
  EXPECT_EQ(bezier.front(), b);
  EXPECT_EQ(bezier.back(), e);
  // Bending through (E.x, B.y): the first half leans sideways before it climbs.
  EXPECT_NEAR(bezier[5].x, 75, 1e-3);
  // With the control point C = (100, 0) the middle is B/4 + C/2 + E/4, so x = 50 + 25 = 75 and y =
  // 0 + 50 = 50.
  EXPECT_NEAR(bezier[5].y, 50, 1e-3);
  std::vector<Vector3> up = FlyPath(FlyCurveType::BezierUp, b, e, {});
  ASSERT_EQ(up.size(), 11u);
  // C = B + D/2 + (D.y, D.x, B.z)/2 = (150, 150).
  EXPECT_EQ(up[5], CalculateQuadraticBezierPoint(0.5f, b, {150, 150, 0}, e));
  EXPECT_EQ(FlyPath(FlyCurveType::Line, b, e, {}), (std::vector<Vector3>{b, e}));
  std::vector<Vector3> custom{{1, 2, 3}, {4, 5, 6}};
  // A custom path comes back as given: b and e play no part, and it starts at (1, 2, 3).
  EXPECT_EQ(FlyPath(FlyCurveType::Custom, b, e, custom), custom);
}

class HierarchyTest : public testing_support::EngineTest {};

TEST_F(HierarchyTest, CompareHierarchyIsDepthFirstOrder) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* a = engine::GameObject::Create("A", root);
  engine::GameObject* a1 = engine::GameObject::Create("A1", a);
  engine::GameObject* b = engine::GameObject::Create("B", root);
  engine::GameObject* c = engine::GameObject::Create("C", root);
  engine::GameObject* other = engine::GameObject::Create("Other");
  struct Case {
    engine::GameObject *x, *y;
    int sign;
  };
  // A parent comes before its child and a whole subtree before the next sibling, so A1 precedes B
  // although it lies deeper. Objects under different roots follow the order of the roots, here
  // Root before Other.
  for (Case k : {Case{a, a, 0}, Case{root, a1, -1}, Case{a1, root, 1}, Case{a, c, -1}, Case{c, a, 1},
                 Case{a1, b, -1}, Case{b, other, -1}}) {
    const int r = GameUtils::CompareHierarchy(*k.x, *k.y);
    // Only the sign is compared, because the size of the result varies: A is child 0 and C is
    // child 2, which gives 0 - 2 = -2 below.
    EXPECT_EQ((r > 0) - (r < 0), k.sign) << k.x->Name() << " vs " << k.y->Name();
  }
  EXPECT_EQ(GameUtils::CompareHierarchy(*a, *c), -2);  // siblings: the difference of their indices
}

TEST_F(HierarchyTest, TheCounterDrawnLastIsTheTarget) {
  auto* first = engine::GameObject::Create("First")->AddComponent<VResFlyTarget>();
  auto* last = engine::GameObject::Create("Last")->AddComponent<VResFlyTarget>();
  // It comes after last but stands for another item, so a search that looked at the order alone
  // would wrongly return it for coins.
  auto* hints = engine::GameObject::Create("Hints")->AddComponent<VResFlyTarget>();
  hints->type = ItemType::RANDOM_HINT;
  (void)first;
  Frames(1);
  EXPECT_EQ(GameUtils::GetFirstResLabelTransform(ItemType::COIN), &last->transform());
  // No frame follows, so an inactive target must be passed over at once, and the search falls back
  // to the one before it.
  last->gameObject().SetActive(false);
  EXPECT_EQ(GameUtils::GetFirstResLabelTransform(ItemType::COIN), &first->transform());
  EXPECT_EQ(GameUtils::GetFirstResLabelTransform(ItemType::SHUFFLE), nullptr);
  EXPECT_TRUE(log_.Contains("no fly target for SHUFFLE"));
}

}  // namespace
