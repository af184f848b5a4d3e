// The object pools on the manual clock: the start-up fill over frames, fetch and recycle order, reset
// hooks, misconfigured and unknown pools, and the guards against handing one object out twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/scene_file.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "foundation/core/object_pool.h"
#include "foundation/core/reusable_object_manager.h"
#include "support/engine_fixture.h"

// The numbers matter to the scene text further down, where an itemPool entry with "type": 0 has to
// become COIN.
enum class ItemType { COIN = 0, RANDOM_HINT = 1 };

namespace {

// The text returned here is the pool's name, so Fetch(ItemType::COIN) and GetSoundName("COIN")
// reach the same pool.
std::string TestItemName(ItemType type) { return type == ItemType::COIN ? "COIN" : "RANDOM_HINT"; }

// One list for the whole program, because hooks run on objects a test may no longer hold. It
// outlives each test, so both fixtures clear it in their constructors.
std::vector<std::string>& Hooks() {
  static std::vector<std::string> hooks;
  return hooks;
}

// Notes its hooks as "<fetch|recycle>:<object name>".
class ResetProbe : public engine::Component, public IReusable {
 public:
  void OnFetch() override { Hooks().push_back("fetch:" + gameObject().Name()); }
  void OnRecycle() override { Hooks().push_back("recycle:" + gameObject().Name()); }
};

using Manager = ReusableObjectManager;

class ReusableObjectManagerTest : public testing_support::EngineTest {
 protected:
  // The name function has to be set before an item pool is added or looked up, since pools are
  // kept by name and an ItemType must be turned into one.
  ReusableObjectManagerTest() {
    Hooks().clear();
    engine::ComponentRegistry::Register<ResetProbe>("ResetProbe");
    Manager::SetItemTypeNames(&TestItemName);
    manager = engine::GameObject::Create("Pools")->AddComponent<Manager>();
  }
  // Templates are switched off so that they take no part in the scene themselves; Fetch() has to
  // switch a copy on before handing it out.
  static engine::GameObject* Template(const std::string& name) {
    engine::GameObject* t = engine::GameObject::Create(name);
    t->SetActive(false);
    return t;
  }
  static Manager::CustomItem Custom(const std::string& name, engine::GameObject* t, int count, std::string sound = {}) {
    // The inner braces fill the part that the three kinds of entry share (template, count, sound),
    // and the last value is the custom entry's own name.
    return Manager::CustomItem{{.templateObject = t, .initCount = count, .soundName = std::move(sound)}, name};
  }
  // Starts the fill on the manager; answers the frame `done` ran in (-1 while it has not).
  void StartFill() {
    // Init() runs up to its first pause inside this call, so a test can check the first two copies
    // without stepping a frame.
    manager->StartRoutine(manager->Init([this](float p) { progress.push_back(p); },
                                        [this] { doneAt = engine::Time::FrameCount(); }));
  }
  // Counts idle copies as well as fetched ones that nobody has moved yet, since both sit under the
  // manager.
  int Children() const { return manager->gameObject().ChildCount(); }

