/*
 * Checks the event bus: a sent event goes to the listeners of its own run-time class, newest
 * first, and Send returns after they have run. Handlers may add, remove, send, throw or destroy
 * objects during a delivery, and tests record calls in a journal to fix the order. Listeners are
 * registered on the bus directly or through a component's endpoint, which removes them when the
 * component dies. Endpoints also define properties, whose current value a new listener hears at
 * once. Events come from a pool and can be handed out again once sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "foundation/core/game_event_component.h"
#include "support/engine_fixture.h"

namespace TestEvents {
struct Ping : VGameEventBase<Ping> {
  int value = 0;
  std::string answer;
};
struct Pong : VGameEventBase<Pong> {};
// Has to be made with a value, so its own Create hides the inherited one and calls it by its
// qualified name.
struct Sound : VGameEventBaseNoDefaultCreate<Sound> {
  bool on = false;
  static std::shared_ptr<Sound> Create(bool on) {
    auto e = VGameEventBaseNoDefaultCreate<Sound>::Create();
    e->on = on;
    return e;
  }
};
// A base for requests that listeners answer by writing into the event; the sender reads pop after
// Send returns.
struct Request : VGameEventWithoutPriority {
  bool pop = false;
};
struct ShopRequest : VGameEventBase<ShopRequest, Request> {};
}  // namespace TestEvents

namespace {

using TestEvents::Ping;
using Journal = std::vector<std::string>;

// Its members are public because the hooks in OrderCase are plain lambdas outside the class and
// reach the bus and the journal through a reference to the test.
class EventBusTest : public testing_support::EngineTest {
 public:
  VEventManager& Bus() { return *VEventManager::Instance(); }
  void Send(int value = 0) {
    auto e = Ping::Create();
    e->value = value;
    Bus().Send(e);
  }
  // Writes the name and the event's value, such as "B0", before running extra, so a hook that
  // throws or sends still leaves its own entry first.
  std::shared_ptr<VEventListener> Add(const std::string& name, std::function<void(Ping&)> extra = nullptr) {
    return Bus().Listen<Ping>([this, name, extra](Ping& e) {
      journal.push_back(name + std::to_string(e.value));
      if (extra) extra(e);
    });
  }
  Journal journal;
};

// Each case registers A, B, C (in that order); C, B, A hear an event, and the hook changes things
// while the first event is delivered.
struct OrderCase {
  const char* name;
  std::function<void(EventBusTest&, std::shared_ptr<VEventListener>* abc)> duringB;
  // What the journal holds after event 0, during which the hook runs, and after event 1, which
  // shows the lasting effect.
  Journal first, second;
};

TEST_F(EventBusTest, DeliveryOrderAndReentrancy) {
  const OrderCase cases[] = {
      {"newest first", nullptr, {"C0", "B0", "A0"}, {"C1", "B1", "A1"}},
      {"B removes itself", [](EventBusTest& t, auto* abc) { t.Bus().RemoveListener(abc[1]); },
       {"C0", "B0", "A0"}, {"C1", "A1"}},
      {"B removes A before its call", [](EventBusTest& t, auto* abc) { t.Bus().RemoveListener(abc[0]); },
       {"C0", "B0"}, {"C1", "B1"}},
      {"B adds D: heard from the next event on",
       [](EventBusTest& t, auto*) {
         static bool added;
         added = false;
         if (!added) t.Add("D");
         added = true;
       },
       {"C0", "B0", "A0"}, {"D1", "C1", "B1", "A1"}},
      {"B throws: logged, A still hears", [](EventBusTest&, auto*) { throw std::runtime_error("bad"); },
       {"C0", "B0", "A0"}, {"C1", "B1", "A1"}},
      {"B sends the same class: depth first",
       [](EventBusTest& t, auto*) {
         // The nested event runs to its end before the outer one goes on: C0, B0, then C9, B9, A9,
         // and A0 last. The check on the journal limits this to one nested send.
         if (t.journal.size() == 2 && t.journal[1] == "B0") t.Send(9);
       },
       {"C0", "B0", "C9", "B9", "A9", "A0"}, {"C1", "B1", "A1"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine drops the listeners of the previous case, whose handlers refer to that pass's
    // local variables.
    Restart();
    journal.clear();
    std::shared_ptr<VEventListener> abc[3];
    abc[0] = Add("A");
    // The hook acts on event 0 alone, so event 1 and the nested event 9 are delivered without
    // further changes. It reads abc by reference, as the array is filled by the time Send runs.
    abc[1] = Add("B", [this, &c, &abc](Ping& e) {
      if (e.value == 0 && c.duringB) c.duringB(*this, abc);
    });
    abc[2] = Add("C");
    Send(0);
    EXPECT_EQ(journal, c.first);
    journal.clear();
    Send(1);
    EXPECT_EQ(journal, c.second);
  }
  // The log names the event class as well as the exception's own text.
  EXPECT_TRUE(log_.Contains("Exception in listener: Ping"));
  EXPECT_TRUE(log_.Contains("bad"));
}

TEST_F(EventBusTest, RemovedListenersLeaveOnlyWhenTheOutermostDeliveryEnds) {
  std::shared_ptr<VEventListener> a = Add("A");
  // Stays -1 if B never gets as far as the nested send.
  int innerCount = -1;
  Add("B", [&](Ping& e) {
    if (e.value != 0) return;
    Bus().RemoveListener(a);
    Send(1);  // inner delivery: a is marked and skipped, but still on the channel
    // Two entries, B0 and B1. A third would mean that A had heard the inner event despite its
    // removal.
    innerCount = static_cast<int>(journal.size());
  });
  Send(0);
  EXPECT_EQ(journal, (Journal{"B0", "B1"}));
  EXPECT_EQ(innerCount, 2);
  EXPECT_EQ(Bus().ListenerCount<Ping>(), 1);
}

TEST_F(EventBusTest, ChannelsAreExactRunTimeClasses) {
  int shop = 0;
  Bus().Listen<TestEvents::ShopRequest>([&](TestEvents::ShopRequest& e) {
    ++shop;
    e.pop = true;
  });
  // The pool makes an event from a run-time type, so the caller needs no compile-time knowledge of
  // the class and gets a base pointer.
  std::shared_ptr<VGameEvent> made = VEventObjectPool::Instance().GetNew(EventTypeOf<TestEvents::ShopRequest>());
  auto request = std::dynamic_pointer_cast<TestEvents::Request>(made);
  ASSERT_NE(request, nullptr);
  // The pointer's static type is Request, yet the listener for ShopRequest hears it: the channel
  // follows the object's class.
  Bus().Send(request);
  EXPECT_EQ(shop, 1) << "made and sent by class through its base, delivered on its own channel";
  EXPECT_TRUE(request->pop);
  // A null event is ignored, and a null handler registers nothing and gives a null handle.
  Bus().Send(nullptr);
  EXPECT_EQ(Bus().Listen<Ping>(nullptr), nullptr);
}

TEST_F(EventBusTest, PooledObjectsComeBackAndStaySafeUnderNestedSends) {
  auto first = Ping::Create();
  auto second = Ping::Create();
  EXPECT_NE(first, second) << "two creates without a send are two objects";
  first->answer = "old";
  Bus().Send(first);
  // Because the next Create may return the same object, a sender must read its answer before
  // creating another event of that class.
  EXPECT_EQ(Ping::Create(), first) << "create after a send hands back the sent object";

  // A handler sends a second object of the same class; the outer sender still reads its own answer.
  Bus().Listen<Ping>([this](Ping& e) {
    // Value 1 makes the handler send once more; value 2 passes this check and ends the recursion.
    if (e.value == 1) {
      auto inner = Ping::Create();
      inner->value = 2;
      Bus().Send(inner);
      e.answer = "outer";
    }
  });
  auto outer = Ping::Create();
  outer->value = 1;
  Bus().Send(outer);
  EXPECT_EQ(outer->answer, "outer");
}

class SettingsOwner : public KivSDK::VBaseComponent {
 public:
  bool sound = true;
  void OnCreated() override {
    // The getter builds the event from the field when it is called, so the bus needs no copy of
    // the value to keep up to date.
    GetEventComp()->DefineProperty<TestEvents::Sound>([this] { return TestEvents::Sound::Create(sound); });
  }
  void Change(bool on) {
    // The field must change before the notification, because the getter reads it then; the other
    // order would announce the old value.
    sound = on;
    GetEventComp()->NotifyProperty<TestEvents::Sound>();
  }
};

TEST_F(EventBusTest, PropertiesAnswerNewListenersAtOnceAndNotifyEveryone) {
  auto* owner = engine::GameObject::Create("settings")->AddComponent<SettingsOwner>();
  Journal heard;
  auto listen = [&](const std::string& who) {
    return Bus().Listen<TestEvents::Sound>([&heard, who](TestEvents::Sound& e) { heard.push_back(who + (e.on ? "+" : "-")); });
  };
  listen("x");
  EXPECT_EQ(heard, (Journal{"x+"}));
  listen("y");
  EXPECT_EQ(heard, (Journal{"x+", "y+"})) << "only the new listener hears the current value";
  owner->Change(false);
  // A notification reaches all listeners in the usual newest-first order, so y comes before x.
  EXPECT_EQ(heard, (Journal{"x+", "y+", "y-", "x-"}));
}

TEST_F(EventBusTest, PropertyGetterWithNoValueSkipsTheCall) {
  auto* o = engine::GameObject::Create("o")->AddComponent<KivSDK::VBaseComponent>();
  // A getter may have nothing to report yet; returning null leaves the new listener registered
  // without an immediate call.
  o->GetEventComp()->DefineProperty<TestEvents::Pong>([] { return std::shared_ptr<TestEvents::Pong>(); });
  // A throwing getter is logged and does not stop Listen.
  o->GetEventComp()->DefineProperty<TestEvents::Ping>([]() -> std::shared_ptr<Ping> { throw std::runtime_error("x"); });
  int calls = 0;
  Bus().Listen<TestEvents::Pong>([&](TestEvents::Pong&) { ++calls; });
  Bus().Listen<Ping>([&](Ping&) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log_.Contains("call skipped"));
  EXPECT_TRUE(log_.Contains("Exception in listener: VGameListenEventOf"));
}

class Listener : public KivSDK::VBaseComponent {
 public:
  Journal* journal = nullptr;
  void Hook(const std::string& name) {
    // The handler captures this and uses journal, so it has to leave the bus together with the
    // component, and journal must be set before an event arrives.
    GetEventComp()->Listen<Ping>([this, name](Ping&) { journal->push_back(name); });
  }
};

TEST_F(EventBusTest, DestroyingAnObjectDropsItsListenersEvenDuringDelivery) {
  auto* a = engine::GameObject::Create("a")->AddComponent<Listener>();
  auto* b = engine::GameObject::Create("b")->AddComponent<Listener>();
  a->journal = b->journal = &journal;
  a->Hook("a");
  b->Hook("b1");
  b->Hook("b2");
  EXPECT_EQ(b->GetEventComp()->ListenerCount(), 2);
  engine::Ref<Listener> refB(b);
  // Registered last, so it runs first: it destroys b before b2 and b1 get their turn, and the same
  // delivery must skip them both and still reach a.
  Bus().Listen<Ping>([&](Ping&) {
    // The reference turns false once b is gone, so another event would not destroy it twice.
    if (refB) {
      engine::Destroy(&refB->gameObject());
      Eng().GetScene().FlushDestroyed();  // as if the frame ended inside the delivery
    }
  });
  Send();
  EXPECT_EQ(journal, (Journal{"a"}));
  EXPECT_FALSE(refB);
  // What remains is a's listener and the one that did the destroying.
  EXPECT_EQ(Bus().ListenerCount<Ping>(), 2);
}

TEST_F(EventBusTest, AComponentDestroyedWhileItsObjectLivesTakesItsListenersAlong) {
  engine::GameObject* shared = engine::GameObject::Create("shared");
  auto* stays = shared->AddComponent<Listener>();
  // Both components share one object and thus one endpoint, so cleanup has to tell their listeners
  // apart by component.
  auto* goes = shared->AddComponent<Listener>();
  stays->journal = goes->journal = &journal;
  stays->Hook("stays");
  goes->Hook("goes");
  EXPECT_EQ(Bus().ListenerCount<Ping>(), 2);
  // The object stays alive here, so removal cannot depend on the object's own destruction.
  engine::Destroy(goes);
  Frames(1);
  EXPECT_EQ(Bus().ListenerCount<Ping>(), 1);
  Send();  // would call the freed component's handler
  EXPECT_EQ(journal, (Journal{"stays"}));
  EXPECT_EQ(stays->GetEventComp()->ListenerCount(), 1);
}

TEST_F(EventBusTest, EndpointRemovesByTag) {
  auto* o = engine::GameObject::Create("o")->AddComponent<KivSDK::VBaseComponent>();
  VGameEventComponent* ep = o->GetEventComp();
  EXPECT_EQ(VGameEventComponent::Create(o->gameObject(), nullptr), ep) << "one endpoint per object";
  ep->Listen<Ping>([](Ping&) {}, 7);
  ep->Listen<Ping>([](Ping&) {}, 0);
  ep->Listen<Ping>([](Ping&) {}, 7);
  // Removes both listeners with tag 7 and leaves the one with tag 0, on the endpoint and on the
  // bus alike: 3 - 2 = 1.
  ep->RemoveListenerWithTag(7);
  EXPECT_EQ(ep->ListenerCount(), 1);
  EXPECT_EQ(Bus().ListenerCount<Ping>(), 1);
  ep->ClearListeners();
  EXPECT_EQ(Bus().ListenerCount<Ping>(), 0);
}

}  // namespace
