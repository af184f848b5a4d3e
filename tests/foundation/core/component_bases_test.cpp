/*
 * Checks the base classes that game components build on, against a live scene. Instance finds or
 * makes a singleton's object; a screen's ButtonHandlers table is matched by name with the buttons
 * below an object; a runtime object holds logic components on child objects; Make pairs a view
 * with its controller. Singleton state lasts for one engine run, and Restart clears it.
 * Destruction and animation callbacks take effect as frames pass, so those tests step frames
 * before checking.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "foundation/core/component_extensions.h"
#include "foundation/core/game_runtime_base.h"
#include "foundation/core/singleton.h"
#include "support/engine_fixture.h"

namespace KivSDK {
class SampleManager : public Singleton<SampleManager> {};
}  // namespace KivSDK

// The views of the interface layer are not linked here; a bare one stands in.
class ViewBase : public engine::Component {};

namespace {

using engine::GameObject;

// Opens the inherited list to the test, which has to fill it while the manager is running.
class WhiteListed : public SingletonManagerBase<WhiteListed> {
 public:
  void Allow(std::string key) { editorWhiteList.insert(std::move(key)); }
};

class ComponentBasesTest : public testing_support::EngineTest {};

TEST_F(ComponentBasesTest, SingletonIsMadeOnceOnAnObjectNamedAfterItsClass) {
  KivSDK::SampleManager* first = KivSDK::SampleManager::Instance();
  ASSERT_NE(first, nullptr);
  // The object's name joins namespace and class with a dot, not with the C++ double colon.
  EXPECT_EQ(first->Name(), "KivSDK.SampleManager");
  EXPECT_EQ(KivSDK::SampleManager::Instance(), first);
  EXPECT_EQ(Eng().GetScene().RootCount(), 1);
}

TEST_F(ComponentBasesTest, DuplicateSingletonLogsAndTakesOver) {
  KivSDK::SampleManager* first = KivSDK::SampleManager::Instance();
  auto* second = GameObject::Create("other")->AddComponent<KivSDK::SampleManager>();
  EXPECT_TRUE(log_.Contains("Singleton KivSDK.SampleManager duplicated"));
  // The newest instance wins, so a caller that kept the first pointer no longer holds the one
  // Instance returns.
  EXPECT_EQ(KivSDK::SampleManager::Instance(), second);
  EXPECT_NE(first, second);
}

TEST_F(ComponentBasesTest, DestroyedSingletonAnswersNullForTheRestOfTheRun) {
  engine::Destroy(&KivSDK::SampleManager::Instance()->gameObject());
  // Destroy is deferred; the frame carries it out, and from then on Instance must not make a
  // replacement.
  Frames(1);
  EXPECT_EQ(KivSDK::SampleManager::Instance(), nullptr);
  EXPECT_EQ(Eng().GetScene().RootCount(), 0) << "no new object is made";
  Restart();
  EXPECT_NE(KivSDK::SampleManager::Instance(), nullptr) << "a new engine is a new run";
}

TEST_F(ComponentBasesTest, WhiteList) {
  WhiteListed* m = WhiteListed::Instance();
  // While the list is empty the second argument decides: false lets a request through, true
  // refuses it. Once the list holds a key, a request must be on it, so "shop" fails below even
  // with false.
  EXPECT_TRUE(m->InWhiteList("intro", false));
  EXPECT_FALSE(m->InWhiteList("intro", true));
  m->Allow("intro");
  EXPECT_TRUE(m->InWhiteList("intro", true));
  EXPECT_FALSE(m->InWhiteList("shop", false));
  EXPECT_TRUE(log_.Contains("request:shop rejected by the whitelist"));
}

class Screen : public VComponentBase {
 public:
  int closes = 0, plays = 0;

 protected:
  // The lambdas capture this, so the table's handlers must not outlive the screen they were bound
  // from.
  void ButtonHandlers(ButtonHandlerTable& table) override {
    table.Add("BtnClose", [this] { ++closes; });
    table.Add("BtnPlay", [this] { ++plays; });
  }
};

class DerivedScreen : public Screen {
 public:
  int helps = 0;

 protected:
  void ButtonHandlers(ButtonHandlerTable& table) override {
    // Without this call the override would replace the base table, and BtnClose and BtnPlay would
    // have no handler.
    Screen::ButtonHandlers(table);
    table.Add("BtnHelp", [this] { ++helps; });
  }
};

engine::Button* AddButton(const char* name, GameObject* parent) {
  return GameObject::Create(name, parent)->AddComponent<engine::Button>();
}

TEST_F(ComponentBasesTest, BindBtnsSkipsInactiveBranchesAndUnknownNames) {
  GameObject* root = GameObject::Create("root");
  auto* screen = root->AddComponent<DerivedScreen>();
  engine::Button* close = AddButton("BtnClose", root);
  GameObject* hidden = GameObject::Create("hidden", root);
  // The button itself is active; its inactive parent is what keeps it from being bound.
  engine::Button* hiddenPlay = AddButton("BtnPlay", hidden);
  hidden->SetActive(false);
  GameObject* panel = GameObject::Create("panel", root);
  engine::Button* help = AddButton("BtnHelp", panel);
  engine::Button* other = AddButton("BtnOther", panel);
  screen->BindBtns(*root);
  close->Click();
  help->Click();
  EXPECT_EQ(screen->closes, 1);
  EXPECT_EQ(screen->helps, 1) << "inherited handlers bind too";
  EXPECT_EQ(hiddenPlay->ClickListenerCount(), 0);
  EXPECT_EQ(other->ClickListenerCount(), 0);
  screen->BindBtns(*root);
  close->Click();
  // One click before the second binding plus two after it: 1 + 2 = 3. Callers must therefore bind
  // an object once.
  EXPECT_EQ(screen->closes, 3) << "binding twice adds the handler twice";
}

TEST_F(ComponentBasesTest, PlayAnimationCallsBackAfterTheClipOrAtOnce) {
  GameObject* o = GameObject::Create("o");
  auto* screen = o->AddComponent<Screen>();
  int called = 0;
  // The return value is the clip's length in seconds, and 0 when nothing can play; the callback
  // runs in both cases, so callers may rely on it.
  EXPECT_EQ(screen->PlayAnimation("open", [&] { ++called; }), 0.f);
  EXPECT_EQ(called, 1) << "no clip player: at once";
  auto* anim = o->AddComponent<engine::Animation>();
  anim->AddClip({"open", 0.5f, false});
  anim->AddClip({"idle", 1, true});
  anim->Play("idle");
  EXPECT_EQ(screen->PlayAnimation("open", [&] { ++called; }), 0.5f);
  EXPECT_TRUE(screen->IsAnimationPlaying("open"));
  EXPECT_FALSE(screen->IsAnimationPlaying("idle"));
  // At 64 frames a second the 0.5 s clip lasts 32 frames: after 31 the callback is still waiting,
  // and the next frame runs it.
  Frames(31);
  EXPECT_EQ(called, 1);
  Frames(1);
  EXPECT_EQ(called, 2);
  screen->StopAllAnimation();
  EXPECT_FALSE(screen->IsAnimationPlaying("open"));
}

class Logic : public VLogicBase {
 public:
  int registered = 0;

 protected:
  // Counts calls, which shows when a logic component subscribes and that it does so once.
  void registerEvents() override { ++registered; }
};

TEST_F(ComponentBasesTest, LogicRegistryKeepsTheLatestAndLeavesTheOld) {
  auto* runtime = GameObject::Create("GameRuntime")->AddComponent<KivSDK::VGameRuntimeBase>();
  Logic* first = runtime->AddLogic<Logic>();
  EXPECT_EQ(first->registered, 1) << "subscribes at creation";
  EXPECT_EQ(first->Name(), "Logic");
  Logic* second = runtime->AddLogic<Logic>();
  // The replaced logic keeps its child object and goes on living; the registry merely answers with
  // the newer one.
  EXPECT_EQ(runtime->gameObject().ChildCount(), 2);
  EXPECT_EQ(runtime->GetLogic<Logic>(), second);

  // Lets a caller finish setting up the component before it subscribes; SetActive then triggers
  // registerEvents.
  Logic* later = runtime->AddLogicInactive<Logic>();
  EXPECT_EQ(later->registered, 0) << "creation waits for activation";
  later->gameObject().SetActive(true);
  EXPECT_EQ(later->registered, 1);
  EXPECT_EQ(runtime->GetLogic<Screen>(), nullptr);
}

class Controller : public engine::Component, public IViewController {
 public:
  ViewBase* bound = nullptr;
  void SetView(ViewBase* view) override { bound = view; }
};

TEST_F(ComponentBasesTest, MakeAttachesOneControllerAndBindsItOnce) {
  auto* view = GameObject::Create("view")->AddComponent<ViewBase>();
  auto* c = VComponentExtensions::Make<Controller>(view);
  EXPECT_EQ(c->bound, view);
  // Cleared so that a second binding would show up as a non-null pointer.
  c->bound = nullptr;
  EXPECT_EQ(VComponentExtensions::Make<Controller>(view), c);
  EXPECT_EQ(c->bound, nullptr) << "an existing controller is not bound again";
}

}  // namespace