  Manager* manager = nullptr;
  std::vector<float> progress;
  int64_t doneAt = -1;
};

TEST_F(ReusableObjectManagerTest, FillMakesTwoCopiesAFrameAndReportsAtEachPause) {
  Frames(1);
  manager->customPool = {Custom("A", Template("a"), 3)};
  const int64_t start = engine::Time::FrameCount();
  StartFill();
  EXPECT_EQ(Children(), 2) << "two copies, then a pause";
  // With 3 copies configured the pause comes after 2, so the single report is 2/3.
  EXPECT_EQ(progress, std::vector<float>{2.0f / 3});
  EXPECT_EQ(doneAt, -1);
  Frames(1);
  EXPECT_EQ(Children(), 3);
  EXPECT_EQ(doneAt, start + 1) << "the third copy is followed by done, without a report of 1";
  EXPECT_EQ(progress.size(), 1u);
  EXPECT_EQ(manager->IdleCount("A"), 3);
  for (int i = 0; i < Children(); ++i) EXPECT_FALSE(manager->gameObject().Child(i)->ActiveSelf());
}

// Four entries of 2 copies make the total of 8. The type None, the missing template and the custom
// name "None" each rule out one entry, which leaves the two coins: 2/8 = 0.25. Progress therefore
// need not come near 1 before done is called.
TEST_F(ReusableObjectManagerTest, SkippedEntriesStillCountInTheTotal) {
  Frames(1);
  engine::GameObject* t = Template("t");
  manager->reusablePool = {Manager::Reusable{{.templateObject = t, .initCount = 2, .soundName = {}}, ReusableObjectType::None},
                           Manager::Reusable{{.templateObject = nullptr, .initCount = 2, .soundName = {}}, ReusableObjectType::FeedBar}};
  manager->itemPool = {Manager::Item{{.templateObject = t, .initCount = 2, .soundName = "coin_add"}, ItemType::COIN}};
  manager->customPool = {Custom("None", t, 2)};
  StartFill();
  Frames(2);
  EXPECT_NE(doneAt, -1);
  EXPECT_EQ(progress, std::vector<float>{0.25f}) << "2 copies of 8 configured";
  EXPECT_FALSE(manager->HasPool("None"));
  EXPECT_FALSE(manager->HasPool("FeedBar"));
  EXPECT_EQ(manager->GetSoundName("COIN"), "coin_add");
  EXPECT_EQ(manager->IdleCount("COIN"), 2);
}

TEST_F(ReusableObjectManagerTest, CopiesComeBackOldestFirstAndEmptyPoolsMakeNewOnes) {
  engine::GameObject* parent = engine::GameObject::Create("Board");
  // One copy is made ahead, so the first fetch uses it and the second and third fetch have to make
  // theirs.
  manager->AddPool(Manager::Reusable{{.templateObject = Template("cell"), .initCount = 1, .soundName = {}}, ReusableObjectType::LetterView});
  engine::GameObject* first = manager->Fetch(ReusableObjectType::LetterView);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), &manager->gameObject()) << "callers move it where they need it";
  engine::GameObject* second = manager->Fetch("LetterView");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  engine::GameObject* third = manager->Fetch("LetterView");
  // Moved and placed as a caller would do it. Recycle() brings the object back under the manager
  // but leaves its local position, so whoever fetches it next must set the placement.
  first->SetParent(parent);
  first->transform().SetLocalPosition({5, 6, 0});
  // Returned as first, third, second, an order that differs from the order of making, so the
  // fetches below can only match if the queue follows the returns.
  manager->Recycle(ReusableObjectType::LetterView, first);
  manager->Recycle("LetterView", third);
  manager->Recycle("LetterView", second);
  EXPECT_EQ(manager->IdleCount("LetterView"), 3) << "recycling grows the queue beyond initCount";
  EXPECT_EQ(first->Parent(), &manager->gameObject());
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->transform().LocalPosition(), (engine::Vector3{5, 6, 0})) << "local placement kept";
  EXPECT_EQ(manager->Fetch("LetterView"), first);
  EXPECT_EQ(manager->Fetch("LetterView"), third);
  EXPECT_EQ(manager->Fetch("LetterView"), second);
  EXPECT_EQ(manager->GetTemplate("LetterView")->Name(), "cell");
}

TEST_F(ReusableObjectManagerTest, ResetHooksReachInactiveDescendantsParentsFirst) {
  engine::GameObject* t = Template("letter");
  t->AddComponent<ResetProbe>();
  engine::GameObject* child = engine::GameObject::Create("shadow", t);
  child->AddComponent<ResetProbe>();
  // The child is inactive in its own right and stays so when its parent is switched on, so a
  // search limited to active objects would miss its hooks.
  child->SetActive(false);
  // A count of 0 leaves no idle copy, which shows that a copy made during Fetch() hears OnFetch as
  // well.
  manager->AddPool(Custom("Letter", t, 0));
  engine::GameObject* copy = manager->Fetch("Letter");
  ASSERT_NE(copy, nullptr);
  manager->Recycle("Letter", copy);
  EXPECT_EQ(Hooks(), (std::vector<std::string>{"fetch:letter", "fetch:shadow", "recycle:letter", "recycle:shadow"}));
}

