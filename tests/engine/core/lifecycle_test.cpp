#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;

std::vector<std::string>* journal = nullptr;

// Writes every hook it receives to the journal as "<object>.<hook>".
class Recorder : public Component {
 public:
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override {
    Note("update");
    if (onUpdate) onUpdate(*this);
  }
  void OnLateUpdate() override { Note("late"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }

  std::function<void(Recorder&)> onUpdate;

 private:
  void Note(const char* hook) { journal->push_back(Name() + "." + hook); }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  LifecycleTest() { journal = &events; }
  ~LifecycleTest() override {
    engine_.reset();  // teardown hooks still write to the journal
    journal = nullptr;
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Events{"a.created", "a.enabled"}));
  Frames(1);
  EXPECT_EQ(Take(), (Events{"a.start", "a.update", "a.late"}));
  Frames(1);
  EXPECT_EQ(Take(), (Events{"a.update", "a.late"}));
  Eng().SetPaused(true);
  Eng().SetPaused(false);
  Eng().Quit();
  EXPECT_EQ(Take(), (Events{"a.pause", "a.resume", "a.quit"}));
  engine::Destroy(a);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(Take(), (Events{"a.update", "a.late", "a.disabled", "a.destroyed"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilFirstActivation) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"c.created", "c.enabled"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"c.disabled", "c.enabled"})) << "created runs once";
  Frames(1);
  EXPECT_EQ(Take(), (Events{"c.start", "c.update", "c.late"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFramesButKeepsCreation) {
  GameObject* a = GameObject::Create("a");
  Recorder* r = a->AddComponent<Recorder>();
  r->SetEnabled(false);
  Take();
  Frames(1);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (Events{"a.enabled", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, DestroyingDuringUpdateKeepsThisValidUntilTheFrameEnds) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Recorder* ra = a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  engine::Ref<GameObject> refB(b);
  Frames(1);
  Take();
  // a destroys itself and b from inside its own update; b still gets this frame's update.
  ra->onUpdate = [&](Recorder& self) {
    engine::Destroy(&self.gameObject());
    engine::Destroy(refB.Get());
    EXPECT_EQ(self.Name(), "a");
  };
  Frames(1);
  EXPECT_EQ(Take(), (Events{"a.update", "b.update", "a.late", "b.late", "a.disabled", "a.destroyed", "b.disabled",
                            "b.destroyed"}));
  EXPECT_FALSE(refB);
  EXPECT_EQ(Eng().GetScene().RootCount(), 0);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndAnswersNullAfterwards) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  Recorder* r = child->AddComponent<Recorder>();
  engine::Ref<GameObject> refChild(child);
  engine::Ref<Recorder> refRecorder(r);
  Take();
  engine::Destroy(root);
  EXPECT_TRUE(refChild) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refRecorder);
  EXPECT_EQ(Take(), (Events{"child.start", "child.update", "child.late", "child.disabled", "child.destroyed"}));
}

TEST_F(LifecycleTest, DestroyingAComponentAloneLeavesItsObject) {
  GameObject* a = GameObject::Create("a");
  Recorder* r = a->AddComponent<Recorder>();
  engine::Ref<Recorder> ref(r);
  Take();
  engine::Destroy(r);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(Eng().GetScene().Find("a"), nullptr);
  EXPECT_EQ(Take(), (Events{"a.start", "a.update", "a.late", "a.disabled", "a.destroyed"}));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<Recorder>()->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  b->AddComponent<Recorder>();
  Frames(1);
  EXPECT_TRUE(log_.Contains("OnUpdate"));
  EXPECT_TRUE(log_.Contains("boom"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "b.update"), 1);
}

TEST_F(LifecycleTest, ComponentLookupCoversChildrenAndInactiveOnes) {
  GameObject* root = GameObject::Create("root");
  GameObject* off = GameObject::Create("off", root);
  GameObject* leaf = GameObject::Create("leaf", off);
  off->SetActive(false);
  Recorder* r = leaf->AddComponent<Recorder>();
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(leaf->GetComponentInParent<engine::Transform>(), &leaf->transform());
  EXPECT_EQ(root->Find("off/leaf"), leaf);
  EXPECT_EQ(Eng().GetScene().Find("root/off/leaf"), leaf);
  EXPECT_EQ(root->Find("off/missing"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacementWhenAsked) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform().SetLocalPosition({10, 20, 0});
  a->transform().SetLocalScale({2, 2, 1});
  b->transform().SetLocalPosition({1, 1, 0});
  b->SetParent(a, true);
  EXPECT_EQ(b->transform().Position(), engine::Vector3(1, 1, 0));
  EXPECT_EQ(b->transform().LocalPosition(), engine::Vector3(-4.5f, -9.5f, 0));
  b->SetParent(nullptr, false);
  EXPECT_EQ(b->transform().Position(), engine::Vector3(-4.5f, -9.5f, 0));
  a->SetParent(a->Child(0));  // refused: a cannot go under itself
  EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(LifecycleTest, SiblingOrderCanBeChanged) {
  GameObject* root = GameObject::Create("root");
  GameObject* x = GameObject::Create("x", root);
  GameObject* y = GameObject::Create("y", root);
  GameObject* z = GameObject::Create("z", root);
  z->SetAsFirstSibling();
  x->SetAsLastSibling();
  EXPECT_EQ(root->Child(0), z);
  EXPECT_EQ(root->Child(1), y);
  EXPECT_EQ(root->Child(2), x);
  EXPECT_EQ(x->SiblingIndex(), 2);
}

}  // namespace