TEST_F(ReusableObjectManagerTest, UnknownAndDuplicatedNames) {
  EXPECT_EQ(manager->Fetch("Ghost"), nullptr);
  EXPECT_TRUE(log_.Contains("ReusableObjectManager can not found type:Ghost"));
  EXPECT_EQ(manager->GetSoundName("Ghost"), "");
  engine::GameObject* stray = engine::GameObject::Create("stray");
  // The Ref turns false once its object is destroyed, which a plain pointer could not show.
  // Destruction takes effect with the frame step, so the check follows Frames(1).
  engine::Ref<engine::GameObject> strayRef(stray);
  manager->Recycle("Ghost", stray);
  Frames(1);
  EXPECT_FALSE(strayRef) << "an object given back to no pool is destroyed";

  manager->AddPool(Custom("Bubble", Template("first"), 1, "pop"));
  // A repeated name is logged but not refused: the sound stays "pop" from the first entry, while
  // the copies now come from the second template.
  manager->AddPool(Custom("Bubble", Template("second"), 1, "plop"));
  EXPECT_TRUE(log_.Contains("Reusable:Bubble is dup"));
  EXPECT_EQ(manager->GetSoundName("Bubble"), "pop") << "the earlier entry's sound stays";
  EXPECT_EQ(manager->IdleCount("Bubble"), 1) << "the later queue replaced the earlier one";
  EXPECT_EQ(manager->Fetch("Bubble")->Name(), "second");
  // RANDOM_HINT has a name but no pool was added under it, so it ends like any unknown name.
  EXPECT_EQ(manager->Fetch(ItemType::RANDOM_HINT), nullptr);
}

TEST_F(ReusableObjectManagerTest, SecondReturnIsIgnoredAndDestroyedCopiesAreSkipped) {
  manager->AddPool(Custom("Mask", Template("mask"), 2));
  engine::GameObject* a = manager->Fetch("Mask");
  manager->Recycle("Mask", a);
  // A second queue entry for the same object would make the count 3 and let two callers hold it at
  // once.
  manager->Recycle("Mask", a);
  EXPECT_TRUE(log_.Contains("mask was given back twice to Mask: ignored"));
  EXPECT_EQ(manager->IdleCount("Mask"), 2);
  engine::GameObject* b = manager->Fetch("Mask");
  engine::GameObject* c = manager->Fetch("Mask");
  EXPECT_NE(b, c) << "one object is never handed out twice";
  // Oldest first means that b is the copy that never left the pool and c is a; the test accepts
  // either order.
  EXPECT_TRUE(b == a || c == a);

  manager->Recycle("Mask", b);
  manager->Recycle("Mask", c);
  // b is at the front of the queue and only marked for destruction, as no frame has passed.
  // Fetch() must step over it to c, which leaves the pool empty, so the next fetch makes a new
  // copy.
  engine::Destroy(b);  // destroyed while it waits
  EXPECT_EQ(manager->Fetch("Mask"), c) << "a copy marked for destruction is not handed out";
  Frames(1);
  engine::GameObject* fresh = manager->Fetch("Mask");
  EXPECT_NE(fresh, nullptr);
  EXPECT_NE(fresh, c);
}

TEST_F(ReusableObjectManagerTest, ListsComeFromTheSceneFile) {
  // The scene names its components by text, so the manager has to be registered under that text
  // before Build() can create one.
  engine::ComponentRegistry::Register<Manager>("ReusableObjectManager");
  const engine::Json scene = engine::Json::parse(R"({
    "name": "Scene", "children": [
      {"name": "Pools", "components": [{"type": "ReusableObjectManager",
        "reusablePool": [{"type": 5, "template": {"ref": "Templates/Bubble"}, "initCount": 1, "soundName": ""}],
        "itemPool": [{"type": 0, "template": {"ref": "Templates/Coin"}, "initCount": 2, "soundName": "coin_add"}],
        "customPool": []}]},
      {"name": "Templates", "active": false, "children": [{"name": "Bubble"}, {"name": "Coin"}]}]})");
  manager->gameObject().SetName("old");
  // Removes the fixture's manager so that only the one from the scene remains. `manager` must not
  // be used after this; the rest of the test goes through `loaded`.
  engine::Destroy(&manager->gameObject());
  Frames(1);
  engine::GameObject* root = engine::SceneFile::Build(scene, nullptr, "test scene");
  ASSERT_NE(root, nullptr);
  Manager* loaded = root->Find("Pools")->GetComponent<Manager>();
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->itemPool.size(), 1u);
  EXPECT_EQ(loaded->itemPool[0].ToString(), "COIN 2 coin_add");
  // Both callbacks may be null. The lists ask for 3 copies, 1 bubble and 2 coins, so the fill
  // pauses once and a single frame completes it.
  loaded->StartRoutine(loaded->Init(nullptr, nullptr));
  Frames(1);
  // The pool is named after its type, 5 in the scene text, and not after the template "Bubble".
  EXPECT_EQ(loaded->IdleCount("SpeechBubble"), 1);
  EXPECT_EQ(loaded->Fetch(ItemType::COIN)->Name(), "Coin");
  EXPECT_EQ(loaded->GetSoundName("COIN"), "coin_add");
}

// --- plain objects -----------------------------------------------------------------------------

struct Record : KivSDK::IPooledObject {
  // Counts hand-outs, not returns: a new object starts at 1 after its first Get().
  void WillReuse() override { ++reuses; }
  // Notes the id in the shared list because the object itself cannot be read after the pool has
  // destroyed it.
  void WillDestroy(KivSDK::ObjectPool&) override { Hooks().push_back("destroy:" + std::to_string(id)); }
  int reuses = 0;
  int id = 0;
};
struct Other : KivSDK::IPooledObject {
  void WillReuse() override {}
  void WillDestroy(KivSDK::ObjectPool&) override {}
};

class ObjectPoolTest : public testing_support::EngineTest {
 protected:
  ObjectPoolTest() { Hooks().clear(); }
  KivSDK::ObjectPool pool;
};

// Unlike the manager's queue this pool works as a stack: b was returned last and comes out first.
TEST_F(ObjectPoolTest, NewestFirstWithWillReuseOnEveryGet) {
  Record* a = pool.Get<Record>();
  EXPECT_EQ(a->reuses, 1) << "a new object hears WillReuse too";
  Record* b = pool.Get<Record>();
  pool.Return(a);
  pool.Return(b);
  EXPECT_EQ(pool.Get<Record>(), b);
  EXPECT_EQ(pool.Get<Record>(), a);
  EXPECT_EQ(a->reuses, 2);
  // A bare type_index carries no way to construct an object, and this pool has not been asked for
  // Other through Get<Other>().
  EXPECT_EQ(pool.Get(std::type_index(typeid(Other))), nullptr) << "a type the pool cannot make";
}

TEST_F(ObjectPoolTest, SecondAndForeignReturnsAreRefused) {
  Record* a = pool.Get<Record>();
  pool.Return(a);
  pool.Return(a);
  EXPECT_TRUE(log_.Contains("ignored a second return"));
  EXPECT_EQ(pool.IdleCount(typeid(Record)), 1);
  // Lives on the stack and ends before the fixture's pool does, so the pool must neither keep it
  // nor free it.
  Record foreign;
  pool.Return(&foreign);
  EXPECT_TRUE(log_.Contains("did not make"));
  EXPECT_EQ(pool.Get<Record>(), a);
  EXPECT_NE(pool.Get<Record>(), a) << "one object is never handed out twice";
}

TEST_F(ObjectPoolTest, ObjectsOfAnotherTypeUnderTStayIdle) {
  Record* r = pool.Get<Record>();
  // Asking for an Other first makes the type known, so the nullptr below comes from the wrong
  // object and not from an unknown type.
  pool.Get<Other>();
  // The pool made r, so it takes it back even under another type. Get<Other>() must then check the
  // real type before handing it out, and the object stays counted as idle.
  pool.Return(std::type_index(typeid(Other)), r);
  EXPECT_EQ(pool.Get<Other>(), nullptr) << "not an Other";
  EXPECT_EQ(pool.IdleCount(typeid(Other)), 1);
}

TEST_F(ObjectPoolTest, DestroyWarnsIdleObjectsNewestFirstAndDumpCounts) {
  Record* a = pool.Get<Record>();
  Record* b = pool.Get<Record>();
  Record* inUse = pool.Get<Record>();
  a->id = 1;
  b->id = 2;
  pool.Return(a);
  pool.Return(b);
  // The count is of idle objects only: a and b make 2, and inUse is left out.
  pool.Dump();
  EXPECT_TRUE(log_.Contains("Pool:"));
  EXPECT_TRUE(log_.Contains("Record] count:2"));
  pool.Destroy();
  EXPECT_EQ(Hooks(), (std::vector<std::string>{"destroy:2", "destroy:1"}));
  EXPECT_EQ(pool.IdleCount(typeid(Record)), 0);
  inUse->id = 3;  // still valid: objects in use are not freed
  // The pool still works after Destroy(): it recognises the object it made earlier and hands it
  // out again.
  pool.Return(inUse);
  EXPECT_EQ(pool.Get<Record>(), inUse);
}

TEST_F(ObjectPoolTest, SharedPoolForwards) {
  KivSDK::SharedObjectPool* shared = KivSDK::SharedObjectPool::Instance();
  Record* r = shared->Get<Record>();
  shared->Return(r);
  // The shared pool is a single instance, so a count of 1 relies on it holding no idle Record when
  // the test starts.
  EXPECT_EQ(shared->Pool().IdleCount(typeid(Record)), 1);
  EXPECT_EQ(shared->Get<Record>(), r);
}

}  // namespace
